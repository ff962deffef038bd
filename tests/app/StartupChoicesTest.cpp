// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"
#include "app/GameFolderDialog.h"
#include "app/InstallationChoiceDialog.h"
#include "app/StartupSequence.h"
#include "platform/Files.h"
#include "tests/app/StandInMachine.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace fs = std::filesystem;
using model::Edition;
using model::GameInstallation;

namespace {

std::vector<GameInstallation> twoInstallations()
{
    return {
        {"/home/p/.wine/drive_c/Spiele/AoE3/",
         {Edition::CL},
         platform::Launcher::Wine,
         "/home/p/.wine"},
        {"/mnt/Steam/steamapps/common/Age Of Empires 3/bin/",
         {Edition::CL, Edition::WC, Edition::AD},
         platform::Launcher::Steam,
         "/mnt/Steam"},
    };
}

// Runs the dialog modally and presses one of its buttons once it shows.
std::optional<std::size_t> chooseWith(int row, const char* button)
{
    // choose() blocks in the dialog's own event loop, so the button press is queued with a zero
    // timer that fires only once that loop runs.
    std::optional<std::size_t> result;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<InstallationChoiceDialog*>(QApplication::activeModalWidget());
        // When another window is modal, every top-level dialog is rejected so that choose()
        // returns and the test fails instead of hanging.
        if (dialog == nullptr) {
            ADD_FAILURE() << "the dialog is not the modal window";
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* other = qobject_cast<QDialog*>(window))
                    other->reject();
            }
            return;
        }
        // The row is set first and then the button found by its object name is clicked, so the
        // result shows which row the dialog read at the moment of the click.
        dialog->findChild<QListWidget*>(QStringLiteral("InstallationList"))->setCurrentRow(row);
        dialog->findChild<QPushButton*>(QString::fromLatin1(button))->click();
    });
    result = InstallationChoiceDialog::choose(twoInstallations(), nullptr);
    return result;
}

TEST(InstallationChoiceDialog, ListsEditionsFolderAndPlaceAndReturnsThePick)
{
    InstallationChoiceDialog dialog(twoInstallations(), nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Spielinstallation wählen");
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("InstallationList"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 2);
    // Row 0 is already selected on opening, so taking without moving the selection picks the first
    // installation.
    EXPECT_EQ(list->currentRow(), 0) << "the first found is proposed";
    // The editions by the names the file dialog's buttons give them.
    EXPECT_EQ(list->item(0)->text(), "Age of Empires III Classic\n/home/p/.wine/drive_c/Spiele/AoE3/\ngefunden über "
                                     "Wine-Präfix »/home/p/.wine«");
    EXPECT_TRUE(
        list->item(1)->text().startsWith("Age of Empires III Classic, The War Chiefs, The Asian "
                                         "Dynasties\n/mnt/Steam/steamapps/common/Age Of Empires 3/bin/"));
    EXPECT_TRUE(list->item(1)->text().endsWith("Steam-Bibliothek »/mnt/Steam«"));

    // Taking row 1 gives 1 and row 0 gives 0; cancelling gives nothing even though row 1 is
    // selected.
    EXPECT_EQ(chooseWith(1, "TakeInstallation"), std::optional<std::size_t>(1));
    EXPECT_EQ(chooseWith(0, "TakeInstallation"), std::optional<std::size_t>(0));
    EXPECT_EQ(chooseWith(1, "CancelInstallation"), std::nullopt);
}

TEST(InstallationChoiceDialog, SaysForEachInstallationWhichLauncherKeepsIt)
{
    using platform::Launcher;
    const std::pair<Launcher, const char*> cases[] = {
        {Launcher::Wine, "Wine-Präfix »/p«"},
        {Launcher::Steam, "Steam-Bibliothek »/p«"},
        {Launcher::SteamShortcut, "Proton-Präfix eines Nicht-Steam-Spiels in Steam »/p«"},
        {Launcher::Lutris, "Präfix von Lutris »/p«"},
        {Launcher::Bottles, "Flasche von Bottles »/p«"},
        {Launcher::Heroic, "Präfix von Heroic »/p«"},
        {Launcher::PlayOnLinux, "Präfix von PlayOnLinux »/p«"},
        {Launcher::CrossOver, "Flasche von CrossOver »/p«"},
    };
    for (const auto& [launcher, origin] : cases) {
        // Folder, edition and prefix stay the same in every case, so only the launcher can change
        // the origin part of the row.
        const GameInstallation installation{"/p/drive_c/AoE3/", {Edition::WC}, launcher, "/p"};
        EXPECT_EQ(InstallationChoiceDialog::rowText(installation),
                  QStringLiteral("The War Chiefs\n/p/drive_c/AoE3/\ngefunden über ") + QString::fromUtf8(origin));
    }
}

TEST(GameFolderDialog, AsksForAFolderInGerman)
{
    GameFolderDialog dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Spielordner wählen");
    EXPECT_EQ(dialog.fileMode(), QFileDialog::Directory);
    EXPECT_TRUE(dialog.testOption(QFileDialog::ShowDirsOnly));
    EXPECT_EQ(dialog.labelText(QFileDialog::Reject), "Abbrechen");
}

TEST(CommandLine, TakesTheGameFolderInBothSpellings)
{
    struct Case {
        QStringList arguments;
        fs::path expected;
    };
    // The cases are no arguments, giving an empty path, the value as a separate argument, and the
    // = form mixed with Qt's own -platform option and a path containing spaces.
    const Case cases[] = {
        {{}, {}},
        {{"--game-folder", "/spiele/AoE3"}, "/spiele/AoE3"},
        {{"-platform", "offscreen", "--game-folder=/spiele/Age of Empires III"},
         "/spiele/Age of Empires III"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandLine::parse(c.arguments).gameFolder, c.expected)
            << c.arguments.join(' ').toStdString();

    // Each of these must throw: a missing or empty value, the option given twice, an unknown
    // option, -platform without its value, two files to bring in, a stray argument after --import,
    // --export without a file to write, and --export with one argument too many.
    const QStringList wrong[] = {
        {"--game-folder"},
        {"--game-folder="},
        {"--game-folder", ""},
        {"--game-folder", "/a", "--game-folder=/b"},
        {"--bogus"},
        {"-platform"},
        {"a.xml", "b.xml"},
        {"--import", "a.xml", "b.xml"},
        {"--export", "AD/Liste"},
        {"--export", "AD/Liste", "a.trovalis", "b.xml"},
    };
    for (const QStringList& arguments : wrong)
        EXPECT_THROW(CommandLine::parse(arguments), std::invalid_argument)
            << arguments.join(' ').toStdString();
}

// A file named alone is brought in, as the desktop opens one with a double click; --export takes
// the list and the file to write.
TEST(CommandLine, TakesAFileToBringInAndAListToExport)
{
    // A lone path is read as a file to bring in while the request stays Run.
    const CommandLine alone = CommandLine::parse({"/home/ich/Downloads/Biberjagd.trovalis"});
    EXPECT_EQ(alone.request, CommandLine::Request::Run);
    EXPECT_EQ(alone.importFile, "/home/ich/Downloads/Biberjagd.trovalis");
    EXPECT_EQ(CommandLine::parse({"--import=a.xml"}).importFile, "a.xml");

    const CommandLine named = CommandLine::parse({"--export", "AD/Meine Liste", "Meine Liste.trovalis"});
    EXPECT_EQ(named.request, CommandLine::Request::Export);
    EXPECT_EQ(named.exportList, "AD/Meine Liste");
    EXPECT_EQ(named.exportFile, "Meine Liste.trovalis");
    const CommandLine byPath =
        CommandLine::parse({"--export=/l/AD/x.xml", "/tmp/x.trovalis", "--game-folder", "/g"});
    EXPECT_EQ(byPath.request, CommandLine::Request::Export);
    EXPECT_EQ(byPath.exportList, "/l/AD/x.xml");
    EXPECT_EQ(byPath.exportFile, "/tmp/x.trovalis");
    EXPECT_EQ(byPath.gameFolder, "/g");
    // --help wins over an otherwise complete export even when it comes last.
    EXPECT_EQ(CommandLine::parse({"--export", "AD/x", "x.trovalis", "--help"}).request,
              CommandLine::Request::Help);
}

TEST(CommandLine, HelpAndVersionAreRequestsAndTheFirstOneCounts)
{
    using Request = CommandLine::Request;
    // Qt options such as -style are passed over, and of -v and --help the one given first decides
    // the request.
    const std::pair<QStringList, Request> cases[] = {
        {{}, Request::Run},
        {{"-style", "fusion", "--game-folder", "/a"}, Request::Run},
        {{"--help"}, Request::Help},
        {{"-h", "--game-folder=/a"}, Request::Help},
        {{"--version"}, Request::Version},
        {{"-v", "--help"}, Request::Version},
    };
    for (const auto& [arguments, request] : cases)
        EXPECT_EQ(CommandLine::parse(arguments).request, request) << arguments.join(' ').toStdString();
}

TEST(GameFolderChoice, ASettingsFileThatCannotBeWrittenIsReportedAndTheStartGoesOn)
{
    // The first installation holds only AD and sits in the machine's own prefix; a second one with
    // CL is written below home by the Lutris layout.
    StandInMachine machine({{"AD"}});
    const fs::path lutris = machine.addInstallation(standin::StandinLayout::Lutris, {"CL"});
    // A file stands where the settings folder should be.
    platform::writeFileAtomic(machine.home() / ".config", "keine Einstellungen");
    // Index 1 picks the second installation offered, which the check below expects to be the
    // Lutris one.
    machine.installationAnswers = {1};

    const StartupEnvironment environment = machine.environment();
    StartupSequence sequence(environment);
    // The start still succeeds: the failed write shows exactly one box with the caption "Fehler"
    // that names the settings file, and the chosen game folder is kept.
    ASSERT_TRUE(sequence.run());
    EXPECT_TRUE(fs::equivalent(sequence.state().gameFolder, lutris));
    ASSERT_EQ(machine.boxes.shown().size(), 1u);
    EXPECT_TRUE(machine.boxes.shown().front().text.contains("Trovalis.conf"));
    EXPECT_EQ(machine.boxes.shown().front().caption, "Fehler");
}

} // namespace
