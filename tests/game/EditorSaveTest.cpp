// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/NuggetListDocument.h"
#include "model/StringTable.h"
#include "pages/EditorPage.h"
#include "pages/EditorSaveHandler.h"
#include "pages/ListSession.h"
#include "pages/NuggetGrid.h"
#include "platform/FileError.h"
#include "tests/game/ProgramMachine.h"
#include "tests/support/FileFaults.h"
#include "xml/Query.h"
#include "xml/XmlDocument.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

namespace {

namespace fs = std::filesystem;
using gametest::ProgramMachine;
using model::Edition;
using platform::MessageBoxRequest;

// Drives the editor page of a running program through its controls, then checks both the page and
// the files on disk after saves, cancels and refused saves. The fixture writes a list of ten
// treasures for one edition and opens it. Helpers find controls by object name, and files()
// snapshots the list and the edition's string table so a test can prove nothing was written. A
// message box is answered by queuing a button on program.machine.boxes before the click that
// raises it, and program.boxes() returns what was shown. KeepOne is the error shown when the last
// map type or spawn unit is removed.
const QString KeepOne = QString::fromUtf8("Es muss mindestens ein Element in der Liste bleiben!");

// Collects the texts of all rows of a list widget in row order, so a whole list can be compared
// with one EXPECT_EQ. An empty widget gives an empty list.
QStringList entries(const QListWidget* list)
{
    QStringList result;
    for (int row = 0; row < list->count(); ++row)
        result << list->item(row)->text();
    return result;
}

// A list of ten Classic treasures (or another edition's), opened in the editor.
class EditorSaveTest : public ::testing::Test {
protected:
    // Writes a list named Biberliste with ten treasures for the edition and opens it through the
    // radio button named by radio, which must belong to the same edition (RBCL, RBWC or RBAD). The
    // profile is kept so tests can find the edition's string table. The grid must show all ten
    // rows before a test starts.
    void open(Edition edition = Edition::CL, const char* radio = "RBCL")
    {
        profile = program.profile(edition);
        list = program.writeList(edition, "Biberliste", 10);
        program.openList(QStringLiteral("Biberliste"), radio);
        ASSERT_EQ(grid()->rowCount(), 10);
    }

    pages::EditorPage& editor() { return program.main().editorPage(); }
    pages::NuggetGrid* grid() { return program.control<pages::NuggetGrid>("NewNuggetListForEdit"); }
    QLineEdit* name() { return program.control<QLineEdit>("NewNuggetName"); }
    QListWidget* listBox(const char* name) { return program.control<QListWidget>(name); }
    QString rollover() { return program.control<QPlainTextEdit>("RollOverTextMemo")->toPlainText(); }

    // Raw bytes of the list file and of the string table, in that order. Comparing two snapshots
    // shows whether a step wrote either file.
    std::vector<std::string> files() const
    {
        return {gametest::readBytes(list), gametest::readBytes(profile.StringTablePath)};
    }
    // Reloads the list from disk rather than reading the page, so it tells what a save really
    // wrote. The row is zero based, and at() throws for a row past the end.
    std::string storedText(int row, const char* element) const
    {
        const model::NuggetListDocument document = model::NuggetListDocument::load(list, *profile.edition);
        return xml::childText(document.nuggets().at(static_cast<std::size_t>(row)), element);
    }

    ProgramMachine program;
    model::EditionProfile profile;
    fs::path list;
};

TEST_F(EditorSaveTest, SaveKeepsTheRowAndShowsTheSavedValues)
{
    open();
    // Row 6 is the seventh treasure. The typed name must set the edited flag before the save can
    // clear it.
    program.chooseEditRow(6);
    program.typeTreasureName(QStringLiteral("Siebter Schatz"));
    EXPECT_TRUE(editor().editedFlag());
    program.click("SaveChanges");

    // A successful save clears the edited flag, hides the save button and keeps the same row
    // selected, now marked as saved.
    EXPECT_FALSE(editor().editedFlag());
    EXPECT_TRUE(program.control<QWidget>("SaveChanges")->isHidden());
    EXPECT_EQ(grid()->selectedRow(), 6);
    EXPECT_EQ(grid()->cell(6, 0), "Siebter Schatz");
    EXPECT_TRUE(grid()->row(6).saved);
    // The composition page's list shows the saved row too, and the others as they were.
    const auto* composed = program.control<pages::NuggetGrid>("NewNuggetList");
    ASSERT_EQ(composed->rowCount(), grid()->rowCount());
    for (int row = 0; row < grid()->rowCount(); ++row) {
        EXPECT_EQ(composed->row(row).name, grid()->row(row).name) << row;
        // Only the saved row carries the saved mark; the other nine keep their state.
        EXPECT_EQ(composed->row(row).saved, row == 6) << row;
    }
    EXPECT_EQ(composed->cell(6, 0), "Siebter Schatz");
    EXPECT_EQ(name()->text(), "Siebter Schatz");
    // The file holds the typed name, and the map type element, which the edit did not touch, keeps
    // its stored spelling.
    EXPECT_EQ(storedText(6, "name"), "Siebter Schatz");
    EXPECT_EQ(storedText(6, "maptype"), "newEngland") << "the map kept keeps its letter case";
    program.expectNoUnexpectedBoxes();
}

TEST_F(EditorSaveTest, FirstSaveAppendsAPairAndTheSecondRewritesIt)
{
    open();
    // Own string ids start above this threshold. The first save of a treasure appends its rollover
    // text at last + 1 and its apply text at last + 2.
    const long long last = model::OwnStringThreshold(Edition::CL);
    program.chooseEditRow(0);
    // One click on the amount spin box changes the value and composes the rollover text again.
    // That text is captured before saving so it can be compared with the table.
    program.clickSpinUp("ResourceAmount");
    EXPECT_TRUE(editor().editedFlag());
    const QString firstText = rollover();
    program.click("SaveChanges");
    EXPECT_EQ(storedText(0, "rolloverstringid"), std::to_string(last + 1));
    EXPECT_EQ(storedText(0, "applystringid"), std::to_string(last + 2));
    // The stored amount after one click; the second click below raises it to 100.
    EXPECT_EQ(storedText(0, "amount"), "90");
    model::StringTable table = model::StringTable::load(profile.StringTablePath, Edition::CL);
    EXPECT_EQ(table.text(last + 1), firstText.toStdString());
    EXPECT_EQ(rollover(), firstText) << "the saved sentence is shown again";

    program.clickSpinUp("ResourceAmount");
    program.click("SaveChanges");
    // The table is reloaded because the earlier object still holds the file as it was after the
    // first save.
    table = model::StringTable::load(profile.StringTablePath, Edition::CL);
    EXPECT_EQ(storedText(0, "rolloverstringid"), std::to_string(last + 1));
    // A second save of the same treasure reuses its ids: the rollover id is unchanged and nothing
    // is stored at last + 3.
    EXPECT_FALSE(table.text(last + 3).has_value()) << "no second pair";
    EXPECT_EQ(table.text(last + 1), rollover().toStdString());
    EXPECT_EQ(storedText(0, "amount"), "100");
    program.expectNoUnexpectedBoxes();
}

TEST_F(EditorSaveTest, EnteringTheNameOrClickingASpinEditMarksThePageEdited)
{
    open();
    // Each touch is a different way the page can become edited: retyping the same name, clicking
    // into the text part of either spin box, and clicking a spin arrow. Every touch must set the
    // flag and lock the grid, and NotSaveChanges must reset the flag before the next touch.
    const std::function<void()> touches[] = {
        [&] { program.typeTreasureName(name()->text()); },
        [&] {
            QTest::mouseClick(program.control<QAbstractSpinBox>("DifficultyAmount")->findChild<QLineEdit*>(),
                              Qt::LeftButton);
        },
        [&] {
            QTest::mouseClick(program.control<QAbstractSpinBox>("ResourceAmount")->findChild<QLineEdit*>(),
                              Qt::LeftButton);
        },
        [&] { program.clickSpinUp("DifficultyAmount"); },
    };
    // Taken once before all touches, so the final check proves that none of the four touches and
    // cancels wrote either file.
    const std::vector<std::string> before = files();
    for (std::size_t i = 0; i < std::size(touches); ++i) {
        ASSERT_FALSE(editor().editedFlag()) << i;
        touches[i]();
        EXPECT_TRUE(editor().editedFlag()) << i;
        EXPECT_FALSE(grid()->isEnabled()) << i;
        program.click("NotSaveChanges");
    }
    EXPECT_EQ(files(), before);
}

TEST_F(EditorSaveTest, RemovingTheLastMapTypePutsNeuEnglandBack)
{
    open();
    // Three map types are entered directly, so removing the middle one (Texas) can be checked
    // against a known list.
    editor().enterAllMaps({QStringLiteral("Yukon"), QStringLiteral("Texas"), QStringLiteral("Bayou")});
    listBox("MapNameList")->item(1)->setSelected(true);
    program.click("MapRemove");
    EXPECT_EQ(entries(listBox("MapNameList")), (QStringList{"Yukon", "Bayou"}));
    EXPECT_TRUE(program.boxes().empty()) << "removing some shows nothing";

    // Selecting every entry would leave the list empty. The page shows the KeepOne error, answered
    // by the queued Ok, and refills the list with Neu England as its single map type, which counts
    // as an edit.
    listBox("MapNameList")->selectAll();
    program.machine.boxes.enqueue(platform::Button::Ok);
    program.click("MapRemove");
    ASSERT_EQ(program.boxes().size(), 1u);
    EXPECT_EQ(program.boxes().back(), MessageBoxRequest::error(KeepOne));
    EXPECT_EQ(entries(listBox("MapNameList")), QStringList{"Neu England"});
    EXPECT_TRUE(editor().editedFlag());
}

TEST_F(EditorSaveTest, RemovingTheLastSpawnUnitPutsTheOutpostWagonBackAndComposesTheTexts)
{
    // Opened for the WC edition, whose row 9 holds a single spawn unit.
    open(Edition::WC, "RBWC");
    program.chooseEditRow(9);
    ASSERT_EQ(entries(listBox("SpawnUnitList")), QStringList{QString::fromUtf8("Plänkler")});
    const QString before = rollover();
    // Removing that one unit shows the KeepOne error. The unit list then holds Außenpostenwagen
    // alone, and the rollover text is composed again from it, matching the session's last composed
    // text.
    listBox("SpawnUnitList")->item(0)->setSelected(true);
    program.machine.boxes.enqueue(platform::Button::Ok);
    program.click("SpawnRemove");
    ASSERT_EQ(program.boxes().size(), 1u);
    EXPECT_EQ(program.boxes().back(), MessageBoxRequest::error(KeepOne));
    EXPECT_EQ(entries(listBox("SpawnUnitList")), QStringList{QString::fromUtf8("Außenpostenwagen")});
    EXPECT_TRUE(editor().editedFlag());
    EXPECT_EQ(rollover().toStdString(), program.session().infoTexts().LastRolloverText());
    EXPECT_NE(rollover(), before) << "the texts name the new unit";
}

TEST_F(EditorSaveTest, TextButtonsAndAllMapsMarkEditedAndSetTheKey)
{
    open(Edition::AD, "RBAD");
    program.chooseEditRow(0);
    // NoNuggetText stores X as the sentence key of the AdjustResource type and marks the page
    // edited. ReCreateText then draws a real key and composes the rollover text from it.
    program.click("NoNuggetText");
    EXPECT_TRUE(editor().editedFlag());
    EXPECT_EQ(program.session().infoTexts().Key(model::TreasureType::AdjustResource), "X");
    program.click("ReCreateText");
    const std::string key = program.session().infoTexts().Key(model::TreasureType::AdjustResource);
    EXPECT_FALSE(key.empty());
    EXPECT_NE(key, "X");
    EXPECT_EQ(rollover().toStdString(), program.session().infoTexts().LastRolloverText());

    // AllVersionMaps fills the map list with all 30 map types of this edition, Amazonien first.
    program.click("AllVersionMaps");
    const QStringList maps = entries(listBox("MapNameList"));
    EXPECT_EQ(maps.size(), 30);
    EXPECT_EQ(maps.front(), "Amazonien");
    program.click("SaveChanges");
    // The key drawn by ReCreateText is written to the nugget's attribute at index 2.
    EXPECT_EQ(xml::attributeText(model::NuggetListDocument::load(list, Edition::AD).nuggets().at(0), 2), key);
    EXPECT_EQ(entries(listBox("MapNameList")).size(), 30) << "the saved map types are shown";
}

TEST_F(EditorSaveTest, AbbrechenShowsWhatTheFileHolds)
{
    open();
    // Row 7 holds Schatz 8, since the names are numbered from one. Its guardians are kept for
    // comparison after cancelling.
    program.chooseEditRow(7);
    const QStringList guardians = entries(listBox("GuardianList"));
    ASSERT_FALSE(guardians.isEmpty());
    program.typeTreasureName(QStringLiteral("Anders"));
    listBox("GuardianList")->selectAll();
    program.click("GuardianRemove");
    EXPECT_TRUE(entries(listBox("GuardianList")).isEmpty());
    // Snapshot taken with the changes still unsaved; cancelling must leave both files exactly so.
    const std::vector<std::string> before = files();

    // NotSaveChanges shows the treasure as the file holds it. The typed name and the removed
    // guardians are undone, and the row stays selected.
    program.click("NotSaveChanges");
    EXPECT_FALSE(editor().editedFlag());
    EXPECT_EQ(name()->text(), "Schatz 8");
    EXPECT_EQ(entries(listBox("GuardianList")), guardians);
    EXPECT_EQ(grid()->selectedRow(), 7);
    EXPECT_EQ(files(), before);
}

TEST_F(EditorSaveTest, RefusedNameKeepsThePageEditedAndWritesNothing)
{
    open();
    program.chooseEditRow(2);
    const std::vector<std::string> before = files();
    // Wolf-Baum holds a character the save refuses. The removed animated guardians are a second
    // change that must survive the refusal.
    program.typeTreasureName(QStringLiteral("Wolf-Baum"));
    listBox("AnimatedGuardianList")->selectAll();
    program.click("AnimGuardianRemove");
    program.machine.boxes.enqueue(platform::Button::Ok);
    program.click("SaveChanges");

    ASSERT_EQ(program.boxes().size(), 1u);
    EXPECT_EQ(program.boxes().back(),
              MessageBoxRequest::error(QString::fromUtf8("Ungültige Zeichen im Schatznamen!\r")));
    // The check on the name runs before anything is written, so the page stays edited with both
    // changes.
    EXPECT_TRUE(editor().editedFlag());
    EXPECT_EQ(name()->text(), "Wolf-Baum");
    EXPECT_TRUE(entries(listBox("AnimatedGuardianList")).isEmpty());
    EXPECT_EQ(files(), before) << "not even the texts are written";
}

TEST_F(EditorSaveTest, BlankNameSavesTheStoredOne)
{
    open();
    program.chooseEditRow(3);
    // A name of blanks only is not refused. The save keeps the stored name Schatz 4 of row 3 and
    // shows it in the field.
    program.typeTreasureName(QStringLiteral("   "));
    program.click("SaveChanges");
    EXPECT_FALSE(editor().editedFlag());
    EXPECT_EQ(name()->text(), "Schatz 4");
    EXPECT_EQ(storedText(3, "name"), "Schatz 4");
}

// The page shows nothing of the treasure before once the grid moved to one that failed to load, and
// cannot be edited; a save asked for all the same writes nothing.
TEST_F(EditorSaveTest, AfterATreasureFailedToLoadNothingOfThePageIsSavedIntoIt)
{
    open();
    program.chooseEditRow(0);
    // The list is changed by hand behind the program's back: the second treasure loses its model.
    xml::XmlDocument document = xml::XmlDocument::load(list, xml::Layout::Compact);
    document.root().child("nugget").next_sibling("nugget").remove_child("nuggetunit");
    document.save(list);
    program.machine.boxes.enqueue(platform::Button::Ok);
    // Moving to row 1 triggers the failed load, answered with Ok. The page is then emptied and its
    // name field disabled.
    program.chooseEditRow(1);
    ASSERT_EQ(program.boxes().size(), 1u) << "the failed load is reported";
    EXPECT_TRUE(name()->text().isEmpty()) << "nothing of the treasure before";
    EXPECT_FALSE(name()->isEnabled());
    const std::vector<std::string> before = files();

    program.typeTreasureName(QStringLiteral("Falscher Schatz"));
    EXPECT_FALSE(editor().editedFlag()) << "the page cannot be edited";
    EXPECT_FALSE(program.control<QAbstractButton>("SaveChanges")->isVisible());
    // The hidden save button cannot be clicked, so the handler is found by object name and its
    // click method is called directly. It returns false, shows otherTreasureShownMessage and
    // writes nothing.
    auto* handler = program.main().findChild<pages::EditorSaveHandler*>(QStringLiteral("SaveChangesHandler"));
    ASSERT_NE(handler, nullptr);
    program.machine.boxes.enqueue(platform::Button::Ok);
    EXPECT_FALSE(handler->SaveChangesClick());

    ASSERT_EQ(program.boxes().size(), 2u);
    EXPECT_EQ(program.boxes().back().text, pages::EditorSaveHandler::otherTreasureShownMessage());
    EXPECT_EQ(files(), before);
}

TEST_F(EditorSaveTest, AFileThatFailsKeepsThePageEditedWithItsChanges)
{
    open();
    program.chooseEditRow(1);
    auto* handler = program.main().findChild<pages::EditorSaveHandler*>(QStringLiteral("SaveChangesHandler"));
    ASSERT_NE(handler, nullptr);
    // One case per file the save writes; the named text is the label the error message must use
    // for that file.
    const struct {
        fs::path failing;
        const char* named;
    } cases[] = {{profile.StringTablePath, "Stringtabelle"}, {list, "Biberliste"}};
    for (const auto& c : cases) {
        const std::vector<std::string> before = files();
        // Makes writes to the failing file fail with ENOSPC until watch(nullptr) ends it at the
        // bottom of the loop.
        platform::FileFaults::FileWatch watch;
        watch.failing = c.failing;
        watch.errorNumber = ENOSPC;
        platform::FileFaults::watch(&watch);
        program.typeTreasureName(QStringLiteral("Neuer Name"));
        program.machine.boxes.enqueue(platform::Button::Ok);
        program.click("SaveChanges");

        ASSERT_FALSE(program.boxes().empty());
        const MessageBoxRequest shown = program.boxes().back();
        EXPECT_EQ(shown.caption, "Fehler");
        EXPECT_EQ(shown.icon, platform::Icon::Error);
        // The message must name the path, the German text for the error and the file's label,
        // under the caption Fehler with an error icon.
        EXPECT_TRUE(shown.text.contains(QString::fromStdString(c.failing.string())))
            << shown.text.toStdString();
        EXPECT_TRUE(shown.text.contains(QString::fromUtf8("Kein Speicherplatz"))) << shown.text.toStdString();
        EXPECT_TRUE(shown.text.contains(QString::fromUtf8(c.named))) << shown.text.toStdString();
        EXPECT_TRUE(editor().editedFlag());
        EXPECT_EQ(name()->text(), "Neuer Name");
        // Even with only one of the two files failing, neither file changes, and the page keeps
        // the typed name and its edited flag.
        EXPECT_EQ(files(), before);
        platform::FileFaults::watch(nullptr);
    }
    // A list that has become unreadable (a folder in its place) is named as well.
    fs::rename(list, list.string() + ".weg");
    fs::create_directory(list);
    program.machine.boxes.enqueue(platform::Button::Ok);
    program.click("SaveChanges");
    EXPECT_TRUE(program.boxes().back().text.contains(QString::fromStdString(list.string())));
    EXPECT_TRUE(editor().editedFlag());
    program.expectNoUnexpectedBoxes();
}

} // namespace
