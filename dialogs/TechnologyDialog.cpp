// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/TechnologyDialog.h"

#include "dialogs/CatalogueCache.h"
#include "dialogs/DialogError.h"
#include "dialogs/EditorAccess.h"
#include "dialogs/PictureFiles.h"
#include "model/TechPercentage.h"
#include "platform/gui/QtText.h"

namespace dialogs {

TechnologyDialog::TechnologyDialog(std::shared_ptr<SelectionContext> context)
    : ValueSelectionDialog(std::move(context), Kind::Technology, "TTechsForm", caption(),
                           {"TechsUnitList", false, {}}, ChoiceList::Techs, TreasureType::GiveTech)
{
}

QString TechnologyDialog::caption()
{
    return QStringLiteral("Technik auswählen");
}

bool TechnologyDialog::hasPercentage(const QString& technology)
{
    return model::TechPercentage::of(technology.toStdString()).has_value();
}

QStringList TechnologyDialog::entries()
{
    return platform::qtTexts(catalogues().techs(profile().TechNuggetsPath).germanNames());
}

void TechnologyDialog::preview(const QString& entry)
{
    const auto tech = catalogues().techs(profile().TechNuggetsPath).findByGermanName(entry.toStdString());
    if (!tech)
        throw DialogError("Die Technik »" + entry.toStdString() + "« steht nicht in der Technikliste.");
    showPreview(PictureFiles::load(portraitFolder(), QString::fromStdString(tech->icon)),
                QString::fromStdString(tech->rollover));
}

void TechnologyDialog::write(EditorAccess& editor, const QStringList& chosen)
{
    ValueSelectionDialog::write(editor, chosen);
    editor.showTechPercentage(hasPercentage(chosen.front()));
}

} // namespace dialogs
