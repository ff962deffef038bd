// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace platform {

// Letter case in file names, ignored as Windows ignores it (and Wine, which matches the Windows
// paths of a prefix's registry against the folders of a Linux file system): not only A-Z but
// every letter that has a case, Ä and ä, É and é, Σ and σ. Compared by Unicode's simple case
// folding, one character for one (ß and ẞ match, ß and "ss" do not).
//
// The table comes from Qt's character data, written at build time by tools/casefold: the C++
// library folds only by the locale of the moment, and a table of our own making would lag behind
// Unicode. This library stays free of Qt.

// The character's simple case folding; a character without one comes back as it is.
char32_t foldedCase(char32_t character);

// Whether two names are the same but for letter case. Names are UTF-8; a byte that is not part of
// a well-formed UTF-8 character (a name in another encoding) only matches the same byte.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

} // namespace platform
