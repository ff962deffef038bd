// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/CachedDocument.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace model {

// Reads texts of the game's string table by id, for showing them (a unit's description). Never
// writes; the parsed table is kept until the file changes.
class StringTableTexts {
public:
    explicit StringTableTexts(std::filesystem::path file);

    // The text of the first String element with that id in document order; nothing when there is
    // none or the id is not a decimal number. Throws ModelError for a missing or malformed table.
    std::optional<std::string> text(std::string_view id) const;

private:
    CachedDocument document_;
};

} // namespace model
