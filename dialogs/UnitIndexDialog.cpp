// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/UnitIndexDialog.h"

#include "dialogs/CatalogueCache.h"
#include "dialogs/DialogList.h"
#include "dialogs/EditorAccess.h"
#include "platform/gui/QtText.h"

#include <QCollator>
#include <QListWidget>
#include <QLocale>

#include <algorithm>

namespace dialogs {

namespace {

// Alphabetical as a German reader expects it: umlauts beside their vowels, case ignored.
void sortAlphabetically(QStringList& names)
{
    QCollator collator(QLocale(QLocale::German, QLocale::Germany));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(names.begin(), names.end(), collator);
}

std::string selectedText(const QListWidget& list)
{
    const QListWidgetItem* item = list.currentItem();
    return item ? item->text().toStdString() : std::string();
}

} // namespace

UnitIndexDialog::UnitIndexDialog(std::shared_ptr<SelectionContext> context, Kind kind, const char* className,
                                 const QString& caption, const Setup& setup)
    : StandardSelectionDialog(std::move(context), kind, className, caption, Layout{}), setup_(setup)
{
    index_ = makeList(setup.indexListName, IndexListSize, false, false, [this] { indexChange(); });
    units_ = makeList(setup.unitListName, UnitListSize, false, true, [this] { unitListClick(); });
    // The categories keep their room; the units take what the dialog has beyond it.
    addList(index_, 0);
    addList(units_, 1);
}

void UnitIndexDialog::FormShow()
{
    clearPreview();
    fillList(*units_, {});
    fillList(*index_, {});
    fillList(*index_,
             platform::qtTexts(catalogues().categoryIndex(profile().*setup_.indexFile).categories()));
    fitIndexToCategories();
    showEditionArtwork();
    selectRow(*index_, 0);
    indexChange();
}

void UnitIndexDialog::fitIndexToCategories()
{
    const int rows = index_->count() > 0 ? index_->count() * index_->sizeHintForRow(0) : 0;
    index_->setMinimumHeight(std::max(IndexListSize.height(), rows + 2 * index_->frameWidth()));
}

void UnitIndexDialog::indexChange()
{
    fillList(*units_, {});
    if (!index_->currentItem())
        return;
    fillList(*units_, unitsOf(selectedText(*index_)));
    selectRow(*units_, 0);
    unitListClick();
}

QStringList UnitIndexDialog::unitsOf(const std::string& category)
{
    QStringList names =
        platform::qtTexts(catalogues().units(profile().UnitsPath).germanNamesInCategory(category));
    if (setup_.sortedUnits)
        sortAlphabetically(names);
    return names;
}

void UnitIndexDialog::unitListClick()
{
    if (!index_->currentItem() || !units_->currentItem())
        return;
    previewUnit(selectedText(*index_), units_->currentItem()->text());
}

bool UnitIndexDialog::writeChoice(EditorAccess& editor)
{
    const QStringList chosen = selectedEntries(*units_);
    if (chosen.isEmpty())
        return false;
    editor.appendEntry(setup_.editorList, chosen.front());
    return true;
}

} // namespace dialogs
