// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/DraftCommand.h"

#include "pages/EditorPage.h"

namespace pages {

DraftCommand::DraftCommand(EditorPage& page, editing::EditorValues before, editing::EditorValues after,
                           const QString& text)
    : QUndoCommand(text), page_(page), before_(std::move(before)), after_(std::move(after))
{
}

void DraftCommand::undo()
{
    page_.restoreDraft(before_);
}

void DraftCommand::redo()
{
    // Pushing the step redoes it: the page shows it already.
    if (made_) {
        made_ = false;
        return;
    }
    page_.restoreDraft(after_);
}

} // namespace pages
