// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GameSearchText.h"
#include "app/MainWindow.h"
#include "app/ProgramWindows.h"
#include "app/RememberedGameFolder.h"
#include "app/StartupSequence.h"
#include "model/GameInstallationSearch.h"
#include "platform/Files.h"
#include "tests/app/StandInMachine.h"
#include "tests/platform/EnvironmentGuard.h"
#include "tools/standin/StandinGenerator.h"
#include "xml/XmlDocument.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

namespace fs = std::filesystem;
using standin::StandinLayout;

namespace {

// The opening sentence of every "not found" message. Tests match it as a prefix or inside a whole
// expected text.
const QString kNotFound = QStringLiteral(
    "Es konnte keine Installation des Spiels <Age of Empires 3> gefunden werden! Ohne eine korrekte "
    "Spielinstallation ist Trovalis nicht lauffähig.");

// A path as the messages show it: without ".", "..", or a trailing separator.
QString shown(const fs::path& path)
{
    // For root/"fehlt/../fehlt/./", lexically_normal gives root/"fehlt/". Its empty filename marks
    // the trailing separator, which parent_path then drops, giving root/"fehlt".
    fs::path normal = path.lexically_normal();
    if (normal.filename().empty())
        normal = normal.parent_path();
    return QString::fromStdString(normal.string());
}

// The folder the start-up settled on, or nothing when the program ends.
std::optional<fs::path> startOn(StandInMachine& machine)
{
    // Each call builds a fresh StartupSequence from the machine's current environment. Two calls
    // therefore act as two program starts that share files, settings and the scripted answers
    // still queued.
    const StartupEnvironment environment = machine.environment();
    StartupSequence sequence(environment);
    // A false run means the start ended, for example through a cancelled choice or a No, and is
    // reported as nullopt.
    if (!sequence.run())
        return std::nullopt;
    return sequence.state().gameFolder;
}

bool sameFolder(const std::optional<fs::path>& a, const fs::path& b)
{
    // An empty optional is false without touching the disk. Otherwise both paths are compared by
    // fs::equivalent, so different spellings of one folder count as equal.
    return a && fs::equivalent(*a, b);
}

// Reads three flags from the work copy's cfgnug.xml in fixed order and gives one character each,
// "1" only for the exact text "true". An installation with only AD therefore gives "001".
std::string statusFlags(const StandInMachine& machine)
{
    const auto document =
        xml::XmlDocument::load(machine.workFile("nuggets/xml/cfgnug.xml"), xml::Layout::Compact);
    std::string flags;
    for (const char* flag : {"gamecl", "gamewc", "gamead"})
        flags += document.root().child(flag).text().get() == std::string("true") ? "1" : "0";
    return flags;
}

std::optional<fs::path> rememberedFolder(const StandInMachine& machine)
{
    return RememberedGameFolder(machine.settingsFile()).folder();
}

// The flags string mirrors the editions by position CL, WC, AD, e.g. {"CL", "WC"} gives "110".
TEST(GameFolderSearch, EveryLayoutStartsOnItsGameWithItsEditions)
{
    struct Case {
        StandinLayout layout;
        std::vector<std::string> editions;
        const char* flags;
    };
    const Case cases[] = {
        {StandinLayout::Wine, {"CL", "WC", "AD"}, "111"},  {StandinLayout::Steam, {"CL", "WC", "AD"}, "111"},
        {StandinLayout::FlatpakSteam, {"AD"}, "001"},      {StandinLayout::Lutris, {"CL", "WC"}, "110"},
        {StandinLayout::Bottles, {"WC", "AD"}, "011"},     {StandinLayout::LutrisYml, {"AD"}, "001"},
        {StandinLayout::SteamInWine, {"CL", "AD"}, "101"},
        {StandinLayout::ProtonShortcut, {"CL", "WC", "AD"}, "111"},
        {StandinLayout::PlayOnLinux, {"WC"}, "010"},
        {StandinLayout::CrossOver, {"CL", "AD"}, "101"},
        {StandinLayout::Heroic, {"AD"}, "001"},
    };
    for (const Case& c : cases) {
        // The layout is traced by its integer value because the enum has no printer.
        SCOPED_TRACE(static_cast<int>(c.layout));
        StandInMachine machine({c.editions, false, true, c.layout});
        const auto folder = startOn(machine);
        // On this first start the single installation is taken without any box or choice list.
        ASSERT_TRUE(sameFolder(folder, machine.gameFolder()));
        EXPECT_TRUE(machine.boxes.shown().empty());
        EXPECT_TRUE(machine.installationChoicesShown.empty());
        EXPECT_EQ(statusFlags(machine), c.flags);
        // The backup written into the game depends on the last listed edition: AD gives the "y"
        // table, any other the "x" table.
        const char* backup =
            c.editions.back() == "AD" ? "data/StandardStringtabley.xml" : "data/StandardStringtablex.xml";
        EXPECT_TRUE(fs::is_regular_file(machine.gameFile(backup))) << backup;
        // Found once, remembered: the next start goes straight to it.
        EXPECT_TRUE(sameFolder(rememberedFolder(machine), machine.gameFolder()));
    }
}

// Five installations in five places, plus a second root that names an already found library, must
// give five results in search order.
TEST(GameFolderSearch, FindsInstallationsInTheirOrderEachOnce)
{
    StandInMachine machine({{"CL"}});
    const fs::path wine = machine.addInstallation(StandinLayout::Wine, {"WC"});
    const fs::path bottles = machine.addInstallation(StandinLayout::Bottles, {"AD"});
    const fs::path lutris = machine.addInstallation(StandinLayout::Lutris, {"CL", "AD"});
    const fs::path steam = machine.addInstallation(StandinLayout::Steam, {"AD"});
    // A second Steam root that names the same library again.
    machine.addInstallation(StandinLayout::FlatpakSteam, {"AD"});
    // Copying the library list makes the second root name the same library again, so that
    // installation would be counted twice without deduplication.
    fs::copy_file(machine.home() / ".local/share/Steam/steamapps/libraryfolders.vdf",
                  machine.home() /
                      ".var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/libraryfolders.vdf",
                  fs::copy_options::overwrite_existing);

    // $WINEPREFIX, ~/.wine, Steam, Lutris, Bottles.
    const auto found = model::GameInstallationSearch(machine.root / "prefix", machine.home()).run().installations;
    std::vector<fs::path> folders;
    for (const auto& installation : found)
        folders.push_back(fs::canonical(installation.folder));
    const std::vector<fs::path> expected{fs::canonical(machine.gameFolder()), fs::canonical(wine),
                                         fs::canonical(steam), fs::canonical(lutris), fs::canonical(bottles)};
    EXPECT_EQ(folders, expected);
    ASSERT_EQ(found.size(), 5u);
    // By the expected order, index 3 is the Lutris installation with two editions and index 2 the
    // Steam one.
    EXPECT_EQ(found[3].editions, (model::EditionSet{model::Edition::CL, model::Edition::AD}));
    EXPECT_EQ(found[2].launcher, platform::Launcher::Steam);

    // $WINEPREFIX naming ~/.wine finds that prefix once.
    EXPECT_EQ(model::GameInstallationSearch(machine.home() / ".wine", machine.home()).run().installations.size(), 4u);
}

// A valid command-line folder is taken with no box and no choice. A wrong one costs exactly one
// error box, and the normal search still finds the machine's game.
TEST(GameFolderSearch, TheCommandLineFolderComesFirstAndAWrongOneIsSaidAndPassedOver)
{
    StandInMachine machine;
    const fs::path steam = machine.addInstallation(StandinLayout::Steam, {"WC"});
    machine.commandLineGameFolder = steam;
    EXPECT_TRUE(sameFolder(startOn(machine), steam));
    EXPECT_TRUE(machine.installationChoicesShown.empty());
    EXPECT_TRUE(machine.boxes.shown().empty());

    StandInMachine wrong;
    // The data folder holds neither an executable nor a data folder of its own; the message must
    // name both and the --game-folder option.
    wrong.commandLineGameFolder = wrong.gameFolder() / "data";
    EXPECT_TRUE(sameFolder(startOn(wrong), wrong.gameFolder()));
    ASSERT_EQ(wrong.boxes.shown().size(), 1u);
    const auto& box = wrong.boxes.shown().front();
    EXPECT_EQ(box.caption, "Fehler");
    EXPECT_TRUE(box.text.contains("»age3.exe«")) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains("keinen Ordner »data«")) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains("--game-folder")) << box.text.toStdString();
}

// Three kinds of wrong folder, a missing folder, a file, and a folder whose age3.exe is a
// directory, each get their own sentence with the path normalised.
TEST(GameFolderSearch, AWrongCommandLineFolderIsSaidForWhatItIsWithItsPathCleaned)
{
    StandInMachine machine;
    platform::writeFileAtomic(machine.root / "datei", "x");
    fs::create_directories(machine.root / "ordner/age3.exe");
    const struct {
        fs::path given;
        QString says;
    } cases[] = {
        {machine.root / "fehlt/../fehlt/./",
         QStringLiteral("Der Ordner »%1« existiert nicht.").arg(shown(machine.root / "fehlt/"))},
        {machine.root / "datei", QStringLiteral("»%1« ist kein Ordner.").arg(shown(machine.root / "datei/"))},
        {machine.root / "ordner",
         QStringLiteral("»%1« ist keine Datei.").arg(shown(machine.root / "ordner/age3.exe/"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given.string());
        StandInMachine wrong;
        wrong.commandLineGameFolder = c.given;
        EXPECT_TRUE(sameFolder(startOn(wrong), wrong.gameFolder()));
        ASSERT_EQ(wrong.boxes.shown().size(), 1u);
        const QString text = wrong.boxes.shown().front().text;
        // Only the start of the message is fixed; more text may follow.
        EXPECT_TRUE(text.startsWith(c.says)) << text.toStdString();
        // "enthält keines" belongs to messages about an existing folder that lacks the programs,
        // which none of these three cases are.
        EXPECT_FALSE(text.contains(QStringLiteral("enthält keines"))) << text.toStdString();
    }
}

TEST(GameFolderSearch, TwoInstallationsLetThePlayerPickAndThePickIsRememberedUntilItDisappears)
{
    StandInMachine machine({{"CL"}});
    const fs::path steam = machine.addInstallation(StandinLayout::Steam, {"AD"});
    // Index 1 picks the second entry of the choice list, which the assertions below show to be the
    // Steam installation.
    machine.installationAnswers = {1};

    EXPECT_TRUE(sameFolder(startOn(machine), steam));
    ASSERT_EQ(machine.installationChoicesShown.size(), 1u);
    ASSERT_EQ(machine.installationChoicesShown[0].size(), 2u);
    EXPECT_TRUE(fs::equivalent(machine.installationChoicesShown[0][0], machine.gameFolder()));
    EXPECT_TRUE(fs::equivalent(machine.installationChoicesShown[0][1], steam));
    EXPECT_TRUE(sameFolder(rememberedFolder(machine), steam));
    // Only the picked installation's edition counts, so the Steam game with AD gives "001".
    EXPECT_EQ(statusFlags(machine), "001");

    // The next start goes straight to the folder picked.
    EXPECT_TRUE(sameFolder(startOn(machine), steam));
    // Still one list shown: the second start took the remembered folder without asking.
    EXPECT_EQ(machine.installationChoicesShown.size(), 1u);

    // Uninstalled from Steam (or its disk not mounted): the player is told which folder is gone,
    // before anything is written, and chooses among what is left; no silent switch.
    platform::deleteTree(steam);
    // Snapshot taken before the failing start, so that the start can be shown to have changed
    // nothing in the game.
    const auto stringTable = platform::readFile(machine.gameFile("data/stringtable.xml"));
    // nullopt cancels the choice list, which ends the start.
    machine.installationAnswers = {std::nullopt};
    EXPECT_FALSE(startOn(machine));
    ASSERT_EQ(machine.boxes.shown().size(), 1u);
    const QString gone = machine.boxes.shown()[0].text;
    EXPECT_TRUE(gone.contains(QStringLiteral("»%1« existiert nicht.").arg(shown(steam))))
        << gone.toStdString();
    ASSERT_EQ(machine.installationChoicesShown.size(), 2u);
    // The single remaining installation is still offered, not taken silently.
    ASSERT_EQ(machine.installationChoicesShown[1].size(), 1u)
        << "even one installation is offered, not taken";
    EXPECT_FALSE(fs::exists(machine.gameFile("data/StandardStringtable.xml")));
    EXPECT_EQ(platform::readFile(machine.gameFile("data/stringtable.xml")), stringTable);
    // Unchanged from the earlier start, since the cancelled start wrote nothing.
    EXPECT_EQ(statusFlags(machine), "001");

    // The remembered folder is still the gone Steam one, so the "gone" box appears again, making
    // two boxes in all. Index 0 then picks the machine's CL game, giving "100".
    machine.installationAnswers = {0};
    EXPECT_TRUE(sameFolder(startOn(machine), machine.gameFolder()));
    EXPECT_EQ(machine.boxes.shown().size(), 2u);
    EXPECT_TRUE(sameFolder(rememberedFolder(machine), machine.gameFolder()));
    EXPECT_EQ(statusFlags(machine), "100");
}

// With nothing else found, the gone folder is reported first, then a Yes/No question leads to the
// folder dialog.
TEST(GameFolderSearch, ARememberedFolderThatIsGoneWithNothingElseFoundOffersTheFolderDialog)
{
    StandInMachine machine({{"WC"}, false, true, StandinLayout::Steam});
    ASSERT_TRUE(sameFolder(startOn(machine), machine.gameFolder()));
    const fs::path moved = machine.root / "verschoben";
    // Renaming the folder above bin/ moves the game out of the search's sight, so the remembered
    // folder no longer exists.
    fs::rename(machine.gameFolder().parent_path(), moved);
    // Ok closes the "gone" message and Yes agrees to pick a folder. The dialog then returns the
    // moved folder, above the game's bin/.
    machine.boxes.enqueue({platform::Button::Ok, platform::Button::Yes});
    machine.folderAnswers = {moved};

    EXPECT_TRUE(sameFolder(startOn(machine), moved / "bin"));
    ASSERT_EQ(machine.boxes.shown().size(), 2u);
    const auto& gone = machine.boxes.shown()[0];
    EXPECT_TRUE(gone.text.contains(shown(machine.gameFolder()))) << gone.text.toStdString();
    EXPECT_FALSE(gone.text.contains(QStringLiteral("abgebrochen"))) << "no end announced before the question";
    EXPECT_EQ(machine.boxes.shown()[1].buttons, platform::Buttons::YesNo);
    EXPECT_TRUE(machine.installationChoicesShown.empty());
    // The folder above bin/ was taken for the game below it.
    EXPECT_TRUE(sameFolder(rememberedFolder(machine), moved / "bin"));
}

// Each home's installations must be found exactly once, including a prefix reached through a
// symlink by two routes.
TEST(GameFolderSearch, EachHomeGivesItsInstallationsEachOnce)
{
    struct Home {
        const char* name;
        std::vector<StandinLayout> layouts;
        // Reach ~/.wine through ~/wine-link as well: by $WINEPREFIX and by a Lutris game file.
        bool wineLink = false;
        // A Lutris prefix one level below ~/Games/<slug>/.
        bool nestedGamesPrefix = false;
        // Number of installations the search must report for this home; "all" has four layouts
        // plus the nested prefix.
        std::size_t expected = 0;
    };
    const Home homes[] = {
        {"wine", {StandinLayout::Wine}, false, false, 1},
        {"lutris-yml", {StandinLayout::LutrisYml}, false, false, 1},
        {"steam-in-wine", {StandinLayout::SteamInWine}, false, false, 1},
        {"nested", {}, false, true, 1},
        {"wine-through-a-link", {StandinLayout::Wine}, true, false, 1},
        {"all",
         {StandinLayout::Wine, StandinLayout::LutrisYml, StandinLayout::Steam, StandinLayout::Bottles},
         true,
         true,
         5},
        {"none", {}, false, false, 0},
    };
    for (const Home& home : homes) {
        SCOPED_TRACE(home.name);
        // An empty edition list, so the machine contributes nothing; "none" must find zero.
        StandInMachine machine({{}, false, false});
        std::vector<fs::path> expected;
        for (StandinLayout layout : home.layouts)
            expected.push_back(machine.addInstallation(layout, {"AD"}));
        // The prefix lies one level below the game's folder in ~/Games, at
        // …/age-of-empires-iii/prefix.
        if (home.nestedGamesPrefix) {
            standin::StandinOptions options;
            options.prefix = machine.home() / "Games/age-of-empires-iii/prefix";
            options.editions = {"WC"};
            expected.push_back(standin::StandinGenerator(options).run());
        }
        fs::path winePrefix = machine.root / "prefix";
        // ~/.wine is reached by $WINEPREFIX, by a Lutris game file through wine-link, and for Wine
        // layouts as ~/.wine itself. All routes must collapse to one result.
        if (home.wineLink) {
            fs::create_directory_symlink(machine.home() / ".wine", machine.home() / "wine-link");
            fs::create_directories(machine.home() / ".config/lutris/games");
            platform::writeFileAtomic(machine.home() / ".config/lutris/games/link.yml",
                                      "game:\n  prefix: " + (machine.home() / "wine-link").string() + "\n");
            winePrefix = machine.home() / "wine-link";
        }
        std::vector<fs::path> found;
        for (const auto& installation : model::GameInstallationSearch(winePrefix, machine.home()).run().installations)
            found.push_back(fs::canonical(installation.folder));
        std::vector<fs::path> wanted;
        for (const fs::path& folder : expected)
            wanted.push_back(fs::canonical(folder));
        // The size is checked on its own so that a duplicate is named as such.
        EXPECT_EQ(found.size(), home.expected);
        // Both lists are sorted because this test checks membership, not search order.
        std::sort(found.begin(), found.end());
        std::sort(wanted.begin(), wanted.end());
        EXPECT_EQ(found, wanted);
    }
}

// A stand-in game moved to `folder`.
fs::path gameAt(const fs::path& scratch, const fs::path& folder)
{
    standin::StandinOptions options;
    options.prefix = scratch;
    const fs::path written = standin::StandinGenerator(options).run();
    fs::create_directories(folder.parent_path());
    fs::rename(written, folder);
    return folder;
}

// A folder holding two games is refused with a message naming both. A folder with one game
// directly below is accepted for it.
TEST(GameFolderSearch, TheFolderDialogTakesTheGameBelowTheChosenFolderOrSaysWhereItLies)
{
    StandInMachine machine({{}, false, false});
    const fs::path steamFolder = machine.root / "common/Age Of Empires 3";
    const fs::path game = gameAt(machine.root / "a", steamFolder / "bin");
    const fs::path twice = machine.root / "zweimal";
    // Two games below twice: one at eins/bin and one directly at zwei, so choosing twice is
    // ambiguous.
    const fs::path first = gameAt(machine.root / "b", twice / "eins/bin");
    const fs::path second = gameAt(machine.root / "c", twice / "zwei");
    // Ok for not-found, Yes for the question, Ok for the ambiguity message. The second dialog
    // answer, steamFolder, is then accepted.
    machine.boxes.enqueue({platform::Button::Ok, platform::Button::Yes, platform::Button::Ok});
    machine.folderAnswers = {twice, steamFolder};

    EXPECT_TRUE(sameFolder(startOn(machine), game));
    const auto& boxes = machine.boxes.shown();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_TRUE(boxes[2].text.contains(shown(first / "")) && boxes[2].text.contains(shown(second / "")))
        << boxes[2].text.toStdString();
    EXPECT_EQ(machine.foldersAsked, 2);
    EXPECT_TRUE(sameFolder(rememberedFolder(machine), game));
}

TEST(GameFolderSearch, CancellingTheChoiceOfAnInstallationEndsTheStartBeforeAnythingIsWritten)
{
    StandInMachine machine;
    machine.addInstallation(StandinLayout::Lutris);
    machine.installationAnswers = {std::nullopt};

    EXPECT_FALSE(startOn(machine));
    EXPECT_EQ(machine.installationChoicesShown.size(), 1u);
    // Neither the work folder's nuggets nor the game's StandardStringtable.xml may exist, proving
    // the choice came before any write.
    EXPECT_FALSE(fs::exists(machine.workFile("nuggets")));
    EXPECT_FALSE(fs::exists(machine.gameFile("data/StandardStringtable.xml")));
    // The settings hold no folder, since nothing was picked.
    EXPECT_FALSE(rememberedFolder(machine));
}

TEST(GameFolderSearch, ABrokenLibraryListIsPassedOverAndTheSearchGoesOn)
{
    // 100000 nested unclosed blocks, each "\"k\" {", test the parser on very deep nesting.
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "\"k\" {";
    // Each entry replaces the Steam library list in turn: truncated, an unclosed quote, reversed
    // braces, empty, and deeply nested.
    const std::string broken[] = {
        "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"/nowhere\"\n", // cut off
        "\"libraryfolders\" { \"0\" { \"path\" \"/nowhere }}",                 // open quote
        "}}}{{{",
        "",
        deep,
    };
    StandInMachine machine({{"CL", "WC", "AD"}, false, true, StandinLayout::Steam});
    const fs::path lutris = machine.addInstallation(StandinLayout::Lutris, {"WC"});
    for (const std::string& text : broken) {
        SCOPED_TRACE(text.substr(0, 40));
        platform::writeFileAtomic(machine.home() / ".local/share/Steam/steamapps/libraryfolders.vdf", text);
        const auto found = model::GameInstallationSearch(machine.root / "prefix", machine.home()).run().installations;
        // Each time the Steam library is lost and only the Lutris installation remains.
        ASSERT_EQ(found.size(), 1u);
        EXPECT_TRUE(fs::equivalent(found.front().folder, lutris));
    }
    // And through the start: no choice to make, no message.
    EXPECT_TRUE(sameFolder(startOn(machine), lutris));
    EXPECT_TRUE(machine.installationChoicesShown.empty());
    EXPECT_TRUE(machine.boxes.shown().empty());
}

// Nothing is found, so the player is asked for a folder. Two wrong folders are refused with
// reasons, and the third is accepted and remembered.
TEST(GameFolderSearch, NothingFoundAsksForAFolderRefusesWrongOnesAndRemembersTheRightOne)
{
    StandInMachine machine({{}, false, false});
    const fs::path game = machine.addInstallation(StandinLayout::Steam, {"AD"});
    // Moved out of Steam's sight: no library names it any more.
    platform::deleteTree(machine.home() / ".local/share/Steam");
    const fs::path empty = machine.root / "leer";
    fs::create_directories(empty);
    // Ok for not-found, Yes for the question, then one Ok for each of the two refusals.
    machine.boxes.enqueue(
        {platform::Button::Ok, platform::Button::Yes, platform::Button::Ok, platform::Button::Ok});
    // Dialog answers in turn: the game's data folder, an empty folder, and the game itself.
    machine.folderAnswers = {game / "data", empty, game};

    EXPECT_TRUE(sameFolder(startOn(machine), game));

    const auto& shown = machine.boxes.shown();
    ASSERT_EQ(shown.size(), 4u);
    // The not-found text goes straight on, after a blank line, to the list of registry folders.
    EXPECT_TRUE(shown[0].text.startsWith(kNotFound + "\n\nKeiner der Ordner")) << shown[0].text.toStdString();
    EXPECT_EQ(shown[0].caption, "Fehler");
    EXPECT_EQ(shown[1].caption, "Frage");
    EXPECT_EQ(shown[1].buttons, platform::Buttons::YesNo);
    // The data folder holds no executable and no data folder of its own.
    EXPECT_TRUE(shown[2].text.contains("»age3y.exe«") && shown[2].text.contains("»data«"))
        << shown[2].text.toStdString();
    EXPECT_TRUE(shown[3].text.contains(QString::fromStdString(empty.string())));
    EXPECT_TRUE(machine.boxes.unexpected().empty());
    EXPECT_EQ(machine.foldersAsked, 3);
    EXPECT_TRUE(sameFolder(rememberedFolder(machine), game));
    EXPECT_EQ(statusFlags(machine), "001");

    // A folder with the executables but without "data" is refused for that alone.
    StandInMachine noData({{}, false, false});
    fs::create_directories(noData.root / "game");
    // An upper-case executable name still counts as the program, so only the missing data folder
    // is named.
    platform::writeFileAtomic(noData.root / "game/AGE3X.EXE", "MZ");
    noData.boxes.enqueue({platform::Button::Ok, platform::Button::Yes, platform::Button::Ok});
    // The second dialog answer, nullopt, cancels the dialog after the refusal and ends the start.
    noData.folderAnswers = {noData.root / "game", std::nullopt};
    EXPECT_FALSE(startOn(noData));
    ASSERT_EQ(noData.boxes.shown().size(), 3u);
    EXPECT_TRUE(noData.boxes.shown()[2].text.contains("keinen Ordner »data«"));
    EXPECT_FALSE(noData.boxes.shown()[2].text.contains("age3.exe"));
    EXPECT_FALSE(rememberedFolder(noData));
}

// No ends the start before any dialog. Cancelling the dialog after Yes also ends it, with nothing
// written in either case.
TEST(GameFolderSearch, SayingNoOrCancellingTheFolderDialogEndsTheProgram)
{
    StandInMachine no({{}, false, false});
    no.boxes.enqueue({platform::Button::Ok, platform::Button::No});
    EXPECT_FALSE(startOn(no));
    EXPECT_EQ(no.boxes.shown().size(), 2u);
    // A No means the folder dialog was never opened.
    EXPECT_EQ(no.foldersAsked, 0);
    EXPECT_FALSE(fs::exists(no.workFolder())) << "nothing written, not even the work folder";

    StandInMachine cancel({{}, false, false});
    cancel.boxes.enqueue({platform::Button::Ok, platform::Button::Yes});
    cancel.folderAnswers = {std::nullopt};
    EXPECT_FALSE(startOn(cancel));
    EXPECT_EQ(cancel.foldersAsked, 1);
    EXPECT_EQ(cancel.boxes.shown().size(), 2u);
    EXPECT_FALSE(fs::exists(cancel.workFile("nuggets")));
    EXPECT_EQ(cancel.unansweredQuestions, 0);
}


// A home as the player keeps the game there: how it is written, how the search names its origin.
struct LauncherHome {
    // Name used in the trace for each case.
    const char* name;
    // Writes the game for this home and returns its folder.
    std::function<fs::path(StandInMachine&)> install; // the game folder
    // The launcher the search must name as the game's origin.
    platform::Launcher launcher;
    // The place the search must report, relative to the home.
    fs::path place; // below the home
};

// A stand-in game in a prefix of its own, its Windows folder given.
fs::path gameInPrefix(const fs::path& prefix, const std::string& installLocation,
                      const std::vector<std::string>& editions = {"AD"})
{
    standin::StandinOptions options;
    options.prefix = prefix;
    options.editions = editions;
    options.installLocation = installLocation;
    return standin::StandinGenerator(options).run();
}

// For each home, the search must find one installation with its launcher and place. The start must
// then take it with no box and remember it.
TEST(GameFolderSearch, EveryLauncherHomeIsFoundAtTheFirstStartAndNamedAsItsOrigin)
{
    const std::string shortcutPrefix = ".local/share/Steam/steamapps/compatdata/2936743117/pfx";
    const LauncherHome homes[] = {
        {"proton-shortcut", [](StandInMachine& m) { return m.addInstallation(StandinLayout::ProtonShortcut, {"AD"}); },
         platform::Launcher::SteamShortcut, ".steam/steam/steamapps/compatdata/2936743117/pfx"},
        {"playonlinux", [](StandInMachine& m) { return m.addInstallation(StandinLayout::PlayOnLinux, {"AD"}); },
         platform::Launcher::PlayOnLinux, ".PlayOnLinux/wineprefix/AgeOfEmpires3"},
        {"crossover", [](StandInMachine& m) { return m.addInstallation(StandinLayout::CrossOver, {"AD"}); },
         platform::Launcher::CrossOver, ".cxoffice/Age of Empires III"},
        {"heroic", [](StandInMachine& m) { return m.addInstallation(StandinLayout::Heroic, {"AD"}); },
         platform::Launcher::Heroic, "Games/Heroic/Prefixes/default/Age of Empires III"},
        // Heroic from Flatpak running Proton: the prefix lies in pfx/ of the folder its settings name.
        {"heroic-flatpak-proton",
         [](StandInMachine& m) {
             // Heroic's Flatpak settings name a prefix folder by winePrefix; the game lies in that
             // folder's pfx/, which is the place the search must report.
             const fs::path folder = m.home() / "Heroic Prefixe/AoE";
             const fs::path config = m.home() / ".var/app/com.heroicgameslauncher.hgl/config/heroic/GamesConfig";
             fs::create_directories(config);
             platform::writeFileAtomic(config / "x.json", "{\"x\": {\"winePrefix\": \"" + folder.string() + "\"}}");
             return gameInPrefix(folder / "pfx", "C:\\Spiele\\AoE3\\");
         },
         platform::Launcher::Heroic, "Heroic Prefixe/AoE/pfx"},
        // The registry names "Zeitalter ä", the disk holds "Zeitalter Ä": Windows, and Wine, take it.
        {"non-ascii-case",
         [](StandInMachine& m) {
             // The registry names "Zeitalter ä" but the disk holds "Zeitalter Ä". The search must
             // match the folder case-insensitively beyond ASCII.
             const fs::path written = gameInPrefix(m.home() / ".wine", "C:\\Spiele\\Zeitalter ä\\");
             const fs::path onDisk = written.parent_path() / "Zeitalter Ä";
             fs::rename(written, onDisk);
             return onDisk;
         },
         platform::Launcher::Wine, ".wine"},
    };
    for (const LauncherHome& home : homes) {
        SCOPED_TRACE(home.name);
        StandInMachine machine({{}, false, false});
        const fs::path game = home.install(machine);
        const model::GameSearchReport report =
            model::GameInstallationSearch(machine.root / "prefix", machine.home()).run();
        ASSERT_EQ(report.installations.size(), 1u);
        EXPECT_TRUE(fs::equivalent(report.installations[0].folder, game));
        EXPECT_EQ(report.installations[0].launcher, home.launcher);
        EXPECT_EQ(report.installations[0].place, machine.home() / home.place);
        // No key names a folder that lacks the game, since the one key here points at it.
        EXPECT_TRUE(report.registeredWithoutGame.empty());
        // Through the start: taken without a question and remembered.
        EXPECT_TRUE(sameFolder(startOn(machine), game));
        EXPECT_TRUE(machine.boxes.shown().empty());
        EXPECT_TRUE(sameFolder(rememberedFolder(machine), game));
    }
}

// The whole not-found text is fixed: the registry's folder that no longer exists, then every place
// searched, with an empty count for Lutris and Heroic.
TEST(GameFolderSearch, TheNotFoundMessageNamesTheKeysFolderThatIsMissingAndEveryPlaceItLookedIn)
{
    StandInMachine machine({{}, false, false});
    const fs::path game = machine.addInstallation(StandinLayout::ProtonShortcut, {"AD"});
    // Deleting the game leaves a prefix whose registry names a folder that no longer exists.
    platform::deleteTree(game);
    // An empty Lutris folder and a Heroic that keeps no prefix yet.
    fs::create_directories(machine.home() / "Games/Heroic/Prefixes");
    // Ok closes the message and No declines the folder dialog, which ends the start.
    machine.boxes.enqueue({platform::Button::Ok, platform::Button::No});

    EXPECT_FALSE(startOn(machine));
    ASSERT_EQ(machine.boxes.shown().size(), 2u);
    const QString home = shown(machine.home());
    // The list abbreviates the home as "~". The missing folder's full path is rebuilt as home +
    // prefix.mid(1), dropping the "~".
    const QString prefix = "~/.steam/steam/steamapps/compatdata/2936743117/pfx";
    const QString expected =
        kNotFound + "\n\nDie Registry des Wine-Präfixes »" + prefix +
        "« nennt als Installationsordner des Spiels »C:\\Program Files (x86)\\Microsoft Games\\Age of Empires "
        "III\\«: Der Ordner »" + home + prefix.mid(1) +
        "/drive_c/Program Files (x86)/Microsoft Games/Age of Empires III« existiert nicht.\n\n"
        "Gesucht wurde:\n"
        "• Steam: die Bibliothek »~/.steam/steam«\n"
        "• Nicht-Steam-Spiele in Steam: 1 Proton-Präfix aus »~/.steam/steam/steamapps/compatdata«\n"
        "• Lutris: kein Präfix aus »~/Games«\n"
        "• Heroic: kein Präfix aus »~/Games/Heroic/Prefixes«\n"
        "Nicht vorhanden: Wine, Bottles, PlayOnLinux, CrossOver.\n\n"
        "Wo Trovalis überall sucht, steht im Handbuch (Abschnitt 3, »Der Programmstart«).";
    EXPECT_EQ(machine.boxes.shown()[0].text.toStdString(), expected.toStdString());
    EXPECT_EQ(machine.boxes.shown()[1].buttons, platform::Buttons::YesNo);
}

// Five keys name C:\Fehlt. Four folders exist empty and the one in ~/.wine is missing, giving one
// "existiert nicht." and four "enthält keines".
TEST(GameFolderSearch, ThePlacesListCountsPrefixesAndBottlesOfEachLauncher)
{
    StandInMachine machine({{}, false, false});
    // Every key names C:\Fehlt: an empty folder, in ~/.wine no folder at all.
    for (const char* prefix : {"Games/a", "Games/b/prefix", ".cxoffice/Eins", ".cxoffice/Zwei", ".wine"}) {
        const fs::path game = gameInPrefix(machine.home() / prefix, "C:\\Fehlt\\");
        platform::deleteTree(game);
        // Compared as std::string so the text is compared, not the pointer.
        if (prefix != std::string(".wine"))
            fs::create_directories(game);
    }
    const model::GameSearchReport report = model::GameInstallationSearch(machine.home() / ".wine", machine.home()).run();
    ASSERT_TRUE(report.installations.empty());
    // Each of the five prefixes has a key, but none has the game.
    EXPECT_EQ(report.registeredWithoutGame.size(), 5u);
    const QString text = GameSearchText::whereLooked(report, machine.home());
    EXPECT_TRUE(text.contains("\n\nGesucht wurde:\n• Wine: das Präfix »~/.wine«\n"
                              "• Lutris: 2 Präfixe aus »~/Games«\n• CrossOver: 2 Flaschen aus »~/.cxoffice«\n"
                              "Nicht vorhanden: Steam, Nicht-Steam-Spiele in Steam, Bottles, Heroic, PlayOnLinux.\n\n"))
        << text.toStdString();
    // Each key's folder is named; the folders still there are said to lack the game.
    EXPECT_EQ(text.count("nennt als Installationsordner des Spiels »C:\\Fehlt\\«"), 5) << text.toStdString();
    EXPECT_EQ(text.count("existiert nicht."), 1) << text.toStdString();
    EXPECT_EQ(text.count("enthält keines der Programme"), 4) << text.toStdString();
}

// A command-line folder above the game's bin/, or a bottle, leads to the game below it. The start
// state keeps the given path only when it is not the game folder itself.
TEST(GameFolderSearch, TheCommandLineFolderStandsForOneGameBelowItOrInItsPrefixAndTheStartViewSaysWhich)
{
    StandInMachine machine({{}, false, false});
    const fs::path steam = machine.addInstallation(StandinLayout::Steam, {"WC"});
    const fs::path crossover = machine.addInstallation(StandinLayout::CrossOver, {"AD"});
    const fs::path common = steam.parent_path().parent_path();
    const struct {
        fs::path given;
        fs::path game;
        bool elsewhere;
    } cases[] = {
        {steam, steam, false},
        {steam / "", steam, false},
        {steam.parent_path(), steam, true},                          // Age Of Empires 3 above bin/
        {common, steam, true},                                       // two levels above
        {machine.home() / ".cxoffice/Age of Empires III", crossover, true}, // the bottle
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given.string());
        machine.commandLineGameFolder = c.given;
        const StartupEnvironment environment = machine.environment();
        StartupSequence sequence(environment);
        ASSERT_TRUE(sequence.run());
        EXPECT_TRUE(fs::equivalent(sequence.state().gameFolder, c.game));
        // An empty path means the given folder was the game folder itself.
        EXPECT_EQ(sequence.state().commandLineGameFolder, c.elsewhere ? c.given : fs::path());
        EXPECT_TRUE(machine.boxes.shown().empty());
    }

    // Two games below: neither is taken; the message names both, and the search goes on.
    const fs::path second = gameInPrefix(machine.root / "x", "C:\\AoE3\\", {"CL"});
    fs::rename(second, common / "Zweites Spiel");
    machine.commandLineGameFolder = common;
    // Index 0 answers the choice list that the normal search shows, since both installations are
    // found.
    machine.installationAnswers = {0};
    const auto folder = startOn(machine);
    ASSERT_EQ(machine.boxes.shown().size(), 1u);
    const QString text = machine.boxes.shown()[0].text;
    EXPECT_EQ(text, QStringLiteral("Unter dem Ordner »%1« liegt das Spiel mehrmals: in »%2«, »%3«. Die Angabe von "
                                   "--game-folder wird übergangen.")
                        .arg(shown(common), shown(steam), shown(common / "Zweites Spiel")));
    EXPECT_EQ(machine.installationChoicesShown.size(), 1u) << "the search found the two installations";
    EXPECT_TRUE(folder);
}

TEST(GameFolderSearch, TheStartViewShowsTheGameFolderAndTheCommandLineFolderItWasFoundBy)
{
    StandInMachine machine({{"WC"}, false, true, StandinLayout::Steam});
    machine.commandLineGameFolder = machine.gameFolder().parent_path();
    // Built with the scripted boxes, so a box shown while the windows are created would be
    // recorded rather than block.
    ProgramWindows windows(machine.boxes, machine.root / "bin/trovalis");
    ASSERT_TRUE(windows.create(machine.environment()));
    auto* label = windows.main().findChild<QLabel*>(QStringLiteral("GameFolderInUse"));
    ASSERT_NE(label, nullptr);
    // The folder was given above bin/, so the label names both that folder and the game folder it
    // led to.
    EXPECT_EQ(label->text(), QStringLiteral("Spielordner: %1\n(gefunden über --game-folder »%2«)")
                                 .arg(shown(machine.gameFolder()), shown(machine.commandLineGameFolder)));
}

// A prefix or bottle chosen in the dialog stands for the game its registry names. If that game is
// gone, the refusal names the registry entry and the missing folder.
TEST(GameFolderSearch, TheFolderDialogTakesAPrefixOrBottleForTheGameItsRegistryNames)
{
    const struct {
        const char* name;
        StandinLayout layout;
        // Moved out of the search's sight.
        fs::path launcherFolder;
        fs::path movedTo;
        // The folder chosen, below the moved folder.
        fs::path chosen;
        bool gameDeleted;
    } cases[] = {
        {"playonlinux", StandinLayout::PlayOnLinux, ".PlayOnLinux", "POL", "wineprefix/AgeOfEmpires3", false},
        // Proton's compatdata/<id> stands for its pfx/.
        {"proton", StandinLayout::ProtonShortcut, ".local/share/Steam", "SteamAlt", "steamapps/compatdata/2936743117",
         false},
        {"crossover", StandinLayout::CrossOver, ".cxoffice", "cx", "Age of Empires III", false},
        {"crossover-without-game", StandinLayout::CrossOver, ".cxoffice", "cx", "Age of Empires III", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StandInMachine machine({{}, false, false});
        const fs::path installed = machine.addInstallation(c.layout, {"AD"});
        // Computed before the rename: the installation's path relative to the old launcher folder,
        // re-rooted under the new one.
        const fs::path game = machine.home() / c.movedTo / installed.lexically_relative(machine.home() / c.launcherFolder);
        fs::rename(machine.home() / c.launcherFolder, machine.home() / c.movedTo);
        if (c.gameDeleted)
            platform::deleteTree(game);
        const fs::path chosen = machine.home() / c.movedTo / c.chosen;
        machine.boxes.enqueue({platform::Button::Ok, platform::Button::Yes, platform::Button::Ok});
        // The nullopt is used only after a refusal; in the other cases the first answer is
        // accepted.
        machine.folderAnswers = {chosen, std::nullopt};

        const auto folder = startOn(machine);
        if (!c.gameDeleted) {
            EXPECT_TRUE(sameFolder(folder, game));
            EXPECT_TRUE(sameFolder(rememberedFolder(machine), game));
            // Only the not-found message and the question: the chosen folder was accepted without
            // a refusal.
            EXPECT_EQ(machine.boxes.shown().size(), 2u);
            continue;
        }
        EXPECT_FALSE(folder);
        ASSERT_EQ(machine.boxes.shown().size(), 3u);
        const QString refusal =
            QStringLiteral("Die Registry des Wine-Präfixes »%1« nennt als Installationsordner des Spiels »C:\\Program "
                           "Files (x86)\\Microsoft Games\\Age of Empires III\\«: Der Ordner »%2« existiert nicht. Bitte "
                           "wählen Sie den Ordner, der die Programme des Spiels und seinen Ordner »data« enthält, oder das "
                           "Wine-Präfix, in dem es installiert wurde.")
                .arg(shown(chosen), shown(game));
        EXPECT_EQ(machine.boxes.shown()[2].text.toStdString(), refusal.toStdString());
    }

    // A prefix whose registry names no game is refused as such, not searched below.
    StandInMachine empty({{}, false, false});
    const fs::path prefix = empty.home() / "Präfix";
    fs::create_directories(prefix / "drive_c");
    // A registry file with only its header names no game, so the prefix is refused as a prefix
    // rather than searched below.
    platform::writeFileAtomic(prefix / "system.reg", "WINE REGISTRY Version 2\n");
    empty.boxes.enqueue({platform::Button::Ok, platform::Button::Yes, platform::Button::Ok});
    empty.folderAnswers = {prefix, std::nullopt};
    EXPECT_FALSE(startOn(empty));
    ASSERT_EQ(empty.boxes.shown().size(), 3u);
    EXPECT_TRUE(empty.boxes.shown()[2].text.startsWith(
        QStringLiteral("»%1« ist ein Wine-Präfix, dessen Registry keinen Installationsordner des Spiels »Age of "
                       "Empires 3« nennt. Bitte wählen Sie")
            .arg(shown(prefix))))
        << empty.boxes.shown()[2].text.toStdString();
}

} // namespace

namespace {

// The folder comes back byte for byte, also when its name is not UTF-8; one in UTF-8 stays
// readable text in the settings file.
TEST(RememberedGameFolder, AFolderComesBackByteForByteInAnyEncoding)
{
    // A scratch folder holds the settings file, so each write starts from the same file.
    testsupport::TempDir home;
    const QString settingsFile = QString::fromStdString((home / "Trovalis.conf").string());
    // Cases: UTF-8, a lone byte that is not UTF-8, quotes, characters special in settings files, a
    // tab and '#', and text shaped like QSettings' @ByteArray notation.
    const fs::path folders[] = {"/home/jörg/Spiele/AoE III", "/home/j\xf6rg/Spiele/AoE III",
                                "/home/a'b/\"x\"",           "/home/x/a,b;c\\d=e [f]",
                                "/home/tab\there/#x",        "@Spiele/@ByteArray(1)"};
    for (const fs::path& folder : folders) {
        // A new RememberedGameFolder is used for writing and for reading, so the value passes
        // through the file.
        ASSERT_TRUE(RememberedGameFolder(settingsFile).remember(folder));
        EXPECT_EQ(RememberedGameFolder(settingsFile).folder(), folder) << folder;
    }
    // The last write is the UTF-8 folder, which must appear as readable text in the file.
    RememberedGameFolder(settingsFile).remember(folders[0]);
    EXPECT_NE(platform::readFile(home / "Trovalis.conf").find("jörg"), std::string::npos);
}

TEST(RememberedGameFolder, TheSettingsLieInTheConfigurationFolderARelativeXdgConfigHomeIsIgnored)
{
    testsupport::TempDir home;
    // Restores the changed variables when the test ends.
    platformtest::EnvironmentGuard environment;
    environment.set("HOME", home.path().string());
    const struct {
        std::optional<std::string> configHome;
        fs::path expected;
    } cases[] = {
        {std::nullopt, home / ".config/Trovalis/Trovalis.conf"},
        {std::string("relativ/config"), home / ".config/Trovalis/Trovalis.conf"},
        {(home / "xdg").string(), home / "xdg/Trovalis/Trovalis.conf"},
    };
    for (const auto& c : cases) {
        // A relative XDG_CONFIG_HOME is passed over for $HOME/.config, just like an unset one.
        if (c.configHome)
            environment.set("XDG_CONFIG_HOME", *c.configHome);
        else
            environment.unset("XDG_CONFIG_HOME");
        EXPECT_EQ(RememberedGameFolder::settingsFileForThisUser().toStdString(), c.expected.string());
    }
}

} // namespace
