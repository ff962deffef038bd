// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractItemView>
#include <QObject>
#include <QRect>
#include <QStringList>

#include <vector>

class QListWidget;
class QPushButton;
class QWidget;

namespace pages {

// A list of a treasure's entries with its + and − buttons (map types, guardians, animated guardians,
// spawned units). The controls are the page's own, placed by its layout; + asks for an entry
// (a selection dialog), − for removing the selected ones. The entries themselves are the draft's:
// the list only shows them.
class EntryListEditor : public QObject {
    Q_OBJECT
public:
    struct Names {
        const char* list;
        const char* add;
        const char* remove;
    };

    EntryListEditor(QWidget* parent, const Names& names, QAbstractItemView::SelectionMode selection);

    // Shows the entries. A list that already shows them (a treasure shown again after its save)
    // keeps its items: filling it anew lays every entry out again, which costs more than the rest
    // of showing the treasure. Only a selection goes, as it would with new items.
    static void show(QListWidget* list, const QStringList& entries);
    void show(const QStringList& entries) { show(list_, entries); }
    // The rows the player selected, in any order.
    static std::vector<int> selectedRows(const QListWidget* list);
    std::vector<int> selectedRows() const { return selectedRows(list_); }
    void setVisible(bool shown);
    // Whether the player may add and remove entries.
    void setChangeable(bool changeable);

    QListWidget* list() const { return list_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* removeButton() const { return remove_; }

private:
    QListWidget* list_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* remove_ = nullptr;
};

} // namespace pages
