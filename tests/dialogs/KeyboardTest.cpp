// SPDX-License-Identifier: GPL-3.0-or-later
// The nine selection dialogs from the keyboard: Tab in reading order (the lists, the dialog's
// own button, "Übernehmen", "Abbrechen"), Enter takes the choice, Esc cancels.

#include "dialogs/SelectionDialog.h"
#include "tests/dialogs/SelectionDesk.h"
#include "tests/support/TabWalk.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace dialogstest;

namespace {

struct DialogOrder {
    Kind kind;
    QStringList order;
};

const std::vector<DialogOrder>& orders()
{
    static const std::vector<DialogOrder> all = {
        {Kind::Picture, {"PictureList", "Übernehmen", "Close"}},
        {Kind::MapTypes, {"MapList", "AllMap", "Übernehmen", "Abbrechen"}},
        {Kind::ConvertUnit, {"ConvertList", "Übernehmen", "Abbrechen"}},
        {Kind::Resource, {"ResourceList", "Übernehmen", "Abbrechen"}},
        {Kind::SpawnUnit, {"SpawnIndex", "SpawnUnitList", "Übernehmen", "Abbrechen"}},
        {Kind::Guardian, {"GuardianIndex", "GuardianUnitList", "Übernehmen", "Abbrechen"}},
        {Kind::AnimatedGuardian, {"AnimGuardianList", "Übernehmen", "Abbrechen"}},
        {Kind::Technology, {"TechsUnitList", "Übernehmen", "Abbrechen"}},
        {Kind::TargetGroup, {"TargetList", "Übernehmen", "Abbrechen"}},
    };
    return all;
}

class SelectionKeyboardTest : public ::testing::Test {
protected:
    dialogs::SelectionDialog& open(Kind kind)
    {
        desk.load(SelectionDesk::treasure(SelectionDesk::typeShowingButton(kind)));
        return desk.open(kind);
    }

    SelectionMachine machine;
    SelectionDesk desk{machine};
};

TEST_F(SelectionKeyboardTest, EachDialogTabsInReadingOrder)
{
    for (const DialogOrder& expected : orders()) {
        SCOPED_TRACE(expected.order.first().toStdString());
        dialogs::SelectionDialog& dialog = open(expected.kind);
        QWidget& first = SelectionDesk::control(dialog, expected.order.first());
        EXPECT_EQ(testsupport::joined(testsupport::tabWalk(dialog, first)), testsupport::joined(expected.order));
        EXPECT_EQ(testsupport::joined(testsupport::tabWalk(dialog, first, true)),
                  testsupport::joined(testsupport::reversedAfterFirst(expected.order)));
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible()) << "Esc closes the dialog";
        EXPECT_TRUE(desk.page->window()->isEnabled());
    }
}

TEST_F(SelectionKeyboardTest, ArrowKeysChooseAndEnterTakesTheChoiceIntoTheEditor)
{
    dialogs::SelectionDialog& dialog = open(Kind::Resource);
    QListWidget& list = desk.list(Kind::Resource, "ResourceList");
    ASSERT_GE(list.count(), 3);
    testsupport::tabWalk(dialog, list);
    list.setFocus(Qt::TabFocusReason);
    const QString before = SelectionDesk::current(list);
    QTest::keyClick(&list, Qt::Key_Down);
    const QString chosen = SelectionDesk::current(list);
    ASSERT_NE(chosen, before);
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(desk.editorEntries("ResourceList"), QStringList{chosen});
}

TEST_F(SelectionKeyboardTest, EscKeepsTheEditorAsItWas)
{
    dialogs::SelectionDialog& dialog = open(Kind::Resource);
    const QStringList before = desk.editorEntries("ResourceList");
    QListWidget& list = desk.list(Kind::Resource, "ResourceList");
    testsupport::tabWalk(dialog, list);
    list.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(desk.editorEntries("ResourceList"), before);
}

TEST_F(SelectionKeyboardTest, EnterOnTheFocusedOwnButtonPressesItNotTheDefault)
{
    dialogs::SelectionDialog& dialog = open(Kind::MapTypes);
    QListWidget& maps = desk.list(Kind::MapTypes, "MapList");
    ASSERT_GE(maps.count(), 2);
    const QStringList all = SelectionDesk::entries(maps);
    QWidget& allMaps = SelectionDesk::control(dialog, "AllMap");
    testsupport::tabWalk(dialog, allMaps);
    maps.setCurrentRow(0);
    allMaps.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&allMaps, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(desk.editorEntries("MapNameList").size(), all.size()) << "\"alle Karten\" was pressed, not \"Übernehmen\"";
}

} // namespace
