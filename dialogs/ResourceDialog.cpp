// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/ResourceDialog.h"

#include "dialogs/DialogError.h"
#include "dialogs/PictureFiles.h"
#include "model/TextList.h"
#include "platform/gui/QtText.h"

namespace dialogs {

ResourceDialog::ResourceDialog(std::shared_ptr<SelectionContext> context)
    : ValueSelectionDialog(std::move(context), Kind::Resource, "TResourceForm", caption(),
                           {"ResourceList", false, {"UnitImage", true, false}}, ChoiceList::Resources,
                           TreasureType::AdjustResource)
{
}

QString ResourceDialog::caption()
{
    return QStringLiteral("Ressource auswählen");
}

QString ResourceDialog::portraitOf(const QString& resource)
{
    static const std::pair<const char16_t*, const char16_t*> portraits[] = {
        {u"Nahrungseinheiten", u"generate_food_portrait.jpg"},
        {u"Holzeinheiten", u"generate_wood_portrait.jpg"},
        {u"Goldmünzen", u"generate_coin_portrait.jpg"},
        {u"Erfahrungspunkte", u"generate_fame_portrait.jpg"},
        {u"Exportpunkte", u"generate_trade_portrait.jpg"},
    };
    for (const auto& [name, portrait] : portraits)
        if (resource == QString::fromUtf16(name))
            return QString::fromUtf16(portrait);
    return {};
}

QStringList ResourceDialog::entries()
{
    return platform::qtTexts(model::TextList::read(profile().ResourcesPath));
}

void ResourceDialog::preview(const QString& entry)
{
    const QString portrait = portraitOf(entry);
    if (portrait.isEmpty())
        throw DialogError("Zur Ressource »" + entry.toStdString() + "« ist kein Bild bekannt.");
    showPreview(PictureFiles::load(portraitFolder(), portrait));
}

} // namespace dialogs
