// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/MapTypeDialog.h"

#include "dialogs/DialogError.h"
#include "dialogs/EditorAccess.h"
#include "dialogs/Mnemonic.h"
#include "dialogs/PictureFiles.h"
#include "dialogs/WrappingButton.h"
#include "model/NameTables.h"
#include "model/TextList.h"
#include "platform/gui/QtText.h"

#include <QBoxLayout>
#include <QListWidget>

namespace dialogs {

namespace {

constexpr QSize AllMapsSize{128, 50};
// Between the map and the button.
constexpr int AllMapsGap = 32;

} // namespace

MapTypeDialog::MapTypeDialog(std::shared_ptr<SelectionContext> context)
    : ListSelectionDialog(std::move(context), Kind::MapTypes, "TMapForm", caption(),
                          {"MapList", true, {"MapImage", false, false}})
{
    auto* allMaps = new WrappingButton(Mnemonic::marked(allMapsCaption(), QLatin1Char('K')), this);
    allMaps->setObjectName(QStringLiteral("AllMap"));
    // Where the other dialogs explain their entry: a little below the map, as wide as the map.
    allMaps->setMinimumWidth(AllMapsSize.width());
    allMaps->setFormHeight(AllMapsSize.height());
    belowPreview().addSpacing(AllMapsGap);
    belowPreview().addWidget(allMaps);
    belowPreview().addStretch(1);
    connect(allMaps, &QPushButton::clicked, this, &MapTypeDialog::AllMapClick);
}

QString MapTypeDialog::caption()
{
    return QStringLiteral("Kartentypen auswählen");
}

QString MapTypeDialog::allMapsCaption()
{
    return QStringLiteral("alle Karten der Version einfügen");
}

QStringList MapTypeDialog::entries()
{
    return platform::qtTexts(model::TextList::read(profile().MapTypesPath));
}

void MapTypeDialog::preview(const QString& entry)
{
    const std::string identifier = model::MapIdentifier(entry.toStdString());
    if (identifier.empty())
        throw DialogError("Zur Karte »" + entry.toStdString() + "« ist kein Bild bekannt.");
    showPreview(
        PictureFiles::load(pictureFolder(), QString::fromStdString(identifier) + QStringLiteral(".bmp")));
}

void MapTypeDialog::write(EditorAccess& editor, const QStringList& chosen)
{
    for (const QString& map : chosen) {
        if (!editor.entries(ChoiceList::MapNames).contains(map))
            editor.appendEntry(ChoiceList::MapNames, map);
    }
}

void MapTypeDialog::AllMapClick()
{
    // The list holds the edition's map-type file as read at this showing.
    QStringList all;
    for (int row = 0; row < list().count(); ++row)
        all << list().item(row)->text();
    if (all.isEmpty())
        return;
    acceptWith([&](EditorAccess& editor) {
        editor.enterAllMaps(all);
        return true;
    });
}

} // namespace dialogs
