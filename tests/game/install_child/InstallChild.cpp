// Installs a list as the program's install button does (every never-saved treasure saved, then
// the list copied over the game's data/nuggets.xml), in a process of its own, so that a test can
// kill it at any moment. Usage: trovalis_install_child <work folder> <game folder> <list file>
// Draws are seeded: every complete run writes the same bytes. SIGTERM and SIGINT end it after the
// step in progress (the saves, the copy), with exit code 128 + the signal, as the program does.

#include "editing/InstallSequence.h"
#include "editing/NuggetLoader.h"
#include "model/EditionProfile.h"
#include "model/InfoTextGenerator.h"
#include "platform/TerminationSignals.h"

#include <exception>
#include <iostream>
#include <memory>
#include <random>

namespace {

class SeededRandom : public model::RandomSource {
public:
    explicit SeededRandom(unsigned seed) : engine_(seed) {}
    int NextIndex(int count) override { return std::uniform_int_distribution<int>(0, count - 1)(engine_); }

private:
    std::mt19937 engine_;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: trovalis_install_child <work folder> <game folder> <list file>\n";
        return 2;
    }
    platform::TerminationSignals::install();
    const auto endedBySignal = [] { return platform::TerminationSignals::received() != 0; };
    try {
        const model::EditionProfile profile = model::SelectEdition(model::Edition::AD, argv[1], argv[2]);
        editing::NuggetLoader loader(profile);
        model::InfoTextGenerator texts(std::make_unique<SeededRandom>(7));
        SeededRandom random(11);
        editing::InstallSequence install(profile, loader, texts, random, model::FileActions::system());
        int convertUnitCount = 0;
        const auto result =
            install.SaveNeverSavedTreasures(argv[3], editing::EditorValues{}, convertUnitCount, {});
        if (endedBySignal())
            return 128 + platform::TerminationSignals::received();
        if (!result.complete)
            return 1;
        install.CopyListIntoGame(argv[3]);
        return endedBySignal() ? 128 + platform::TerminationSignals::received() : 0;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
