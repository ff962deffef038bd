// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/UnknownValue.h"

namespace editing {

namespace {

constexpr std::string_view Marker = " (unbekannt)";

} // namespace

std::string UnknownValue::shown(std::string_view identifier)
{
    return std::string(identifier) + std::string(Marker);
}

std::optional<std::string> UnknownValue::identifierOf(std::string_view entry)
{
    // The entry must be longer than the marker, so the bare marker yields nothing rather than an
    // empty identifier; "PetBear (unbekannt)" gives "PetBear".
    if (entry.size() <= Marker.size() || entry.substr(entry.size() - Marker.size()) != Marker)
        return std::nullopt;
    return std::string(entry.substr(0, entry.size() - Marker.size()));
}

std::string UnknownValue::plain(std::string_view entry)
{
    return identifierOf(entry).value_or(std::string(entry));
}

} // namespace editing
