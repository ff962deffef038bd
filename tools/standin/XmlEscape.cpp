// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/standin/XmlEscape.h"

namespace standin {

std::string escapeXml(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        // All five characters are escaped everywhere, so the result fits in text and in attributes
        // of either quote; every other byte, UTF-8 included, passes unchanged.
        switch (c) {
        case '&': result += "&amp;"; break;
        case '<': result += "&lt;"; break;
        case '>': result += "&gt;"; break;
        case '"': result += "&quot;"; break;
        case '\'': result += "&apos;"; break;
        default: result += c;
        }
    }
    return result;
}

} // namespace standin
