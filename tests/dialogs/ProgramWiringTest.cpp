// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogs in the program: created with the other windows and opened by the editor page.

#include "app/MainWindow.h"
#include "app/ProgramWindows.h"
#include "app/StartupEnvironment.h"
#include "dialogs/SelectionDialog.h"
#include "model/TextList.h"
#include "platform/gui/FontRegistry.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "resources/CarriedData.h"
#include "tests/dialogs/SelectionDesk.h"
#include "tests/support/TempDir.h"
#include "tools/standin/StandinGenerator.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace dialogstest;

namespace {

// Runs the whole program start-up on the files the generator writes under root. Each outside
// dependency of start-up is given as a function or object, so the test controls it.
class ProgramWiringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The documents folder has to exist before create() runs.
        std::filesystem::create_directories(root / "home/Documents");
        standin::StandinOptions options;
        options.prefix = root / "prefix";
        standin::StandinGenerator(options).run();

        StartupEnvironment environment;
        environment.documentsFolder = root / "home/Documents";
        environment.winePrefix = root / "prefix";
        // Start-up sees no running process, whatever name it asks about.
        environment.isProcessRunning = [](const std::string&) { return false; };
        environment.carriedItem = [](const QString& item) { return resources::carriedItem(item); };
        environment.registerFont = [](const QByteArray& bytes) {
            return platform::registerApplicationFont(bytes);
        };
        // Pumping does nothing, because the test drives the event loop itself.
        environment.pumpMessages = [] {};
        // Message boxes go to the scripted boxes, so the tests can read boxes.shown() afterwards.
        environment.messageBoxes = &boxes;
        windows = std::make_unique<ProgramWindows>(boxes, root / "bin/trovalis");
        ASSERT_TRUE(windows->create(environment));
        windows->main().show();
        // Waiting for exposure lets the later clicks and the close event reach a mapped window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&windows->main()));
    }

    testsupport::TempDir root;
    platform::ScriptedMessageBoxes boxes;
    std::unique_ptr<ProgramWindows> windows;
};

TEST_F(ProgramWiringTest, TheEditorPagesButtonsOpenTheProgramsDialogs)
{
    MainWindow& main = windows->main();
    main.listSession().selectEdition(model::Edition::AD);
    // qobject_cast yields null for anything that is not a SelectionDialog. Each listed class name
    // must therefore map to a created selection dialog.
    for (const QString& className : dialogs::SelectionDialogs::classNames()) {
        auto* dialog = qobject_cast<dialogs::SelectionDialog*>(windows->dialog(className));
        ASSERT_NE(dialog, nullptr) << className.toStdString();
        // The display font that the start-up registered, at 9 pt.
        EXPECT_EQ(dialog->font().family(), main.font().family());
        EXPECT_EQ(dialog->font().pointSize(), 9);
    }

    // The program's own MapAdd button opens the dialog registered as TMapForm and disables the
    // main window.
    SelectionDesk::control<QPushButton>(main.editorPage(), "MapAdd").click();
    QDialog* maps = windows->dialog("TMapForm");
    ASSERT_TRUE(maps->isVisible());
    EXPECT_FALSE(main.isEnabled());
    QStringList expected;
    for (const std::string& map : model::TextList::read(main.listSession().profile().MapTypesPath))
        expected << QString::fromStdString(map);
    EXPECT_EQ(expected.size(), 30);
    // The dialog's list is the profile's map file, entry for entry and in file order.
    EXPECT_EQ(SelectionDesk::entries(SelectionDesk::control<QListWidget>(*maps, "MapList")), expected);

    SelectionDesk::clickButton(*maps, "Abbrechen");
    EXPECT_FALSE(maps->isVisible());
    EXPECT_TRUE(main.isEnabled());
    EXPECT_TRUE(boxes.shown().empty());
}

// The main window is disabled while a dialog is open; the window system may still ask it to
// close. The program must not end under the dialog.
TEST_F(ProgramWiringTest, TheMainWindowStaysWhileADialogIsOpen)
{
    MainWindow& main = windows->main();
    main.listSession().selectEdition(model::Edition::AD);
    // Each case gives the opening button on the editor page, the dialog's class name and the name
    // of its cancel button.
    const struct {
        const char* button;
        const char* dialog;
        const char* cancel;
    } cases[] = {
        {"MapAdd", "TMapForm", "Abbrechen"},
        {"GuardianAdd", "TGuardianForm", "Abbrechen"},
        {"AnimGuardianAdd", "TAnimGuardianForm", "Abbrechen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        SelectionDesk::control<QPushButton>(main.editorPage(), c.button).click();
        QDialog* dialog = windows->dialog(c.dialog);
        ASSERT_TRUE(dialog->isVisible());
        ASSERT_FALSE(main.isEnabled());
        // close() reports refusal while a dialog is open.
        EXPECT_FALSE(main.close());
        QCloseEvent fromWindowSystem;
        // The event is sent to the QWindow, the way a close request from the window system
        // arrives, rather than to the widget. An unaccepted event means the close was refused.
        QCoreApplication::sendEvent(main.windowHandle(), &fromWindowSystem);
        EXPECT_FALSE(fromWindowSystem.isAccepted());
        EXPECT_TRUE(main.isVisible());
        EXPECT_TRUE(dialog->isVisible());
        SelectionDesk::clickButton(*dialog, c.cancel);
        EXPECT_TRUE(main.isEnabled());
    }
    // The file operations dialog disables it too.
    SelectionDesk::control<QPushButton>(main, "OpenNuggetXMLForEdit").click();
    QDialog* fileDialog = windows->dialog("TDialogForm");
    ASSERT_TRUE(fileDialog->isVisible());
    EXPECT_FALSE(main.close());
    EXPECT_TRUE(main.isVisible());
    SelectionDesk::clickButton(*fileDialog, "Abort");
    // Once every dialog is closed, the window closes as before.
    EXPECT_TRUE(main.close());
    EXPECT_TRUE(boxes.shown().empty());
}

} // namespace
