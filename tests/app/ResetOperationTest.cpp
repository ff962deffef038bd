// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ResetOperation.h"

#include "app/SelfRemovalScript.h"
#include "app/StartupSequence.h"
#include "model/RunningGame.h"
#include "platform/Files.h"
#include "tests/app/StandInMachine.h"
#include "tests/support/FileFaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

class ResetOperationTest : public ::testing::Test {
protected:
    void startOnce(StandInMachine& machine)
    {
        const StartupEnvironment environment = machine.environment();
        StartupSequence sequence(environment);
        ASSERT_TRUE(sequence.run());
        session = sequence.state();
        // A stand-in for the program's executable: the reset's script removes it.
        executable = machine.root / "bin/trovalis";
        std::filesystem::create_directories(executable.parent_path());
        platform::writeFileAtomic(executable, "program");
    }

    // `then`: the answers to the boxes after the question.
    bool reset(StandInMachine& machine, platform::Button answer,
               std::initializer_list<platform::Button> then = {})
    {
        machine.boxes.enqueue(answer);
        machine.boxes.enqueue(then);
        return ResetOperation(session, machine.boxes, nullptr, executable).run();
    }

    static bool vanishes(const fs::path& file)
    {
        for (int attempt = 0; attempt < 200 && fs::exists(file); ++attempt)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return !fs::exists(file);
    }

    SessionState session;
    fs::path executable;
};

TEST_F(ResetOperationTest, YesRestoresTheGameRemovesTheProgramsFilesAndTheProgram)
{
    StandInMachine machine;
    const std::string originalTable = platform::readFile(machine.gameFile("data/stringtabley.xml"));
    const std::string originalTree = platform::readFile(machine.gameFile("data/techtreey.xml"));
    startOnce(machine);
    platform::writeFileAtomic(machine.gameFile("data/nuggets.xml"), "<nuggets/>");
    // The game folder a player chose is remembered in the settings file.
    const fs::path settings = machine.settingsFile().toStdString();
    fs::create_directories(settings.parent_path());
    platform::writeFileAtomic(settings, "[General]\ngameFolder=/x\n");

    EXPECT_TRUE(reset(machine, platform::Button::Yes));

    ASSERT_EQ(machine.boxes.shown().size(), 1u);
    const auto& question = machine.boxes.shown().front();
    EXPECT_EQ(question.caption, "Frage");
    EXPECT_EQ(question.defaultButton, platform::Button::No);
    EXPECT_TRUE(question.text.endsWith("von Ihrem Rechner.\r\n\r\n"));

    EXPECT_EQ(platform::readFile(machine.gameFile("data/stringtabley.xml")), originalTable);
    EXPECT_EQ(platform::readFile(machine.gameFile("data/techtreey.xml")), originalTree);
    for (const char* backup :
         {"data/StandardStringtable.xml", "data/StandardStringtablex.xml", "data/StandardStringtabley.xml",
          "data/StandardTechTreey.xml", "data/nuggets.xml"})
        EXPECT_FALSE(fs::exists(machine.gameFile(backup))) << backup;
    EXPECT_FALSE(fs::exists(machine.workFile("nuggets")));
    EXPECT_FALSE(fs::exists(machine.workFile("Trovalis.pdf")));
    EXPECT_FALSE(fs::exists(machine.workFile("Trovalis.lock")));
    EXPECT_FALSE(fs::exists(settings.parent_path())) << "the settings and their folder";
    EXPECT_TRUE(fs::is_directory(machine.workFolder()));

    EXPECT_TRUE(vanishes(executable)) << "the script removes the executable";
    EXPECT_TRUE(vanishes(executable.parent_path() / "name.bat")) << "and then itself";
}

TEST_F(ResetOperationTest, WithOnlyTheAsianDynastiesTheMissingBackupsArePassedOver)
{
    StandInMachine machine({{"AD"}});
    const std::string originalTable = platform::readFile(machine.gameFile("data/stringtabley.xml"));
    startOnce(machine);

    EXPECT_TRUE(reset(machine, platform::Button::Yes));

    EXPECT_EQ(machine.boxes.shown().size(), 1u) << "the reset reports nothing but its question";
    EXPECT_EQ(platform::readFile(machine.gameFile("data/stringtabley.xml")), originalTable);
    EXPECT_FALSE(fs::exists(machine.gameFile("data/stringtable.xml")));
}

// "Nein", or "Ja" while the game runs (started after the program): nothing changes, and a running
// game is named.
TEST_F(ResetOperationTest, NoOrARunningGameChangesNothing)
{
    const struct {
        const char* label;
        platform::Button answer;
        std::set<std::string> running;
    } cases[] = {{"no", platform::Button::No, {}}, {"the game runs", platform::Button::Yes, {"age3.exe"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        StandInMachine machine;
        startOnce(machine);
        const auto before =
            std::make_pair(platform::readFile(machine.gameFile("data/stringtable.xml")),
                           platform::readFile(machine.gameFile("data/StandardStringtable.xml")));
        machine.runningProcesses = c.running;

        if (c.running.empty())
            EXPECT_FALSE(reset(machine, c.answer));
        else
            EXPECT_FALSE(reset(machine, c.answer, {platform::Button::Ok}));

        EXPECT_EQ(platform::readFile(machine.gameFile("data/stringtable.xml")), before.first);
        EXPECT_EQ(platform::readFile(machine.gameFile("data/StandardStringtable.xml")), before.second);
        EXPECT_TRUE(fs::exists(machine.workFile("nuggets/xml")));
        EXPECT_TRUE(fs::exists(machine.workFile("Trovalis.pdf")));
        EXPECT_TRUE(fs::exists(executable));
        EXPECT_FALSE(fs::exists(executable.parent_path() / "name.bat"));
        if (!c.running.empty()) {
            EXPECT_EQ(machine.boxes.shown().back().text.toStdString(),
                      model::gameRunsMessage(model::Edition::CL));
        }
        EXPECT_TRUE(machine.boxes.unexpected().empty());
    }
}

// The package manager removes the program; the reset removes everything else it made and says so,
// as a note, not as an error.
TEST_F(ResetOperationTest, AProgramInstalledByItsPackageStaysAndThePlayerIsToldHowToRemoveIt)
{
    StandInMachine machine;
    startOnce(machine);
    // Where the Debian package puts the program; the reset must neither write a script there
    // nor delete the package's file.
    executable = "/usr/bin/trovalis-reset-test";

    EXPECT_TRUE(reset(machine, platform::Button::Yes, {platform::Button::Ok}));

    EXPECT_FALSE(fs::exists(machine.workFile("nuggets")));
    EXPECT_FALSE(fs::exists(machine.workFile("Trovalis.lock")));
    EXPECT_FALSE(fs::exists(fs::path(machine.settingsFile().toStdString()).parent_path()));
    EXPECT_FALSE(fs::exists("/usr/bin/name.bat"));
    ASSERT_EQ(machine.boxes.shown().size(), 2u);
    const auto& note = machine.boxes.shown().back();
    EXPECT_EQ(note.caption, "Hinweis");
    EXPECT_EQ(note.icon, platform::Icon::Information);
    EXPECT_TRUE(note.text.contains("»/usr/bin/trovalis-reset-test« selbst gehört zum Paket »trovalis«"))
        << note.text.toStdString();
    EXPECT_TRUE(note.text.contains("sudo apt remove trovalis")) << note.text.toStdString();
    EXPECT_FALSE(note.text.contains("nicht")) << note.text.toStdString();
}

// The settings folder goes only when the program's file was all it held.
TEST_F(ResetOperationTest, ASettingsFolderWithOtherFilesStays)
{
    StandInMachine machine;
    startOnce(machine);
    const fs::path settings = machine.settingsFile().toStdString();
    const fs::path other = settings.parent_path() / "Notizen.txt";
    platform::writeFileAtomic(other, "eigene Notizen");

    EXPECT_TRUE(reset(machine, platform::Button::Yes));

    EXPECT_FALSE(fs::exists(settings));
    EXPECT_EQ(platform::readFile(other), "eigene Notizen");
}

TEST(SelfRemovalScript, OnlyProgramsOutsideThePackageManagersFoldersRemoveThemselves)
{
    const std::pair<const char*, bool> cases[] = {
        {"/usr/bin/trovalis", true},
        {"/usr/games/trovalis", true},
        {"/usr/lib/trovalis/../../bin/trovalis", true},
        {"/usr/local/bin/trovalis", false},
        {"/usr/local/../bin/trovalis", true},
        {"/home/spieler/.local/bin/trovalis", false},
        {"/opt/trovalis/trovalis", false},
        {"/usr2/bin/trovalis", false},
        {"/home/spieler/trovalis/build/trovalis", false},
    };
    for (const auto& [executable, packaged] : cases)
        EXPECT_EQ(SelfRemovalScript::isInstalledByPackage(executable), packaged) << executable;
}

TEST_F(ResetOperationTest, AModsTreasureListComesBackInsteadOfBeingDeleted)
{
    StandInMachine machine;
    platform::writeFileAtomic(machine.gameFile("data/nuggets.xml"), "<nuggets><!-- mod --></nuggets>");
    startOnce(machine);
    platform::writeFileAtomic(machine.gameFile("data/nuggets.xml"), "<nuggets><!-- ours --></nuggets>");

    EXPECT_TRUE(reset(machine, platform::Button::Yes));

    EXPECT_EQ(platform::readFile(machine.gameFile("data/nuggets.xml")), "<nuggets><!-- mod --></nuggets>");
    EXPECT_FALSE(fs::exists(machine.gameFile("data/StandardNuggets.xml")));
}

// The player's lists go in the commit that puts the game's files back (their treasures name
// strings that the restored tables lose: a kill must not leave one without the other). A list the
// commit may not remove, read-only or in a list folder that links elsewhere, never keeps the
// game's files from being put back: the folder's deletion takes what it took before.
TEST_F(ResetOperationTest, TheListsGoWithTheGameFilesAndNoListKeepsThemFromBeingPutBack)
{
    StandInMachine machine;
    const std::string originalTable = platform::readFile(machine.gameFile("data/stringtabley.xml"));
    startOnce(machine);
    const fs::path lists = machine.workFile("nuggets/new/AD");
    platform::writeFileAtomic(lists / "Eigene.xml", "<nuggets/>");
    platform::writeFileAtomic(lists / "Schreibgeschuetzt.xml", "<nuggets/>");
    fs::permissions(lists / "Schreibgeschuetzt.xml",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const testsupport::TempDir elsewhere;
    platform::writeFileAtomic(elsewhere / "Ausgelagert.xml", "<nuggets/>");
    fs::remove_all(machine.workFile("nuggets/new/WC"));
    fs::create_directory_symlink(elsewhere.path(), machine.workFile("nuggets/new/WC"));

    platform::FileFaults::FileWatch watch;
    platform::FileFaults::watch(&watch);
    EXPECT_TRUE(reset(machine, platform::Button::Yes));
    platform::FileFaults::watch(nullptr);

    EXPECT_EQ(machine.boxes.shown().size(), 1u) << machine.boxes.shown().back().text.toStdString();
    EXPECT_EQ(platform::readFile(machine.gameFile("data/stringtabley.xml")), originalTable);
    const auto byTheCommit = [&watch](const fs::path& file) {
        return std::find(watch.written.begin(), watch.written.end(), file) != watch.written.end();
    };
    EXPECT_TRUE(byTheCommit(machine.gameFile("data/stringtabley.xml")));
    EXPECT_TRUE(byTheCommit(lists / "Eigene.xml"));
    EXPECT_FALSE(byTheCommit(lists / "Schreibgeschuetzt.xml"));
    EXPECT_FALSE(byTheCommit(elsewhere / "Ausgelagert.xml"));
    EXPECT_FALSE(fs::exists(machine.workFile("nuggets")));
    EXPECT_TRUE(fs::exists(elsewhere / "Ausgelagert.xml")) << "only the link goes, as with the folder's deletion";
}

// The game's files are put back all or nothing: a failure leaves every one of them as the start
// prepared it, with every backup; the other steps go on, and what was left undone is listed in
// one message.
TEST_F(ResetOperationTest, WhatCouldNotBeDoneIsListedInOneMessageAndTheBackupsKept)
{
    StandInMachine machine;
    startOnce(machine);
    const std::string preparedClassic = platform::readFile(machine.gameFile("data/stringtable.xml"));
    const std::string preparedAsian = platform::readFile(machine.gameFile("data/stringtabley.xml"));

    {
        // The first step of the reset reads the Classic backup: the device fails there.
        platform::ScopedFileFault fault(1, EIO);
        EXPECT_TRUE(reset(machine, platform::Button::Yes));
    }

    ASSERT_EQ(machine.boxes.shown().size(), 2u);
    const auto& report = machine.boxes.shown().back();
    EXPECT_EQ(report.caption, "Fehler");
    EXPECT_TRUE(report.text.contains("StandardStringtable.xml")) << report.text.toStdString();
    EXPECT_TRUE(report.text.contains("Ein-/Ausgabefehler")) << report.text.toStdString();
    EXPECT_EQ(platform::readFile(machine.gameFile("data/stringtable.xml")), preparedClassic);
    EXPECT_EQ(platform::readFile(machine.gameFile("data/stringtabley.xml")), preparedAsian);
    for (const char* backup : {"data/StandardStringtable.xml", "data/StandardStringtabley.xml"})
        EXPECT_TRUE(fs::exists(machine.gameFile(backup))) << backup << ": the only copy stays";
    EXPECT_FALSE(fs::exists(machine.workFile("nuggets")));
    EXPECT_TRUE(vanishes(executable)) << "the program is removed all the same";
}

TEST_F(ResetOperationTest, AFolderThatCannotBeDeletedIsReported)
{
    StandInMachine machine;
    const std::string originalTable = platform::readFile(machine.gameFile("data/stringtabley.xml"));
    startOnce(machine);
    // The commit that puts the game back removes the four backups, the record of the program's
    // own strings and its journal; from the next removal on (the program's folders) the device
    // fails for good.
    platform::FileFaults::failFromNthOf(platform::FileStep::Remove, 7, EACCES);
    EXPECT_TRUE(reset(machine, platform::Button::Yes));
    platform::FileFaults::disarm();

    ASSERT_EQ(machine.boxes.shown().size(), 2u);
    const QString report = machine.boxes.shown().back().text;
    for (const char* undone : {"/nuggets«", "Trovalis.pdf", "Das Programm"})
        EXPECT_TRUE(report.contains(QString::fromUtf8(undone))) << undone << "\n" << report.toStdString();
    EXPECT_EQ(report.count(QStringLiteral("\r\n\r\n")), 3) << "one line each: folder, manual, program";
    // What is left of the lists keeps the lock and the remembered game folder (the start
    // remembered the installation it found) beside it.
    EXPECT_TRUE(fs::exists(machine.workFile("Trovalis.lock")));
    EXPECT_TRUE(fs::exists(machine.settingsFile().toStdString()));
    EXPECT_EQ(platform::readFile(machine.gameFile("data/stringtabley.xml")), originalTable);
    EXPECT_FALSE(fs::exists(machine.gameFile("data/StandardStringtabley.xml")));
    // The folder went aside before its deletion: no half-deleted "nuggets" folder is left, which
    // the next start would take as complete.
    EXPECT_FALSE(fs::exists(machine.workFile("nuggets")));
    const fs::path aside = machine.workFile(ResetOperation::FolderBeingDeleted);
    EXPECT_TRUE(fs::exists(aside));
    EXPECT_TRUE(report.contains(QString::fromStdString(aside.string()))) << report.toStdString();
    EXPECT_TRUE(fs::exists(executable));

    // The next start removes what is left and unpacks the carried data anew.
    machine.boxes = platform::ScriptedMessageBoxes();
    ASSERT_TRUE(machine.start());
    EXPECT_TRUE(machine.boxes.shown().empty());
    EXPECT_FALSE(fs::exists(aside));
    for (const char* carried : {"nuggets/xml/AD/ADNuggets.xml", "nuggets/xml/cfgnug.xml"})
        EXPECT_TRUE(fs::exists(machine.workFile(carried))) << carried;
}

TEST(SelfRemovalScript, QuotesThePathAndBoundsItsTries)
{
    const SelfRemovalScript script("/home/spieler/Bob's Programme/trovalis");
    const std::string text = script.text();
    EXPECT_EQ(script.scriptPath(), fs::path("/home/spieler/Bob's Programme/name.bat"));
    EXPECT_NE(text.find("rm -f '/home/spieler/Bob'\\''s Programme/trovalis'"), std::string::npos) << text;
    EXPECT_NE(text.find("-lt " + std::to_string(SelfRemovalScript::kMaximumTries)), std::string::npos);
    EXPECT_NE(text.find("rm -f '/home/spieler/Bob'\\''s Programme/name.bat'"), std::string::npos);
}

} // namespace

namespace {

// A link in the place of a game file is neither written through nor removed: the reset reports
// it, with its target, and the file the link points to stays as it was.
TEST_F(ResetOperationTest, ALinkInThePlaceOfAGameFileIsReportedAndLeftAsItIs)
{
    StandInMachine machine;
    startOnce(machine);
    const fs::path outside = machine.root / "elsewhere";
    fs::create_directories(outside);
    platform::writeFileAtomic(outside / "meine.xml", "<nuggets>meine</nuggets>");
    fs::create_symlink(outside / "meine.xml", machine.gameFile("data/nuggets.xml"));
    platform::writeFileAtomic(outside / "tabelle.xml", "<table/>");
    fs::remove(machine.gameFile("data/stringtabley.xml"));
    fs::create_symlink(outside / "tabelle.xml", machine.gameFile("data/stringtabley.xml"));

    EXPECT_TRUE(reset(machine, platform::Button::Yes));

    ASSERT_EQ(machine.boxes.shown().size(), 2u);
    const std::string report = machine.boxes.shown().back().text.toStdString();
    for (const std::string& part : std::vector<std::string>{"data/nuggets.xml« konnte nicht gelöscht werden",
                                   "symbolische Verknüpfung auf »" + (outside / "meine.xml").string(),
                                   "data/stringtabley.xml« wurde nicht zurückgesetzt",
                                   "symbolische Verknüpfung auf »" + (outside / "tabelle.xml").string()})
        EXPECT_NE(report.find(part), std::string::npos) << part << " missing in: " << report;
    EXPECT_EQ(platform::readFile(outside / "meine.xml"), "<nuggets>meine</nuggets>");
    EXPECT_EQ(platform::readFile(outside / "tabelle.xml"), "<table/>");
    EXPECT_TRUE(fs::is_symlink(machine.gameFile("data/nuggets.xml")));
    // The backup of the table that was not put back stays.
    EXPECT_TRUE(platform::isRegularFile(machine.gameFile("data/StandardStringtabley.xml")));
}

} // namespace
