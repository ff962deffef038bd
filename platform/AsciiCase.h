// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Case-blind comparison of names the program knows in advance, all of them ASCII: the game's
// executables and registry keys, process names, the identifiers of the game's files. Only A-Z
// fold; UTF-8 bytes of other characters compare as they are. File names found on disk fold every
// letter, as Windows does: see FileNameCase.h.
std::string toUpperAscii(std::string_view text);
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);

} // namespace platform
