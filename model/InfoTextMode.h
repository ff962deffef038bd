// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace model {

// What GenerateInfoTexts does with the key of the shown treasure's type.
enum class InfoTextMode {
    UseStoredKey = 1,  // take the treasure's stored key (loading a treasure)
    DrawNewKey = 2,    // clear it so that a new letter is drawn ("neuer Text")
    NoInformation = 3, // "X", the pair that tells nothing ("kein Text")
};

} // namespace model
