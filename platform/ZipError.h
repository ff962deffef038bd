// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// A carried archive that cannot be read or holds an entry that we refuse to unpack. The message
// is German and names the archive (and the entry).
class ZipError : public std::runtime_error {
public:
    explicit ZipError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace platform
