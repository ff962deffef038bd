// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/EditorValues.h"
#include "model/InfoTextGenerator.h"
#include "model/InfoTextInputs.h"
#include "model/InfoTextMode.h"

#include <string>

namespace editing {

// What the sentence builders read of a treasure: its values, the type of its row, its stored
// sentence key and the number of units it frees. An amount the player did not change is the
// file's number (EditorValues::fileAmounts), also one the spin edit shows clamped.
model::InfoTextInputs InfoTextInputsOf(const EditorValues& values, std::optional<model::TreasureType> rowType,
                                       const std::string& storedKey, int convertUnitCount);

// Composes the two info texts of a treasure just loaded (or of a text button) into its values.
// False when the row's type is none of the six that carry texts: the texts stay as they were.
bool GenerateInfoTexts(model::InfoTextGenerator& generator, model::InfoTextMode mode, EditorValues& values,
                       std::optional<model::TreasureType> rowType, const std::string& storedKey,
                       int convertUnitCount);

// The generator's current key for the row's type, as saving writes it; empty for a type without
// info texts.
std::string SentenceKeyFor(const model::InfoTextGenerator& generator,
                           std::optional<model::TreasureType> rowType);

} // namespace editing
