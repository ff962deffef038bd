#include "app/RememberedGameFolder.h"
#include "app/StartupSequence.h"
#include "model/GameInstallationSearch.h"
#include "platform/Files.h"
#include "tests/app/StandInMachine.h"
#include "tests/platform/EnvironmentGuard.h"
#include "tools/standin/StandinGenerator.h"
#include "xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>

namespace fs = std::filesystem;
using standin::StandinLayout;

namespace {

const QString kNotFound = QStringLiteral(
    "Es konnte keine Installation des Spiels <Age of Empires 3> gefunden werden! Ohne eine korrekte "
    "Spielinstallation ist Trovalis nicht lauffähig.");

// A path as the messages show it: without ".", "..", or a trailing separator.
QString shown(const fs::path& path)
{
    fs::path normal = path.lexically_normal();
    if (normal.filename().empty())
        normal = normal.parent_path();
    return QString::fromStdString(normal.string());
}

// The folder the start-up settled on, or nothing when the program ends.
std::optional<fs::path> startOn(StandInMachine& machine)
{
    const StartupEnvironment environment = machine.environment();
    StartupSequence sequence(environment);
    if (!sequence.run())
        return std::nullopt;
    return sequence.state().gameFolder;
}

bool sameFolder(const std::optional<fs::path>& a, const fs::path& b)
{
    return a && fs::equivalent(*a, b);
}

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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.layout));
        StandInMachine machine({c.editions, false, true, c.layout});
        const auto folder = startOn(machine);
        ASSERT_TRUE(sameFolder(folder, machine.gameFolder()));
        EXPECT_TRUE(machine.boxes.shown().empty());
        EXPECT_TRUE(machine.installationChoicesShown.empty());
        EXPECT_EQ(statusFlags(machine), c.flags);
        const char* backup =
            c.editions.back() == "AD" ? "data/StandardStringtabley.xml" : "data/StandardStringtablex.xml";
        EXPECT_TRUE(fs::is_regular_file(machine.gameFile(backup))) << backup;
        // Found once, remembered: the next start goes straight to it.
        EXPECT_TRUE(sameFolder(rememberedFolder(machine), machine.gameFolder()));
    }
}

TEST(GameFolderSearch, FindsInstallationsInTheirOrderEachOnce)
{
    StandInMachine machine({{"CL"}});
    const fs::path wine = machine.addInstallation(StandinLayout::Wine, {"WC"});
    const fs::path bottles = machine.addInstallation(StandinLayout::Bottles, {"AD"});
    const fs::path lutris = machine.addInstallation(StandinLayout::Lutris, {"CL", "AD"});
    const fs::path steam = machine.addInstallation(StandinLayout::Steam, {"AD"});
    // A second Steam root that names the same library again.
    machine.addInstallation(StandinLayout::FlatpakSteam, {"AD"});
    fs::copy_file(machine.home() / ".local/share/Steam/steamapps/libraryfolders.vdf",
                  machine.home() /
                      ".var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/libraryfolders.vdf",
                  fs::copy_options::overwrite_existing);

    // $WINEPREFIX, ~/.wine, Steam, Lutris, Bottles.
    const auto found = model::GameInstallationSearch(machine.root / "prefix", machine.home()).run();
    std::vector<fs::path> folders;
    for (const auto& installation : found)
        folders.push_back(fs::canonical(installation.folder));
    const std::vector<fs::path> expected{fs::canonical(machine.gameFolder()), fs::canonical(wine),
                                         fs::canonical(steam), fs::canonical(lutris), fs::canonical(bottles)};
    EXPECT_EQ(folders, expected);
    ASSERT_EQ(found.size(), 5u);
    EXPECT_EQ(found[3].editions, (model::EditionSet{model::Edition::CL, model::Edition::AD}));
    EXPECT_EQ(found[2].origin, model::GameInstallation::Origin::SteamLibrary);

    // $WINEPREFIX naming ~/.wine finds that prefix once.
    EXPECT_EQ(model::GameInstallationSearch(machine.home() / ".wine", machine.home()).run().size(), 4u);
}

TEST(GameFolderSearch, TheCommandLineFolderComesFirstAndAWrongOneIsSaidAndPassedOver)
{
    StandInMachine machine;
    const fs::path steam = machine.addInstallation(StandinLayout::Steam, {"WC"});
    machine.commandLineGameFolder = steam;
    EXPECT_TRUE(sameFolder(startOn(machine), steam));
    EXPECT_TRUE(machine.installationChoicesShown.empty());
    EXPECT_TRUE(machine.boxes.shown().empty());

    StandInMachine wrong;
    wrong.commandLineGameFolder = wrong.gameFolder() / "data";
    EXPECT_TRUE(sameFolder(startOn(wrong), wrong.gameFolder()));
    ASSERT_EQ(wrong.boxes.shown().size(), 1u);
    const auto& box = wrong.boxes.shown().front();
    EXPECT_EQ(box.caption, "Fehler");
    EXPECT_TRUE(box.text.contains("»age3.exe«")) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains("keinen Ordner »data«")) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains("--game-folder")) << box.text.toStdString();
}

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
        EXPECT_TRUE(text.startsWith(c.says)) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("enthält keines"))) << text.toStdString();
    }
}

TEST(GameFolderSearch, TwoInstallationsLetThePlayerPickAndThePickIsRememberedUntilItDisappears)
{
    StandInMachine machine({{"CL"}});
    const fs::path steam = machine.addInstallation(StandinLayout::Steam, {"AD"});
    machine.installationAnswers = {1};

    EXPECT_TRUE(sameFolder(startOn(machine), steam));
    ASSERT_EQ(machine.installationChoicesShown.size(), 1u);
    ASSERT_EQ(machine.installationChoicesShown[0].size(), 2u);
    EXPECT_TRUE(fs::equivalent(machine.installationChoicesShown[0][0], machine.gameFolder()));
    EXPECT_TRUE(fs::equivalent(machine.installationChoicesShown[0][1], steam));
    EXPECT_TRUE(sameFolder(rememberedFolder(machine), steam));
    EXPECT_EQ(statusFlags(machine), "001");

    // The next start goes straight to the folder picked.
    EXPECT_TRUE(sameFolder(startOn(machine), steam));
    EXPECT_EQ(machine.installationChoicesShown.size(), 1u);

    // Uninstalled from Steam (or its disk not mounted): the player is told which folder is gone,
    // before anything is written, and chooses among what is left; no silent switch.
    platform::deleteTree(steam);
    const auto stringTable = platform::readFile(machine.gameFile("data/stringtable.xml"));
    machine.installationAnswers = {std::nullopt};
    EXPECT_FALSE(startOn(machine));
    ASSERT_EQ(machine.boxes.shown().size(), 1u);
    const QString gone = machine.boxes.shown()[0].text;
    EXPECT_TRUE(gone.contains(QStringLiteral("»%1« existiert nicht.").arg(shown(steam))))
        << gone.toStdString();
    ASSERT_EQ(machine.installationChoicesShown.size(), 2u);
    ASSERT_EQ(machine.installationChoicesShown[1].size(), 1u)
        << "even one installation is offered, not taken";
    EXPECT_FALSE(fs::exists(machine.gameFile("data/StandardStringtable.xml")));
    EXPECT_EQ(platform::readFile(machine.gameFile("data/stringtable.xml")), stringTable);
    EXPECT_EQ(statusFlags(machine), "001");

    machine.installationAnswers = {0};
    EXPECT_TRUE(sameFolder(startOn(machine), machine.gameFolder()));
    EXPECT_EQ(machine.boxes.shown().size(), 2u);
    EXPECT_TRUE(sameFolder(rememberedFolder(machine), machine.gameFolder()));
    EXPECT_EQ(statusFlags(machine), "100");
}

TEST(GameFolderSearch, ARememberedFolderThatIsGoneWithNothingElseFoundOffersTheFolderDialog)
{
    StandInMachine machine({{"WC"}, false, true, StandinLayout::Steam});
    ASSERT_TRUE(sameFolder(startOn(machine), machine.gameFolder()));
    const fs::path moved = machine.root / "verschoben";
    fs::rename(machine.gameFolder().parent_path(), moved);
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

TEST(GameFolderSearch, EachHomeGivesItsInstallationsEachOnce)
{
    struct Home {
        const char* name;
        std::vector<StandinLayout> layouts;
        // Reach ~/.wine through ~/wine-link as well: by $WINEPREFIX and by a Lutris game file.
        bool wineLink = false;
        // A Lutris prefix one level below ~/Games/<slug>/.
        bool nestedGamesPrefix = false;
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
        StandInMachine machine({{}, false, false});
        std::vector<fs::path> expected;
        for (StandinLayout layout : home.layouts)
            expected.push_back(machine.addInstallation(layout, {"AD"}));
        if (home.nestedGamesPrefix) {
            standin::StandinOptions options;
            options.prefix = machine.home() / "Games/age-of-empires-iii/prefix";
            options.editions = {"WC"};
            expected.push_back(standin::StandinGenerator(options).run());
        }
        fs::path winePrefix = machine.root / "prefix";
        if (home.wineLink) {
            fs::create_directory_symlink(machine.home() / ".wine", machine.home() / "wine-link");
            fs::create_directories(machine.home() / ".config/lutris/games");
            platform::writeFileAtomic(machine.home() / ".config/lutris/games/link.yml",
                                      "game:\n  prefix: " + (machine.home() / "wine-link").string() + "\n");
            winePrefix = machine.home() / "wine-link";
        }
        std::vector<fs::path> found;
        for (const auto& installation : model::GameInstallationSearch(winePrefix, machine.home()).run())
            found.push_back(fs::canonical(installation.folder));
        std::vector<fs::path> wanted;
        for (const fs::path& folder : expected)
            wanted.push_back(fs::canonical(folder));
        EXPECT_EQ(found.size(), home.expected);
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

TEST(GameFolderSearch, TheFolderDialogTakesTheGameBelowTheChosenFolderOrSaysWhereItLies)
{
    StandInMachine machine({{}, false, false});
    const fs::path steamFolder = machine.root / "common/Age Of Empires 3";
    const fs::path game = gameAt(machine.root / "a", steamFolder / "bin");
    const fs::path twice = machine.root / "zweimal";
    const fs::path first = gameAt(machine.root / "b", twice / "eins/bin");
    const fs::path second = gameAt(machine.root / "c", twice / "zwei");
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
    EXPECT_FALSE(fs::exists(machine.workFile("nuggets")));
    EXPECT_FALSE(fs::exists(machine.gameFile("data/StandardStringtable.xml")));
    EXPECT_FALSE(rememberedFolder(machine));
}

TEST(GameFolderSearch, ABrokenLibraryListIsPassedOverAndTheSearchGoesOn)
{
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "\"k\" {";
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
        const auto found = model::GameInstallationSearch(machine.root / "prefix", machine.home()).run();
        ASSERT_EQ(found.size(), 1u);
        EXPECT_TRUE(fs::equivalent(found.front().folder, lutris));
    }
    // And through the start: no choice to make, no message.
    EXPECT_TRUE(sameFolder(startOn(machine), lutris));
    EXPECT_TRUE(machine.installationChoicesShown.empty());
    EXPECT_TRUE(machine.boxes.shown().empty());
}

TEST(GameFolderSearch, NothingFoundAsksForAFolderRefusesWrongOnesAndRemembersTheRightOne)
{
    StandInMachine machine({{}, false, false});
    const fs::path game = machine.addInstallation(StandinLayout::Steam, {"AD"});
    // Moved out of Steam's sight: no library names it any more.
    platform::deleteTree(machine.home() / ".local/share/Steam");
    const fs::path empty = machine.root / "leer";
    fs::create_directories(empty);
    machine.boxes.enqueue(
        {platform::Button::Ok, platform::Button::Yes, platform::Button::Ok, platform::Button::Ok});
    machine.folderAnswers = {game / "data", empty, game};

    EXPECT_TRUE(sameFolder(startOn(machine), game));

    const auto& shown = machine.boxes.shown();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].text, kNotFound);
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
    platform::writeFileAtomic(noData.root / "game/AGE3X.EXE", "MZ");
    noData.boxes.enqueue({platform::Button::Ok, platform::Button::Yes, platform::Button::Ok});
    noData.folderAnswers = {noData.root / "game", std::nullopt};
    EXPECT_FALSE(startOn(noData));
    ASSERT_EQ(noData.boxes.shown().size(), 3u);
    EXPECT_TRUE(noData.boxes.shown()[2].text.contains("keinen Ordner »data«"));
    EXPECT_FALSE(noData.boxes.shown()[2].text.contains("age3.exe"));
    EXPECT_FALSE(rememberedFolder(noData));
}

TEST(GameFolderSearch, SayingNoOrCancellingTheFolderDialogEndsTheProgram)
{
    StandInMachine no({{}, false, false});
    no.boxes.enqueue({platform::Button::Ok, platform::Button::No});
    EXPECT_FALSE(startOn(no));
    EXPECT_EQ(no.boxes.shown().size(), 2u);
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

} // namespace

namespace {

// The folder comes back byte for byte, also when its name is not UTF-8; one in UTF-8 stays
// readable text in the settings file.
TEST(RememberedGameFolder, AFolderComesBackByteForByteInAnyEncoding)
{
    testsupport::TempDir home;
    const QString settingsFile = QString::fromStdString((home / "Trovalis.conf").string());
    const fs::path folders[] = {"/home/jörg/Spiele/AoE III", "/home/j\xf6rg/Spiele/AoE III",
                                "/home/a'b/\"x\"",           "/home/x/a,b;c\\d=e [f]",
                                "/home/tab\there/#x",        "@Spiele/@ByteArray(1)"};
    for (const fs::path& folder : folders) {
        ASSERT_TRUE(RememberedGameFolder(settingsFile).remember(folder));
        EXPECT_EQ(RememberedGameFolder(settingsFile).folder(), folder) << folder;
    }
    RememberedGameFolder(settingsFile).remember(folders[0]);
    EXPECT_NE(platform::readFile(home / "Trovalis.conf").find("jörg"), std::string::npos);
}

TEST(RememberedGameFolder, TheSettingsLieInTheConfigurationFolderARelativeXdgConfigHomeIsIgnored)
{
    testsupport::TempDir home;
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
        if (c.configHome)
            environment.set("XDG_CONFIG_HOME", *c.configHome);
        else
            environment.unset("XDG_CONFIG_HOME");
        EXPECT_EQ(RememberedGameFolder::settingsFileForThisUser().toStdString(), c.expected.string());
    }
}

} // namespace
