// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "model/ComposedSentence.h"
#include "model/InfoTextInputs.h"

namespace model {

// The texts of a GiveTech treasure, chosen by its technology (first entry of TechList) and
// filled with TechAmount where the sentence names a percentage. The key is never drawn: "X"
// gives the no-information pair, any other key the technology's pair.
ComposedSentence ComposeTechTexts(std::string key, const InfoTextInputs& inputs);

} // namespace model
