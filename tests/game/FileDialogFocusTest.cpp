// SPDX-License-Identifier: GPL-3.0-or-later
// The file operations dialog and the file dialog of "Liste weitergeben …" from the keyboard: the
// focus goes back to the button that opened them, every button has an Alt letter of its own, and
// with a larger desktop font no caption of the dialog is cut.

#include "dialogs/ListFileDialog.h"
#include "dialogs/ListShareHandler.h"
#include "tests/game/ProgramMachine.h"
#include "tests/support/Readability.h"
#include "tests/support/TabWalk.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace {

using gametest::ProgramMachine;

const char* const StartButtons[] = {"OpenNuggetXMLForEdit", "CreateEmptyNuggetXML", "DeleteNuggetsXML"};

// The player Tabs to the button and presses Space.
QPushButton& pressWithKeyboard(ProgramMachine& program, const char* name)
{
    EXPECT_TRUE(testsupport::activate(program.main()));
    auto* button = program.control<QPushButton>(name);
    button->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), button);
    QTest::keyClick(button, Qt::Key_Space);
    return *button;
}

void expectFocusBackOn(ProgramMachine& program, QWidget& opener)
{
    EXPECT_EQ(program.main().focusWidget(), &opener);
    ASSERT_TRUE(testsupport::activate(program.main()));
    EXPECT_EQ(QApplication::focusWidget(), &opener);
}

TEST(FileDialogFocus, TheFocusGoesBackToTheStartButtonThatOpenedTheDialog)
{
    ProgramMachine program;
    dialogs::ListFileDialog& dialog = program.fileDialog();
    for (const char* start : StartButtons) {
        for (const bool byEscape : {false, true}) {
            SCOPED_TRACE(std::string(start) + (byEscape ? " Esc" : " Abort"));
            QPushButton& opener = pressWithKeyboard(program, start);
            ASSERT_TRUE(dialog.isVisible());
            ASSERT_TRUE(testsupport::activate(dialog));
            ASSERT_NE(QApplication::focusWidget(), &opener);
            if (byEscape)
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                program.click("Abort");
            ASSERT_FALSE(dialog.isVisible());
            expectFocusBackOn(program, opener);
        }
    }
    program.expectNoUnexpectedBoxes();
}

// However the file dialog leaves the focus (a window disabled while it is open loses its
// focused control), it is back on the button afterwards.
TEST(FileDialogFocus, AfterTheFileDialogOfSharingTheFocusIsBackOnItsButton)
{
    ProgramMachine program;
    program.writeList(model::Edition::CL, "Biberliste", 10);
    program.openList(QStringLiteral("Biberliste"));
    program.control<QTabWidget>("PG")->setCurrentIndex(0);
    bool asked = false;
    program.windows->listShareHandler().setFileChooser(
        [&asked](QWidget* parent, const std::filesystem::path&) {
            asked = true;
            parent->setEnabled(false);
            parent->setEnabled(true);
            return std::optional<std::filesystem::path>();
        });
    QPushButton& opener = pressWithKeyboard(program, "ShareList");
    EXPECT_TRUE(asked);
    expectFocusBackOn(program, opener);
    program.expectNoUnexpectedBoxes();
}

TEST(FileDialogShortcuts, InEveryModeEachButtonHasAnAltLetterOfItsOwn)
{
    ProgramMachine program;
    dialogs::ListFileDialog& dialog = program.fileDialog();
    for (const char* start : StartButtons) {
        SCOPED_TRACE(start);
        program.click(start);
        ASSERT_TRUE(dialog.isVisible());
        EXPECT_EQ(testsupport::mnemonicClashes(dialog), QStringList());
        EXPECT_EQ(testsupport::buttonsWithoutMnemonic(dialog), QStringList());
        program.click("Abort");
    }
    // Alt and the letter of the name box's label put the focus into the name box.
    program.click("OpenNuggetXMLForEdit");
    ASSERT_TRUE(testsupport::activate(dialog));
    auto* files = program.control<QWidget>("NewXmlFileList");
    files->setFocus(Qt::TabFocusReason);
    const QKeySequence nameLetter =
        QKeySequence::mnemonic(program.control<QLabel>("ActionOnNuggetLabel")->text());
    QTest::keySequence(files, nameLetter);
    EXPECT_EQ(QApplication::focusWidget(), program.control<QWidget>("NuggetfileName"));
    program.click("Abort");
}

// Under each look, in each of its three modes: every text readable against what lies behind it
// and whole, every control inside the dialog, the name box as high as its font.
TEST(FileDialogLooks, EveryTextIsReadableAndWhole)
{
    for (const testsupport::Look& look : testsupport::PlayersLooks) {
        SCOPED_TRACE(testsupport::describe(look));
        const testsupport::LookScope scope(look);
        ProgramMachine program;
        dialogs::ListFileDialog& dialog = program.fileDialog();
        for (const char* start : StartButtons) {
            SCOPED_TRACE(start);
            program.click(start);
            if (look.pointSize > 0) {
                EXPECT_GE(dialog.font().pointSizeF(), look.pointSize)
                    << "the dialog's font grows with the desktop's";
            }
            EXPECT_EQ(testsupport::cutTexts(dialog).join('\n').toStdString(), "");
            EXPECT_EQ(testsupport::lowContrastTexts(dialog).join('\n').toStdString(), "");
            EXPECT_EQ(testsupport::controlsOutside(dialog).join('\n').toStdString(), "");
            const auto* name = program.control<QWidget>("NuggetfileName");
            EXPECT_GE(name->height(), name->sizeHint().height());
            program.click("Abort");
        }
    }
}

} // namespace
