// SPDX-License-Identifier: GPL-3.0-or-later
// The selection dialogs and the focus: it goes back to the editor page's button that opened a
// dialog, however the dialog is left; each button has an Alt letter of its own that presses it;
// the default button is marked otherwise than the focused one, in a light and a dark palette.

#include "dialogs/SelectionDialog.h"
#include "tests/dialogs/SelectionDesk.h"
#include "tests/support/Readability.h"
#include "tests/support/TabWalk.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

using namespace dialogstest;

namespace {

const Kind AllKinds[] = {Kind::Picture,          Kind::MapTypes,   Kind::ConvertUnit,
                         Kind::Resource,         Kind::SpawnUnit,  Kind::Guardian,
                         Kind::AnimatedGuardian, Kind::Technology, Kind::TargetGroup};

enum class WayOut { Accept, Cancel, Escape };

class FocusTest : public ::testing::Test {
protected:
    // The player Tabs to the page's button and presses Space.
    dialogs::SelectionDialog& openWithKeyboard(Kind kind, QPushButton*& opener)
    {
        desk.load(SelectionDesk::treasure(SelectionDesk::typeShowingButton(kind)));
        EXPECT_TRUE(testsupport::activate(desk.mainWindow));
        opener = &SelectionDesk::control<QPushButton>(
            *desk.page, QString::fromLatin1(SelectionDesk::openingButton(kind)));
        opener->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(QApplication::focusWidget(), opener);
        QTest::keyClick(opener, Qt::Key_Space);
        dialogs::SelectionDialog& dialog = desk.dialog(kind);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(testsupport::activate(dialog));
        return dialog;
    }

    SelectionMachine machine;
    SelectionDesk desk{machine};
};

TEST_F(FocusTest, TheFocusGoesBackToTheButtonThatOpenedTheDialog)
{
    for (Kind kind : AllKinds) {
        for (WayOut way : {WayOut::Accept, WayOut::Cancel, WayOut::Escape}) {
            SCOPED_TRACE(desk.dialog(kind).objectName().toStdString() + " way out " +
                         std::to_string(static_cast<int>(way)));
            QPushButton* opener = nullptr;
            dialogs::SelectionDialog& dialog = openWithKeyboard(kind, opener);
            ASSERT_NE(opener, nullptr);
            ASSERT_NE(QApplication::focusWidget(), opener) << "the dialog has the keyboard";
            switch (way) {
            case WayOut::Accept:
                desk.accept(kind);
                break;
            case WayOut::Cancel:
                desk.cancel(kind);
                break;
            case WayOut::Escape:
                QTest::keyClick(&dialog, Qt::Key_Escape);
                break;
            }
            ASSERT_FALSE(dialog.isVisible());
            EXPECT_EQ(desk.mainWindow.focusWidget(), opener);
            ASSERT_TRUE(testsupport::activate(desk.mainWindow));
            EXPECT_EQ(QApplication::focusWidget(), opener);
        }
    }
}

TEST_F(FocusTest, EveryButtonHasAnAltLetterOfItsOwnThatPressesIt)
{
    for (Kind kind : AllKinds) {
        dialogs::SelectionDialog& dialog = desk.dialog(kind);
        SCOPED_TRACE(dialog.objectName().toStdString());
        dialog.show();
        EXPECT_EQ(testsupport::mnemonicClashes(dialog), QStringList());
        EXPECT_EQ(testsupport::buttonsWithoutMnemonic(dialog), QStringList());
        for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
            EXPECT_TRUE(button->text().count('&') == 1) << button->objectName().toStdString();
        dialog.hide();
    }
    // Alt and the letter press the button: here "Abbrechen", which closes the dialog.
    QPushButton* opener = nullptr;
    dialogs::SelectionDialog& dialog = openWithKeyboard(Kind::Resource, opener);
    const QString cancelLetter =
        QKeySequence::mnemonic(SelectionDesk::control<QPushButton>(dialog, "Abbrechen").text()).toString();
    ASSERT_FALSE(cancelLetter.isEmpty());
    ASSERT_EQ(QApplication::activeWindow(), &dialog);
    QTest::keySequence(QApplication::focusWidget(), QKeySequence(cancelLetter));
    // The button shows itself pressed for a moment before it clicks.
    EXPECT_TRUE(QTest::qWaitFor([&dialog] { return !dialog.isVisible(); }, 2000));
    EXPECT_TRUE(desk.mainWindow.isEnabled());
}

// The pixels along a picture's edge: where the style draws a button's frame.
QImage edgeOf(const QImage& picture, int width = 3)
{
    QImage edge = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = width; y < edge.height() - width; ++y)
        for (int x = width; x < edge.width() - width; ++x)
            edge.setPixel(x, y, 0);
    return edge;
}

// "Übernehmen" drawn three ways: plain (another button has the focus and is the default for the
// moment), as the default button (the list has the focus) and with the focus. The default button
// is told by its caption, not by the frame that shows the focus.
TEST_F(FocusTest, TheDefaultButtonIsMarkedOtherwiseThanTheFocusedOne)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark palette" : "usual palette");
        QPushButton* opener = nullptr;
        dialogs::SelectionDialog& dialog = openWithKeyboard(Kind::Resource, opener);
        // The dialog's own palette: what the desktop's palette gives every window.
        dialog.setPalette(dark ? testsupport::darkFusionPalette() : QPalette());
        ASSERT_EQ(dialog.palette().color(QPalette::Button).lightness() < 128, dark);
        auto& accept = SelectionDesk::control<QPushButton>(dialog, dialogs::SelectionDialog::acceptCaption());
        auto& cancel = SelectionDesk::control<QPushButton>(dialog, QStringLiteral("Abbrechen"));
        QListWidget& list = desk.list(Kind::Resource, "ResourceList");
        // The focus is shown once the player moves it with the keyboard.
        list.setFocus(Qt::TabFocusReason);
        QTest::keyClick(&list, Qt::Key_Tab);

        cancel.setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(cancel.hasFocus());
        const QImage plain = accept.grab().toImage();
        list.setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(accept.isDefault());
        const QImage asDefault = accept.grab().toImage();
        accept.setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(accept.hasFocus());
        const QImage focused = accept.grab().toImage();

        EXPECT_NE(asDefault, plain) << "the default button is marked";
        EXPECT_EQ(edgeOf(asDefault), edgeOf(plain)) << "but not with a frame";
        EXPECT_NE(edgeOf(focused), edgeOf(plain)) << "the focus shows in the frame";
        desk.cancel(Kind::Resource);
        dialog.setPalette(QPalette());
    }
}

// Each list of each dialog looks different with the focus, along its edge (where the selection's
// highlight does not hide it), in a light and a dark palette.
TEST_F(FocusTest, EveryListShowsItsFocus)
{
    for (const bool dark : {false, true}) {
        for (Kind kind : AllKinds) {
            QPushButton* opener = nullptr;
            dialogs::SelectionDialog& dialog = openWithKeyboard(kind, opener);
            dialog.setPalette(dark ? testsupport::darkFusionPalette() : QPalette());
            ASSERT_EQ(dialog.palette().color(QPalette::Base).lightness() < 128, dark);
            SCOPED_TRACE(dialog.objectName().toStdString() + (dark ? " dark" : " usual"));
            auto& accept =
                SelectionDesk::control<QPushButton>(dialog, dialogs::SelectionDialog::acceptCaption());
            for (QListWidget* list : dialog.findChildren<QListWidget*>()) {
                list->setFocus(Qt::TabFocusReason);
                QTest::keyClick(list, Qt::Key_Tab);
                list->setFocus(Qt::TabFocusReason);
                ASSERT_TRUE(list->hasFocus());
                const QImage focused = list->grab().toImage();
                accept.setFocus(Qt::TabFocusReason);
                const QImage unfocused = list->grab().toImage();
                // The outermost column: the current entry's own focus mark lies inside the frame.
                EXPECT_NE(focused.copy(0, 0, 1, focused.height()),
                          unfocused.copy(0, 0, 1, unfocused.height()))
                    << list->objectName().toStdString();
            }
            desk.cancel(kind);
            dialog.setPalette(QPalette());
        }
    }
}

} // namespace
