// SPDX-License-Identifier: GPL-3.0-or-later
// The selection dialogs under the themes players run, a dark palette and a larger desktop font
// (12 pt instead of the usual 9 pt): the dialogs grow with their font, and no caption or text is
// cut or hard to read. Long names in the lists are shortened with "…" and shown whole as
// tooltips (UnitDialogsTest).

#include "dialogs/SelectionDialog.h"
#include "tests/dialogs/SelectionDesk.h"
#include "tests/support/Readability.h"

#include <QLayout>

#include <gtest/gtest.h>

using namespace dialogstest;

namespace {

struct Showing {
    Kind kind;
    const char* list;
    // The entry with the longest explanation the dialog offers in the stand-in game.
    const char* entry;
};

const Showing Showings[] = {
    {Kind::Picture, "PictureList", "ypNuggetKelp"},
    {Kind::MapTypes, "MapList", "Northw. Territory"},
    {Kind::ConvertUnit, "ConvertList", "Wundarzt"},
    {Kind::Resource, "ResourceList", "Erfahrungspunkte"},
    {Kind::SpawnUnit, "SpawnUnitList", nullptr},
    {Kind::Guardian, "GuardianUnitList", nullptr},
    {Kind::AnimatedGuardian, "AnimGuardianList", "Tiger"},
    {Kind::Technology, "TechsUnitList", "Münzkosten senken"},
    {Kind::TargetGroup, "TargetList", "leichte Kavallerie"},
};

std::string lines(const QStringList& faults)
{
    return faults.join(QStringLiteral("\n")).toStdString();
}

// Under each look, each dialog on the entry with its longest explanation (every entry of the unit
// lists): every text readable against what lies behind it and whole, every control inside.
TEST(DialogLooks, EveryTextOfEveryDialogIsReadableAndWhole)
{
    for (const testsupport::Look& look : testsupport::PlayersLooks) {
        SCOPED_TRACE(testsupport::describe(look));
        const testsupport::LookScope scope(look);
        SelectionMachine machine;
        SelectionDesk desk{machine};
        for (const Showing& showing : Showings) {
            desk.load(SelectionDesk::treasure(SelectionDesk::typeShowingButton(showing.kind)));
            dialogs::SelectionDialog& dialog = desk.open(showing.kind);
            SCOPED_TRACE(dialog.objectName().toStdString());
            if (look.pointSize > 0) {
                EXPECT_GE(dialog.font().pointSizeF(), look.pointSize)
                    << "the dialog's font grows with the desktop's";
            }
            QListWidget& list = desk.list(showing.kind, showing.list);
            const QStringList entries =
                showing.entry ? QStringList{QString::fromUtf8(showing.entry)} : SelectionDesk::entries(list);
            for (const QString& entry : entries) {
                SelectionDesk::clickEntry(list, entry);
                dialog.layout()->activate();
                EXPECT_EQ(lines(testsupport::cutTexts(dialog)), "") << "at " << entry.toStdString();
            }
            EXPECT_EQ(lines(testsupport::lowContrastTexts(dialog)), "");
            EXPECT_EQ(lines(testsupport::controlsOutside(dialog)), "");
            desk.cancel(showing.kind);
        }
        EXPECT_TRUE(desk.boxes.shown().empty());
    }
}

} // namespace
