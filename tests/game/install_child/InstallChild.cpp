// Runs one of the program's file operations as the program does, in a process of its own, so that
// a test can kill it at any step. Usage:
//   trovalis_install_child <work folder> <game folder> <list file> [install|save|standard]
// install: every never-saved treasure saved, then the list copied over the game's data/nuggets.xml;
// save: the list's first treasure saved with a new percentage of a technology treasure and new
// texts; standard: "Standardliste verwenden".
// With TROVALIS_KILL_AT_STEP=N the process kills itself (SIGKILL) just before its Nth file step;
// at the end it prints "steps: <count>" so that a test learns how many there are. Draws are
// seeded: every complete run writes the same bytes.
// SIGTERM and SIGINT end it after the step in progress (the saves, the copy), with exit code
// 128 + the signal, as the program does.

#include "editing/InstallSequence.h"
#include "editing/NuggetLoader.h"
#include "editing/NuggetSaver.h"
#include "model/EditionProfile.h"
#include "model/InfoTextGenerator.h"
#include "model/NuggetListDocument.h"
#include "platform/FileFaults.h"
#include "platform/TerminationSignals.h"

#include <csignal>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <random>
#include <string>

namespace {

class SeededRandom : public model::RandomSource {
public:
    explicit SeededRandom(unsigned seed) : engine_(seed) {}
    int NextIndex(int count) override { return std::uniform_int_distribution<int>(0, count - 1)(engine_); }

private:
    std::mt19937 engine_;
};

long killAtStep = 0;

void killAt(long step)
{
    if (step == killAtStep)
        std::raise(SIGKILL);
}

int install(const model::EditionProfile& profile, const char* list)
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
int save(const model::EditionProfile& profile, const char* list)
{
    editing::NuggetLoader loader(profile);
    const model::NuggetListDocument document = model::NuggetListDocument::load(list, *profile.edition);
    for (const model::NuggetRow& row : document.listRows()) {
        const editing::GridRow gridRow = editing::GridRow::of(row);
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

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5) {
        std::cerr << "usage: trovalis_install_child <work folder> <game folder> <list file> [install|save|standard]\n";
        return 2;
    }
    platform::TerminationSignals::install();
    if (const char* step = std::getenv("TROVALIS_KILL_AT_STEP")) {
        killAtStep = std::strtol(step, nullptr, 10);
        platform::FileFaults::onStep(killAt);
    }
    const std::string operation = argc == 5 ? argv[4] : "install";
    int code = 2;
    try {
        const model::EditionProfile profile = model::SelectEdition(model::Edition::AD, argv[1], argv[2]);
        if (operation == "install")
            code = install(profile, argv[3]);
        else if (operation == "save")
            code = save(profile, argv[3]);
        else if (operation == "standard")
            editing::InstallSequence::UseStandardList(profile.InstalledListPath,
                                                      profile.InstalledListPath.parent_path() / "StandardNuggets.xml",
                                                      profile.CommitJournalPath),
                code = 0;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        code = 1;
    }
    std::cout << "steps: " << platform::FileFaults::steps() << std::endl;
    return code;
}
