// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/ConvertUnitDialog.h"

#include "dialogs/EditorAccess.h"
#include "model/TextList.h"
#include "platform/gui/QtText.h"

namespace dialogs {

ConvertUnitDialog::ConvertUnitDialog(std::shared_ptr<SelectionContext> context)
    : ListSelectionDialog(std::move(context), Kind::ConvertUnit, "TConvertForm", caption(),
                          {"ConvertList", false, {}})
{
}

QString ConvertUnitDialog::caption()
{
    return QStringLiteral("Konvertierungseinheit auswählen");
}

QStringList ConvertUnitDialog::entries()
{
    return platform::qtTexts(model::TextList::read(profile().ConvertableUnitsPath));
}

void ConvertUnitDialog::preview(const QString& entry)
{
    previewUnit(std::nullopt, entry);
}

void ConvertUnitDialog::write(EditorAccess& editor, const QStringList& chosen)
{
    editor.replaceEntries(ChoiceList::ConvertUnits, chosen.front());
}

} // namespace dialogs
