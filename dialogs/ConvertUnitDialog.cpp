#include "dialogs/ConvertUnitDialog.h"

#include "dialogs/EditorAccess.h"
#include "dialogs/QtStrings.h"
#include "model/TextList.h"

namespace dialogs {

ConvertUnitDialog::ConvertUnitDialog(std::shared_ptr<SelectionContext> context)
    : ListSelectionForm(std::move(context), Kind::ConvertUnit, "TConvertForm", caption(),
                        {"ConvertList", false, {}})
{
}

QString ConvertUnitDialog::caption()
{
    return QStringLiteral("Konvertierungseinheit auswählen");
}

QStringList ConvertUnitDialog::entries()
{
    return toQStringList(model::TextList::read(profile().ConvertableUnitsPath));
}

void ConvertUnitDialog::preview(const QString& entry)
{
    previewUnit(std::nullopt, entry);
}

void ConvertUnitDialog::write(EditorAccess& editor, const QStringList& chosen)
{
    editor.replaceEntries("ConvertUnitList", chosen.front());
}

} // namespace dialogs
