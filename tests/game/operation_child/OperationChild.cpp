// SPDX-License-Identifier: GPL-3.0-or-later
// Runs one of the program's file operations as the program does, in a process of its own, so that
// a test can kill it at any step. Usage:
//   trovalis_operation_child <operation> <machine folder> <game folder> [<file>]
// on the stand-in machine a test made in <machine folder> (tests/app/StandInMachine), with:
// install <list file>: every never-saved treasure saved, then the list copied over the game's
// data/nuggets.xml;
// save <list file>: the list's first treasure saved with a new percentage of a technology treasure
// and new texts;
// standard: "Standardliste verwenden";
// startup: the program's start-up sequence;
// reset <program file>: the start-up sequence, then "Reset" answered "Ja"; <program file> stands
// in for the program's executable that the reset removes;
// new <list file>, open <list file>, delete <list file>: the program's windows (the start-up
// included), then the file operations dialog's "Neu", "Öffnen" or "Löschen" (its question answered
// "Ja") in The Asian Dynasties on the list of that name;
// import <file>: the windows, then the file brought in under its own name.
// With TROVALIS_KILL_AT_STEP=N the process kills itself (SIGKILL) just before the Nth file step of
// the operation (for the reset: counted from the question, after the start-up; for the dialog's
// operations: from the click on its action button); at the end it prints "steps: <count>" so that
// a test learns how many there are, and before it every message box shown ("box: ..."), the steps
// after which the start-up let the window paint ("pumps: ...") and the kind of each step
// ("trace: ...", one digit each, the value of platform::FileStep). Draws and entry ids are seeded:
// every complete run writes the same bytes.
// SIGTERM and SIGINT end it after the step in progress (the saves, the copy), with exit code
// 128 + the signal, as the program does.

#include "app/MainWindow.h"
#include "app/ProgramWindows.h"
#include "app/ResetOperation.h"
#include "app/StartupSequence.h"
#include "editing/InstallSequence.h"
#include "editing/NuggetLoader.h"
#include "editing/NuggetSaver.h"
#include "model/EditionProfile.h"
#include "model/EntryIdSource.h"
#include "model/InfoTextGenerator.h"
#include "model/NuggetListDocument.h"
#include "platform/TerminationSignals.h"
#include "tests/app/StandInMachine.h"
#include "tests/support/FileFaults.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class SeededRandom : public model::RandomSource {
public:
    explicit SeededRandom(unsigned seed) : engine_(seed) {}
    int NextIndex(int count) override { return std::uniform_int_distribution<int>(0, count - 1)(engine_); }

private:
    std::mt19937 engine_;
};

long killAtStep = 0;
// What the operation did, from the first step counted.
std::vector<long> pumps;
std::vector<platform::FileStep> trace;

void killAt(long step)
{
    if (step == killAtStep)
        std::raise(SIGKILL);
}

// From here on the steps count from 1, and the process dies before the step it was told.
void countStepsFromHere()
{
    pumps.clear();
    trace.clear();
    platform::FileFaults::disarm();
    if (killAtStep > 0)
        platform::FileFaults::onStep(killAt);
}

int install(const model::EditionProfile& profile, const fs::path& list)
{
    editing::NuggetLoader loader(profile);
    model::InfoTextGenerator texts(std::make_unique<SeededRandom>(7));
    SeededRandom random(11);
    editing::InstallSequence install(profile, loader, texts, random);
    int convertUnitCount = 0;
    const auto result = install.SaveNeverSavedTreasures(list, editing::EditorValues{}, convertUnitCount, {});
    if (platform::TerminationSignals::received() != 0)
        return 128 + platform::TerminationSignals::received();
    if (!result.complete)
        return 1;
    install.CopyListIntoGame(list);
    return platform::TerminationSignals::received() != 0 ? 128 + platform::TerminationSignals::received() : 0;
}

// The technology treasure of the list (the first one with a tech element) gets a new percentage,
// which goes into the tech tree, and new texts: a save that writes all three files.
int save(const model::EditionProfile& profile, const fs::path& list)
{
    editing::NuggetLoader loader(profile);
    const model::NuggetListDocument document = model::NuggetListDocument::load(list, *profile.edition);
    for (const model::NuggetRow& row : document.listRows()) {
        const model::NuggetRow& gridRow = row;
        std::optional<editing::LoadedNugget> loaded = loader.readNugget(list, gridRow, {});
        if (!loaded || loaded->values.techs.empty())
            continue;
        SeededRandom random(3);
        editing::NuggetSaver saver(profile, list, random);
        editing::EditorValues values = loaded->values;
        values.techAmount = values.techAmount + 7;
        values.rolloverText = "Getötet beim Speichern";
        values.applyText = "[Spieler] fand es";
        if (!saver.SaveEditedNugget({row.key, row.type, values, "B"}).saved)
            return 1;
        saver.commit();
        return 0;
    }
    return 1;
}

int useStandardList(const model::EditionProfile& profile)
{
    editing::InstallSequence::UseStandardList(profile.InstalledListPath,
                                              profile.InstalledListPath.parent_path() / "StandardNuggets.xml",
                                              profile.CommitJournalPath, {});
    return 0;
}

int editingOperation(const std::string& operation, StandInMachine& machine, const fs::path& list)
{
    const model::EditionProfile profile =
        model::SelectEdition(model::Edition::AD, machine.workFolder(), machine.gameFolder());
    countStepsFromHere();
    if (operation == "install")
        return install(profile, list);
    if (operation == "save")
        return save(profile, list);
    return useStandardList(profile);
}

int startup(StandInMachine& machine)
{
    countStepsFromHere();
    return machine.start() ? 0 : 1;
}

// As the program does it: the start-up, then the button; the program ends after a reset.
int reset(StandInMachine& machine, const fs::path& programFile)
{
    const StartupEnvironment environment = machine.environment();
    StartupSequence sequence(environment);
    if (!sequence.run())
        return 1;
    const std::optional<platform::GameLock> lock = sequence.takeGameLock();
    machine.boxes.enqueue(platform::Button::Yes);
    countStepsFromHere();
    return ResetOperation(sequence.state(), machine.boxes, nullptr, programFile).run() ? 0 : 1;
}

void press(QWidget& window, const char* buttonName)
{
    auto* button = window.findChild<QAbstractButton*>(QString::fromLatin1(buttonName));
    if (!button)
        throw std::runtime_error(std::string("no button ") + buttonName);
    button->click();
}

const char* dialogButton(const std::string& operation)
{
    if (operation == "new")
        return "CreateEmptyNuggetXML";
    return operation == "open" ? "OpenNuggetXMLForEdit" : "DeleteNuggetsXML";
}

bool errorShown(const StandInMachine& machine)
{
    for (const platform::MessageBoxRequest& box : machine.boxes.shown())
        if (box.icon == platform::Icon::Error)
            return true;
    return false;
}

// As the player does it in the program's windows: the dialog opened on The Asian Dynasties' lists
// (or on the file brought in), the list named, the action clicked.
int listOperation(const std::string& operation, StandInMachine& machine, const fs::path& file)
{
    ProgramWindows windows(machine.boxes, machine.root / "bin/trovalis");
    if (!windows.create(machine.environment()))
        return 1;
    MainWindow& main = windows.main();
    main.show();
    // Entry ids come from the clock: a clock standing still makes every complete run write the
    // same bytes.
    main.listSession().entryIds() = model::EntryIdSource(
        [] { return std::chrono::system_clock::time_point(std::chrono::hours(480000)); });
    QDialog* dialog = windows.dialog(QStringLiteral("TDialogForm"));
    if (operation == "import") {
        main.requestImport(file);
    } else {
        press(main, dialogButton(operation));
        press(*dialog, "RBAD");
        dialog->findChild<QLineEdit*>(QStringLiteral("NuggetfileName"))
            ->setText(QString::fromStdString(file.stem().string()));
    }
    if (operation == "delete")
        machine.boxes.enqueue(platform::Button::Yes);
    countStepsFromHere();
    press(*dialog, "Action");
    return errorShown(machine) ? 1 : 0;
}

int run(const std::string& operation, StandInMachine& machine, const fs::path& file)
{
    if (operation == "new" || operation == "import" || operation == "open" || operation == "delete")
        return listOperation(operation, machine, file);
    if (operation == "install" || operation == "save" || operation == "standard")
        return editingOperation(operation, machine, file);
    if (operation == "startup")
        return startup(machine);
    if (operation == "reset")
        return reset(machine, file);
    std::cerr << "unknown operation " << operation << '\n';
    return 2;
}

void printWhatHappened(const StandInMachine& machine)
{
    for (const platform::MessageBoxRequest& box : machine.boxes.shown())
        std::cout << "box: " << box.caption.toStdString() << ": " << box.text.toStdString() << '\n';
    std::cout << "pumps:";
    for (long pump : pumps)
        std::cout << ' ' << pump;
    std::cout << "\ntrace: ";
    for (platform::FileStep step : trace)
        std::cout << static_cast<int>(step);
    std::cout << "\nsteps: " << platform::FileFaults::steps() << std::endl;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5) {
        std::cerr << "usage: trovalis_operation_child install|save|standard|startup|reset|new|import|open|"
                     "delete <machine folder> <game folder> [<file>]\n";
        return 2;
    }
    // The start-up registers the program's font: it needs the application, never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    platform::TerminationSignals::install();
    if (const char* step = std::getenv("TROVALIS_KILL_AT_STEP"))
        killAtStep = std::strtol(step, nullptr, 10);
    StandInMachine machine(argv[2], argv[3]);
    machine.onPump = [] { pumps.push_back(platform::FileFaults::steps()); };
    platform::FileFaults::trace(&trace);
    int code = 2;
    try {
        code = run(argv[1], machine, argc == 5 ? fs::path(argv[4]) : fs::path());
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        code = 1;
    }
    platform::FileFaults::trace(nullptr);
    printWhatHappened(machine);
    return code;
}
