// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/ListSelectionDialog.h"

namespace dialogs {

// "Konvertierungseinheit auswählen": the unit that a ConvertUnit treasure frees replaces the
// editor's ConvertUnitList; the ConvertUnit texts are composed again.
class ConvertUnitDialog : public ListSelectionDialog {
    Q_OBJECT
public:
    explicit ConvertUnitDialog(std::shared_ptr<SelectionContext> context);
    static QString caption();

protected:
    QStringList entries() override;
    // ConvertListClick.
    void preview(const QString& entry) override;
    void write(EditorAccess& editor, const QStringList& chosen) override;
    std::optional<TreasureType> builder() const override { return TreasureType::ConvertUnit; }
};

} // namespace dialogs
