// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/StandardSelectionDialog.h"

#include <QStringList>

class QListWidget;

namespace dialogs {

// A standard dialog with one list: the map-type, animated-guardian, convert, resource,
// target-group and technology dialogs. Each showing fills the list from its file, selects the
// starting entry, shows the edition's artwork and previews the entry; a click previews another
// entry; accepting (also a double click) writes the selected entries into the editor page.
class ListSelectionDialog : public StandardSelectionDialog {
    Q_OBJECT
protected:
    struct ListLayout {
        const char* listName;
        bool multiSelect = false;
        Layout frame;
    };

    ListSelectionDialog(std::shared_ptr<SelectionContext> context, Kind kind, const char* className,
                        const QString& caption, const ListLayout& layout);

    // The list's entries, read anew at each showing.
    virtual QStringList entries() = 0;
    // The row selected when the dialog shows (-1 for none): the first entry unless a dialog
    // starts from the editor's current entry.
    virtual int startRow(const QStringList& entries);
    // Shows the picture (and explanation) of one entry; throws, changing nothing, when the
    // picture is missing.
    virtual void preview(const QString& entry) = 0;
    // Writes the chosen entries (one at least, in list order) into the editor page.
    virtual void write(EditorAccess& editor, const QStringList& chosen) = 0;

    // The index of `entry` among `entries` (exact comparison), or -1.
    static int rowOf(const QStringList& entries, const QString& entry);
    QListWidget& list() const { return *list_; }

    void FormShow() override;
    bool writeChoice(EditorAccess& editor) override;

private:
    // The list click: previews the entry at the list's current index.
    void listClick();

    QListWidget* list_ = nullptr;
};

} // namespace dialogs
