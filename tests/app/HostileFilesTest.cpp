// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up against a second program on the same game and against game files that it may not
// replace: links and files or folders whose mode says read-only (set explicitly; the program reads
// the mode bits itself, so the cases hold under root as well).

#include "app/StartupSequence.h"

#include "platform/Files.h"
#include "platform/GameLock.h"
#include "tests/app/StandInMachine.h"
#include "tests/support/LockHolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace fs = std::filesystem;

namespace {

// Maps each path below `folder`, relative to it, onto that file's contents. A link is recorded as
// "link to <target>" and is not followed, so a link that gets replaced by a regular file, or
// pointed elsewhere, changes the map. Folders get no entry of their own, so a new empty folder
// leaves the map as it was.
std::map<std::string, std::string> filesBelow(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().lexically_relative(folder).string();
        // The link test has to come first: `is_regular_file` follows links, so a link to a regular
        // file would otherwise be read through as if it were that file.
        if (it->is_symlink())
            files[name] = "link to " + fs::read_symlink(it->path()).string();
        else if (it->is_regular_file())
            files[name] = platform::readFile(it->path());
    }
    return files;
}

// Joins the text of every box shown so far, one per line. It serves as a failure message and as
// the text that expected fragments are searched in.
std::string allShown(const StandInMachine& machine)
{
    std::string text;
    for (const platform::MessageBoxRequest& box : machine.boxes.shown())
        text += box.text.toStdString() + "\n";
    return text;
}

TEST(OneProgramPerGame, ASecondStartIsRefusedUntilTheFirstEndsEvenByAKill)
{
    struct Case {
        const char* name;
        bool firstKilled;
        bool starts;
    };
    // While the first holder lives, the second start is refused. Once the holder is killed, the
    // lock is freed without any clean end, and the start goes ahead.
    const Case cases[] = {{"the first still runs", false, false}, {"the first was killed", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandInMachine machine;
        fs::create_directories(machine.workFolder());
        // The lock is taken on the file that `GameLock` names in the work folder. The assert keeps
        // a holder that failed to lock from passing the refusal case trivially.
        testsupport::LockHolder first(platform::GameLock::fileIn(machine.workFolder()));
        ASSERT_TRUE(first.holds());
        if (c.firstKilled)
            first.kill();
        // Taken before the start, so the refusal case can show that a refused start changed no
        // game file.
        const auto gameBefore = filesBelow(machine.gameFolder());

        EXPECT_EQ(machine.start(), c.starts);

        // A start that goes ahead shows no box. `continue` skips the checks that only a refusal
        // needs.
        if (c.starts) {
            EXPECT_TRUE(machine.boxes.shown().empty()) << allShown(machine);
            continue;
        }
        // A refusal shows exactly one box, with the caption "Fehler" and the lock's own text. It
        // leaves the game folder as it was and creates no "nuggets" in the work folder.
        ASSERT_EQ(machine.boxes.shown().size(), 1u);
        EXPECT_EQ(machine.boxes.shown().front().caption, QStringLiteral("Fehler"));
        EXPECT_EQ(machine.boxes.shown().front().text.toStdString(), platform::GameLock::alreadyRunningText());
        EXPECT_EQ(filesBelow(machine.gameFolder()), gameBefore);
        EXPECT_FALSE(fs::exists(machine.workFile("nuggets")));
    }
}

// One hostile case: `gameFile` is the file the start would normally back up, `backup` the path
// that must not appear, and `named` the fragments that the shown messages must contain between
// them.
struct Unreplaceable {
    const char* name;
    // Makes the game file unreplaceable; returns the file outside the game that a link points to
    // (empty for none).
    std::function<fs::path(const StandInMachine&)> prepare;
    const char* gameFile;
    const char* backup;
    std::vector<std::string> named;
};

// Moves a game file to `root/elsewhere` under its own file name and puts a link to that copy in
// its place. The copy is made before the removal so the contents survive, and the removal frees
// the name for `create_symlink`.
fs::path linkOut(const StandInMachine& machine, const std::string& relative)
{
    const fs::path outside = machine.root / "elsewhere" / fs::path(relative).filename();
    fs::create_directories(outside.parent_path());
    fs::copy_file(machine.gameFile(relative), outside);
    fs::remove(machine.gameFile(relative));
    fs::create_symlink(outside, machine.gameFile(relative));
    return outside;
}

TEST(StartupBackups, AGameFileThatMayNotBeReplacedGetsNoBackupAndStaysAsItIs)
{
    const Unreplaceable cases[] = {
        {"the string table a link to a file outside the game",
         [](const StandInMachine& machine) { return linkOut(machine, "data/stringtabley.xml"); },
         "data/stringtabley.xml", "data/StandardStringtabley.xml",
         {"stringtabley.xml", "symbolische Verknüpfung auf »", "elsewhere/stringtabley.xml"}},
        {"the tech tree a link to a file outside the game",
         [](const StandInMachine& machine) { return linkOut(machine, "data/techtreey.xml"); },
         "data/techtreey.xml", "data/StandardTechTreey.xml",
         {"techtreey.xml", "symbolische Verknüpfung auf »", "elsewhere/techtreey.xml"}},
        {"the string table read-only",
         [](const StandInMachine& machine) {
             // The mode is set explicitly to 0444; the empty path returned means no file outside
             // the game is involved.
             fs::permissions(machine.gameFile("data/stringtablex.xml"), fs::perms(0444));
             return fs::path();
         },
         "data/stringtablex.xml", "data/StandardStringtablex.xml", {"stringtablex.xml", "schreibgeschützt"}},
    };
    for (const Unreplaceable& c : cases) {
        SCOPED_TRACE(c.name);
        StandInMachine machine;
        // Prepared before the snapshot, so the link or the mode is part of the state that must
        // stay unchanged.
        const fs::path outside = c.prepare(machine);
        const auto gameBefore = filesBelow(machine.gameFolder());
        // Read only when a link target exists; an empty path has nothing to compare.
        const std::string outsideBefore = outside.empty() ? "" : platform::readFile(outside);

        // The unreplaceable file must not stop the start itself.
        EXPECT_TRUE(machine.start());

        const std::string shown = allShown(machine);
        // Each fragment may come from any of the shown boxes, since they are searched as one
        // joined text.
        for (const std::string& part : c.named)
            EXPECT_NE(shown.find(part), std::string::npos) << "»" << part << "« missing in: " << shown;
        EXPECT_FALSE(platform::pathExists(machine.gameFile(c.backup)));
        const auto gameAfter = filesBelow(machine.gameFolder());
        // Both snapshots must hold the file before `at` is called, which would throw otherwise. A
        // link compares as its "link to" entry, so replacing it with a regular copy fails the next
        // check.
        ASSERT_TRUE(gameBefore.count(c.gameFile) && gameAfter.count(c.gameFile)) << machine.gameFolder();
        EXPECT_EQ(gameAfter.at(c.gameFile), gameBefore.at(c.gameFile));
        // The link target keeps its contents, which shows the start did not write through the
        // link.
        if (!outside.empty()) {
            EXPECT_EQ(platform::readFile(outside), outsideBefore);
        }
    }
}

} // namespace
