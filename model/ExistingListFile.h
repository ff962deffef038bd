// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace model {

// What writing a new list does with a file of that name: one the player agreed to replace is
// replaced; otherwise a file that appeared meanwhile stays, and nothing is written.
enum class ExistingListFile { Keep, Replace };

} // namespace model
