// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/EditorPage.h"
#include "model/GermanNumber.h"
#include "pages/CompositionPage.h"
#include "pages/NameEdit.h"
#include "pages/NuggetGrid.h"
#include "pages/PageLinks.h"
#include "pages/PictureBox.h"
#include "pages/ShapeFrame.h"
#include "pages/SpinEdit.h"
#include "tests/pages/PageTestSupport.h"
#include "tests/support/Readability.h"
#include "tests/support/TempDir.h"

#include <QDialog>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <functional>

#include <gtest/gtest.h>

#include <set>

using pages::EditorPage;
using pages::NuggetGrid;
using pages::PictureBox;
using pages::SpinEdit;
using namespace pagestest;

namespace {

// The panel of a type named as a list names it.
void layOut(EditorPage& page, const QString& type)
{
    // The type arrives as text and is parsed first; the lowercase "givetech" case below relies on
    // the parse accepting it.
    page.layoutTypePanel(model::ParseTreasureType(type.toStdString()).value());
}

// Pen colour of the shape frames while the page is edited.
const QColor Red(255, 0, 0);
// Pen colour of the shape frames while it is not.
const QColor DarkGreen(0, 100, 0);

class EditorPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Linking lets the editor's edited flag hide the composition page's create panel, as the
        // first test checks.
        pages::linkPages(composition, page);
        // The close button is disabled while the page is edited and enabled again afterwards.
        page.disableWhileEdited(&mainClose);
        // Pictures are read from the temporary folder, which the picture test fills with its
        // bitmaps.
        page.setPictureFolder(pages::PictureFolder(temp.path()));
        page.resize(UsualPageSize);
        page.show();
        // Tests click and type on real widgets, so the page must be laid out and on screen before
        // any of them runs.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    }

    template <class T = QWidget>
    T& control(const char* name) { return child<T>(page, name); }
    // isVisibleTo asks whether the control would show together with the page, so hidden panels
    // count as not shown.
    bool shown(const char* name) { return control(name).isVisibleTo(&page); }
    // QTest clicks at the centre of the control.
    void click(const char* name) { QTest::mouseClick(&control(name), Qt::LeftButton); }
    QStringList entries(const char* list)
    {
        QStringList result;
        auto& widget = control<QListWidget>(list);
        for (int row = 0; row < widget.count(); ++row)
            result << widget.item(row)->text();
        return result;
    }
    // The up button of a spin edit lies at the top of its right edge, the down button below it.
    void clickUp(SpinEdit& spin) { QTest::mouseClick(&spin, Qt::LeftButton, {}, QPoint(spin.width() - 6, 5)); }
    void clickDown(SpinEdit& spin)
    {
        // The click lands 5 pixels above the bottom edge, in the lower half where the down arrow
        // sits.
        QTest::mouseClick(&spin, Qt::LeftButton, {}, QPoint(spin.width() - 6, spin.height() - 5));
    }

    // Declared first, so it is built before the page and destroyed after it; the picture folder
    // exists for the page's whole life.
    testsupport::TempDir temp;
    pages::CompositionPage composition;
    EditorPage page;
    // The button handed to disableWhileEdited in SetUp.
    QPushButton mainClose{"Beenden"};
};

TEST_F(EditorPageTest, MarkEditedAppliesTheFlagBothWays)
{
    composition.show();
    // Twice in a row with the same flag must leave the same look.
    for (bool edited : {true, true, false, false, true, false}) {
        SCOPED_TRACE(edited);
        page.setEditedFlag(edited);
        EXPECT_EQ(page.editedFlag(), edited);
        EXPECT_EQ(composition.createPanel()->isVisibleTo(&composition), !edited);
        EXPECT_EQ(shown("SaveChanges"), edited);
        EXPECT_EQ(shown("NotSaveChanges"), edited);
        auto& grid = control<NuggetGrid>("NewNuggetListForEdit");
        EXPECT_EQ(grid.isEnabled(), !edited);
        // The grid's text turns grey while edited and is black otherwise.
        EXPECT_EQ(grid.palette().color(QPalette::Text), edited ? QColor(128, 128, 128) : QColor(Qt::black));
        EXPECT_EQ(mainClose.isEnabled(), !edited);
        EXPECT_EQ(control("UseStandard").isEnabled(), !edited);
        EXPECT_EQ(control("UseTheNewNuggets").isEnabled(), !edited);
        EXPECT_EQ(control<pages::ShapeFrame>("SaveShape").penColour(), edited ? Red : DarkGreen);
        EXPECT_EQ(control<pages::ShapeFrame>("SelectShape").penColour(), edited ? Red : DarkGreen);
    }
}

TEST_F(EditorPageTest, LayoutTypePanelShowsTheControlsOfEachType)
{
    // Every control any type can show; each case names the ones that must be visible, and all the
    // others must be hidden.
    const std::set<QString> panel = {
        "ResourceListLabel", "ResourceList", "ResourceAmount", "ResourceEdit", "EinheitenLabel",
        "ConvertUnitListLabel", "ConvertUnitList", "ConvertEdit", "SpawnUnitListLabel", "SpawnUnitList",
        "SpawnAmount", "SpawnAdd", "SpawnRemove", "TargetTypeListLabel", "TargetTypeList", "TargetTypeAmount",
        "TargetEdit", "ProzentLabel", "ProzentUmLabel", "ProzentSymbolLabel", "TechListLabel", "TechList",
        "TechAmount", "TechEdit",
    };
    struct Case {
        QString type;
        std::set<QString> shown;
        QString reCreateCaption;
    };
    // AdjustSpeed shows the same controls as AdjustHP except the TargetEdit button; only the
    // technology types change the caption of ReCreateText to "Standard".
    const Case cases[] = {
        {"AdjustResource", {"ResourceListLabel", "ResourceList", "ResourceAmount", "ResourceEdit", "EinheitenLabel"},
         "neuer Text"},
        {"AdjustHP", {"TargetTypeListLabel", "TargetTypeList", "TargetTypeAmount", "TargetEdit", "ProzentLabel",
                      "ProzentUmLabel", "ProzentSymbolLabel"}, "neuer Text"},
        {"AdjustSpeed", {"TargetTypeListLabel", "TargetTypeList", "TargetTypeAmount", "ProzentLabel", "ProzentUmLabel",
                         "ProzentSymbolLabel"}, "neuer Text"},
        {"ConvertUnit", {"ConvertUnitListLabel", "ConvertUnitList", "ConvertEdit"}, "neuer Text"},
        {"SpawnUnit", {"SpawnUnitListLabel", "SpawnUnitList", "SpawnAmount", "SpawnAdd", "SpawnRemove",
                       "EinheitenLabel"}, "neuer Text"},
        {"GiveTech", {"TechListLabel", "TechList", "TechAmount", "TechEdit", "ProzentLabel", "ProzentUmLabel",
                      "ProzentSymbolLabel"}, "Standard"},
        {"givetech", {"TechListLabel", "TechList", "TechAmount", "TechEdit", "ProzentLabel", "ProzentUmLabel",
                      "ProzentSymbolLabel"}, "Standard"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        // Start from another type so that every control has to change.
        layOut(page, c.type == "AdjustResource" ? "GiveTech" : "AdjustResource");
        layOut(page, c.type);
        for (const QString& name : panel)
            EXPECT_EQ(control(name.toLatin1().constData()).isVisibleTo(&page), c.shown.count(name) == 1)
                << name.toStdString();
        EXPECT_EQ(testsupport::shownCaption(control<QPushButton>("ReCreateText").text()), c.reCreateCaption);
    }
}

TEST_F(EditorPageTest, SpinEditsRefuseTypingAndStepByTheirButtons)
{
    struct Case {
        const char* name;
        QString type;
        double start;
        double stepped;
        QString steppedText;
    };
    // One step from the start: DifficultyAmount goes from 1 to 2 and shows "2"; ResourceAmount
    // goes from 10 to 20 and shows "20,00", with two decimals and a comma.
    const Case cases[] = {
        {"DifficultyAmount", "AdjustResource", 1, 2, "2"},
        {"ResourceAmount", "AdjustResource", 10, 20, "20,00"},
        {"SpawnAmount", "SpawnUnit", 1, 2, "2,00"},
        {"TargetTypeAmount", "AdjustHP", 5, 10, "10"},
        {"TechAmount", "GiveTech", 1, 2, "2"},
    };
    // The page must be the active window, or setFocus and the key clicks below would not reach the
    // spin edit.
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layOut(page, c.type);
        auto& spin = control<SpinEdit>(c.name);
        ASSERT_EQ(spin.value(), c.start);
        spin.setFocus(Qt::OtherFocusReason);
        // Typed digits, Backspace, Delete and Return must all leave the value and its text as they
        // were.
        QTest::keyClicks(&spin, "7,5");
        QTest::keyClick(&spin, Qt::Key_Backspace);
        QTest::keyClick(&spin, Qt::Key_Delete);
        QTest::keyClick(&spin, Qt::Key_Return);
        EXPECT_EQ(spin.value(), c.start);
        // The text is compared with the spin edit's own format of the start value, so each number
        // of decimals is covered.
        EXPECT_EQ(spin.text(), spin.textFromValue(c.start));

        // One click on the up button adds one single step; the down button brings the value back
        // to the start.
        clickUp(spin);
        EXPECT_EQ(spin.value(), c.stepped);
        EXPECT_EQ(spin.text(), c.steppedText);
        clickDown(spin);
        EXPECT_EQ(spin.value(), c.start);
    }
}

TEST_F(EditorPageTest, AmountsShowTwoDecimalsWithACommaWhateverTheLocale)
{
    // A default-built QLocale is the current default, kept so it can be restored right after the
    // page is built.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EditorPage english;
    // The default is restored before anything is checked, so the remaining tests run under the
    // usual locale.
    QLocale::setDefault(previous);

    editing::EditorValues values;
    values.resourceAmount = 1234.5;
    values.spawnAmount = 3;
    values.targetAmount = 25;
    english.setValues(values);
    // 1234.5 shows as "1234,50": two decimals, a comma, and no thousands separator; the amounts
    // without decimals show plain whole numbers.
    EXPECT_EQ(child<SpinEdit>(english, "ResourceAmount").text(), "1234,50");
    EXPECT_EQ(child<SpinEdit>(english, "SpawnAmount").text(), "3,00");
    EXPECT_EQ(child<SpinEdit>(english, "TargetTypeAmount").text(), "25");
    EXPECT_EQ(child<SpinEdit>(english, "DifficultyAmount").text(), "1");
}

// The text of a spin edit in every state: stepped by the buttons, by the keys, by the wheel and
// by the buttons' auto-repeat, with the focus in the field and after it left.
class SpinTextProbe {
public:
    // Holds a reference, so the spin edit must outlive the probe.
    explicit SpinTextProbe(SpinEdit& spin) : spin_(spin) {}

    // The German form of the value, checked after every step.
    void expectGerman(const char* when)
    {
        // The expected text is the German fixed form with the spin edit's own decimals; for
        // example, 20 with two decimals gives "20,00".
        const QString expected = QString::fromStdString(model::FormatGermanFixed(spin_.value(), spin_.decimals()));
        EXPECT_EQ(spin_.text(), expected) << when << " at " << spin_.value();
        // The embedded line edit holds the text actually drawn, so it is checked as well as
        // text().
        EXPECT_EQ(spin_.findChild<QLineEdit*>()->text(), expected) << when << " at " << spin_.value();
        // No point may appear anywhere, neither as a decimal point nor as a group separator.
        EXPECT_FALSE(spin_.text().contains(QLatin1Char('.'))) << when;
    }

private:
    SpinEdit& spin_;
};

// The click functions are passed in because this free function cannot reach the fixture's helpers.
void stepThroughEveryPath(SpinEdit& spin, const std::function<void(SpinEdit&)>& clickUp,
                          const std::function<void(SpinEdit&)>& clickDown)
{
    SpinTextProbe probe(spin);
    spin.setFocus(Qt::MouseFocusReason);
    // Twelve steps up, then five down: ResourceAmount goes from 10 to 130 and back to 80, while
    // DifficultyAmount stops at 4 and comes back to 1.
    for (int i = 0; i < 12; ++i) {
        clickUp(spin);
        probe.expectGerman("up button");
    }
    for (int i = 0; i < 5; ++i) {
        clickDown(spin);
        probe.expectGerman("down button");
    }
    // PageUp and PageDown step by ten single steps in a Qt spin box, so larger jumps are covered
    // too.
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Up, Qt::Key_PageUp, Qt::Key_Down, Qt::Key_PageDown}) {
        QTest::keyClick(&spin, key);
        probe.expectGerman("key");
    }
    QTest::keyClick(&spin, Qt::Key_Return);
    probe.expectGerman("enter");
    // Held down, the button repeats by its own timer.
    const QPoint up(spin.width() - 6, 5);
    // The press is held for six waits of 150 ms, during which the auto-repeat steps; the text is
    // checked after each wait.
    QTest::mousePress(&spin, Qt::LeftButton, {}, up);
    for (int i = 0; i < 6; ++i) {
        QTest::qWait(150);
        probe.expectGerman("held button");
    }
    QTest::mouseRelease(&spin, Qt::LeftButton, {}, up);
    probe.expectGerman("released button");
    // An angle delta of 120 is one wheel notch upward.
    QWheelEvent wheel(QPointF(5, 5), spin.mapToGlobal(QPointF(5, 5)), {}, QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&spin, &wheel);
    probe.expectGerman("wheel");
    // Losing focus makes Qt correct the text of a spin box, so the form is checked again after it.
    spin.clearFocus();
    probe.expectGerman("focus out");
    spin.setFocus(Qt::TabFocusReason);
    probe.expectGerman("focus in");
    spin.selectAll();
    // The wait lets queued events run before the selected text is checked.
    QTest::qWait(50);
    probe.expectGerman("selected");
}

TEST_F(EditorPageTest, SpinEditsShowTheGermanFormAfterEveryStep)
{
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    // DifficultyAmount is not part of the type panel, so any type serves for it.
    for (const char* name : {"ResourceAmount", "SpawnAmount", "TargetTypeAmount", "TechAmount", "DifficultyAmount"}) {
        SCOPED_TRACE(name);
        // Each amount is laid out under a type whose panel shows it.
        layOut(page, QString::fromLatin1(name) == QLatin1String("SpawnAmount")        ? "SpawnUnit"
                     : QString::fromLatin1(name) == QLatin1String("TargetTypeAmount") ? "AdjustHP"
                     : QString::fromLatin1(name) == QLatin1String("TechAmount")       ? "GiveTech"
                                                                                      : "AdjustResource");
        stepThroughEveryPath(
            control<SpinEdit>(name), [this](SpinEdit& spin) { clickUp(spin); },
            [this](SpinEdit& spin) { clickDown(spin); });
    }
}

// A system in C or English must not bring its decimal point into the field, by any path.
TEST_F(EditorPageTest, SpinEditsShowTheGermanFormUnderACOrEnglishLocale)
{
    // Restored after the loop, so the remaining tests get the locale back.
    const QLocale previous;
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        SCOPED_TRACE(locale.name().toStdString());
        QLocale::setDefault(locale);
        // The page is built while the foreign locale is the default and is given that locale
        // explicitly as well.
        EditorPage foreign;
        foreign.setLocale(locale);
        foreign.layoutTypePanel(model::TreasureType::AdjustResource);
        editing::EditorValues values;
        values.type = model::TreasureType::AdjustResource;
        values.resourceAmount = 80;
        foreign.setValues(values);
        foreign.show();
        foreign.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&foreign));
        auto& spin = child<SpinEdit>(foreign, "ResourceAmount");
        // Even under a C or English locale, 80 shows as "80,00".
        EXPECT_EQ(spin.text(), "80,00");
        stepThroughEveryPath(
            spin, [this](SpinEdit& box) { clickUp(box); }, [this](SpinEdit& box) { clickDown(box); });
        // Setting the locale on the spin edit again must not bring the point back either.
        spin.setLocale(locale);
        SpinTextProbe(spin).expectGerman("locale change");
        // Qt corrects a text it cannot take through fixup; the comma must survive it.
        for (const QString& offered : {QStringLiteral("90,00"), QStringLiteral("1.234,5"), QStringLiteral("x")}) {
            QString corrected = offered;
            spin.fixup(corrected);
            // A correct German text stays as it is; anything else is replaced by the spin edit's
            // current text.
            EXPECT_EQ(corrected, offered == QLatin1String("90,00") ? QStringLiteral("90,00") : spin.text())
                << offered.toStdString();
        }
    }
    QLocale::setDefault(previous);
}

TEST_F(EditorPageTest, ValuesFromOutsideTheRangeAreClamped)
{
    editing::EditorValues values;
    // Each value lies outside its range: 7, 150 and 5, 0, 3 come back as the maximum 4 and 100 and
    // as the minimum 10, 1 and 5.
    values.difficulty = 7;
    values.resourceAmount = 5;
    values.spawnAmount = 0;
    values.targetAmount = 3;
    values.techAmount = 150;
    page.setValues(values);
    const editing::EditorValues shownValues = page.values();
    EXPECT_EQ(shownValues.difficulty, 4);
    EXPECT_EQ(shownValues.resourceAmount, 10);
    EXPECT_EQ(shownValues.spawnAmount, 1);
    EXPECT_EQ(shownValues.targetAmount, 5);
    EXPECT_EQ(shownValues.techAmount, 100);
    // The clamped value is also shown in German form.
    EXPECT_EQ(control<SpinEdit>("ResourceAmount").text(), "10,00");
}

TEST_F(EditorPageTest, TabPassesThroughTheNameWithoutAnEditAndTypingThereMarksIt)
{
    auto& name = control<pages::NameEdit>("NewNuggetName");
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    control("NewNuggetListForEdit").setFocus(Qt::OtherFocusReason);
    int tabs = 0;
    // At most 60 Tabs, so a focus chain that never reaches the name ends the loop instead of
    // hanging.
    while (!name.hasFocus() && tabs < 60) {
        // The key goes to whichever widget holds the focus, since each Tab moves it on.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ++tabs;
    }
    ASSERT_TRUE(name.hasFocus()) << "Tab never reached the name";
    // Tab again leaves the name; entering and leaving by keyboard must not mark the edit.
    QTest::keyClick(&name, Qt::Key_Tab);
    EXPECT_FALSE(name.hasFocus());
    EXPECT_FALSE(page.editedFlag()) << "passing through is no edit";

    // Shift+Backtab brings the focus back, and only the typed "x" marks the edit.
    QTest::keyClick(&name, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(name.hasFocus());
    QTest::keyClicks(&name, QStringLiteral("x"));
    EXPECT_TRUE(page.editedFlag());
    EXPECT_TRUE(shown("SaveChanges"));
}

TEST_F(EditorPageTest, OnlyTheUsersOwnEntryIntoTheNameMarksTheEdit)
{
    auto& name = control<pages::NameEdit>("NewNuggetName");
    struct Case {
        Qt::FocusReason reason;
        bool marks;
    };
    // Only a mouse click or a shortcut into the name counts as the user's own entry.
    const Case cases[] = {
        {Qt::MouseFocusReason, true},          {Qt::TabFocusReason, false},
        {Qt::BacktabFocusReason, false},       {Qt::ShortcutFocusReason, true},
        {Qt::ActiveWindowFocusReason, false},  {Qt::PopupFocusReason, false},
        {Qt::OtherFocusReason, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // The flag is cleared before each case so that only this focus event can set it.
        page.setEditedFlag(false);
        // The event is sent straight to the name, so no real focus change is needed.
        QFocusEvent focusIn(QEvent::FocusIn, c.reason);
        QApplication::sendEvent(&name, &focusIn);
        EXPECT_EQ(page.editedFlag(), c.marks);
        EXPECT_EQ(shown("SaveChanges"), c.marks);
    }
}

TEST_F(EditorPageTest, ClickIntoTheNameMarksButFocusBackFromADialogDoesNot)
{
    auto& name = control<pages::NameEdit>("NewNuggetName");
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    name.setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(name.hasFocus());
    ASSERT_FALSE(page.editedFlag());

    // While the dialog is open the page loses activation; when the page is activated again the
    // name gets its focus back, and that must not count.
    QDialog dialog(&page);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.accept();
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    EXPECT_TRUE(name.hasFocus());
    EXPECT_FALSE(page.editedFlag());

    // The focus is moved away first so that the click gives the name a fresh mouse focus.
    control("DifficultyAmount").setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(&name, Qt::LeftButton);
    EXPECT_TRUE(page.editedFlag());
}

TEST_F(EditorPageTest, GridsHaveFourColumnsWithTheTwoKeysHidden)
{
    // Both pages at their usual size (a wider grid gives its room to the names).
    composition.resize(UsualPageSize);
    composition.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&composition));
    // Both pages are checked, since each holds grids of the same kind.
    for (QWidget* owner : {static_cast<QWidget*>(&page), static_cast<QWidget*>(&composition)}) {
        for (NuggetGrid* grid : owner->findChildren<NuggetGrid*>()) {
            SCOPED_TRACE(grid->objectName().toStdString());
            ASSERT_EQ(grid->columnCount(), 4);
            // The visible columns are 80 and 120 wide; the hidden key columns report a width of 0.
            const int widths[] = {80, 0, 120, 0};
            for (int column = 0; column < 4; ++column) {
                EXPECT_EQ(grid->isColumnHidden(column), column == 1 || column == 3);
                EXPECT_EQ(grid->horizontalHeader()->sectionSize(column), widths[column]) << column;
            }
            EXPECT_EQ(grid->verticalHeader()->defaultSectionSize(), 18);
            // A grid starts with one row even before any list is filled.
            EXPECT_EQ(grid->rowCount(), 1);
            EXPECT_EQ(grid->selectionBehavior(), QAbstractItemView::SelectRows);
            EXPECT_EQ(grid->selectionMode(), QAbstractItemView::SingleSelection);
        }
    }
    EXPECT_EQ(page.findChildren<NuggetGrid*>().size(), 1);
    EXPECT_EQ(composition.findChildren<NuggetGrid*>().size(), 2);
}

TEST_F(EditorPageTest, FillEditGridKeepsTheHiddenSecAndRaisesOnlyRealSelections)
{
    auto& grid = control<NuggetGrid>("NewNuggetListForEdit");
    QSignalSpy chosen(&page, &EditorPage::nuggetChosen);
    // An empty list still leaves one row, marked as the empty list, and raises no choice.
    page.fillEditGrid({});
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_TRUE(grid.isEmptyList());
    EXPECT_EQ(chosen.count(), 0);

    // The support rows are named "Schatz 1" onward, keyed "id1" onward, and every even row counts
    // as saved.
    page.fillEditGrid(rows(3, "SpawnUnit"));
    ASSERT_EQ(grid.rowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        const model::NuggetRow data = grid.row(row);
        EXPECT_EQ(data.name, "Schatz " + std::to_string(row + 1));
        EXPECT_EQ(data.type, model::TreasureType::SpawnUnit);
        EXPECT_EQ(data.key, "id" + std::to_string(row + 1));
        EXPECT_EQ(data.saved, row % 2 == 0);
    }
    EXPECT_EQ(grid.selectedRow(), 0);
    // The selection stays on row 0, where it already was, so there is no change to announce.
    EXPECT_EQ(chosen.count(), 0);  // row 0 was selected before

    // chooseRow(2) and the click on row 1 each raise a choice; refilling puts the selection back
    // to row 0 and raises a third.
    grid.chooseRow(2);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(1, 0)).center());
    page.fillEditGrid(rows(3));
    ASSERT_EQ(chosen.count(), 3);
    EXPECT_EQ(chosen[0][0].toInt(), 2);
    EXPECT_EQ(chosen[1][0].toInt(), 1);
    EXPECT_EQ(chosen[2][0].toInt(), 0);

    auto unnamed = rows(2);
    // A row whose name is empty is still a treasure of the list.
    unnamed[0].name.clear();
    page.fillEditGrid(unnamed);
    EXPECT_FALSE(grid.isEmptyList()) << "a treasure without a name is a treasure of the list";
    EXPECT_EQ(grid.nuggetCount(), 2);
}

TEST_F(EditorPageTest, EditedGridChoosesNoOtherNugget)
{
    page.fillEditGrid(rows(3));
    auto& grid = control<NuggetGrid>("NewNuggetListForEdit");
    QSignalSpy chosen(&page, &EditorPage::nuggetChosen);
    // The edited page disables the grid, so the click at row 2 neither moves the selection nor
    // raises a choice.
    page.markPageEdited();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(2, 0)).center());
    EXPECT_EQ(grid.selectedRow(), 0);
    EXPECT_EQ(chosen.count(), 0);
}

TEST_F(EditorPageTest, DialogButtonsAskForTheirDialogWithoutMarking)
{
    struct Case {
        const char* button;
        QString type;
        EditorPage::SelectionKind dialog;
    };
    const Case cases[] = {
        {"MapAdd", "AdjustResource", EditorPage::SelectionKind::MapTypes},
        {"GuardianAdd", "AdjustResource", EditorPage::SelectionKind::Guardian},
        {"AnimGuardianAdd", "AdjustResource", EditorPage::SelectionKind::AnimatedGuardian},
        {"PictureEditBtn", "AdjustResource", EditorPage::SelectionKind::Picture},
        {"ResourceEdit", "AdjustResource", EditorPage::SelectionKind::Resource},
        {"SpawnAdd", "SpawnUnit", EditorPage::SelectionKind::SpawnUnit},
        {"ConvertEdit", "ConvertUnit", EditorPage::SelectionKind::ConvertUnit},
        {"TargetEdit", "AdjustHP", EditorPage::SelectionKind::TargetGroup},
        {"TechEdit", "GiveTech", EditorPage::SelectionKind::Technology},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The page is laid out for the button's type first, so the button is shown.
        layOut(page, c.type);
        // A new spy per case, so each count starts at zero.
        QSignalSpy requested(&page, &EditorPage::selectionRequested);
        click(c.button);
        ASSERT_EQ(requested.count(), 1);
        EXPECT_EQ(requested[0][0].value<EditorPage::SelectionKind>(), c.dialog);
        // Opening a dialog is not yet a change, so the edited flag stays clear.
        EXPECT_FALSE(page.editedFlag());
    }
}

TEST_F(EditorPageTest, PageButtonsRaiseTheirRequests)
{
    struct Case {
        const char* button;
        void (EditorPage::*signal)();
        bool editedBefore;
        bool editedAfter;
    };
    // New text and no text mark the edit, save leaves it marked, discard clears it, and the other
    // requests leave it clear.
    const Case cases[] = {
        {"ReCreateText", &EditorPage::newTextRequested, false, true},
        {"NoNuggetText", &EditorPage::noTextRequested, false, true},
        {"AllVersionMaps", &EditorPage::allVersionMapsRequested, false, false},
        {"SaveChanges", &EditorPage::saveRequested, true, true},
        {"NotSaveChanges", &EditorPage::discardRequested, true, false},
        {"UseTheNewNuggets", &EditorPage::installRequested, false, false},
        {"UseStandard", &EditorPage::standardListRequested, false, false},
    };
    // UseStandard is hidden by default, as the appearance test shows, so it is shown before it is
    // clicked.
    control("UseStandard").show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        page.setEditedFlag(c.editedBefore);
        QSignalSpy raised(&page, c.signal);
        click(c.button);
        EXPECT_EQ(raised.count(), 1);
        EXPECT_EQ(page.editedFlag(), c.editedAfter);
    }
}

TEST_F(EditorPageTest, AmountsMarkTheEditAndAskForTheirSentences)
{
    using Builder = model::TreasureType;
    struct Case {
        const char* spin;
        std::string rowType;
        bool expectCompose;
        Builder builder;
    };
    const Case cases[] = {
        {"ResourceAmount", "AdjustResource", true, Builder::AdjustResource},
        {"SpawnAmount", "SpawnUnit", true, Builder::SpawnUnit},
        {"TargetTypeAmount", "AdjustSpeed", true, Builder::AdjustSpeed},
        {"TargetTypeAmount", "AdjustHP", true, Builder::AdjustHP},
        {"TargetTypeAmount", "adjusthp", true, Builder::AdjustHP},  // the row's type, in any letter case
        {"TechAmount", "GiveTech", true, Builder::GiveTech},
    };
    for (const Case& c : cases) {
        // Each amount is tried once through its up button and once by a click into its field.
        for (bool button : {true, false}) {
            SCOPED_TRACE(std::string(c.spin) + " " + c.rowType + (button ? " button" : " field"));
            page.setEditedFlag(false);
            // The grid holds one row of the case's type, and the compose request carries that
            // type.
            page.fillEditGrid(rows(1, c.rowType));
            layOut(page, QString::fromStdString(c.rowType));
            QSignalSpy compose(&page, &EditorPage::composeRequested);
            auto& spin = control<SpinEdit>(c.spin);
            if (button)
                clickUp(spin);
            else
                QTest::mouseClick(spin.findChild<QLineEdit*>(), Qt::LeftButton);
            EXPECT_TRUE(page.editedFlag());
            // Stepping may raise more than one request, so only the last one is checked.
            ASSERT_GE(compose.count(), c.expectCompose ? 1 : 0);
            if (c.expectCompose)
                EXPECT_EQ(compose.last()[0].value<Builder>(), c.builder);
            else
                EXPECT_EQ(compose.count(), 0);
        }
    }
}

TEST_F(EditorPageTest, DifficultyMarksTheEditByClickOrButton)
{
    auto& difficulty = control<SpinEdit>("DifficultyAmount");
    QTest::mouseClick(difficulty.findChild<QLineEdit*>(), Qt::LeftButton);
    EXPECT_TRUE(page.editedFlag());
    page.setEditedFlag(false);
    clickUp(difficulty);
    EXPECT_TRUE(page.editedFlag());
}

// A button pressed at the end of the range steps nothing, but it is still the player's click.
TEST_F(EditorPageTest, ButtonsAtTheEndOfTheRangeStillMarkTheEdit)
{
    struct Case {
        const char* spin;
        std::string rowType;
        bool up;
        bool composes;
    };
    // Difficulty never asks for a sentence; the amounts ask even when the click steps nothing.
    const Case cases[] = {
        {"DifficultyAmount", "AdjustResource", false, false},
        {"DifficultyAmount", "AdjustResource", true, false},
        {"ResourceAmount", "AdjustResource", false, true},
        {"ResourceAmount", "AdjustResource", true, true},
        {"SpawnAmount", "SpawnUnit", true, true},
        {"TargetTypeAmount", "AdjustHP", false, true},
        {"TechAmount", "GiveTech", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.spin) + (c.up ? " up" : " down"));
        page.fillEditGrid(rows(1, c.rowType));
        layOut(page, QString::fromStdString(c.rowType));
        auto& spin = control<SpinEdit>(c.spin);
        // The value is put on the bound the click pushes against: the maximum for up, the minimum
        // for down.
        spin.setValue(c.up ? spin.maximum() : spin.minimum());
        const double limit = spin.value();
        // The same bound is tried once by the button and once by the arrow key.
        for (bool byKey : {false, true}) {
            page.setEditedFlag(false);
            QSignalSpy compose(&page, &EditorPage::composeRequested);
            if (byKey) {
                spin.setFocus(Qt::OtherFocusReason);
                QTest::keyClick(&spin, c.up ? Qt::Key_Up : Qt::Key_Down);
            } else if (c.up) {
                clickUp(spin);
            } else {
                clickDown(spin);
            }
            // At the bound the value stays put, yet the edit is marked.
            EXPECT_EQ(spin.value(), limit);
            EXPECT_TRUE(page.editedFlag()) << (byKey ? "key" : "button");
            EXPECT_EQ(compose.count() > 0, c.composes) << (byKey ? "key" : "button");
        }
    }
}

TEST_F(EditorPageTest, RemovingTheLastMapOrSpawnUnitPutsTheDefaultBack)
{
    struct Case {
        const char* list;
        const char* remove;
        QString type;
        QString fallback;
    };
    // The entry each list gets back when its last entry is removed.
    const Case cases[] = {
        {"MapNameList", "MapRemove", "AdjustResource", "Neu England"},
        {"SpawnUnitList", "SpawnRemove", "SpawnUnit", "Außenpostenwagen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        editing::EditorValues values;
        values.type = model::ParseTreasureType(c.type.toStdString());
        // Both lists get the same two entries; only the one shown for the case's type is used.
        values.mapTypes = values.spawnUnits = {"Bayou", "Texas"};
        page.setValues(values);
        auto& list = control<QListWidget>(c.list);
        list.clearSelection();
        // "Texas" is selected, so the first removal leaves "Bayou" without any message.
        list.item(1)->setSelected(true);
        QSignalSpy refused(&page, &EditorPage::lastEntryRefused);
        page.setEditedFlag(false);
        click(c.remove);
        EXPECT_EQ(entries(c.list), QStringList({"Bayou"}));
        EXPECT_EQ(refused.count(), 0);
        EXPECT_TRUE(page.editedFlag());

        // The message comes before the default entry is back.
        int entriesAtMessage = -1;
        // The handler records how many entries the list holds at the moment the message is raised.
        const auto connection = QObject::connect(&page, &EditorPage::lastEntryRefused, &page,
                                                 [&] { entriesAtMessage = list.count(); });
        list.item(0)->setSelected(true);
        page.setEditedFlag(false);
        click(c.remove);
        // Disconnected before the next case, whose list is another local; the handler captures it
        // by reference.
        QObject::disconnect(connection);
        EXPECT_EQ(refused.count(), 1);
        // An empty list at the message means the default entry is only put back after it.
        EXPECT_EQ(entriesAtMessage, 0);
        EXPECT_EQ(entries(c.list), QStringList({c.fallback}));
        EXPECT_TRUE(page.editedFlag());
    }
}

TEST_F(EditorPageTest, GuardiansMayAllBeRemoved)
{
    for (const char* name : {"GuardianList", "AnimatedGuardianList"}) {
        SCOPED_TRACE(name);
        editing::EditorValues values;
        // Both guardian lists take the same two names; unlike the map and spawn lists they may end
        // empty.
        values.guardians = values.animatedGuardians = {"Wolf", "Bär"};
        page.setValues(values);
        auto& list = control<QListWidget>(name);
        list.selectAll();
        page.setEditedFlag(false);
        click(name == std::string("GuardianList") ? "GuardianRemove" : "AnimGuardianRemove");
        EXPECT_EQ(list.count(), 0);
        EXPECT_TRUE(page.editedFlag());
    }
}

TEST_F(EditorPageTest, EnterAllMapsReplacesTheListAndMarks)
{
    editing::EditorValues values;
    values.mapTypes = {"Neu England", "Japan"};
    page.setValues(values);
    // The entered maps replace the earlier ones instead of being added to them.
    page.enterAllMaps({"Amazonien", "Bayou"});
    EXPECT_EQ(entries("MapNameList"), QStringList({"Amazonien", "Bayou"}));
    EXPECT_TRUE(page.editedFlag());
}

TEST_F(EditorPageTest, ValuesComeBackAsTheyWereSet)
{
    editing::EditorValues values;
    values.type = model::TreasureType::SpawnUnit;
    values.name = "Schatz 7";
    values.difficulty = 3;
    values.pictureName = "NuggetCave";
    values.pictureChangeable = false;
    values.mapTypes = {"Bayou", "Texas"};
    values.guardians = {"Wolf", "Bär"};
    values.fixedAnimatedGuardians = {"Kojote"};
    values.animatedGuardians = {"Puma", "Jaguar"};
    values.resources = {"Gold"};
    values.resourceAmount = 250;
    values.convertUnits = {"Siedler"};
    values.convertUnitChangeable = false;
    values.spawnUnits = {"Außenpostenwagen", "Kundschafter"};
    values.spawnAmount = 4;
    values.targetGroups = {"Kavallerie"};
    values.targetAmount = 25;
    values.techs = {"Schatzkarte"};
    values.techAmount = 19;
    values.rolloverText = "Ihr findet 4 Wagen.";
    values.applyText = "[Spieler] findet 4 Wagen.";
    page.setValues(values);

    // Every field set comes back unchanged from values().
    EXPECT_EQ(page.values(), values);
    // A fixed animated guardian is shown in its own list with " (fix)" after its name.
    EXPECT_EQ(entries("OrgAnimatedGuardianList"), QStringList({"Kojote (fix)"}));
    EXPECT_EQ(control<QListWidget>("MapNameList").currentRow(), 0);
    EXPECT_EQ(control<QLabel>("CurrentPictureName2").text(), "NuggetCave");
    EXPECT_EQ(control<QPlainTextEdit>("ApplyTextMemo").toPlainText(), "[Spieler] findet 4 Wagen.");
    EXPECT_TRUE(shown("SpawnUnitList"));
    // Setting values from outside is not an edit.
    EXPECT_FALSE(page.editedFlag());
}

// Showing a treasure again with the same entries (after its save) keeps the lists' items but, as
// for new items, drops a selection; other entries replace the items, one entry more or less too.
TEST_F(EditorPageTest, ListsShownAgainKeepTheirEntriesAndLoseTheirSelection)
{
    editing::EditorValues values;
    values.type = model::TreasureType::SpawnUnit;
    values.mapTypes = {"Bayou", "Texas"};
    values.guardians = {"Wolf", "Bär"};
    values.spawnUnits = {"Kundschafter"};
    page.setValues(values);
    auto& guardians = control<QListWidget>("GuardianList");
    // A selected guardian and a current map row, which the second setValues must reset.
    guardians.item(1)->setSelected(true);
    auto& maps = control<QListWidget>("MapNameList");
    maps.setCurrentRow(1);

    // The same values again keep the entries, drop the selection and put the map list back on row
    // 0.
    page.setValues(values);
    EXPECT_EQ(entries("GuardianList"), QStringList({"Wolf", "Bär"}));
    EXPECT_TRUE(guardians.selectedItems().isEmpty());
    EXPECT_EQ(maps.currentRow(), 0);

    for (const std::vector<std::string>& other :
         {std::vector<std::string>{"Wolf", "Puma"}, {"Wolf"}, {"Wolf", "Bär", "Puma"}, {}}) {
        values.guardians = other;
        page.setValues(values);
        EXPECT_EQ(page.values().guardians, other);
    }
}

TEST_F(EditorPageTest, TechnologyWithoutPercentageHidesTheAmount)
{
    editing::EditorValues values;
    values.type = model::TreasureType::GiveTech;
    values.techs = {"Schatzkarte"};
    values.techHasPercentage = false;
    page.setValues(values);
    // Without a percentage the amount and its three percent labels are hidden, while the list
    // stays.
    for (const char* name : {"TechAmount", "ProzentLabel", "ProzentUmLabel", "ProzentSymbolLabel"})
        EXPECT_FALSE(shown(name)) << name;
    EXPECT_TRUE(shown("TechList"));
    EXPECT_FALSE(page.values().techHasPercentage);

    values.techHasPercentage = true;
    page.setValues(values);
    EXPECT_TRUE(shown("TechAmount"));
}

TEST_F(EditorPageTest, LandPictureStandsCentredAndWaterSceneReplacesTheBackground)
{
    // The file names differ in letter case from the names shown, so the lookup ignores case.
    saveBmp(temp.path(), "Back.bmp", makeBackground());
    saveBmp(temp.path(), "NuggetWolfTreebent.bmp", makePicture(103, 61, Qt::red));
    saveBmp(temp.path(), "ypnuggetkelp.bmp", makePicture(364, 364, Qt::darkBlue));
    auto& background = control<PictureBox>("BackImageForEdit");
    auto& picture = control<PictureBox>("NuggetPictureForEdit");
    auto& note = control<QLabel>("NuggetTypeInfo1");

    // This picture replaces the background itself, the foreground picture is hidden and the note
    // appears.
    page.showPicture("ypNuggetKelp");
    EXPECT_EQ(background.picture().pixelColor(0, 0), QColor(Qt::darkBlue));
    EXPECT_FALSE(shown("NuggetPictureForEdit"));
    EXPECT_EQ(note.text(), "Nicht für die Gefechtsoption geeignet");
    EXPECT_EQ(control<QLabel>("CurrentPictureName2").text(), "ypNuggetKelp");

    page.showPicture("NuggetWolfTreeBent");
    // Another picture brings the usual background back, recognised by its top-left border colour.
    EXPECT_EQ(background.picture().pixelColor(0, 0), BackTopLeftBorder);
    EXPECT_TRUE(shown("NuggetPictureForEdit"));
    // (364 - 103) / 2 = 130.5 goes to 130, (364 - 61) / 2 = 151.5 to 152, on the background.
    EXPECT_EQ(background.geometry().size(), QSize(364, 364));
    // The picture is a child of the background, so its geometry is relative to the background.
    EXPECT_EQ(picture.parentWidget(), &background);
    EXPECT_EQ(picture.geometry(), QRect(130, 152, 103, 61));
    EXPECT_EQ(note.text(), "");

    // A name with no matching file leaves the picture box empty.
    page.showPicture("NuggetWithoutPicture");
    EXPECT_FALSE(picture.hasPicture());
}

TEST_F(EditorPageTest, AppearanceOfLabelsAndButtons)
{
    // White text for the labels on the dark picture area.
    EXPECT_EQ(control("CurrentPictureName2").palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(control("NuggetTypeInfo1").palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_TRUE(control("SaveChanges").font().bold());
    EXPECT_TRUE(control("NotSaveChanges").font().bold());
    EXPECT_FALSE(control("UseTheNewNuggets").font().bold());
    EXPECT_EQ(control("NuggetDescriptionLabel2").font().pointSize(), 11);
    EXPECT_EQ(child<QWidget>(composition, "NuggetDescriptionLabel1").font().pointSize(), 11);
    EXPECT_EQ(control("AllVersionMaps").toolTip(), "Alle Kartentypen der Version eintragen");
    // UseStandard starts hidden.
    EXPECT_FALSE(shown("UseStandard"));
    EXPECT_EQ(page.objectName(), "EditTheNuggets");
    EXPECT_EQ(page.windowTitle(), "Nuggets bearbeiten");
    EXPECT_EQ(composition.objectName(), "CreateNuggetList");
    EXPECT_EQ(composition.windowTitle(), "Nuggetliste erstellen");
}

} // namespace
