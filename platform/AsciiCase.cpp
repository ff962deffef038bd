// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/AsciiCase.h"

#include <algorithm>

namespace platform {

namespace {

// Only a to z move, by the distance between the two ASCII alphabets. Any other byte, including
// those of multibyte UTF-8, returns unchanged.
char upper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

std::string toUpperAscii(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), upper);
    return result;
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first, so std::equal never reads past the end of b.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return upper(x) == upper(y); });
}

} // namespace platform
