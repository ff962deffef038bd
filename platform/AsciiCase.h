#pragma once

#include <string>
#include <string_view>

namespace platform {

// Case-blind comparison as Windows does it for file, process and registry names: only the ASCII
// letters fold, so UTF-8 bytes of other characters compare as they are.
std::string toUpperAscii(std::string_view text);
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);

} // namespace platform
