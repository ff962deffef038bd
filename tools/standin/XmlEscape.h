// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace standin {

// Text and attribute values for hand-written XML: the five characters that XML reserves.
std::string escapeXml(std::string_view text);

} // namespace standin
