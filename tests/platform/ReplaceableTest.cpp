// SPDX-License-Identifier: GPL-3.0-or-later
// What the program refuses to replace or delete: links, files and folders whose mode says
// read-only. The mode bits are set explicitly and the program reads them itself, so the cases
// hold for a test run as root as well.

#include "platform/Files.h"
#include "tests/support/FileFaults.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using platform::FileError;
using testsupport::TempDir;

namespace {

void put(const fs::path& file, const std::string& bytes)
{
    // The parent folders are made first so a file can be placed at any depth below a fresh
    // temporary folder.
    fs::create_directories(file.parent_path());
    platform::writeFileAtomic(file, bytes);
}

// Every entry below the folder with its kind and content (links with their target).
std::map<std::string, std::string> stateOf(const fs::path& folder)
{
    // Keys are paths relative to the folder. The map is sorted, so two snapshots compare equal
    // exactly when the same entries exist with the same kind and content. The iterator does not
    // follow folder links by default, so a linked folder shows as one "link to" entry.
    std::map<std::string, std::string> state;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().lexically_relative(folder).string();
        // Links are checked first because is_regular_file follows a link to its target.
        if (it->is_symlink())
            state[name] = "link to " + fs::read_symlink(it->path()).string();
        else if (it->is_regular_file())
            state[name] = platform::readFile(it->path());
        else
            state[name] = "folder";
    }
    return state;
}

// One parameter of ReplaceableCase: a case name, a setup, and the parts its error message must
// contain.
struct Refusal {
    const char* name;
    // Prepares the case below `root` and returns the file to replace or delete.
    std::function<fs::path(const fs::path& root)> prepare;
    // Each must be part of the message; empty: the replacement is allowed.
    std::vector<std::string> named;
};

// GoogleTest calls this to print a Refusal in failure output, instead of dumping its bytes.
void PrintTo(const Refusal& refusal, std::ostream* out)
{
    *out << refusal.name;
}

// A file owned by someone else, writable only by its owner: the case of a game installed by root.
// Needs the right to give files away (root); skipped without it.
fs::path foreignFile(const fs::path& root)
{
    put(root / "data" / "nuggets.xml", "<old/>");
    // Changing the owner fails without the right to do so. The empty path returned then makes the
    // test skip.
    if (::chown((root / "data" / "nuggets.xml").c_str(), 4242, 4242) != 0)
        return {};
    // Mode 0644 lets only the owner write. The refusal has to come from reading owner and mode
    // bits, since root would pass an access check.
    fs::permissions(root / "data" / "nuggets.xml", fs::perms(0644));
    return root / "data" / "nuggets.xml";
}

// The first six entries must be refused; the last two must go through.
const Refusal Refusals[] = {
    {"a link to a file elsewhere",
     [](const fs::path& root) {
         put(root / "elsewhere" / "mine.xml", "<mine/>");
         fs::create_directories(root / "data");
         // The link sits where the file is expected. The message must name it and its target
         // ("elsewhere/mine.xml").
         fs::create_symlink(root / "elsewhere" / "mine.xml", root / "data" / "nuggets.xml");
         return root / "data" / "nuggets.xml";
     },
     {"symbolische Verknüpfung", "nuggets.xml", "elsewhere/mine.xml"}},
    {"a dangling link",
     [](const fs::path& root) {
         fs::create_directories(root / "data");
         // The link's target is never created.
         fs::create_symlink(root / "gone.xml", root / "data" / "nuggets.xml");
         return root / "data" / "nuggets.xml";
     },
     {"symbolische Verknüpfung", "gone.xml"}},
    {"a file without write permission for its owner",
     [](const fs::path& root) {
         put(root / "data" / "nuggets.xml", "<old/>");
         // With 0444 even the owner may not write, and for root this is known only from the mode
         // bits.
         fs::permissions(root / "data" / "nuggets.xml", fs::perms(0444));
         return root / "data" / "nuggets.xml";
     },
     {"nuggets.xml", "schreibgeschützt", "Die Datei ist"}},
    {"a file of another owner, writable only by that owner",
     foreignFile,
     {"nuggets.xml", "schreibgeschützt", "Die Datei ist"}},
    {"a file in a folder without write permission",
     [](const fs::path& root) {
         put(root / "data" / "nuggets.xml", "<old/>");
         // The file is writable, but creating, renaming and removing names need write permission
         // on the folder, so the folder is named as the cause.
         fs::permissions(root / "data", fs::perms(0555));
         return root / "data" / "nuggets.xml";
     },
     {"nuggets.xml", "Der Ordner »", "/data«, in dem sie liegt, ist schreibgeschützt"}},
    {"a new file in a folder without write permission",
     [](const fs::path& root) {
         fs::create_directories(root / "data");
         fs::permissions(root / "data", fs::perms(0555));
         // No file exists here, so only the replacement runs; the delete pass is skipped further
         // down.
         return root / "data" / "nuggets.xml";
     },
     {"Der Ordner »", "/data«"}},
    {"a plain writable file",
     [](const fs::path& root) {
         put(root / "data" / "nuggets.xml", "<old/>");
         return root / "data" / "nuggets.xml";
     },
     {}},
    {"a new file in a writable folder linked from elsewhere",
     [](const fs::path& root) {
         fs::create_directories(root / "real");
         fs::create_directory_symlink(root / "real", root / "data");
         // A link among the folders on the path is allowed, unlike a link standing in place of the
         // file itself.
         return root / "data" / "nuggets.xml";
     },
     {}},
};

enum class Operation { Replace, Delete };

class ReplaceableCase : public testing::TestWithParam<Refusal> {
protected:
    // Runs the operation; the message of its FileError, or empty when it went through.
    static std::string run(Operation operation, const fs::path& file)
    {
        // Only FileError is caught; any other exception fails the test.
        try {
            if (operation == Operation::Replace)
                platform::writeFileAtomic(file, "<new/>");
            else
                platform::removeFile(file);
        } catch (const FileError& error) {
            return error.what();
        }
        return {};
    }
};

// Each entry runs once as a replacement and once as a deletion, each time in a fresh folder.
TEST_P(ReplaceableCase, RefusedWithTheReasonAndNothingChangedOrDone)
{
    const Refusal& refusal = GetParam();
    for (const Operation operation : {Operation::Replace, Operation::Delete}) {
        SCOPED_TRACE(operation == Operation::Replace ? "replace" : "delete");
        TempDir dir;
        const fs::path file = refusal.prepare(dir.path());
        // An empty path comes only from foreignFile when the owner cannot be changed; the skip
        // ends the whole test.
        if (file.empty())
            GTEST_SKIP() << "files cannot be given to another owner here";
        const bool absent = !platform::pathExists(file);
        // Deleting a missing file is an error of its own (see RemoveFile below), not a refusal, so
        // that pass is left out.
        if (operation == Operation::Delete && absent)
            continue;
        const std::map<std::string, std::string> before = stateOf(dir.path());

        const std::string message = run(operation, file);

        if (refusal.named.empty()) {
            EXPECT_EQ(message, "");
            if (operation == Operation::Replace) {
                EXPECT_EQ(platform::readFile(file), "<new/>");
            } else {
                EXPECT_FALSE(platform::pathExists(file));
            }
            continue;
        }
        // A refusal must leave no trace: no temporary file beside the target, no changed content,
        // and any link still in place.
        EXPECT_EQ(stateOf(dir.path()), before) << message;
        // The message must carry the phrase for the operation that failed, then every part the
        // case names.
        EXPECT_NE(message.find(operation == Operation::Replace ? "konnte nicht geschrieben werden"
                                                               : "konnte nicht gelöscht werden"),
                  std::string::npos)
            << message;
        for (const std::string& part : refusal.named)
            EXPECT_NE(message.find(part), std::string::npos) << "»" << part << "« missing in: " << message;
        // The same check must also fail on its own, before any write is attempted.
        EXPECT_THROW(platform::ensureReplaceable(file), FileError);
    }
}

// Creates one test instance for each entry of Refusals.
INSTANTIATE_TEST_SUITE_P(Cases, ReplaceableCase, testing::ValuesIn(Refusals));

// A temporary file that cannot be made beside the file: the folder is named as the cause.
TEST(WriteFileAtomic, AFolderThatRefusesTheTemporaryFileIsNamedAsTheCause)
{
    struct Case {
        int errorNumber;
        std::string reason;
    };
    // Each fault makes creating the temporary file fail with the given error number. The expected
    // message names the target file, then the folder, then the system's reason in parentheses.
    for (const Case& c : {Case{EACCES, "Keine Berechtigung"}, Case{EROFS, "Schreibgeschütztes Dateisystem"}}) {
        TempDir dir;
        put(dir / "data" / "a.xml", "old");
        platform::ScopedFileFault fault(1, c.errorNumber);
        try {
            platform::writeFileAtomic(dir / "data" / "a.xml", "new");
            ADD_FAILURE() << "no FileError";
        } catch (const FileError& error) {
            EXPECT_EQ(std::string(error.what()), "Die Datei »" + (dir / "data" / "a.xml").string() +
                                                     "« konnte nicht geschrieben werden: Im Ordner »" +
                                                     (dir / "data").string() +
                                                     "« kann keine Datei angelegt werden (" + c.reason + ")");
        }
        // The target keeps its old content because the failure came before it was touched.
        EXPECT_EQ(platform::readFile(dir / "data" / "a.xml"), "old");
    }
}

// A deletion that fails says why.
TEST(RemoveFile, AFailedDeletionGivesTheReason)
{
    struct Case {
        int errorNumber;
        std::string reason;
    };
    // The expected message is the path and the deletion phrase, followed by the reason after a
    // colon.
    for (const Case& c : {Case{EIO, "Ein-/Ausgabefehler"}, Case{EBUSY, "Die Datei ist in Gebrauch"}}) {
        TempDir dir;
        put(dir / "a.xml", "old");
        platform::ScopedFileFault fault(1, c.errorNumber);
        try {
            platform::removeFile(dir / "a.xml");
            ADD_FAILURE() << "no FileError";
        } catch (const FileError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "Die Datei »" + (dir / "a.xml").string() + "« konnte nicht gelöscht werden: " + c.reason);
        }
        // The file must still exist after the failed deletion.
        EXPECT_TRUE(platform::pathExists(dir / "a.xml"));
    }
    TempDir dir;
    // Removing a file that does not exist also throws a FileError.
    EXPECT_THROW(platform::removeFile(dir / "missing.xml"), FileError);
}

// A list folder that is a link to a folder elsewhere has its left temporary files removed too,
// and links that lead in a circle end the search.
TEST(RemoveLeftTemporaries, FollowsLinkedFoldersOnceEach)
{
    struct Case {
        const char* name;
        std::vector<std::string> linkedFolders; // below nuggets/new, each a link to elsewhere/<name>
        bool circle;
    };
    const Case cases[] = {
        {"one linked list folder", {"AD"}, false},
        {"two linked list folders and a circle", {"AD", "CL"}, true},
    };
    // This name has the form of a left-over temporary; the Liste.xml beside it must survive the
    // cleanup.
    const std::string left = ".Liste.xml.tmp-999999999-0";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        put(dir / "nuggets" / "new" / "WC" / left, "half");
        put(dir / "nuggets" / "new" / "WC" / "Liste.xml", "<list/>");
        for (const std::string& folder : c.linkedFolders) {
            put(dir / "elsewhere" / folder / left, "half");
            put(dir / "elsewhere" / folder / "Liste.xml", "<list/>");
            // Each linked list folder lives outside nuggets and is reached only through this link.
            fs::create_directory_symlink(dir / "elsewhere" / folder, dir / "nuggets" / "new" / folder);
        }
        // The "back" link leads from inside the first linked folder to nuggets again, so a walk
        // that follows links without remembering them would never end.
        if (c.circle)
            fs::create_directory_symlink(dir / "nuggets", dir / "elsewhere" / c.linkedFolders.front() / "back");

        // The count is one for WC plus one per linked folder, for example 3 with two linked
        // folders. So each real folder is visited once, even when the circle offers a second way
        // in.
        EXPECT_EQ(platform::removeLeftTemporaries(dir / "nuggets", true),
                  static_cast<int>(c.linkedFolders.size()) + 1);
        EXPECT_FALSE(platform::pathExists(dir / "nuggets" / "new" / "WC" / left));
        for (const std::string& folder : c.linkedFolders) {
            EXPECT_FALSE(platform::pathExists(dir / "elsewhere" / folder / left));
            // Only the temporary is removed; the list file next to it keeps its content.
            EXPECT_EQ(platform::readFile(dir / "elsewhere" / folder / "Liste.xml"), "<list/>");
        }
    }
}

} // namespace
