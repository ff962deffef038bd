// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace gametest {

// The pictures of the program that software centres show, taken of the real windows on a
// stand-in game: start-view.png, file-dialog.png, composition-page.png, editor-page.png.
// False when one could not be written.
bool writeStoreScreenshots(const char* folder);

} // namespace gametest
