#include "dialogs/AnimatedGuardianDialog.h"

#include "dialogs/CatalogueCache.h"
#include "dialogs/EditorAccess.h"
#include "dialogs/QtStrings.h"

namespace dialogs {

AnimatedGuardianDialog::AnimatedGuardianDialog(std::shared_ptr<SelectionContext> context)
    : ListSelectionForm(std::move(context), Kind::AnimatedGuardian, "TAnimGuardianForm", caption(),
                        {"AnimGuardianList", false, {}})
{
}

QString AnimatedGuardianDialog::caption()
{
    return QStringLiteral("Animierte Einheit auswählen");
}

QStringList AnimatedGuardianDialog::entries()
{
    return toQStringList(catalogues().animGuardians(profile().AnimGuardiansPath).germanNames());
}

void AnimatedGuardianDialog::preview(const QString& entry)
{
    previewUnit(std::nullopt, entry);
}

void AnimatedGuardianDialog::write(EditorAccess& editor, const QStringList& chosen)
{
    editor.appendEntry("AnimatedGuardianList", chosen.front());
}

} // namespace dialogs
