// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The string values of JSON object members of one name, at any depth, in the order they stand:
// "winePrefix" in Heroic's settings. Up to where a broken text breaks off; a member whose value is
// no string is passed over. Escapes are decoded (\uXXXX pairs included) to UTF-8. The text is
// read token by token, never recursing on its depth.
std::vector<std::string> jsonStringMembers(std::string_view json, std::string_view name);

} // namespace platform
