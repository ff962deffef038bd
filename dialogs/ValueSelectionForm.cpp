#include "dialogs/ValueSelectionForm.h"

#include "dialogs/EditorAccess.h"

namespace dialogs {

ValueSelectionForm::ValueSelectionForm(std::shared_ptr<SelectionContext> context, Kind kind,
                                       const char* className, const QString& caption,
                                       const ListLayout& layout, const char* editorList, TreasureType builder)
    : ListSelectionForm(std::move(context), kind, className, caption, layout), editorList_(editorList),
      builder_(builder)
{
}

int ValueSelectionForm::startRow(const QStringList& entries)
{
    return rowOf(entries, editor().firstEntry(editorList_));
}

void ValueSelectionForm::write(EditorAccess& editor, const QStringList& chosen)
{
    editor.replaceEntries(editorList_, chosen.front());
}

} // namespace dialogs
