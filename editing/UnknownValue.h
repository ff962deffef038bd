// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace editing {

// A value of a list that the program's catalogues and name tables do not know (a unit of a mod,
// a map of another edition): the editor shows it as the file has it, marked, and saving writes
// it back unchanged unless the player picks another.
class UnknownValue {
public:
    // "PetBear (unbekannt)".
    static std::string shown(std::string_view identifier);
    // The identifier of an entry shown so; nothing for any other entry.
    static std::optional<std::string> identifierOf(std::string_view entry);
    // The entry as the sentences name it: the identifier of an unknown value, else the entry.
    static std::string plain(std::string_view entry);
};

} // namespace editing
