// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/EditorValues.h"

#include <QUndoCommand>

namespace pages {

class EditorPage;

// One step of the treasure shown on the editor page: the draft before and after it. The step has
// already been made when it is pushed; undo and redo put the page back to either side.
class DraftCommand : public QUndoCommand {
public:
    DraftCommand(EditorPage& page, editing::EditorValues before, editing::EditorValues after,
                 const QString& text);

    void undo() override;
    void redo() override;

private:
    EditorPage& page_;
    editing::EditorValues before_;
    editing::EditorValues after_;
    bool made_ = true;
};

} // namespace pages
