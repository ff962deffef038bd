// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/Edition.h"
#include "model/EditionProfile.h"
#include "model/RandomSource.h"
#include "tests/support/FileFaults.h"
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

// While it lives, records each file a commit writes and fails every step on `failOn`, through
// the platform's fault seam.
class FailingActions {
public:
    FailingActions() { platform::FileFaults::watch(&watch_); }
    ~FailingActions() { platform::FileFaults::watch(nullptr); }
    FailingActions(const FailingActions&) = delete;
    FailingActions& operator=(const FailingActions&) = delete;

private:
    platform::FileFaults::FileWatch watch_;

public:
    std::filesystem::path& failOn = watch_.failing;
    const std::vector<std::filesystem::path>& written = watch_.written;
};

} // namespace savingtest
