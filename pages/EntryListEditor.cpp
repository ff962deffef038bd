// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/EntryListEditor.h"

#include "pages/Controls.h"
#include "pages/UsualSize.h"

#include <QListWidget>
#include <QPushButton>

namespace pages {

EntryListEditor::EntryListEditor(QWidget* parent, const Names& names,
                                 QAbstractItemView::SelectionMode selection)
    : QObject(parent)
{
    // The three controls are made with the page widget as their parent, not with this object; this
    // object only keeps pointers to them.
    list_ = controls::list(parent, names.list, selection);
    add_ = controls::button(parent, names.add, QStringLiteral("+"));
    remove_ = controls::button(parent, names.remove, QStringLiteral("-"));
    add_->setToolTip(QStringLiteral("Eintrag hinzufügen"));
    remove_->setToolTip(QStringLiteral("Gewählte Einträge entfernen"));
    // Narrower than a button with a word; as high as the font needs.
    for (QPushButton* button : {add_, remove_})
        UsualSize::fix(button, {48, 29});
}

void EntryListEditor::show(QListWidget* list, const QStringList& entries)
{
    // For example, a list showing "A","B" given "A","B" keeps its items and loses only its
    // selection, while given "A","C" the loop stops at row 1 and the list is cleared and refilled;
    // a different count refills it at once.
    bool same = list->count() == entries.size();
    for (int row = 0; same && row < list->count(); ++row)
        same = list->item(row)->text() == entries[row];
    if (same) {
        list->clearSelection();
        return;
    }
    list->clear();
    list->addItems(entries);
}

std::vector<int> EntryListEditor::selectedRows(const QListWidget* list)
{
    std::vector<int> rows;
    // selectedItems() gives the items in no promised row order, so each one is mapped back to its
    // row.
    for (const QListWidgetItem* item : list->selectedItems())
        rows.push_back(list->row(item));
    return rows;
}

void EntryListEditor::setVisible(bool shown)
{
    for (QWidget* widget :
         {static_cast<QWidget*>(list_), static_cast<QWidget*>(add_), static_cast<QWidget*>(remove_)})
        widget->setVisible(shown);
}

// Only the buttons are switched; the list itself stays enabled, so its entries can still be
// selected while nothing may be added or removed.
void EntryListEditor::setChangeable(bool changeable)
{
    add_->setEnabled(changeable);
    remove_->setEnabled(changeable);
}

} // namespace pages
