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

// The entries at the top of a document; nothing when the text is broken (an unclosed block or
// quote, a key without value, a stray "}"). Keys and values may be quoted (with \" \\ \n \t
// escapes) or bare words; "//" starts a comment; a "[$CONDITION]" after an entry is skipped.
std::optional<std::vector<ValveKeyValue>> parseValveKeyValues(std::string_view text);

} // namespace platform
