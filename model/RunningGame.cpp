// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/RunningGame.h"

#include "model/ModelError.h"
#include "platform/ProcessList.h"

#include <vector>

namespace model {

// The machine's own check looks at every process once for all editions.
std::optional<Edition> runningGame(const ProcessCheck& isRunning)
{
    // Position `at` in executables matches AllEditions[at], and both branches map a hit back to
    // its edition by that position.
    std::vector<std::string> executables;
    for (const Edition edition : AllEditions)
        executables.emplace_back(FactsOf(edition).executable);
    // An empty check asks the platform once for all names, and its answer is a position in this
    // same vector: 2 means AllEditions[2].
    if (!isRunning) {
        const std::optional<std::size_t> running = platform::firstRunningProcess(executables);
        return running ? std::optional(AllEditions[*running]) : std::nullopt;
    }
    // A given check is asked once per edition in AllEditions order, and the first edition it
    // reports as running wins.
    for (std::size_t at = 0; at < executables.size(); ++at) {
        if (isRunning(executables[at]))
            return AllEditions[at];
    }
    return std::nullopt;
}

void refuseWhileGameRuns(const ProcessCheck& isRunning)
{
    if (const std::optional<Edition> running = runningGame(isRunning))
        throw ModelError(gameRunsMessage(*running));
}

std::string gameRunsMessage(Edition edition)
{
    return "Das Spiel »" + std::string(FactsOf(edition).title) +
           "« wird ausgeführt. Solange es läuft, schreibt Trovalis keine Dateien des Spiels; es wurde nichts "
           "geändert. Beenden Sie das Spiel und versuchen Sie es erneut.";
}

} // namespace model
