// SPDX-License-Identifier: GPL-3.0-or-later
// What the nine dialogs share: names, captions, layout, opening, accepting, cancelling, closing.

#include "dialogs/SelectionDialog.h"
#include "pages/PictureBox.h"
#include "tests/dialogs/SelectionDesk.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string_view>

using namespace dialogstest;

namespace {

// Describes one dialog as the tests expect to find it; layouts() holds one such row per dialog
// kind, and every test that loops over kinds takes its order from those rows.
struct DialogLayout {
    Kind kind;
    const char* className;
    QString caption;
    // The size it opens at, at the display font's usual size: the size of its form.
    QSize formSize;
    // Named as the program names them: the other tests and the dialogs' code find them so.
    std::vector<const char*> controls;
    // Controls that the dialog must not have.
    std::vector<const char*> absent;
};

// The frame lies around everything, and the picture dialog names the treasure type on its picture.
const char* const Frame = "Frame";
// Frame and this label are left out of the overlap check below: the frame surrounds every other
// control, and this label lies on top of BackImage, which the last check of the layout test
// requires.
const char* const CaptionOnPicture = "NuggetTypeInfo";

// The eight dialogs other than the picture dialog all open at this size; only the picture dialog
// gives a size of its own.
const QSize StandardForm(345, 571);

// The caption as the player reads it, without the marker of its Alt letter.
QString readable(const QString& text)
{
    // The copy is needed because remove() changes the string in place and the argument is const;
    // every '&' is dropped, so "&Übernehmen" reads as "Übernehmen".
    return QString(text).remove(QLatin1Char('&'));
}

// Builds the expected control names of a standard dialog from its own controls; explanation is
// false for the map and resource dialogs, whose rows then list "UnitText" among the absent
// controls.
std::vector<const char*> standard(std::vector<const char*> own, bool explanation = true)
{
    // The four controls shared by all eight standard dialogs are appended after the dialog's own
    // ones, so standard({"MapList", "MapImage", "AllMap"}, false) gives seven names.
    own.insert(own.end(), {Frame, "VersionsImage", "Übernehmen", "Abbrechen"});
    if (explanation)
        own.push_back("UnitText");
    return own;
}

// In the order in which the program creates them.
const std::vector<DialogLayout>& layouts()
{
    // Built once, on the first call, and returned by reference; its order must equal
    // SelectionDialogs::classNames(), which the layout test checks.
    static const std::vector<DialogLayout> all = {
        {Kind::Picture,
         "TPictureForm",
         "Picture",
         {875, 418},
         {Frame, "VersionsImage", "PictureList", "BackImage", CaptionOnPicture, "Übernehmen", "Close"},
         {"Abbrechen", "UnitText"}},
        {Kind::MapTypes,
         "TMapForm",
         "Kartentypen auswählen",
         StandardForm,
         standard({"MapList", "MapImage", "AllMap"}, false),
         {"UnitText", "UnitImage"}},
        {Kind::ConvertUnit,
         "TConvertForm",
         "Konvertierungseinheit auswählen",
         StandardForm,
         standard({"ConvertList", "UnitImage"}),
         {"AllMap"}},
        {Kind::Resource,
         "TResourceForm",
         "Ressource auswählen",
         StandardForm,
         standard({"ResourceList", "UnitImage"}, false),
         {"UnitText"}},
        {Kind::SpawnUnit,
         "TSpawnForm",
         "Einheiten erzeugen",
         StandardForm,
         standard({"SpawnIndex", "SpawnUnitList", "UnitImage"}),
         {}},
        {Kind::Guardian,
         "TGuardianForm",
         "Wächtereinheit auswählen",
         StandardForm,
         standard({"GuardianIndex", "GuardianUnitList", "UnitImage"}),
         {}},
        {Kind::AnimatedGuardian,
         "TAnimGuardianForm",
         "Animierte Einheit auswählen",
         StandardForm,
         standard({"AnimGuardianList", "UnitImage"}),
         {}},
        {Kind::Technology,
         "TTechsForm",
         "Technik auswählen",
         StandardForm,
         standard({"TechsUnitList", "UnitImage"}),
         {}},
        {Kind::TargetGroup,
         "TTargetForm",
         "Zielgruppe auswählen",
         StandardForm,
         standard({"TargetList", "UnitImage"}),
         {}},
    };
    return all;
}

// The list whose entry "Übernehmen" takes.
const char* acceptingList(Kind kind)
{
    // Maps each kind to the list whose selected entry the accept button writes into the editor.
    switch (kind) {
    case Kind::MapTypes:
        return "MapList";
    case Kind::Guardian:
        return "GuardianUnitList";
    case Kind::AnimatedGuardian:
        return "AnimGuardianList";
    case Kind::SpawnUnit:
        return "SpawnUnitList";
    case Kind::ConvertUnit:
        return "ConvertList";
    case Kind::Resource:
        return "ResourceList";
    case Kind::TargetGroup:
        return "TargetList";
    case Kind::Technology:
        return "TechsUnitList";
    // The picture dialog breaks out of the switch so that it, like any value not listed here,
    // reaches the final return.
    case Kind::Picture:
        break;
    }
    return "PictureList";
}

// Keeps the order of layouts(), so the loops below open the dialogs in the order in which the
// program creates them.
std::vector<Kind> allKinds()
{
    std::vector<Kind> kinds;
    for (const DialogLayout& layout : layouts())
        kinds.push_back(layout.kind);
    return kinds;
}

// Google Test builds a new fixture for each test, so each test starts with its own temporary
// folders and freshly connected dialogs.
class SelectionDialogTest : public ::testing::Test {
protected:
    // Opens the dialog for a treasure whose type shows the dialog's button.
    dialogs::SelectionDialog& openFor(Kind kind)
    {
        // Loading a new treasure before each opening puts the editor back to unedited values,
        // whatever the previous iteration chose.
        desk.load(SelectionDesk::treasure(SelectionDesk::typeShowingButton(kind)));
        return desk.open(kind);
    }
    // Picks an entry other than the one selected at opening.
    void pickAnother(Kind kind)
    {
        QListWidget& list = desk.list(kind, acceptingList(kind));
        // Moves one row down and wraps to row 0 at the end: with 5 rows and row 4 current the
        // click goes to row 0, with row 2 current to row 3, and with no current row (-1) to row 0.
        const int row = list.currentRow() + 1 < list.count() ? list.currentRow() + 1 : 0;
        SelectionDesk::clickEntry(list, list.item(row)->text());
    }

    // Declared before desk, so it is built first; the desk keeps a reference to it and reads its
    // folders.
    SelectionMachine machine;
    SelectionDesk desk{machine};
};

TEST_F(SelectionDialogTest, EveryDialogHasItsNameCaptionFontAndLayout)
{
    // Filled in the same order as the dialogs are opened, then compared with the program's list of
    // class names after the loop.
    QStringList expectedOrder;
    for (const DialogLayout& layout : layouts()) {
        SCOPED_TRACE(layout.className);
        expectedOrder << QString::fromLatin1(layout.className);
        dialogs::SelectionDialog& dialog = openFor(layout.kind);
        EXPECT_EQ(dialog.objectName(), layout.className);
        EXPECT_EQ(dialog.windowTitle(), layout.caption);
        EXPECT_EQ(dialog.font().family(), QStringLiteral("Formal436 BT"));
        EXPECT_EQ(dialog.font().pointSize(), 9);
        // At the usual font the form's size, and every control inside it where no other control
        // covers it.
        EXPECT_EQ(dialog.size(), layout.formSize);
        // rect() has its origin at 0,0, the same origin as the geometry() of a control placed
        // directly on the dialog.
        const QRect client = dialog.rect();
        // No system menu, no close box.
        EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(dialog.windowFlags() & Qt::WindowSystemMenuHint);
        // No parent: each dialog is a top-level window of its own and not a child of the main
        // window.
        EXPECT_EQ(dialog.parent(), nullptr);
        std::vector<std::pair<QString, QRect>> placed;
        for (const char* name : layout.controls) {
            SCOPED_TRACE(name);
            const QWidget* control = dialog.findChild<QWidget*>(QString::fromUtf8(name));
            // An ASSERT failure returns from the whole test, which also ends the loop over the
            // remaining dialogs.
            ASSERT_NE(control, nullptr);
            EXPECT_TRUE(client.contains(control->geometry()));
            EXPECT_FALSE(control->geometry().isEmpty());
            if (std::string_view(name) != Frame && std::string_view(name) != CaptionOnPicture)
                placed.emplace_back(QString::fromUtf8(name), control->geometry());
        }
        // Compares every pair exactly once: n controls give n(n-1)/2 checks, so the picture
        // dialog, which keeps 5 of its 7 names, makes 10 comparisons.
        for (std::size_t one = 0; one < placed.size(); ++one) {
            for (std::size_t other = one + 1; other < placed.size(); ++other)
                EXPECT_FALSE(placed[one].second.intersects(placed[other].second))
                    << placed[one].first.toStdString() << " covers " << placed[other].first.toStdString();
        }
        for (const char* name : layout.absent)
            EXPECT_EQ(dialog.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
        // The accept button is found by its object name and must also show that same caption, with
        // the Alt marker removed.
        const auto* accept = dialog.findChild<QPushButton*>(QStringLiteral("Übernehmen"));
        ASSERT_NE(accept, nullptr);
        EXPECT_EQ(readable(accept->text()), QStringLiteral("Übernehmen"));
        // Cancelling before the next iteration leaves only one dialog shown at a time and the main
        // window enabled again.
        desk.cancel(layout.kind);
    }
    EXPECT_EQ(dialogs::SelectionDialogs::classNames(), expectedOrder);
    // The dialogs outlive the loop hidden, so their controls can still be read; the picture
    // dialog's "Close" button carries the "Abbrechen" caption, because that dialog has no control
    // of that name.
    EXPECT_EQ(readable(SelectionDesk::control<QPushButton>(desk.dialog(Kind::Picture), "Close").text()),
              "Abbrechen");
    EXPECT_EQ(readable(SelectionDesk::control<QPushButton>(desk.dialog(Kind::MapTypes), "AllMap").text()),
              "alle Karten der Version einfügen");
    EXPECT_EQ(readable(SelectionDesk::control<QPushButton>(desk.dialog(Kind::Guardian), "Abbrechen").text()),
              "Abbrechen");
    // The picture caption must be drawn in white and lie wholly inside the background picture.
    const auto& caption = SelectionDesk::control<QLabel>(desk.dialog(Kind::Picture), CaptionOnPicture);
    EXPECT_EQ(caption.palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_TRUE(SelectionDesk::control<QWidget>(desk.dialog(Kind::Picture), "BackImage")
                    .geometry()
                    .contains(caption.geometry()));
}

TEST_F(SelectionDialogTest, OpeningDisablesTheMainWindowAndCentresAllButThePictureDialog)
{
    // Placed before the first opening; the picture dialog must reopen where it was put, not at the
    // centre of the main window.
    const QPoint pictureDialogPlace(40, 30);
    desk.dialog(Kind::Picture).move(pictureDialogPlace);
    // Moving the main window makes the centring check compare with a window away from its first
    // position.
    desk.mainWindow.move(200, 100);
    for (Kind kind : allKinds()) {
        SCOPED_TRACE(desk.dialog(kind).objectName().toStdString());
        dialogs::SelectionDialog& dialog = openFor(kind);
        // The main window is disabled while a dialog is shown, although the dialog itself is not
        // modal.
        EXPECT_FALSE(desk.mainWindow.isEnabled());
        EXPECT_TRUE(dialog.isEnabled());
        EXPECT_FALSE(dialog.isModal());
        // The page's button opens its own dialog and no other.
        for (Kind other : allKinds())
            EXPECT_EQ(desk.dialog(other).isVisible(), other == kind);
        if (kind == Kind::Picture) {
            EXPECT_EQ(dialog.pos(), pictureDialogPlace);
        } else {
            // frameGeometry() includes the window frame, so the two outer rectangles must share
            // one centre.
            EXPECT_EQ(dialog.frameGeometry().center(), desk.mainWindow.frameGeometry().center());
        }
        desk.cancel(kind);
        EXPECT_TRUE(desk.mainWindow.isEnabled());
        EXPECT_FALSE(dialog.isVisible());
    }
    // Neither opening nor cancelling any of the dialogs may show a message box.
    EXPECT_TRUE(desk.boxes.shown().empty());
}

TEST_F(SelectionDialogTest, CancelChangesNothingAndEnablesTheMainWindow)
{
    for (Kind kind : allKinds()) {
        SCOPED_TRACE(desk.dialog(kind).objectName().toStdString());
        desk.load(SelectionDesk::treasure(SelectionDesk::typeShowingButton(kind)));
        // Snapshot taken before the dialog opens, so anything the dialog writes would show up as a
        // difference.
        const editing::EditorValues before = desk.page->values();
        dialogs::SelectionDialog& dialog = desk.open(kind);
        // Changing the selection first gives cancel something to throw away.
        pickAnother(kind);
        desk.cancel(kind);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_TRUE(desk.mainWindow.isEnabled());
        EXPECT_EQ(desk.page->values(), before);
        EXPECT_FALSE(desk.page->editedFlag());
    }
    // No sentence builder may run on any cancel.
    EXPECT_TRUE(desk.composed.empty());
    EXPECT_TRUE(desk.boxes.shown().empty());
}

TEST_F(SelectionDialogTest, ClosedByTheWindowSystemOrEscapeEnablesTheMainWindow)
{
    for (Kind kind : allKinds()) {
        SCOPED_TRACE(desk.dialog(kind).objectName().toStdString());
        // Both ways of closing are tried for each dialog, each on a freshly loaded treasure.
        for (bool byEscape : {false, true}) {
            desk.load(SelectionDesk::treasure(SelectionDesk::typeShowingButton(kind)));
            const editing::EditorValues before = desk.page->values();
            dialogs::SelectionDialog& dialog = desk.open(kind);
            pickAnother(kind);
            if (byEscape)
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                EXPECT_TRUE(dialog.close());
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_TRUE(desk.mainWindow.isEnabled());
            EXPECT_EQ(desk.page->values(), before);
            EXPECT_FALSE(desk.page->editedFlag());
        }
    }
    EXPECT_TRUE(desk.composed.empty());
}

TEST_F(SelectionDialogTest, AcceptWithNoEntrySelectedDoesNothing)
{
    for (Kind kind : allKinds()) {
        SCOPED_TRACE(desk.dialog(kind).objectName().toStdString());
        desk.load(SelectionDesk::treasure(SelectionDesk::typeShowingButton(kind)));
        const editing::EditorValues before = desk.page->values();
        dialogs::SelectionDialog& dialog = desk.open(kind);
        QListWidget& list = desk.list(kind, acceptingList(kind));
        // Opening must leave exactly one entry selected; the control click below relies on that.
        ASSERT_EQ(SelectionDesk::selected(list).size(), 1);
        // A control click on the selected entry takes the selection away.
        SelectionDesk::clickEntry(list, SelectionDesk::selected(list).front(), Qt::ControlModifier);
        ASSERT_TRUE(SelectionDesk::selected(list).isEmpty());
        desk.accept(kind);
        // With nothing selected the accept click does nothing: the dialog stays shown and the main
        // window stays disabled.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(desk.mainWindow.isEnabled());
        // Cancel is needed here to hide the dialog and enable the main window before the next
        // kind.
        desk.cancel(kind);
        EXPECT_EQ(desk.page->values(), before);
        EXPECT_FALSE(desk.page->editedFlag());
    }
    EXPECT_TRUE(desk.composed.empty());
    EXPECT_TRUE(desk.boxes.shown().empty());
}

TEST_F(SelectionDialogTest, AcceptWritesTheChoiceMarksTheEditAndComposesWhereTheTextsShowIt)
{
    // One case per dialog; builder is the sentence builder the accept must run, or nullopt where
    // the treasure's texts are to stay unchanged.
    struct Case {
        Kind kind;
        QString category; // guardian and spawn dialogs
        QString entry;
        const char* editorControl;
        QStringList expected;
        std::optional<TreasureType> builder;
    };
    // The map, guardian and spawn cases expect the choice after the entries the treasure already
    // had; every other case expects the choice alone.
    const Case cases[] = {
        {Kind::MapTypes, {}, "Bayou", "MapNameList", {"Neu England", "Texas", "Bayou"}, std::nullopt},
        {Kind::Guardian, "Tiere", "Puma", "GuardianList", {"Wolf", "Puma"}, std::nullopt},
        {Kind::AnimatedGuardian, {}, "Tiger", "AnimatedGuardianList", {"Tiger"}, std::nullopt},
        {Kind::SpawnUnit,
         "Kavallerie",
         "Husar",
         "SpawnUnitList",
         {"Außenpostenwagen", "Husar"},
         TreasureType::SpawnUnit},
        {Kind::ConvertUnit, {}, "Siedler", "ConvertUnitList", {"Siedler"}, TreasureType::ConvertUnit},
        {Kind::Resource, {}, "Goldmünzen", "ResourceList", {"Goldmünzen"}, TreasureType::AdjustResource},
        {Kind::TargetGroup,
         {},
         "schwere Infantrie",
         "TargetTypeList",
         {"schwere Infantrie"},
         TreasureType::AdjustHP},
        {Kind::Technology, {}, "Münzkosten senken", "TechList", {"Münzkosten senken"}, TreasureType::GiveTech},
        {Kind::Picture, {}, "NuggetBeaver", "CurrentPictureName2", {"NuggetBeaver"}, std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(desk.dialog(test.kind).objectName().toStdString());
        // Cleared per case, so each case sees only the builders its own accept ran.
        desk.composed.clear();
        dialogs::SelectionDialog& dialog = openFor(test.kind);
        // In the guardian and spawn dialogs the category is clicked before the entry.
        if (!test.category.isEmpty()) {
            const char* index = test.kind == Kind::Guardian ? "GuardianIndex" : "SpawnIndex";
            SelectionDesk::clickEntry(desk.list(test.kind, index), test.category);
        }
        SelectionDesk::clickEntry(desk.list(test.kind, acceptingList(test.kind)), test.entry);
        desk.accept(test.kind);

        EXPECT_FALSE(dialog.isVisible());
        EXPECT_TRUE(desk.mainWindow.isEnabled());
        EXPECT_TRUE(desk.page->editedFlag());
        // An accepted choice marks the page as edited, which must make its save button visible.
        EXPECT_TRUE(SelectionDesk::control(*desk.page, "SaveChanges").isVisibleTo(desk.page));
        // The picture name shows in a label, and every other choice in a list on the editor page.
        if (test.kind == Kind::Picture)
            EXPECT_EQ(QStringList{desk.editorLabel(test.editorControl)}, test.expected);
        else
            EXPECT_EQ(desk.editorEntries(test.editorControl), test.expected);
        // A case with a builder expects exactly one run and a rollover text that is no longer
        // "alter Text"; a case without one expects no run and "alter Text" unchanged.
        if (test.builder) {
            EXPECT_EQ(desk.composed, std::vector<TreasureType>{*test.builder});
            EXPECT_NE(desk.page->values().rolloverText, "alter Text");
        } else {
            EXPECT_TRUE(desk.composed.empty());
            EXPECT_EQ(desk.page->values().rolloverText, "alter Text");
        }
    }
    EXPECT_TRUE(desk.boxes.shown().empty());
}

TEST_F(SelectionDialogTest, DoubleClickAcceptsTheEntryAtOnce)
{
    for (Kind kind : allKinds()) {
        SCOPED_TRACE(desk.dialog(kind).objectName().toStdString());
        dialogs::SelectionDialog& dialog = openFor(kind);
        QListWidget& list = desk.list(kind, acceptingList(kind));
        // Takes the text of the list's last row and double-clicks it; no accept button is pressed.
        const QString entry = list.item(list.count() - 1)->text();
        SelectionDesk::doubleClickEntry(list, entry);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_TRUE(desk.mainWindow.isEnabled());
        EXPECT_TRUE(desk.page->editedFlag());
        const editing::EditorValues values = desk.page->values();
        const std::string chosen = entry.toStdString();
        // For the map, guardian and spawn lists the choice must be the last element; for the other
        // list kinds it must be the only element.
        switch (kind) {
        case Kind::MapTypes:
            EXPECT_EQ(values.mapTypes.back(), chosen);
            break;
        case Kind::Guardian:
            EXPECT_EQ(values.guardians.back(), chosen);
            break;
        case Kind::AnimatedGuardian:
            EXPECT_EQ(values.animatedGuardians.back(), chosen);
            break;
        case Kind::SpawnUnit:
            EXPECT_EQ(values.spawnUnits.back(), chosen);
            break;
        case Kind::ConvertUnit:
            EXPECT_EQ(values.convertUnits, std::vector<std::string>{chosen});
            break;
        case Kind::Resource:
            EXPECT_EQ(values.resources, std::vector<std::string>{chosen});
            break;
        case Kind::TargetGroup:
            EXPECT_EQ(values.targetGroups, std::vector<std::string>{chosen});
            break;
        case Kind::Technology:
            EXPECT_EQ(values.techs, std::vector<std::string>{chosen});
            break;
        case Kind::Picture:
            EXPECT_EQ(values.pictureName, chosen);
            break;
        }
    }
}

TEST_F(SelectionDialogTest, EveryShowingStartsAgainFromTheFirstEntry)
{
    struct Case {
        Kind kind;
        const char* index; // nullptr for a dialog without categories
        const char* list;
    };
    // Only these five dialogs are checked; the first two columns name the category list, if any,
    // and the entry list.
    const Case cases[] = {
        {Kind::MapTypes, nullptr, "MapList"},
        {Kind::AnimatedGuardian, nullptr, "AnimGuardianList"},
        {Kind::ConvertUnit, nullptr, "ConvertList"},
        {Kind::Guardian, "GuardianIndex", "GuardianUnitList"},
        {Kind::SpawnUnit, "SpawnIndex", "SpawnUnitList"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.list);
        openFor(test.kind);
        QListWidget& list = desk.list(test.kind, test.list);
        // Entries and preview of the first showing, which every later showing must reproduce.
        const QStringList firstShowing = SelectionDesk::entries(list);
        const QImage firstPreview =
            SelectionDesk::control<pages::PictureBox>(desk.dialog(test.kind),
                                                      test.kind == Kind::MapTypes ? "MapImage" : "UnitImage")
                .picture();
        // Asserted not null, so the equality check at the end compares two real pictures.
        ASSERT_FALSE(firstPreview.isNull());
        // The last category and the last entry are chosen and accepted, moving both selections
        // away from the first rows before the reopening.
        if (test.index) {
            QListWidget& index = desk.list(test.kind, test.index);
            SelectionDesk::clickEntry(index, index.item(index.count() - 1)->text());
        }
        SelectionDesk::clickEntry(list, list.item(list.count() - 1)->text());
        desk.accept(test.kind);

        // The second opening loads a fresh treasure again through openFor.
        openFor(test.kind);
        if (test.index) {
            QListWidget& index = desk.list(test.kind, test.index);
            // The category list must be back on its first row, with only that row selected.
            EXPECT_EQ(SelectionDesk::selected(index), QStringList{index.item(0)->text()});
        }
        // The entries, the selected entry, the current entry and the preview must all equal those
        // of the first showing.
        EXPECT_EQ(SelectionDesk::entries(list), firstShowing);
        EXPECT_EQ(SelectionDesk::selected(list), QStringList{firstShowing.front()});
        EXPECT_EQ(SelectionDesk::current(list), firstShowing.front());
        EXPECT_EQ(SelectionDesk::control<pages::PictureBox>(
                      desk.dialog(test.kind), test.kind == Kind::MapTypes ? "MapImage" : "UnitImage")
                      .picture(),
                  firstPreview);
        desk.cancel(test.kind);
    }
}

} // namespace
