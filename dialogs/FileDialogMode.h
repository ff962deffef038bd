// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace dialogs {

// What the file operations dialog does with the chosen name; set by the start button that opens it.
enum class FileDialogMode { Open = 1, New = 2, Delete = 3 };

} // namespace dialogs
