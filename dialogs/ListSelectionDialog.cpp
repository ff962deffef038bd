// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/ListSelectionDialog.h"

#include "dialogs/DialogList.h"

#include <QListWidget>

namespace dialogs {

ListSelectionDialog::ListSelectionDialog(std::shared_ptr<SelectionContext> context, Kind kind,
                                         const char* className, const QString& caption,
                                         const ListLayout& layout)
    : StandardSelectionDialog(std::move(context), kind, className, caption, layout.frame)
{
    list_ = makeList(layout.listName, MainListSize, layout.multiSelect, true, [this] { listClick(); });
    addList(list_, 1);
}

int ListSelectionDialog::startRow(const QStringList& entries)
{
    return entries.isEmpty() ? -1 : 0;
}

int ListSelectionDialog::rowOf(const QStringList& entries, const QString& entry)
{
    return static_cast<int>(entries.indexOf(entry));
}

void ListSelectionDialog::FormShow()
{
    clearPreview();
    fillList(*list_, {});
    const QStringList all = entries();
    fillList(*list_, all);
    selectRow(*list_, startRow(all));
    showEditionArtwork();
    listClick();
}

void ListSelectionDialog::listClick()
{
    if (const QListWidgetItem* item = list_->currentItem())
        preview(item->text());
}

bool ListSelectionDialog::writeChoice(EditorAccess& editor)
{
    const QStringList chosen = selectedEntries(*list_);
    if (chosen.isEmpty())
        return false;
    write(editor, chosen);
    return true;
}

} // namespace dialogs
