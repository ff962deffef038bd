// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/StandardSelectionDialog.h"

#include <filesystem>

class QListWidget;

namespace dialogs {

// The guardian and spawn dialogs: the same dialog over two category index files. The categories
// of the index file stand in the upper list; a category's units from the Units file in the lower
// one, sorted alphabetically or in file order. Accepting (also a double click on a unit) appends
// the unit to a list of the editor page.
class UnitIndexDialog : public StandardSelectionDialog {
    Q_OBJECT
protected:
    struct Setup {
        const char* indexListName;
        const char* unitListName;
        // The edition profile's index file.
        std::filesystem::path model::EditionProfile::*indexFile;
        bool sortedUnits;
        // The editor page's list that the chosen unit is appended to.
        ChoiceList editorList;
        std::optional<TreasureType> builder;
    };

    UnitIndexDialog(std::shared_ptr<SelectionContext> context, Kind kind, const char* className,
                    const QString& caption, const Setup& setup);

    void FormShow() override;
    bool writeChoice(EditorAccess& editor) override;
    std::optional<TreasureType> builder() const override { return setup_.builder; }

private:
    // GuardianIndexChange, SpawnIndexChange: the category's units, the first one previewed.
    void indexChange();
    // GuardianUnitListClick, SpawnUnitListClick.
    void unitListClick();
    QStringList unitsOf(const std::string& category);
    // The categories all in sight, at least at the form's height.
    void fitIndexToCategories();

    Setup setup_;
    DialogList* index_ = nullptr;
    QListWidget* units_ = nullptr;
};

} // namespace dialogs
