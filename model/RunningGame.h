// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/Edition.h"

#include <functional>
#include <optional>
#include <string>

namespace model {

// Whether a program of that executable name runs ("age3y.exe"): the check of the start, which
// also knows the game behind Wine's loaders and Proton. An empty one stands for the check of
// this machine (platform::isProcessRunning); tests put in their own.
using ProcessCheck = std::function<bool(const std::string& executable)>;

// The edition whose game runs now, the first found; nothing when none does.
std::optional<Edition> runningGame(const ProcessCheck& isRunning);

// Throws ModelError naming the game when one runs: the game reads its string table at its start
// and a treasure list whenever a map loads, so files changed under it would mix two states. Every
// writer of the game's files asks right before its commit; nothing is written then.
void refuseWhileGameRuns(const ProcessCheck& isRunning);

// The refusal's German text.
std::string gameRunsMessage(Edition edition);

} // namespace model
