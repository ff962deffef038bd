// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/ValueSelectionDialog.h"

#include "dialogs/EditorAccess.h"

namespace dialogs {

ValueSelectionDialog::ValueSelectionDialog(std::shared_ptr<SelectionContext> context, Kind kind,
                                           const char* className, const QString& caption,
                                           const ListLayout& layout, ChoiceList editorList,
                                           TreasureType builder)
    : ListSelectionDialog(std::move(context), kind, className, caption, layout), editorList_(editorList),
      builder_(builder)
{
}

int ValueSelectionDialog::startRow(const QStringList& entries)
{
    return rowOf(entries, editor().firstEntry(editorList_));
}

void ValueSelectionDialog::write(EditorAccess& editor, const QStringList& chosen)
{
    editor.replaceEntries(editorList_, chosen.front());
}

} // namespace dialogs
