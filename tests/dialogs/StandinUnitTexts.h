// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/EditionProfile.h"
#include "model/UnitsCatalogue.h"

#include <optional>
#include <string>

namespace dialogstest {

// The texts a unit preview may show, read here straight from the stand-in game's files and the
// carried descriptions, to hold the dialogs against.
class StandinUnitTexts {
public:
    explicit StandinUnitTexts(model::EditionProfile profile) : profile_(std::move(profile)) {}

    // The RolloverTextID that the game's unit data gives the proto name; nothing without one.
    std::optional<std::string> protoRolloverId(const std::string& protoName) const;
    // The string table's text of that id ("" when it has none).
    std::string tableText(const std::string& id) const;
    // The text of the unit data's id, "" when there is none.
    std::string gameText(const model::UnitEntry& unit) const;
    // The carried German description of the proto name, "" when there is none.
    std::string carriedText(const model::UnitEntry& unit) const;

private:
    model::EditionProfile profile_;
};

} // namespace dialogstest
