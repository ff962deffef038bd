// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/EditionProfile.h"
#include "model/ExistingListFile.h"

#include <filesystem>
#include <string>

namespace model {

// Writes a list file that the player named anew (a new list, one brought in), whole or not at
// all. Throws ModelError (German, naming the file): a file of that name that the player did not
// agree to replace stays as it is. A list that is replaced takes its own strings out of the
// game's string table and the record, in the same step.
void writeNewListFile(const EditionProfile& profile, const std::filesystem::path& file, std::string bytes,
                      ExistingListFile existing);

} // namespace model
