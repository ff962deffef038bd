#pragma once

#include "model/Edition.h"
#include "model/EditionProfile.h"
#include "model/FileActions.h"
#include "model/RandomSource.h"
#include "tests/support/TempDir.h"

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

namespace savingtest {

// A stand-in game (string tables, tech tree with the carried technologies merged in) and a work
// folder holding the committed catalogues, in a temporary folder of its own.
class SaveMachine {
public:
    SaveMachine();

    model::EditionProfile profile(model::Edition edition) const;
    // A list of that name holding every treasure of the edition's original catalogue, copied as
    // the composition page copies them ("Schatz 1", ...). Returns the list file.
    std::filesystem::path createFullList(model::Edition edition, const std::string& listName) const;
    // The entry ids of a list's treasures, in list order.
    static std::vector<std::string> entryIds(const model::EditionProfile& profile,
                                             const std::filesystem::path& list);

    std::filesystem::path workFolder() const { return root / "work"; }
    std::filesystem::path gameFolder() const { return gameFolder_; }

    testsupport::TempDir root;

private:
    std::filesystem::path gameFolder_;
};

std::string readBytes(const std::filesystem::path& file);
void writeBytes(const std::filesystem::path& file, const std::string& bytes);

// Draws answered from a queue (0 once it is empty); records the range of every draw.
class QueuedRandom : public model::RandomSource {
public:
    QueuedRandom(std::initializer_list<int> answers = {}) : answers_(answers) {}
    int NextIndex(int count) override;
    const std::vector<int>& askedCounts() const { return askedCounts_; }

private:
    std::deque<int> answers_;
    std::vector<int> askedCounts_;
};

// File actions that record each write and throw on the one file they are told to fail on.
class FailingActions {
public:
    model::FileActions actions();

    std::filesystem::path failOn;
    std::vector<std::filesystem::path> written;
};

} // namespace savingtest
