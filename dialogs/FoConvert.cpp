#include "dialogs/FoConvert.h"

#include "dialogs/EditorAccess.h"
#include "dialogs/QtStrings.h"
#include "model/TextList.h"

namespace dialogs {

TConvertForm::TConvertForm(std::shared_ptr<SelectionContext> context)
    : ListSelectionForm(std::move(context), Kind::ConvertUnit, "TConvertForm", caption(),
                        {"ConvertList", false, {}})
{
}

QString TConvertForm::caption()
{
    return QStringLiteral("Konvertierungseinheit auswählen");
}

QStringList TConvertForm::entries()
{
    return toQStringList(model::TextList::read(profile().ConvertableUnitsPath));
}

void TConvertForm::preview(const QString& entry)
{
    previewUnit(std::nullopt, entry);
}

void TConvertForm::write(EditorAccess& editor, const QStringList& chosen)
{
    editor.replaceEntries("ConvertUnitList", chosen.front());
}

} // namespace dialogs
