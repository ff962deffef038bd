// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/AnimatedGuardianDialog.h"

#include "dialogs/CatalogueCache.h"
#include "dialogs/EditorAccess.h"
#include "platform/gui/QtText.h"

namespace dialogs {

AnimatedGuardianDialog::AnimatedGuardianDialog(std::shared_ptr<SelectionContext> context)
    : ListSelectionDialog(std::move(context), Kind::AnimatedGuardian, "TAnimGuardianForm", caption(),
                          {"AnimGuardianList", false, {}})
{
}

QString AnimatedGuardianDialog::caption()
{
    return QStringLiteral("Animierte Einheit auswählen");
}

QStringList AnimatedGuardianDialog::entries()
{
    return platform::qtTexts(catalogues().animGuardians(profile().AnimGuardiansPath).germanNames());
}

void AnimatedGuardianDialog::preview(const QString& entry)
{
    previewUnit(std::nullopt, entry);
}

void AnimatedGuardianDialog::write(EditorAccess& editor, const QStringList& chosen)
{
    editor.appendEntry(ChoiceList::AnimatedGuardians, chosen.front());
}

} // namespace dialogs
