// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The characters allowed in list names and treasure names, and the smaller set that the name
// box lets the user type.

#include <string_view>

namespace model {

// Space, 0-9, A-Z, a-z and Ä Ö Ü ß ä ö ü.
bool IsAllowedNameChar(char32_t codePoint);

// True when every character of the UTF-8 text is allowed; the empty text passes. Text that is
// not valid UTF-8 fails.
bool IsAllowedName(std::string_view utf8Text);

// The keyboard filter of the name box: backspace, space, A-Z, a-z and Ä Ö Ü ß ä ö ü. Digits
// cannot be typed, although a name holding digits passes IsAllowedName.
bool IsAcceptedNameKey(char32_t codePoint);

} // namespace model
