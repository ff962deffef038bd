// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ErrorText.h"
#include "app/StartupSequence.h"

#include "model/EditionProfile.h"
#include "model/ListComposition.h"
#include "model/OwnStringRecord.h"
#include "model/StringTable.h"
#include "platform/Files.h"
#include "tests/app/StandInMachine.h"
#include "tests/support/FileFaults.h"
#include "xml/Query.h"
#include "xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <stdexcept>
#include <utility>

namespace fs = std::filesystem;

namespace {

std::string stringText(const fs::path& table, const std::string& id)
{
    const auto document = xml::XmlDocument::load(table, xml::Layout::Preserve);
    return xml::selectFirst(document.root(), "//String[@_locID=$id]", {{"id", id}}).text().get();
}

// Reads the text of one child of the root of the work folder's cfgnug.xml, the file the tests read
// the per-edition flags from (gamecl, nugad and so on); compact layout is enough because only
// element text is compared.
std::string statusFlag(const StandInMachine& machine, const char* element)
{
    const auto document =
        xml::XmlDocument::load(machine.workFile("nuggets/xml/cfgnug.xml"), xml::Layout::Compact);
    return document.root().child(element).text().get();
}

// Takes a fresh environment from the machine on every call, so whatever a test changed on the
// machine between two runs (running processes, broken pictures, scripted boxes) reaches the next
// run.
bool runStartup(StandInMachine& machine)
{
    const StartupEnvironment environment = machine.environment();
    return StartupSequence(environment).run();
}

// Every file below a folder with its bytes, to see that a step changed nothing.
std::map<std::string, std::string> snapshot(const fs::path& folder)
{
    // Keys are paths relative to the folder, so two snapshots are equal only when the same files
    // exist with the same bytes; folders themselves are not recorded, so an added empty folder
    // goes unseen. A missing folder gives an empty map, which lets a test compare a folder that a
    // failed step never created.
    std::map<std::string, std::string> files;
    if (!fs::exists(folder))
        return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = platform::readFile(entry.path());
    }
    return files;
}

// A first start with all three editions installed: no message, the work folders made, the carried
// data unpacked, string 38180 written into all three tables, backups of the untouched originals,
// and the treasure technologies merged beside the game's own.
TEST(StartupSequence, FirstStartWithAllEditionsPreparesEverything)
{
    StandInMachine machine;
    const std::string tableBefore = platform::readFile(machine.gameFile("data/stringtable.xml"));

    ASSERT_TRUE(runStartup(machine));

    EXPECT_TRUE(machine.boxes.shown().empty());
    for (const char* folder : {"nuggets/new/CL", "nuggets/new/WC", "nuggets/new/AD"})
        EXPECT_TRUE(fs::is_directory(machine.workFile(folder))) << folder;
    EXPECT_TRUE(fs::is_regular_file(machine.workFile("nuggets/xml/CL/CLNuggets.xml")));
    EXPECT_TRUE(fs::is_regular_file(machine.workFile("nuggets/pic/Back.bmp")));
    EXPECT_FALSE(fs::is_empty(machine.workFile("nuggets/ico")));
    // The picture archive is unpacked into nuggets/pic, and the archive file itself is not left
    // there.
    EXPECT_FALSE(fs::exists(machine.workFile("nuggets/pic/pic.zip")));
    // Only the first four bytes, the PDF file signature, are compared, so the check holds for any
    // content of the manual.
    EXPECT_EQ(platform::readFile(machine.workFile("Trovalis.pdf")).substr(0, 4), "%PDF");

    for (const char* table : {"stringtable.xml", "stringtablex.xml", "stringtabley.xml"})
        EXPECT_EQ(stringText(machine.gameFile(std::string("data/") + table), "38180"),
                  "Keine Information verfügbar!");
    // Only the classic table's backup is compared byte for byte with the state before the start;
    // the other two backups and the tree backup are only checked to exist.
    EXPECT_EQ(platform::readFile(machine.gameFile("data/StandardStringtable.xml")), tableBefore);
    EXPECT_TRUE(fs::exists(machine.gameFile("data/StandardStringtablex.xml")));
    EXPECT_TRUE(fs::exists(machine.gameFile("data/StandardStringtabley.xml")));
    EXPECT_TRUE(fs::exists(machine.gameFile("data/StandardTechTreey.xml")));

    const auto tree = xml::XmlDocument::load(machine.gameFile("data/techtreey.xml"), xml::Layout::Preserve);
    EXPECT_TRUE(xml::selectFirst(tree.root(), "Tech[@name='NuggetCoinCostDown']"));
    EXPECT_TRUE(xml::selectFirst(tree.root(), "Tech[@name='Gangsaw']")) << "the game's own technologies stay";

    // With all editions installed, all six flags in cfgnug.xml read "true"; the next test shows
    // them split per edition.
    for (const char* flag : {"gamecl", "gamewc", "gamead", "nugcl", "nugwc", "nugad"})
        EXPECT_EQ(statusFlag(machine, flag), "true") << flag;
}

TEST(StartupSequence, OnlyTheAsianDynastiesBacksUpOnlyItsFiles)
{
    // Only AD installed: backups are made of its y files only, and its two flags are the only ones
    // set to "true".
    StandInMachine machine({{"AD"}});
    ASSERT_TRUE(runStartup(machine));

    EXPECT_TRUE(fs::exists(machine.gameFile("data/StandardStringtabley.xml")));
    EXPECT_TRUE(fs::exists(machine.gameFile("data/StandardTechTreey.xml")));
    EXPECT_FALSE(fs::exists(machine.gameFile("data/StandardStringtable.xml")));
    EXPECT_FALSE(fs::exists(machine.gameFile("data/StandardStringtablex.xml")));
    const std::map<std::string, std::string> expected{{"gamecl", "false"}, {"gamewc", "false"},
                                                      {"gamead", "true"},  {"nugcl", "false"},
                                                      {"nugwc", "false"},  {"nugad", "true"}};
    for (const auto& [flag, value] : expected)
        EXPECT_EQ(statusFlag(machine, flag.c_str()), value) << flag;
}

TEST(StartupSequence, FindsAnInstallationRecordedOnlyUnderWow6432Node)
{
    // The installation is recorded only under Wow6432Node; the start still finds it, shows nothing
    // and backs up the classic table.
    StandInMachine machine({{"CL", "WC", "AD"}, true});
    ASSERT_TRUE(runStartup(machine));
    EXPECT_TRUE(machine.boxes.shown().empty());
    EXPECT_TRUE(fs::exists(machine.gameFile("data/StandardStringtable.xml")));
}

TEST(StartupSequence, WithoutAnInstallationTheStartEndsWithItsMessage)
{
    // No installation at all; two answers are queued, Ok for the error message and No for the
    // question that follows it.
    StandInMachine machine({{}, false, false});
    // After the message the player declines to choose the folder.
    machine.boxes.enqueue({platform::Button::Ok, platform::Button::No});
    EXPECT_FALSE(runStartup(machine));
    ASSERT_EQ(machine.boxes.shown().size(), 2u);
    const auto& box = machine.boxes.shown().front();
    EXPECT_EQ(box.caption, "Fehler");
    EXPECT_EQ(box.icon, platform::Icon::Error);
    // The end of the start is for the question that follows to announce, not this message.
    EXPECT_EQ(box.text.toStdString(),
              "Es konnte keine Installation des Spiels <Age of Empires 3> gefunden werden! Ohne eine "
              "korrekte Spielinstallation ist Trovalis nicht lauffähig.\n\n"
              "Keiner der Ordner, in denen Trovalis sucht, ist vorhanden (Wine, Steam, Nicht-Steam-Spiele in "
              "Steam, Lutris, Bottles, Heroic, PlayOnLinux, CrossOver).\n\n"
              "Wo Trovalis überall sucht, steht im Handbuch (Abschnitt 3, »Der Programmstart«).");
    EXPECT_EQ(machine.boxes.shown()[1].icon, platform::Icon::Question);
    EXPECT_TRUE(machine.boxes.unexpected().empty());
    // The failed search happens before anything is created: no work folder exists afterwards.
    EXPECT_FALSE(fs::exists(machine.workFolder()));
}

TEST(StartupSequence, ARunningGameIsReportedFirstInEditionOrderAndNothingIsWritten)
{
    StandInMachine machine;
    // age3y.exe comes first in this list, yet the one message names the edition of age3x.exe:
    // editions are checked in their own order, and only the first running one is reported.
    machine.runningProcesses = {"age3y.exe", "age3x.exe"};
    const auto gameBefore = snapshot(machine.gameFolder());

    EXPECT_FALSE(runStartup(machine));

    ASSERT_EQ(machine.boxes.shown().size(), 1u);
    EXPECT_EQ(machine.boxes.shown().front().text, "Das Spiel >Age of Empires III : The War Chiefs< wird "
                                                  "ausgeführt. Während dessen ist eine Bearbeitung "
                                                  "der Dateien des Spiels nicht möglich. Beenden Sie das "
                                                  "Spiel und starten Sie die Anwendung >Trovalis< "
                                                  "erneut.");
    EXPECT_EQ(machine.boxes.shown().front().caption, "Fehler");
    EXPECT_FALSE(fs::exists(machine.workFolder()));
    // The game folder is byte for byte as before and no work folder exists, so the running-game
    // check comes before every write.
    EXPECT_EQ(snapshot(machine.gameFolder()), gameBefore);
}

TEST(StartupSequence, ASecondStartKeepsTheBackupsAndRefreshesNothing)
{
    // A second start keeps everything the player changed between starts and rewrites none of the
    // unpacked data.
    StandInMachine machine;
    ASSERT_TRUE(runStartup(machine));
    // The player changed things between the starts: a list installed, a catalogue edited by hand.
    platform::writeFileAtomic(machine.gameFile("data/nuggets.xml"), "<nuggets/>");
    platform::writeFileAtomic(machine.workFile("nuggets/xml/CL/CLMapTypes.txt"), "Bayou");
    platform::writeFileAtomic(machine.workFile("nuggets/new/CL/Meine Liste.xml"), "<nuggets/>");
    const auto gameBefore = snapshot(machine.gameFolder());
    const auto workBefore = snapshot(machine.workFolder());

    ASSERT_TRUE(runStartup(machine));

    EXPECT_TRUE(machine.boxes.shown().empty());
    // Both folders are compared whole: no backup is made again and no carried catalogue is
    // refreshed over the player's edit.
    EXPECT_EQ(snapshot(machine.gameFolder()), gameBefore);
    // The list written into the game's data folder after the first start is not backed up as a
    // mod's list.
    EXPECT_FALSE(fs::exists(machine.gameFile("data/StandardNuggets.xml")))
        << "our own installed list is no mod's";
    EXPECT_EQ(snapshot(machine.workFolder()), workBefore);
}

TEST(StartupSequence, ADeletedPictureFolderIsUnpackedAgainAndTheListsStay)
{
    StandInMachine machine;
    ASSERT_TRUE(runStartup(machine));
    platform::writeFileAtomic(machine.workFile("nuggets/new/AD/Asien.xml"), "<nuggetmanager/>");
    // Deleting only nuggets/pic makes the next start unpack the pictures again, while the player's
    // list in nuggets/new stays as written.
    platform::deleteTree(machine.workFile("nuggets/pic"));

    ASSERT_TRUE(runStartup(machine));

    EXPECT_TRUE(fs::is_regular_file(machine.workFile("nuggets/pic/NoNugget.bmp")));
    EXPECT_EQ(platform::readFile(machine.workFile("nuggets/new/AD/Asien.xml")), "<nuggetmanager/>");
}

TEST(StartupSequence, AFailedUnpackEndsTheProgramAndLeavesNoHalfFolder)
{
    StandInMachine machine;
    // The picture archive is replaced by bytes that begin with the ZIP signature but are no
    // archive, so the unpack fails part way rather than at once.
    machine.brokenPictures = QByteArray("PK\x03\x04 not really an archive");

    EXPECT_FALSE(runStartup(machine));

    ASSERT_EQ(machine.boxes.shown().size(), 1u);
    const auto& box = machine.boxes.shown().front();
    EXPECT_EQ(box.caption, "Programmabbruch");
    EXPECT_EQ(box.icon, platform::Icon::Error);
    EXPECT_TRUE(box.text.startsWith("ZipError")) << box.text.toStdString();
    EXPECT_FALSE(fs::exists(machine.workFile("nuggets/pic")));
    // Exactly one entry remains under nuggets: the half-written pic folder is removed, and only
    // the list folders in nuggets/new, made earlier, stay.
    EXPECT_EQ(std::distance(fs::directory_iterator(machine.workFile("nuggets")), fs::directory_iterator()), 1)
        << "only nuggets/new may be left";

    // With the archive restored and the boxes cleared, the same machine starts normally: a failed
    // unpack leaves nothing in the way of the next start.
    machine.brokenPictures.reset();
    machine.boxes = platform::ScriptedMessageBoxes();
    ASSERT_TRUE(runStartup(machine));
    EXPECT_TRUE(fs::is_regular_file(machine.workFile("nuggets/pic/Back.bmp")));
}

// The carried data is written in one commit: a device that fails while writing it leaves none of
// the three folders and no staging folder, and the next start unpacks them all.
TEST(StartupSequence, AFailureWhileWritingTheUnpackedDataLeavesNoneOfItsFolders)
{
    // The 300th file write fails with ENOSPC (no space left on device); fired() proves the fault
    // was reached, so the test cannot pass by a run that wrote fewer files, and disarm() lets the
    // second run write normally.
    StandInMachine machine;
    {
        // Well into the portraits, the last of the three archives.
        platform::FileFaults::failNthOf(platform::FileStep::Write, 300, ENOSPC);
        EXPECT_FALSE(runStartup(machine));
        EXPECT_TRUE(platform::FileFaults::fired());
        platform::FileFaults::disarm();
    }

    ASSERT_EQ(machine.boxes.shown().size(), 1u);
    const auto& box = machine.boxes.shown().front();
    EXPECT_EQ(box.caption, "Programmabbruch");
    // The message names a path below nuggets/ico/, the folder whose write the fault hit.
    EXPECT_TRUE(box.text.contains("nuggets/ico/")) << box.text.toStdString();
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(machine.workFile("nuggets")))
        left.push_back(entry.path().filename().string());
    // Only "new" is left: the pic and xml folders, written before the fault, are gone too, and no
    // staging folder remains.
    EXPECT_EQ(left, std::vector<std::string>{"new"});

    machine.boxes = platform::ScriptedMessageBoxes();
    ASSERT_TRUE(runStartup(machine));
    EXPECT_TRUE(machine.boxes.shown().empty());
    for (const char* carried : {"nuggets/pic/Back.bmp", "nuggets/xml/cfgnug.xml", "nuggets/ico"})
        EXPECT_TRUE(fs::exists(machine.workFile(carried))) << carried;
}

// The first start says what it does, step by step: every carried file as it is unpacked, the
// backups of each edition, and the end. A later start has nothing to show.
TEST(StartupSequence, TheFirstStartShowsItsProgressAndALaterStartNone)
{
    // One record for each showProgress call: the text and the done and total counts passed.
    struct Step {
        QString doing;
        int done;
        int total;
    };
    StandInMachine machine;
    std::vector<Step> shown;
    StartupEnvironment environment = machine.environment();
    // The callback is set on this copy of the environment, and the same copy serves both runs, so
    // the second run's calls land in the cleared vector.
    environment.showProgress = [&shown](const QString& doing, int done, int total) {
        shown.push_back({doing, done, total});
    };

    ASSERT_TRUE(StartupSequence(environment).run());

    int unpacked = 0;
    for (const char* folder : {"nuggets/pic", "nuggets/xml", "nuggets/ico"})
        for (const auto& entry : fs::recursive_directory_iterator(machine.workFile(folder)))
            unpacked += entry.is_regular_file() ? 1 : 0;
    // One step for each unpacked regular file plus three backup steps, one per edition; "Fertig."
    // adds one more call. With 200 files: total 203, 204 calls, done running from 0 in the first
    // call up to 203 in the last.
    const int total = unpacked + 3;
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(total) + 1);
    for (std::size_t step = 0; step < shown.size(); ++step) {
        EXPECT_EQ(shown[step].total, total) << step;
        EXPECT_EQ(shown[step].done, std::min(static_cast<int>(step), total)) << step;
    }
    // True when exactly one call carried that text, so no file or edition is announced twice.
    const auto saysOnce = [&shown](const QString& doing) {
        return std::count_if(shown.begin(), shown.end(),
                             [&](const Step& step) { return step.doing == doing; }) == 1;
    };
    EXPECT_TRUE(saysOnce(QStringLiteral("Entpacken: nuggets/pic/Back.bmp")));
    EXPECT_TRUE(saysOnce(QStringLiteral("Entpacken: nuggets/xml/AD/techtreey.xml")));
    EXPECT_TRUE(
        saysOnce(QStringLiteral("Sichern der Spieldateien: Age of Empires III : The Asian Dynasties")));
    EXPECT_EQ(shown.back().doing, QStringLiteral("Fertig."));

    shown.clear();
    ASSERT_TRUE(StartupSequence(environment).run());
    // A later start unpacks and backs up nothing, so it makes no progress call at all.
    EXPECT_TRUE(shown.empty());
}

TEST(StartupSequence, AModsTreasureListIsBackedUpOnceAtTheFirstStart)
{
    StandInMachine machine;
    // A treasure list that differs from the game's is present before the first start and is kept
    // as StandardNuggets.xml byte for byte.
    platform::writeFileAtomic(machine.gameFile("data/nuggets.xml"), "<nuggets><!-- mod --></nuggets>");

    ASSERT_TRUE(runStartup(machine));

    EXPECT_EQ(platform::readFile(machine.gameFile("data/StandardNuggets.xml")),
              "<nuggets><!-- mod --></nuggets>");
}

TEST(StartupSequence, ABrokenStatusFileOrAMissingString38180IsReportedAndTheStartGoesOn)
{
    StandInMachine machine({{"WC"}});
    const auto table = machine.gameFile("data/stringtablex.xml");
    std::string text = platform::readFile(table);
    const auto start = text.find("_locID=\"38180\"");
    ASSERT_NE(start, std::string::npos);
    // 14 is the length of _locID="38180" with its quotes, so only the id changes and the WC table
    // no longer holds string 38180.
    text.replace(start, 14, "_locID=\"38181\"");
    platform::writeFileAtomic(table, text);

    // The start still succeeds; its only message names the missing string.
    ASSERT_TRUE(runStartup(machine));
    ASSERT_EQ(machine.boxes.shown().size(), 1u);
    EXPECT_TRUE(machine.boxes.shown().front().text.contains("38180"));

    // Each start looks at the string itself, so the missing one is reported again.
    platform::writeFileAtomic(machine.workFile("nuggets/xml/cfgnug.xml"), "<Info><gamecl>");
    machine.boxes = platform::ScriptedMessageBoxes();
    ASSERT_TRUE(runStartup(machine));
    ASSERT_EQ(machine.boxes.shown().size(), 2u);
    EXPECT_TRUE(machine.boxes.shown().front().text.contains("38180"));
    const QString warning = machine.boxes.shown().back().text;
    EXPECT_TRUE(warning.contains("cfgnug.xml"));
    // The reason ends as a sentence before the start goes on.
    EXPECT_TRUE(warning.endsWith(QStringLiteral(". Der Programmstart wird fortgesetzt."))) << warning.toStdString();
    // The reason and the added sentence meet with no doubled full stop.
    EXPECT_FALSE(warning.contains(QStringLiteral("..")));
}

TEST(StartupWarning, TheReasonEndsWithAFullStopBeforeTheStartGoesOn)
{
    // A trailing newline is dropped, a full stop is added only when the reason does not already
    // end in "." or "!", and an empty reason leaves just the closing sentence.
    const std::pair<QString, QString> cases[] = {
        {"Datei nicht gefunden", "Datei nicht gefunden. Der Programmstart wird fortgesetzt."},
        {"Datei nicht gefunden\n", "Datei nicht gefunden. Der Programmstart wird fortgesetzt."},
        {"Die Datei fehlt.", "Die Datei fehlt. Der Programmstart wird fortgesetzt."},
        {QString::fromUtf8("Keine Information verfügbar!"),
         QString::fromUtf8("Keine Information verfügbar! Der Programmstart wird fortgesetzt.")},
        {"", "Der Programmstart wird fortgesetzt."},
    };
    for (const auto& [reason, expected] : cases)
        EXPECT_EQ(startGoesOnText(reason), expected) << reason.toStdString();
    // An exception's what() text is used as the reason, with the same full stop rule.
    EXPECT_EQ(startGoesOnText(std::runtime_error("Lesefehler in x.xml")),
              "Lesefehler in x.xml. Der Programmstart wird fortgesetzt.");
}

} // namespace

// A player who comes from a version without the record keeps the texts that version made for
// the lists; strings that a mod's list names are not taken, though a list names them too.
TEST(StartupSequence, TheFirstStartOfThisVersionAdoptsTheListsStringsButNoModsStrings)
{
    StandInMachine machine;
    ASSERT_TRUE(runStartup(machine));
    const fs::path recordFile = model::OwnStringRecord::PathIn(machine.workFolder());
    // Without the record file, the next start acts as this version's first start and builds the
    // record from the lists it finds.
    fs::remove(recordFile);
    const model::EditionProfile profile = model::SelectEdition(model::Edition::AD, machine.workFolder(), machine.gameFolder());
    model::StringTable table = model::StringTable::load(profile.StringTablePath, model::Edition::AD);
    // Two string pairs in the AD table: one that the list "Alt" alone uses, and one that the
    // game's installed list also names.
    const model::StringPair mod = table.AllocateNuggetStrings("Mod", "Mod %1s");
    const model::StringPair own = table.AllocateNuggetStrings("Eigen", "Eigen %1s");
    platform::writeFileAtomic(profile.StringTablePath, table.serialize());
    const auto treasure = [](const char* entry, model::StringPair pair) {
        return std::string("<nugget org=\"false\" id=\"") + entry + "\" str=\"1\" sec=\"true\"><name>S</name>"
               "<type>AdjustResource</type><rolloverstringid>" + std::to_string(pair.rolloverId) +
               "</rolloverstringid><applystringid>" + std::to_string(pair.applyId) + "</applystringid></nugget>";
    };
    // Entry 5 of "Alt" uses the own pair and entry 6 the mod's pair.
    platform::writeFileAtomic(profile.ListFile("Alt"), "<nuggetmanager><nuggets>" + treasure("5", own) +
                                                           treasure("6", mod) + "</nuggets></nuggetmanager>");
    // The installed list names only the mod pair's rollover id, yet that is enough to keep the
    // whole pair out of the record.
    platform::writeFileAtomic(machine.gameFile("data/nuggets.xml"),
                              "<nuggetmanager><nuggets><nugget><name>Mod</name><rolloverstringid>" +
                                  std::to_string(mod.rolloverId) + "</rolloverstringid></nugget></nuggets></nuggetmanager>");

    ASSERT_TRUE(runStartup(machine));
    EXPECT_TRUE(machine.boxes.shown().empty());
    const model::OwnStringRecord record = model::OwnStringRecord::load(recordFile);
    const std::string tableKey = model::OwnStringRecord::TableKey(profile.StringTablePath);
    // Entry 5's pair is recorded as the list's own; entry 6 gets no pair at all.
    EXPECT_TRUE(record.owns(tableKey, {"AD/Alt", "5"}, own));
    EXPECT_FALSE(record.pairOf(tableKey, {"AD/Alt", "6"}));

    // Deleting the list removes the texts it owns from the table, while both strings of the mod's
    // pair stay, the apply string included, although the installed list did not name it.
    model::ListComposition::DeleteListFile(profile, "Alt");
    const model::StringTable after = model::StringTable::load(profile.StringTablePath, model::Edition::AD);
    EXPECT_FALSE(after.text(own.rolloverId));
    EXPECT_EQ(after.text(mod.rolloverId), "Mod");
    EXPECT_EQ(after.text(mod.applyId), "Mod %1s");
}
