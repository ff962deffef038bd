// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/TargetGroupDialog.h"

#include "dialogs/PictureFiles.h"
#include "model/TextList.h"
#include "platform/gui/QtText.h"

namespace dialogs {

TargetGroupDialog::TargetGroupDialog(std::shared_ptr<SelectionContext> context)
    : ValueSelectionDialog(std::move(context), Kind::TargetGroup, "TTargetForm", caption(),
                           {"TargetList", false, {}}, ChoiceList::TargetGroups, TreasureType::AdjustHP)
{
}

QString TargetGroupDialog::caption()
{
    return QStringLiteral("Zielgruppe auswählen");
}

QString TargetGroupDialog::portraitOf(const QString& targetGroup)
{
    static const std::pair<const char*, const char*> portraits[] = {
        {"Kavallerie", "stables_portrait.jpg"},         {"Infantrie", "barracks_portraits.jpg"},
        {"Artillerie", "artillery_depot_portrait.jpg"}, {"Dorfbewohner", "villager_portrait.jpg"},
        {"Kundschafter", "explorer_portrait.jpg"},
    };
    QString result;
    for (const auto& [word, portrait] : portraits)
        if (targetGroup.contains(QLatin1String(word), Qt::CaseSensitive))
            result = QLatin1String(portrait);
    return result;
}

QString TargetGroupDialog::explanationOf(const QString& targetGroup)
{
    static const std::pair<const char16_t*, const char16_t*> explanations[] = {
        {u"Kundschafter", u"Die angegebene Erhöhung der Lebenspunkte wirkt sich nur auf den Kundschafter "
                          u"bzw. die Stammesführer aus."},
        {u"Kavallerie",
         u"Die angegebene Erhöhung der Lebenspunkte wirkt sich auf alle Kavallerieeinheiten aus."},
        {u"leichte Kavallerie",
         u"Die angegebene Erhöhung der Lebenspunkte wirkt sich auf alle leichten Kavallerieeinheiten aus."},
        {u"schwere Kavallerie",
         u"Die angegebene Erhöhung der Lebenspunkte wirkt sich auf alle schweren Kavallerieeinheiten aus."},
        {u"Infantrie",
         u"Die angegebene Erhöhung der Lebenspunkte wirkt sich auf alle Infantrieeinheiten aus."},
        {u"leichte Infantrie",
         u"Die angegebene Erhöhung der Lebenspunkte wirkt sich auf alle leichten Infantrieeinheiten aus."},
        {u"schwere Infantrie",
         u"Die angegebene Erhöhung der Lebenspunkte wirkt sich auf alle schweren Infantrieeinheiten aus."},
        {u"Dorfbewohner", u"Die angegebene Erhöhung der Lebenspunkte wirkt sich nur auf die Dorfbewohner "
                          u"(alle Kulturen) aus."},
        {u"Artillerie",
         u"Die angegebene Erhöhung der Lebenspunkte wirkt sich auf alle Artillerieeinheiten aus."},
    };
    for (const auto& [name, explanation] : explanations)
        if (targetGroup == QString::fromUtf16(name))
            return QString::fromUtf16(explanation);
    return {};
}

QStringList TargetGroupDialog::entries()
{
    return platform::qtTexts(model::TextList::read(profile().AbstractTypesPath));
}

void TargetGroupDialog::preview(const QString& entry)
{
    const QString portrait = portraitOf(entry);
    const QImage picture = portrait.isEmpty() ? QImage() : PictureFiles::load(portraitFolder(), portrait);
    showPreview(picture, explanationOf(entry));
}

} // namespace dialogs
