// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ScriptStart.h"

#include "platform/Files.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <sstream>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using testsupport::TempDir;

namespace {

// The script writes its marker through a temporary name, so a marker that exists is complete.
std::optional<std::string> waitForFile(const fs::path& file)
{
    for (int attempt = 0; attempt < 1000; ++attempt) {
        if (fs::exists(file))
            return platform::readFile(file);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

TEST(StartDetachedScript, RunsScriptInItsOwnSessionWithoutTerminal)
{
    TempDir dir;
    // A folder name that would break a command line pasted together from it.
    const fs::path folder = dir / "it's a \"folder\" $(x)";
    fs::create_directories(folder);
    const fs::path marker = dir / "marker";
    const std::string script =
        "out='" + marker.string() +
        "'\n"
        "in=$(readlink /proc/$$/fd/0); std=$(readlink /proc/$$/fd/1); err=$(readlink /proc/$$/fd/2)\n"
        "printf '%s\\n' \"$in\" \"$std\" \"$err\" \"$(cut -d' ' -f6 /proc/$$/stat)\" \"$(pwd)\" "
        ">\"$out.tmp\"\n"
        "mv \"$out.tmp\" \"$out\"\n";
    // Not executable: the shell reads it, as the command interpreter reads a batch file.
    platform::writeFileAtomic(folder / "name.bat", script);

    ASSERT_TRUE(platform::startDetachedScript(folder / "name.bat"));

    const auto output = waitForFile(marker);
    ASSERT_TRUE(output) << "the script did not run";
    const std::vector<std::string> lines = linesOf(*output);
    ASSERT_EQ(lines.size(), 5u) << *output;
    EXPECT_EQ(lines[0], "/dev/null");
    EXPECT_EQ(lines[1], "/dev/null");
    EXPECT_EQ(lines[2], "/dev/null");
    EXPECT_NE(lines[3], std::to_string(::getsid(0)));
    EXPECT_EQ(lines[4], "/");
}

TEST(StartDetachedScript, MissingScriptOrFolderIsNotStarted)
{
    TempDir dir;
    EXPECT_FALSE(platform::startDetachedScript(dir / "missing.bat"));
    EXPECT_FALSE(platform::startDetachedScript(dir.path()));
}
