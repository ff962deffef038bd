#pragma once

#include "dialogs/ListSelectionForm.h"

namespace dialogs {

// The resource, target-group and technology dialogs: each replaces the single value of a list of
// the editor page and composes the type's texts again. A showing starts with the editor's current
// value selected; a value that the list does not hold leaves nothing selected and nothing shown.
class ValueSelectionForm : public ListSelectionForm {
    Q_OBJECT
protected:
    ValueSelectionForm(std::shared_ptr<SelectionContext> context, Kind kind, const char* className,
                       const QString& caption, const ListLayout& layout, const char* editorList,
                       TreasureType builder);

    int startRow(const QStringList& entries) override;
    void write(EditorAccess& editor, const QStringList& chosen) override;
    std::optional<TreasureType> builder() const override { return builder_; }

private:
    const char* editorList_;
    TreasureType builder_;
};

} // namespace dialogs
