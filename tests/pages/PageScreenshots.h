// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace pagestest {

// Renders both pages, filled with sample treasures and generated pictures, to PNG files in the
// folder (composition.png, editor.png, editor-edited.png), for looking at the layout.
bool writePageScreenshots(const char* folder);

} // namespace pagestest
