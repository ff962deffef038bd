// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/PageLinks.h"

#include "pages/CompositionPage.h"
#include "pages/EditorPage.h"

namespace pages {

void linkPages(CompositionPage& composition, EditorPage& editor)
{
    QObject::connect(&composition, &CompositionPage::countInfoChanged, &editor, &EditorPage::showCountCopy);
    editor.hideWhileEdited(composition.createPanel());
}

} // namespace pages
