// SPDX-License-Identifier: GPL-3.0-or-later
// Seen from outside the program, in the C library's calls: every file that an operation creates
// or replaces is written under a temporary name beside it and renamed into place; none is opened
// for writing at its own name, where a failure or a kill would leave it half written. The
// operations run through the program's windows, as the player runs them.

#include "model/EditionProfile.h"
#include "model/OwnStringRecord.h"
#include "pages/NuggetGrid.h"
#include "platform/FileCommit.h"
#include "platform/Files.h"
#include "platform/GameLock.h"
#include "tests/durability/SystemCallLog.h"
#include "tests/game/ForeignList.h"
#include "tests/game/ProgramMachine.h"
#include "tests/support/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;
using model::Edition;

constexpr int AsianTechRow = 10; // a treasure that grants a technology

fs::path resolved(const fs::path& path)
{
    return fs::weakly_canonical(path);
}

// The log itself: it sees a file opened for writing at its own name whichever library opens it
// (the C library's open() as the platform layer calls it, the C++ library's streams, Qt's files),
// and takes a file written through the program's own atomic write for staged.
TEST(SystemCallLog, SeesEveryWayOfOpeningAFileForWriting)
{
    const testsupport::TempDir folder;
    const fs::path staged = folder / "staged.xml";
    const std::vector<fs::path> inPlace{folder / "open.txt", folder / "stream.txt", folder / "qt.txt"};
    durability::SystemCallLog log;
    ::close(::open(inPlace[0].c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644));
    std::ofstream(inPlace[1]) << "x";
    QFile qt(QString::fromStdString(inPlace[2].string()));
    ASSERT_TRUE(qt.open(QIODevice::WriteOnly));
    qt.close();
    platform::writeFileAtomic(staged, "<a/>");

    const std::string problems = log.writtenInPlace({});
    for (const fs::path& file : inPlace)
        EXPECT_NE(problems.find(resolved(file).string() + " was opened for writing at its own name"),
                  std::string::npos)
            << file;
    EXPECT_EQ(problems.find("staged"), std::string::npos) << problems;
    EXPECT_EQ(log.stagedTargets(), std::set<fs::path>{resolved(staged)});
}

class StagedWritesTest : public ::testing::Test {
protected:
    // Runs the operation with the calls logged. Each of `targets` must have been staged (which
    // also shows that the log sees the program's writes), and no file written in place.
    void expectStaged(const std::function<void()>& operation, const std::vector<fs::path>& targets)
    {
        durability::SystemCallLog log;
        operation();
        const std::set<fs::path> staged = log.stagedTargets();
        for (const fs::path& target : targets)
            EXPECT_TRUE(staged.count(resolved(target)))
                << target << " was not written under a temporary name and renamed into place";
        // The lock file that keeps a second program off the game is opened for writing at its own
        // name, and must be: it is never written, only locked with flock(), and a file renamed over
        // it would be another file, which a second program could lock as well.
        const fs::path lock = resolved(platform::GameLock::fileIn(program.machine.workFolder()));
        EXPECT_EQ(log.writtenInPlace({lock}), "");
        for (const fs::path& target : staged)
            EXPECT_EQ(log.orderProblem(target), "");
    }

    model::EditionProfile asian() const { return program.profile(Edition::AD); }

    gametest::ProgramMachine program;
};

// The typical request: a treasure's value changed, its texts composed anew, saved; the list, the
// game's string table and tech tree and the record of the program's own strings change together
// (with the commit's journal).
TEST_F(StagedWritesTest, SavingATreasureWithNewTexts)
{
    const fs::path list = program.writeList(Edition::AD, "Alle", 15);
    program.openList(QStringLiteral("Alle"), "RBAD");
    program.control<pages::NuggetGrid>("NewNuggetListForEdit")->chooseRow(AsianTechRow);
    program.clickSpinUp("TechAmount");

    expectStaged([&] { program.click("SaveChanges"); },
                 {list, asian().StringTablePath, asian().TechTreePath,
                  model::OwnStringRecord::PathIn(program.machine.workFolder())});
}

TEST_F(StagedWritesTest, ImportingAList)
{
    const fs::path foreign = program.machine.root / "Downloads" / "Fremde Liste.xml";
    fs::create_directories(foreign.parent_path());
    platform::writeFileAtomic(foreign, gametest::ForeignList);
    program.main().requestImport(foreign);

    expectStaged([&] { program.click("Action"); }, {asian().ListFile("Fremde Liste")});
}

// The game's files put back in one commit (with its journal), the program's folders deleted, and
// the script that removes the program written.
TEST_F(StagedWritesTest, ResettingTheProgramsFiles)
{
    const fs::path list = program.writeList(Edition::AD, "Alle", 3);
    program.giveOwnStrings(Edition::AD, list, 0);
    const fs::path executable = program.machine.root / "bin/trovalis";
    fs::create_directories(executable.parent_path());
    platform::writeFileAtomic(executable, "program");
    program.machine.boxes.enqueue(platform::Button::Yes);

    expectStaged([&] { program.click("Reset"); },
                 {asian().StringTablePath, asian().TechTreePath, executable.parent_path() / "name.bat"});
}

} // namespace
