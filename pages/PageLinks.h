// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace pages {

class CompositionPage;
class EditorPage;

// What ties the two pages together: the count text copied to the editor page, and the
// composition page emptied while an edit is pending.
void linkPages(CompositionPage& composition, EditorPage& editor);

} // namespace pages
