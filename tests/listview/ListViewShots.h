// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace listviewtest {

// Pictures of the main window's list view on a stand-in game, written as PNG files into the
// folder: the composition page with the fifteen Asian treasures, the editor page with one
// treasure of each type, a water treasure and the edited state.
bool writeListViewShots(const char* folder);

} // namespace listviewtest
