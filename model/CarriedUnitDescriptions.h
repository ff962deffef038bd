// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/CachedDocument.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace model {

// The German unit descriptions that the program carries (nuggets/xml/UnitDescriptions.xml):
// document element UnitDescriptions, one Unit element per proto name (attribute protoname), the
// description as its text. They stand in where the game's own unit data says nothing, so that no
// string id of the carried catalogues, which are mostly not the game's, is looked up.
class CarriedUnitDescriptions {
public:
    explicit CarriedUnitDescriptions(std::filesystem::path file);

    // The description of that proto name (compared exactly). Nothing when the file lacks the unit
    // or is missing or malformed: a work folder unpacked by an older version has no such file, and
    // the preview falls back without a message.
    std::optional<std::string> text(std::string_view protoName) const;

private:
    CachedDocument document_;
};

} // namespace model
