// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace gametest {

// Drives the program's real windows on a stand-in game and writes PNG pictures into the folder:
// the file dialog in each mode (dialog-open.png, dialog-new.png, dialog-delete.png) and the main
// window's editor page after a save (editor-saved.png), for looking at them.
bool writeScreenshots(const char* folder);

} // namespace gametest
