// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace dialogstest {

// Opens each of the nine dialogs over a stand-in work folder (AD) with an entry chosen and writes
// a picture of it to <folder>/<class name>.png, for looking at the layout.
bool writeDialogScreenshots(const char* folder);

} // namespace dialogstest
