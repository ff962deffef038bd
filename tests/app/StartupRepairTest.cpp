// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Files.h"
#include "tests/app/StandInMachine.h"
#include "xml/Query.h"
#include "xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace fs = std::filesystem;

namespace {

const char* const kNoInformation = "Keine Information verfügbar!";

std::string stringText(const fs::path& table, const std::string& id)
{
    const auto document = xml::XmlDocument::load(table, xml::Layout::Preserve);
    return xml::selectFirst(document.root(), "//String[@_locID=$id]", {{"id", id}}).text().get();
}

bool treeHolds(const fs::path& tree, const char* tech)
{
    const auto document = xml::XmlDocument::load(tree, xml::Layout::Preserve);
    return static_cast<bool>(xml::selectFirst(document.root(), "Tech[@name=$name]", {{"name", tech}}));
}

// Every box shown is one of the program's German error messages, never a library's English text.
void expectOnlyGermanErrors(const StandInMachine& machine)
{
    for (const auto& box : machine.boxes.shown()) {
        EXPECT_EQ(box.caption, "Fehler") << box.text.toStdString();
        for (const char* foreign : {"filesystem", "terminate", "No such", "Too many", "error:"})
            EXPECT_FALSE(box.text.contains(QString::fromLatin1(foreign))) << box.text.toStdString();
    }
}

void expectEditionPrepared(const StandInMachine& machine, const char* live, const char* backup,
                           const std::string& original)
{
    EXPECT_EQ(platform::readFile(machine.gameFile(backup)), original) << backup;
    EXPECT_EQ(stringText(machine.gameFile(live), "38180"), kNoInformation) << live;
}

struct LinkLoop {
    const char* at;
    // Whether the start has to report it (the file it needs cannot be read).
    bool reported;
};

// A loop of symbolic links where the start looks for a file used to end the process with an
// uncaught error and a half-done start. Now each step either copes or reports in German, and the
// other editions are prepared all the same.
TEST(StartupRepair, ALoopOfLinksAtAGameFileNeverEndsTheStartSilently)
{
    // A link in the place of a backup is not replaced by one: the link is reported.
    const LinkLoop cases[] = {{"data/StandardStringtablex.xml", true},
                              {"data/stringtablex.xml", true},
                              {"data/StandardTechTreey.xml", true},
                              {"data/techtreey.xml", true},
                              {"data/nuggets.xml", false},
                              {"age3x.exe", false}};
    for (const LinkLoop& loop : cases) {
        SCOPED_TRACE(loop.at);
        StandInMachine machine;
        const std::string classic = platform::readFile(machine.gameFile("data/stringtable.xml"));
        const std::string asian = platform::readFile(machine.gameFile("data/stringtabley.xml"));
        fs::remove(machine.gameFile(loop.at));
        fs::create_symlink(machine.gameFile(loop.at), machine.gameFile(loop.at));

        ASSERT_TRUE(machine.start());

        EXPECT_EQ(machine.boxes.shown().empty(), !loop.reported);
        expectOnlyGermanErrors(machine);
        expectEditionPrepared(machine, "data/stringtable.xml", "data/StandardStringtable.xml", classic);
        expectEditionPrepared(machine, "data/stringtabley.xml", "data/StandardStringtabley.xml", asian);
        EXPECT_TRUE(fs::is_regular_file(machine.workFile("nuggets/xml/cfgnug.xml")));
    }
}

// The table without a backup is not changed: the reset could never put it back.
TEST(StartupRepair, ATableWhoseBackupCannotBeMadeStaysUnchanged)
{
    StandInMachine machine({{"WC"}});
    fs::create_directories(machine.gameFile("data/StandardStringtablex.xml") / "in the way");
    const std::string before = platform::readFile(machine.gameFile("data/stringtablex.xml"));

    ASSERT_TRUE(machine.start());

    ASSERT_EQ(machine.boxes.shown().size(), 1u);
    EXPECT_TRUE(machine.boxes.shown().front().text.contains("StandardStringtablex.xml"));
    expectOnlyGermanErrors(machine);
    EXPECT_EQ(platform::readFile(machine.gameFile("data/stringtablex.xml")), before);
}

// A start that ended after the backups leaves the tree without the treasure technologies (as a
// failed merge does): the next start merges them, and a third adds none twice.
TEST(StartupRepair, AMergeThatDidNotHappenIsDoneAtTheNextStartAndNeverTwice)
{
    StandInMachine machine({{"AD"}});
    const std::string gameTree = platform::readFile(machine.gameFile("data/techtreey.xml"));
    ASSERT_TRUE(machine.start());
    platform::writeFileAtomic(machine.gameFile("data/techtreey.xml"), gameTree);
    ASSERT_FALSE(treeHolds(machine.gameFile("data/techtreey.xml"), "NuggetCoinCostDown"));

    // The carried tree broken: reported, the game's tree stays as it is.
    const fs::path carried = machine.workFile("nuggets/xml/AD/techtreey.xml");
    const std::string carriedBytes = platform::readFile(carried);
    platform::writeFileAtomic(carried, "<TechTree><Tech name=");
    ASSERT_TRUE(machine.start());
    ASSERT_EQ(machine.boxes.shown().size(), 1u);
    expectOnlyGermanErrors(machine);
    EXPECT_EQ(platform::readFile(machine.gameFile("data/techtreey.xml")), gameTree);

    platform::writeFileAtomic(carried, carriedBytes);
    ASSERT_TRUE(machine.start());
    EXPECT_EQ(machine.boxes.shown().size(), 1u) << "no further message";
    EXPECT_TRUE(treeHolds(machine.gameFile("data/techtreey.xml"), "NuggetCoinCostDown"));
    EXPECT_EQ(platform::readFile(machine.gameFile("data/StandardTechTreey.xml")), gameTree);

    const std::string merged = platform::readFile(machine.gameFile("data/techtreey.xml"));
    ASSERT_TRUE(machine.start());
    EXPECT_EQ(platform::readFile(machine.gameFile("data/techtreey.xml")), merged);
}

// A table whose backup was made by a start that ended before string 38180 was written gets it
// at the next start.
TEST(StartupRepair, AString38180LeftUnwrittenIsWrittenAtTheNextStart)
{
    StandInMachine machine({{"CL"}});
    const std::string original = platform::readFile(machine.gameFile("data/stringtable.xml"));
    platform::writeFileAtomic(machine.gameFile("data/StandardStringtable.xml"), original);

    ASSERT_TRUE(machine.start());

    expectEditionPrepared(machine, "data/stringtable.xml", "data/StandardStringtable.xml", original);
}

struct InstalledCase {
    const char* label;
    // The installed file, made from the list file the player has.
    std::string (*installed)(const std::string& listFile);
};

// A list that this program installed is never taken for a mod's, also when a later start makes
// a first backup (here: an edition whose backup is missing).
TEST(StartupRepair, OurOwnInstalledListIsNeverKeptAsAModsList)
{
    const InstalledCase cases[] = {
        {"byte for byte a list file", [](const std::string& list) { return list; }},
        {"a list with our attributes that was changed since",
         [](const std::string&) {
             return std::string(
                 "<nuggets><nugget org=\"false\" id=\"4543\" str=\"A\" sec=\"true\"><name>x</name>"
                 "</nugget></nuggets>");
         }},
    };
    for (const InstalledCase& installed : cases) {
        SCOPED_TRACE(installed.label);
        StandInMachine machine;
        ASSERT_TRUE(machine.start());
        const std::string list =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<nuggets>\r\n<nugget><name>a</name>"
            "</nugget>\r\n</nuggets>\r\n";
        platform::writeFileAtomic(machine.workFile("nuggets/new/CL/Meine Liste.xml"), list);
        platform::writeFileAtomic(machine.gameFile("data/nuggets.xml"), installed.installed(list));
        fs::remove(machine.gameFile("data/StandardStringtabley.xml"));

        ASSERT_TRUE(machine.start());

        EXPECT_FALSE(fs::exists(machine.gameFile("data/StandardNuggets.xml")));
        EXPECT_TRUE(fs::exists(machine.gameFile("data/StandardStringtabley.xml")));
    }
}

TEST(StartupRepair, AModsListFoundAtALaterStartIsKept)
{
    StandInMachine machine;
    ASSERT_TRUE(machine.start());
    const std::string mod = "<nuggets>\r\n<nugget><name>Blaubeeren</name></nugget>\r\n</nuggets>\r\n";
    platform::writeFileAtomic(machine.gameFile("data/nuggets.xml"), mod);

    ASSERT_TRUE(machine.start());

    EXPECT_EQ(platform::readFile(machine.gameFile("data/StandardNuggets.xml")), mod);
}

// Temporary files that a killed write left behind go at the next start, in the game's data
// folder and below the work folder; files of other names stay.
TEST(StartupRepair, TemporaryFilesOfAKilledWriteAreRemovedAtTheNextStart)
{
    StandInMachine machine;
    ASSERT_TRUE(machine.start());
    const fs::path left[] = {machine.gameFile("data/.stringtable.xml.tmp-999999999-1"),
                             machine.gameFile("data/.nuggets.xml.tmp-999999998-0"),
                             machine.workFile("nuggets/new/CL/.Meine Liste.xml.tmp-999999999-2"),
                             machine.workFile("nuggets/xml/.cfgnug.xml.tmp-999999997-0")};
    for (const fs::path& file : left)
        platform::writeFileAtomic(file, "half");
    platform::writeFileAtomic(machine.gameFile("data/notes.tmp-1-1"), "keep");

    ASSERT_TRUE(machine.start());

    for (const fs::path& file : left)
        EXPECT_FALSE(fs::exists(file)) << file;
    EXPECT_TRUE(fs::exists(machine.gameFile("data/notes.tmp-1-1")));
    EXPECT_TRUE(machine.boxes.shown().empty());
}

} // namespace
