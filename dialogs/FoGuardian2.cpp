#include "dialogs/FoGuardian2.h"

#include "dialogs/CatalogueCache.h"
#include "dialogs/EditorAccess.h"
#include "dialogs/QtStrings.h"

namespace dialogs {

TAnimGuardianForm::TAnimGuardianForm(std::shared_ptr<SelectionContext> context)
    : ListSelectionForm(std::move(context), Kind::AnimatedGuardian, "TAnimGuardianForm", caption(),
                        {"AnimGuardianList", false, {}})
{
}

QString TAnimGuardianForm::caption()
{
    return QStringLiteral("Animierte Einheit auswählen");
}

QStringList TAnimGuardianForm::entries()
{
    return toQStringList(catalogues().animGuardians(profile().AnimGuardiansPath).germanNames());
}

void TAnimGuardianForm::preview(const QString& entry)
{
    previewUnit(std::nullopt, entry);
}

void TAnimGuardianForm::write(EditorAccess& editor, const QStringList& chosen)
{
    editor.appendEntry("AnimatedGuardianList", chosen.front());
}

} // namespace dialogs
