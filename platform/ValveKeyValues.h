// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One entry of Valve's text key-value format (libraryfolders.vdf, appmanifest_*.acf): a key with
// either a text value or a block of entries.
struct ValveKeyValue {
    std::string key;
    std::string value;
    std::vector<ValveKeyValue> children;
    bool isBlock = false;

    // The first child whose key matches without regard to case, as Steam reads them.
    const ValveKeyValue* child(std::string_view name) const;
};

// What a document holds up to its first fault: a file that was cut off while Steam wrote it, or
// broken later, still names the entries before the fault.
struct ValveKeyValueText {
    std::vector<ValveKeyValue> entries;
    // False when the text broke off or broke somewhere; `entries` then ends where it did.
    bool complete = true;
};

// The entries of a document up to its first fault, after a byte-order mark if it begins with one.
ValveKeyValueText readValveKeyValues(std::string_view text);

// The entries at the top of a document; nothing when the text is broken (an unclosed block or
// quote, a key without value, a stray "}"). Keys and values may be quoted (with \" \\ \n \t
// escapes) or bare words; "//" starts a comment; a "[$CONDITION]" after an entry is skipped.
std::optional<std::vector<ValveKeyValue>> parseValveKeyValues(std::string_view text);

} // namespace platform
