// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/ListSelectionDialog.h"

namespace dialogs {

// The resource, target-group and technology dialogs: each replaces the single value of a list of
// the editor page and composes the type's texts again. A showing starts with the editor's current
// value selected; a value that the list does not hold leaves nothing selected and nothing shown.
class ValueSelectionDialog : public ListSelectionDialog {
    Q_OBJECT
protected:
    ValueSelectionDialog(std::shared_ptr<SelectionContext> context, Kind kind, const char* className,
                         const QString& caption, const ListLayout& layout, ChoiceList editorList,
                         TreasureType builder);

    int startRow(const QStringList& entries) override;
    void write(EditorAccess& editor, const QStringList& chosen) override;
    std::optional<TreasureType> builder() const override { return builder_; }

private:
    ChoiceList editorList_;
    TreasureType builder_;
};

} // namespace dialogs
