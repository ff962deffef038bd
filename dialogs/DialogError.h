// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

namespace dialogs {

// A step of a selection dialog that cannot be done (a picture that is missing, a list file that
// cannot be read). what() is a German sentence for the user; the dialog shows it and stays open.
class DialogError : public std::runtime_error {
public:
    explicit DialogError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace dialogs
