// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/ListSelectionDialog.h"

namespace dialogs {

// "Kartentypen auswählen": adds map types to the editor's MapNameList (several at once, those
// already there skipped), or enters every map type of the edition.
class MapTypeDialog : public ListSelectionDialog {
    Q_OBJECT
public:
    explicit MapTypeDialog(std::shared_ptr<SelectionContext> context);

    static QString caption();
    static QString allMapsCaption();

    // "alle Karten der Version einfügen": the editor's map types replaced by the edition's whole
    // list, in its order, whatever is selected.
    void AllMapClick();

protected:
    QStringList entries() override;
    // MapListClick: the map's thumbnail, named by its identifier.
    void preview(const QString& entry) override;
    void write(EditorAccess& editor, const QStringList& chosen) override;
};

} // namespace dialogs
