// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/listview/ListViewShots.h"

#include "model/ListComposition.h"
#include "pages/ListSession.h"
#include "pages/NuggetGrid.h"
#include "pages/SpinEdit.h"
#include "tests/listview/ListViewMachine.h"

#include <QDir>
#include <QPixmap>
#include <QTest>

#include <iostream>

namespace listviewtest {

namespace {

bool save(ListViewMachine& ui, const QString& folder, const QString& name)
{
    const QString file = QDir(folder).filePath(name + QStringLiteral(".png"));
    const bool saved = ui.main().grab().save(file);
    std::cout << (saved ? "" : "not saved: ") << file.toStdString() << "\n";
    return saved;
}

int firstRowOfType(ListViewMachine& ui, const QString& type)
{
    auto& grid = ui.control<pages::NuggetGrid>(QStringLiteral("NewNuggetListForEdit"));
    for (int row = 0; row < grid.rowCount(); ++row)
        if (grid.cell(row, pages::NuggetGrid::TypeColumn) == type)
            return row;
    return -1;
}

bool shootAsianList(ListViewMachine& ui, const QString& folder)
{
    ui.chooseList(model::Edition::AD, "Alle Schaetze");
    ui.writeList({});
    model::ListComposition(ui.session().profile(), ui.session().activeListName(), ui.session().entryIds(),
                           ui.session().pause())
        .AddNuggetsToList(model::TransferMode::All);
    if (!ui.openList())
        return false;
    ui.showPage(0);
    ui.chooseRow(QStringLiteral("NewNuggetList"), 6);
    bool saved = save(ui, folder, QStringLiteral("composition"));
    ui.showPage(1);
    for (const char* type :
         {"AdjustResource", "AdjustHP", "AdjustSpeed", "ConvertUnit", "SpawnUnit", "GiveTech"}) {
        const int row = firstRowOfType(ui, QString::fromLatin1(type));
        if (row < 0)
            return false;
        ui.chooseRow(QStringLiteral("NewNuggetListForEdit"), row);
        saved = save(ui, folder, QStringLiteral("editor-") + QString::fromLatin1(type)) && saved;
    }
    auto& difficulty = ui.control<pages::SpinEdit>(QStringLiteral("DifficultyAmount"));
    QTest::mouseClick(&difficulty, Qt::LeftButton, {}, QPoint(difficulty.width() - 6, 5));
    saved = save(ui, folder, QStringLiteral("editor-edited")) && saved;
    ui.click(QStringLiteral("NotSaveChanges"));
    return saved;
}

bool shootWaterTreasure(ListViewMachine& ui, const QString& folder)
{
    ui.main().showStartView();
    ui.chooseList(model::Edition::AD, "Wasser");
    ui.writeList({{"1", "Seetang", "AdjustResource", "ypNuggetKelp",
                   "\t\t\t\t<resource>Food</resource>\r\n\t\t\t\t<amount>150</amount>\r\n"
                   "\t\t\t\t<maptype>ceylon</maptype>\r\n\t\t\t\t<maptype>borneo</maptype>\r\n"}});
    return ui.openList() && save(ui, folder, QStringLiteral("editor-water"));
}

// A mod's treasures: an amount beyond its range with a difficulty beyond its own (both noted, whole),
// and a treasure of a type the program does not know, shown locked with its note.
bool shootForeignTreasures(ListViewMachine& ui, const QString& folder)
{
    ui.main().showStartView();
    ui.chooseList(model::Edition::AD, "Fremd");
    ui.writeList({{"1", "Viel", "AdjustResource", "NuggetBearCampsite",
                   "\t\t\t\t<resource>Food</resource>\r\n\t\t\t\t<amount>99999</amount>\r\n"
                   "\t\t\t\t<maptype>newEngland</maptype>\r\n\t\t\t\t<difficulty>7</difficulty>\r\n"},
                  {"2", "Handelsposten", "AdjustTrade", "ypNuggetTradingPost",
                   "\t\t\t\t<maptype>silkRoad1</maptype>\r\n"
                   "\t\t\t\t<guardianunit>\r\n\t\t\t\t\t<unit>ypBlindMonk</unit>\r\n\t\t\t\t</guardianunit>\r\n"}});
    if (!ui.openList())
        return false;
    const bool notes = save(ui, folder, QStringLiteral("editor-range-notes"));
    ui.chooseRow(QStringLiteral("NewNuggetListForEdit"), 1);
    return save(ui, folder, QStringLiteral("editor-not-editable")) && notes;
}

} // namespace

bool writeListViewShots(const char* folder)
{
    QDir().mkpath(QString::fromLocal8Bit(folder));
    ListViewMachine ui;
    const QString target = QString::fromLocal8Bit(folder);
    const bool asian = shootAsianList(ui, target);
    const bool water = shootWaterTreasure(ui, target);
    const bool foreign = shootForeignTreasures(ui, target);
    for (const auto& box : ui.machine.boxes.shown())
        std::cout << "message: " << box.caption.toStdString() << ": " << box.text.toStdString() << "\n";
    return asian && water && foreign && ui.machine.boxes.shown().empty();
}

} // namespace listviewtest
