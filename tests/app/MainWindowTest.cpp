// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainWindow.h"
#include "app/ProgramWindows.h"
#include "pages/EditorPage.h"

#include "tests/app/StandInMachine.h"
#include "tests/support/Readability.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh machine and fresh windows built against that machine's boxes. `create`
// must succeed, and the main window is shown so that `isVisible` on its children can be true.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // `machine` is declared before `windows`, so it is constructed first and destroyed after
        // it.
        windows = std::make_unique<ProgramWindows>(machine.boxes, machine.root / "bin/trovalis");
        ASSERT_TRUE(windows->create(machine.environment()));
        main = &windows->main();
        main->show();
    }

    // Both helpers return nullptr for an unknown name. Tests that do not assert first dereference
    // the result directly.
    QPushButton* button(const char* name) const
    {
        return main->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    QWidget* widget(const char* name) const { return main->findChild<QWidget*>(QString::fromLatin1(name)); }

    StandInMachine machine;
    std::unique_ptr<ProgramWindows> windows;
    MainWindow* main = nullptr;
};

TEST_F(MainWindowTest, StartsInTheStartView)
{
    EXPECT_EQ(main->windowTitle(), "Trovalis");
    // The start view's exact size is 973 by 794.
    EXPECT_EQ(main->size(), QSize(973, 794));
    EXPECT_TRUE(widget("Startpanel")->isVisible());
    EXPECT_FALSE(widget("PG")->isVisible());
    EXPECT_EQ(testsupport::shownCaption(button("MainClose")->text()), "Beenden");
    const std::pair<const char*, const char*> startButtons[] = {{"CreateEmptyNuggetXML", "Neu"},
                                                                {"OpenNuggetXMLForEdit", "Öffnen"},
                                                                {"DeleteNuggetsXML", "Löschen"},
                                                                {"Reset", "Reset"}};
    // Every start button must exist, carry its German caption and be enabled.
    for (const auto& [name, caption] : startButtons) {
        ASSERT_NE(button(name), nullptr) << name;
        EXPECT_EQ(testsupport::shownCaption(button(name)->text()), QString::fromUtf8(caption));
        EXPECT_TRUE(button(name)->isEnabled());
    }
    EXPECT_EQ(main->findChild<QLabel*>("AppLabel")->font().pointSize(), 14);
}

TEST_F(MainWindowTest, EveryWindowExistsWithItsCaption)
{
    const std::pair<const char*, const char*> dialogs[] = {
        {"TDialogForm", "Dateioperationen"},           {"TPictureForm", "Picture"},
        {"TMapForm", "Kartentypen auswählen"},         {"TConvertForm", "Konvertierungseinheit auswählen"},
        {"TResourceForm", "Ressource auswählen"},      {"TSpawnForm", "Einheiten erzeugen"},
        {"TGuardianForm", "Wächtereinheit auswählen"}, {"TAnimGuardianForm", "Animierte Einheit auswählen"},
        {"TTechsForm", "Technik auswählen"},           {"TTargetForm", "Zielgruppe auswählen"},
    };
    // All ten dialogs are looked up by class name through `windows`, and each must exist with its
    // exact caption.
    for (const auto& [className, caption] : dialogs) {
        QDialog* dialog = windows->dialog(QString::fromLatin1(className));
        ASSERT_NE(dialog, nullptr) << className;
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(caption));
    }
    const auto* pages = main->findChild<QTabWidget*>("PG");
    // The page control holds exactly two pages, named in this order.
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->tabText(0), "Nuggetliste erstellen");
    EXPECT_EQ(pages->tabText(1), "Nuggets bearbeiten");
}

// Qt appends an application display name, where one is set, to every window title ("Fehler —
// Trovalis"); the windows show their captions exactly, so the program sets none. Without one,
// the display name follows the application name.
TEST_F(MainWindowTest, WindowTitlesAreTheCaptionsAlone)
{
    EXPECT_EQ(QCoreApplication::applicationName(), "Trovalis");
    EXPECT_EQ(main->windowTitle(), "Trovalis");
    // The display name is read under a probe application name. If it follows that name, the
    // program set no display name of its own.
    QCoreApplication::setApplicationName(QStringLiteral("Probe"));
    const QString displayName = QGuiApplication::applicationDisplayName();
    // The name is restored before the check, so a failure does not leave "Probe" behind for later
    // tests.
    QCoreApplication::setApplicationName(QStringLiteral("Trovalis"));
    EXPECT_EQ(displayName, "Probe") << "a display name of its own is set";
}

TEST_F(MainWindowTest, BackToTheEditionChoiceShowsTheStartViewAndHidesTheStandardListButton)
{
    // `UseStandard` is shown by hand, so that hiding it on the way back can be observed.
    QPushButton* useStandard = button("UseStandard");
    ASSERT_NE(useStandard, nullptr);
    main->showListView();
    useStandard->show();
    // In the list view, `MainClose` reads as the way back instead of "Beenden".
    EXPECT_EQ(testsupport::shownCaption(button("MainClose")->text()), "Zurück zur Versionsauswahl");
    EXPECT_FALSE(widget("Startpanel")->isVisible());

    button("MainClose")->click();

    EXPECT_TRUE(widget("Startpanel")->isVisible());
    EXPECT_FALSE(widget("PG")->isVisible());
    EXPECT_TRUE(useStandard->isHidden());
    EXPECT_EQ(testsupport::shownCaption(button("MainClose")->text()), "Beenden");
    // The same button that ends the program in the start view only switches views here.
    EXPECT_TRUE(main->isVisible()) << "going back ends nothing";
    EXPECT_TRUE(machine.boxes.shown().empty());
}

// An edit marked on the editor page shows `SaveChanges`. Closing is then refused with no box, even
// with the other page in front. Once the edited flag is cleared, closing succeeds.
TEST_F(MainWindowTest, ClosingIsRefusedSilentlyWhileAnEditIsPending)
{
    main->showListView();
    main->pageControl()->setCurrentIndex(1);
    main->editorPage().markPageEdited();
    ASSERT_FALSE(button("SaveChanges")->isHidden());

    // `close` returns false when the close event was ignored.
    EXPECT_FALSE(main->close());
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(machine.boxes.shown().empty());

    main->pageControl()->setCurrentIndex(0);
    EXPECT_FALSE(main->close()) << "the pending edit holds while its page is out of sight";

    main->editorPage().setEditedFlag(false);
    EXPECT_TRUE(main->close());
}

TEST_F(MainWindowTest, BeendenClosesTheProgram)
{
    // In the start view, `MainClose` closes the main window.
    button("MainClose")->click();
    EXPECT_FALSE(main->isVisible());
}

TEST_F(MainWindowTest, ResetAnsweredNoKeepsTheWindowOpen)
{
    // The scripted No answers the reset question; it is the only box, and the window stays open.
    machine.boxes.enqueue(platform::Button::No);
    button("Reset")->click();
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(machine.boxes.shown().size(), 1u);
}

} // namespace
