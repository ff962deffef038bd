// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/GameLock.h"

#include "tests/support/LockHolder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>

namespace fs = std::filesystem;
using platform::GameLock;
using testsupport::TempDir;

using namespace std::chrono_literals;

namespace {

// Another program on the same work folder.
struct OtherProgram : testsupport::LockHolder {
    explicit OtherProgram(const fs::path& workFolder) : LockHolder(GameLock::fileIn(workFolder)) {}
};

TEST(GameLock, OneProcessSharesItsLockAndFreesItWithTheLastHolder)
{
    TempDir work;
    {
        std::optional<GameLock> window = GameLock::acquire(work.path(), 0ms);
        ASSERT_TRUE(window);
        // An install in the same program takes it again without waiting for itself.
        std::optional<GameLock> install = GameLock::acquire(work.path(), 0ms);
        ASSERT_TRUE(install);
        install.reset();
        OtherProgram other(work.path());
        EXPECT_FALSE(other.holds());
    }
    OtherProgram other(work.path());
    EXPECT_TRUE(other.holds());
}

TEST(GameLock, ASecondProgramIsRefusedUntilTheFirstEndsEvenByAKill)
{
    struct Case {
        const char* name;
        std::chrono::milliseconds patience;
        bool letGoMeanwhile; // the first program ends by itself during the patience
        bool acquired;
    };
    const Case cases[] = {
        {"no patience", 0ms, false, false},
        {"some patience, held throughout", 300ms, false, false},
        {"patience, let go meanwhile", 10000ms, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir work;
        OtherProgram first(work.path());
        ASSERT_TRUE(first.holds());
        if (c.letGoMeanwhile)
            first.letGo();
        EXPECT_EQ(GameLock::acquire(work.path(), c.patience).has_value(), c.acquired);
        if (!c.acquired) {
            EXPECT_THROW(GameLock::acquireOrThrow(work.path(), 0ms), std::runtime_error);
        }
        first.kill();
        EXPECT_TRUE(GameLock::acquire(work.path(), 0ms).has_value());
    }
}

TEST(GameLock, TheRefusalSaysInGermanThatTrovalisRunsOnThisGame)
{
    TempDir work;
    OtherProgram first(work.path());
    ASSERT_TRUE(first.holds());
    try {
        GameLock::acquireOrThrow(work.path(), 0ms);
        FAIL() << "not refused";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), GameLock::alreadyRunningText());
        EXPECT_NE(std::string(error.what()).find("Trovalis läuft bereits auf diesem Spiel"), std::string::npos);
    }
}

} // namespace
