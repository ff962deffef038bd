// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ListAndTableUpdate.h"
#include "model/NuggetListDocument.h"
#include "model/StringTable.h"
#include "pages/ListSession.h"
#include "pages/NuggetGrid.h"
#include "pages/PictureBox.h"
#include "tests/game/ProgramMachine.h"
#include "tests/support/Readability.h"
#include "xml/Query.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

namespace fs = std::filesystem;
using gametest::ProgramMachine;
using model::Edition;
using platform::Button;
using platform::Icon;
using Mode = dialogs::FileDialogMode;

// Collects the shown text of every row in list order, so a test can compare the whole list with
// one QStringList; an empty list gives an empty result.
QStringList entries(const QListWidget* list)
{
    QStringList result;
    for (int row = 0; row < list->count(); ++row)
        result << list->item(row)->text();
    return result;
}

// Types each character as a key press and release (Qt's key clicks know only ASCII).
void typeText(QWidget* widget, const QString& text)
{
    for (const QChar character : text) {
        const QChar upper = character.toUpper();
        // Keys for characters up to 0xFF take the upper-case code as their Qt::Key, as Qt numbers
        // its Latin-1 keys; any other character goes out as Key_unknown, and the event's text
        // still carries the character itself, so the name box sees it either way.
        const Qt::Key key = upper.unicode() < 0x100 ? static_cast<Qt::Key>(upper.unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, widget, key, QString(character), Qt::NoModifier);
    }
}

// Each test gets a fresh ProgramMachine; the three helpers look up the dialog's controls by object
// name, so they only find something once the dialog has been built.
class FileDialogTest : public ::testing::Test {
protected:
    QLineEdit* nameBox() { return program.control<QLineEdit>("NuggetfileName"); }
    QListWidget* fileList() { return program.control<QListWidget>("NewXmlFileList"); }
    QRadioButton* radio(const char* name) { return program.control<QRadioButton>(name); }

    ProgramMachine program;
};

// Opens and aborts the dialog once per start button, checking after each round that Abort leaves
// nothing changed, so the next mode starts from the same main window.
TEST_F(FileDialogTest, EachStartButtonOpensItsModeWithTheMainWindowDisabled)
{
    const struct {
        const char* startButton;
        Mode mode;
        const char* caption;
        const char* action;
        const char* abort;
    } cases[] = {
        {"OpenNuggetXMLForEdit", Mode::Open, "Datei öffnen", "Öffnen", "Abbrechen"},
        {"CreateEmptyNuggetXML", Mode::New, "Datei speichern", "Speichern", "Abbrechen"},
        {"DeleteNuggetsXML", Mode::Delete, "Datei löschen", "Löschen", "Beenden"},
    };
    // The same dialog object serves all three modes; only its mode, caption and button texts
    // change between openings.
    dialogs::ListFileDialog& dialog = program.fileDialog();
    for (const auto& c : cases) {
        program.click(c.startButton);
        EXPECT_TRUE(dialog.isVisible()) << c.caption;
        EXPECT_EQ(dialog.mode(), c.mode);
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.caption));
        // The captions with their Alt letters marked.
        EXPECT_EQ(program.control<QPushButton>("Action")->text().remove('&'), QString::fromUtf8(c.action));
        EXPECT_EQ(program.control<QPushButton>("Abort")->text().remove('&'), QString::fromUtf8(c.abort));
        EXPECT_FALSE(program.main().isEnabled()) << c.caption;
        EXPECT_TRUE(dialog.isEnabled());
        // Whatever mode is chosen, the Classic edition is preselected and its code is what the
        // session profile carries.
        EXPECT_TRUE(radio("RBCL")->isChecked());
        for (const char* name : {"RBCL", "RBWC", "RBAD"})
            EXPECT_TRUE(radio(name)->isEnabled()) << name;
        EXPECT_EQ(program.session().profile().EditionCode, "CL");
        EXPECT_TRUE(program.control<pages::PictureBox>("Versionsimage")->hasPicture());
        EXPECT_EQ(dialog.font().family(), program.main().font().family());
        EXPECT_EQ(dialog.font().pointSize(), 10);
        EXPECT_FALSE(dialog.font().bold());
        // At the display font's usual size the dialog opens at the size of its form, or a few
        // pixels wider where the display font's captions need it.
        const QSize form = dialogs::ListFileDialog::clientSize();
        EXPECT_EQ(dialog.height(), form.height());
        EXPECT_GE(dialog.width(), form.width());
        EXPECT_LE(dialog.width(), form.width() + 8);

        program.click("Abort");
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_TRUE(program.main().isEnabled());
        EXPECT_TRUE(program.control<QWidget>("Startpanel")->isVisible()) << "nothing else happens";
    }
    program.expectNoUnexpectedBoxes();
}

// With only the "WC" executable present, the Classic and AD buttons are disabled, yet Classic
// stays checked and sets the profile until another edition is clicked.
TEST(FileDialogEditions, OnlyTheExecutablesFoundCanBeChosenAndClassicIsSelectedAnyway)
{
    StandInMachine::Options options;
    options.editions = {"WC"};
    ProgramMachine program(options);
    program.click("OpenNuggetXMLForEdit");
    auto* classic = program.control<QRadioButton>("RBCL");
    EXPECT_TRUE(classic->isChecked());
    EXPECT_FALSE(classic->isEnabled());
    EXPECT_TRUE(program.control<QRadioButton>("RBWC")->isEnabled());
    EXPECT_FALSE(program.control<QRadioButton>("RBAD")->isEnabled());
    EXPECT_EQ(program.session().profile().EditionCode, "CL");
    // The profile's list folder follows the checked edition: nuggets/new/CL here, even though no
    // Classic executable exists.
    EXPECT_EQ(program.session().profile().ListFolder, program.machine.workFile("nuggets/new/CL"));
    program.click("RBWC");
    EXPECT_EQ(program.session().profile().EditionCode, "WC");
}

// Three WC lists with mixed letter case, a folder whose name ends in .xml, and one AD list set up
// the cases below.
TEST_F(FileDialogTest, ListsTheEditionsFilesAndProposesANameByMode)
{
    for (const char* name : {"Zweite", "erste", "Dritte"})
        program.writeList(Edition::WC, name, 0);
    fs::create_directories(program.machine.workFile("nuggets/new/WC/Ordner.xml"));
    // The folder "Ordner.xml" never appears among the WC entries, so only files are listed.
    program.writeList(Edition::AD, "Asiatisch", 0);

    const struct {
        const char* startButton;
        const char* edition;
        QStringList listed;
        QString proposal;
        int selectedRow;
    } cases[] = {
        {"CreateEmptyNuggetXML", "RBCL", {}, "My Nuggets 1", -1},
        {"CreateEmptyNuggetXML", "RBWC", {"Dritte", "erste", "Zweite"}, "My Nuggets 4", -1},
        {"OpenNuggetXMLForEdit", "RBWC", {"Dritte", "erste", "Zweite"}, "Dritte", 0},
        {"OpenNuggetXMLForEdit", "RBAD", {"Asiatisch"}, "Asiatisch", 0},
        {"OpenNuggetXMLForEdit", "RBCL", {}, "", -1},
        {"DeleteNuggetsXML", "RBWC", {"Dritte", "erste", "Zweite"}, "", -1},
    };
    for (const auto& c : cases) {
        program.openFileDialog(c.startButton, c.edition);
        EXPECT_EQ(entries(fileList()), c.listed) << c.startButton << " " << c.edition;
        EXPECT_EQ(nameBox()->text(), c.proposal) << c.startButton << " " << c.edition;
        // -1 stands for "nothing selected", since currentRow alone can point at a row that is not
        // selected.
        EXPECT_EQ(fileList()->selectedItems().isEmpty() ? -1 : fileList()->currentRow(), c.selectedRow);
        EXPECT_EQ(nameBox()->selectedText(), c.proposal) << "the proposal is selected for typing over";
        program.click("Abort");
    }
}

// Six treasure types get key "C"; after choosing AD, four are emptied and AdjustSpeed and GiveTech
// keep "C".
TEST_F(FileDialogTest, ChoosingAnEditionForgetsFourSentenceKeys)
{
    program.openFileDialog("OpenNuggetXMLForEdit");
    model::InfoTextGenerator& texts = program.session().infoTexts();
    const model::TreasureType all[] = {model::TreasureType::AdjustResource, model::TreasureType::AdjustHP,
                                       model::TreasureType::AdjustSpeed,    model::TreasureType::SpawnUnit,
                                       model::TreasureType::ConvertUnit,    model::TreasureType::GiveTech};
    for (model::TreasureType type : all)
        texts.SetKey(type, "C");
    program.click("RBAD");
    EXPECT_EQ(program.session().profile().EditionCode, "AD");
    for (model::TreasureType type : all) {
        const bool kept = type == model::TreasureType::AdjustSpeed || type == model::TreasureType::GiveTech;
        EXPECT_EQ(texts.Key(type), kept ? "C" : "") << static_cast<int>(type);
    }
}

TEST_F(FileDialogTest, ClickTypingAndEnterInTheNameBox)
{
    // Row 0 is "Biberliste" with ten treasures and row 1 "Zweite", as the list sorts by name.
    program.writeList(Edition::CL, "Biberliste", 10);
    program.writeList(Edition::CL, "Zweite", 0);
    program.openFileDialog("DeleteNuggetsXML");

    QListWidget* list = fileList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(nameBox()->text(), "Zweite");

    // Clearing the box first makes the typed text the whole content, so the refused characters can
    // be read off exactly.
    nameBox()->clear();
    const auto* note = program.control<QLabel>("NameNote");
    EXPECT_FALSE(note->isVisible());
    // Of "Ab1.c-d_Ä ßé" the box keeps "AbcdÄ ß": digits, ".", "-", "_" and "é" are dropped while
    // "Ä", "ß" and the space stay.
    typeText(nameBox(), QString::fromUtf8("Ab1.c-d_Ä ßé"));
    EXPECT_EQ(nameBox()->text(), QString::fromUtf8("AbcdÄ ß"))
        << "digits, punctuation and other letters are refused";
    // ... and not silently: the note names each of them.
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().startsWith(QString::fromUtf8("»1«, ».«, »-«, »_« und »é« wurden weggelassen.")))
        << note->text().toStdString();
    // The note must not cover the list or the name box, so it cannot hide what it refers to.
    EXPECT_FALSE(note->geometry().intersects(list->geometry()));
    EXPECT_FALSE(note->geometry().intersects(nameBox()->geometry()));
    // Backspace removes only the last kept character "ß", showing the refused ones were never in
    // the text.
    QTest::keyClick(nameBox(), Qt::Key_Backspace);
    EXPECT_EQ(nameBox()->text(), QString::fromUtf8("AbcdÄ "));

    // A name the program puts in ends the note.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_FALSE(note->isVisible());

    // Enter runs the action of the mode: here the question before deleting.
    nameBox()->setText("Biberliste");
    // Answering No to the delete question keeps "Biberliste" on disk for the double-click check
    // that follows.
    program.machine.boxes.enqueue(Button::No);
    QTest::keyClick(nameBox(), Qt::Key_Return);
    ASSERT_EQ(program.boxes().size(), 1u);
    EXPECT_EQ(program.boxes().back().text, QString::fromUtf8("Die Datei wirklich löschen?"));

    // So does a double click on a list name.
    program.machine.boxes.enqueue(Button::No);
    // The single click selects row 0 before the double click, as a user's first click would; the
    // second question, again answered No, leaves the file in place.
    const QPoint first = list->visualItemRect(list->item(0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first);
    EXPECT_EQ(program.boxes().size(), 2u);
    EXPECT_TRUE(fs::exists(program.profile(Edition::CL).ListFile("Biberliste")));
    program.expectNoUnexpectedBoxes();
}

// Arrow, Home and End keys move the current row, and each move writes that row's name into the
// name box as a click would.
TEST_F(FileDialogTest, ArrowKeysInTheListChooseTheNameAsAClickDoes)
{
    for (const char* name : {"Erste", "Mittlere", "Zweite"})
        program.writeList(Edition::CL, name, 10);
    program.openFileDialog("OpenNuggetXMLForEdit");
    QListWidget* list = fileList();
    ASSERT_EQ(entries(list), (QStringList{"Erste", "Mittlere", "Zweite"}));
    EXPECT_EQ(nameBox()->text(), "Erste");

    // Focus must be on the list, otherwise the key clicks would not move its current row.
    list->setFocus(Qt::TabFocusReason);
    for (const auto& [key, expected] : {std::pair{Qt::Key_Down, "Mittlere"}, std::pair{Qt::Key_Down, "Zweite"},
                                        std::pair{Qt::Key_Up, "Mittlere"}, std::pair{Qt::Key_End, "Zweite"},
                                        std::pair{Qt::Key_Home, "Erste"}, std::pair{Qt::Key_Down, "Mittlere"}}) {
        QTest::keyClick(list, key);
        EXPECT_EQ(nameBox()->text(), QString::fromUtf8(expected)) << "after key " << key;
    }
    // Action opens whatever name the keys left in the box, here "Mittlere" after Home then Down.
    program.click("Action");
    EXPECT_FALSE(program.fileDialog().isVisible());
    EXPECT_EQ(program.session().activeListName(), "Mittlere") << "the list chosen by the keys is opened";
    program.expectNoUnexpectedBoxes();
}

// A list name stands for its file in any letter case: "Upper.XML" is the list "Upper", "AAA"
// names "aaa.xml", and no second file beside it is made.
TEST_F(FileDialogTest, ListNamesMatchTheirFilesWithoutRegardToCase)
{
    // The lists are written in Classic's folder, which the dialog shows while Classic is
    // preselected.
    const fs::path folder = program.profile(Edition::CL).ListFolder;
    // writeList returns the file it made; renaming it to "Upper.XML" gives a file whose extension
    // differs in case from the others.
    fs::rename(program.writeList(Edition::CL, "Upper", 10), folder / "Upper.XML");
    const fs::path lower = program.writeList(Edition::CL, "aaa", 3);
    const std::string filled = gametest::readBytes(lower);
    // Reads the folder's file names afresh on each call, so it can check before and after each
    // action that no file was added.
    const auto filesInFolder = [&] {
        std::set<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    };
    const std::set<std::string> before{"Upper.XML", "aaa.xml"};
    ASSERT_EQ(filesInFolder(), before);

    // Open by the name shown and by a name in other letters.
    for (const char* name : {"Upper", "UPPER", "AAA"}) {
        program.openFileDialog("OpenNuggetXMLForEdit");
        // "Upper" is picked by clicking its entry; "UPPER" and "AAA" are typed, testing lookup in
        // other letters.
        if (std::string(name) == "Upper") {
            ASSERT_TRUE(entries(fileList()).contains("Upper"));
            QListWidget* list = fileList();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->findItems("Upper", Qt::MatchExactly).front()).center());
        } else {
            nameBox()->setText(QString::fromUtf8(name));
        }
        program.click("Action");
        EXPECT_FALSE(program.fileDialog().isVisible()) << name;
        // "AAA" opens aaa.xml with its three treasures; both spellings of Upper open the
        // ten-treasure file.
        EXPECT_EQ(program.control<pages::NuggetGrid>("NewNuggetListForEdit")->rowCount(),
                  std::string(name) == "AAA" ? 3 : 10)
            << name;
        program.click("MainClose");
    }

    // New with the name in other letters asks before replacing the one file.
    const platform::MessageBoxRequest question{
        QString::fromUtf8("Diese Datei existiert bereits! Überschreiben?\r"),
        QStringLiteral("Sicherheitsabfrage"), Icon::Question, platform::Buttons::YesNo, Button::No};
    // The question is answered No first: aaa.xml keeps its bytes and the folder its two files.
    program.machine.boxes.enqueue(Button::No);
    program.createList("AAA");
    EXPECT_EQ(program.boxes().back(), question);
    EXPECT_EQ(gametest::readBytes(lower), filled);
    EXPECT_EQ(filesInFolder(), before);
    program.click("Abort");
    program.machine.boxes.enqueue(Button::Yes);
    // After Yes the same aaa.xml holds an empty Classic document, and still no "AAA.xml" is added
    // beside it.
    program.createList("AAA");
    EXPECT_EQ(gametest::readBytes(lower), model::NuggetListDocument::EmptyDocumentText(Edition::CL));
    EXPECT_EQ(filesInFolder(), before);
    program.click("MainClose");

    // Delete in other letters removes the file.
    program.openFileDialog("DeleteNuggetsXML");
    // "uPPER" matches "Upper.XML", so only "aaa.xml" remains.
    nameBox()->setText("uPPER");
    program.machine.boxes.enqueue(Button::Yes);
    program.click("Action");
    EXPECT_EQ(filesInFolder(), std::set<std::string>{"aaa.xml"});
    program.click("Abort");
    program.expectNoUnexpectedBoxes();
}

// Each case opens a mode, sets a name and presses Action; one error box is expected, and the
// dialog stays open.
TEST_F(FileDialogTest, ActionRefusesMissingBadAndUnknownNames)
{
    // Put into the folder by hand: listed, but neither opened nor deleted.
    program.writeList(Edition::CL, "Meine-Liste", 0);
    const struct {
        const char* startButton;
        const char* name;
        const char* message;
        const char* nameAfter;
    } cases[] = {
        {"OpenNuggetXMLForEdit", "", "Sie müssen einen Dateinamen angeben!", ""},
        {"CreateEmptyNuggetXML", "", "Sie müssen einen Dateinamen angeben!", ""},
        {"OpenNuggetXMLForEdit", "Meine-Liste", "Keine Dateiendung, Sonderzeichen, Punkte, Klammern etc.!\r",
         "Meine-Liste"},
        {"DeleteNuggetsXML", "Meine-Liste", "Keine Dateiendung, Sonderzeichen, Punkte, Klammern etc.!\r",
         "Meine-Liste"},
        {"CreateEmptyNuggetXML", "Liste.xml", "Keine Dateiendung, Sonderzeichen, Punkte, Klammern etc.!\r",
         "Liste.xml"},
        {"OpenNuggetXMLForEdit", "Gibt es nicht", "Diese Datei existiert nicht!\r", ""},
        {"DeleteNuggetsXML", "Gibt es nicht", "Diese Datei existiert nicht!\r", ""},
    };
    for (const auto& c : cases) {
        program.openFileDialog(c.startButton);
        nameBox()->setText(QString::fromUtf8(c.name));
        // The box count is taken per case, since boxes from earlier cases stay in the record.
        const std::size_t before = program.boxes().size();
        program.machine.boxes.enqueue(Button::Ok);
        program.click("Action");
        ASSERT_EQ(program.boxes().size(), before + 1) << c.startButton << " " << c.name;
        EXPECT_EQ(program.boxes().back(), platform::MessageBoxRequest::error(QString::fromUtf8(c.message)));
        EXPECT_EQ(nameBox()->text(), QString::fromUtf8(c.nameAfter));
        EXPECT_TRUE(program.fileDialog().isVisible());
        program.click("Abort");
    }
    // Afterwards the refused list still exists and "Liste.xml" was never created by New.
    EXPECT_TRUE(fs::exists(program.profile(Edition::CL).ListFile("Meine-Liste")));
    EXPECT_FALSE(fs::exists(program.profile(Edition::CL).ListFile("Liste.xml")));
    program.expectNoUnexpectedBoxes();
}

// New on an existing name asks first: No leaves the bytes and the dialog; Yes writes an empty
// Classic document, closes the dialog and makes the list active.
TEST_F(FileDialogTest, NewAsksBeforeReplacingAList)
{
    const fs::path list = program.writeList(Edition::CL, "Vorhanden", 3);
    const std::string filled = gametest::readBytes(list);
    const platform::MessageBoxRequest question{
        QString::fromUtf8("Diese Datei existiert bereits! Überschreiben?\r"),
        QStringLiteral("Sicherheitsabfrage"), Icon::Question, platform::Buttons::YesNo, Button::No};

    program.machine.boxes.enqueue(Button::No);
    program.createList("Vorhanden");
    EXPECT_EQ(program.boxes().back(), question);
    EXPECT_EQ(gametest::readBytes(list), filled);
    EXPECT_TRUE(program.fileDialog().isVisible());
    program.click("Abort");

    program.machine.boxes.enqueue(Button::Yes);
    program.createList("Vorhanden");
    EXPECT_EQ(gametest::readBytes(list), model::NuggetListDocument::EmptyDocumentText(Edition::CL));
    EXPECT_FALSE(program.fileDialog().isVisible());
    EXPECT_TRUE(program.main().isEnabled());
    EXPECT_EQ(program.session().activeListName(), "Vorhanden");
    program.expectNoUnexpectedBoxes();
}

TEST_F(FileDialogTest, NewShowsTheCompositionPageReadyForTreasures)
{
    // The WC radio is chosen before the name is taken, so the empty document is written in WC
    // form.
    program.createList(QStringLiteral("My Nuggets 1"), "RBWC");
    EXPECT_EQ(gametest::readBytes(program.profile(Edition::WC).ListFile("My Nuggets 1")),
              model::NuggetListDocument::EmptyDocumentText(Edition::WC));
    auto* pageControl = program.control<QTabWidget>("PG");
    EXPECT_TRUE(pageControl->isVisible());
    EXPECT_FALSE(program.control<QWidget>("Startpanel")->isVisible());
    EXPECT_EQ(pageControl->currentIndex(), 0);
    EXPECT_FALSE(program.control<QWidget>("EditPanel")->isHidden());
    EXPECT_FALSE(program.control<QWidget>("UseStandard")->isHidden());
    EXPECT_EQ(testsupport::shownCaption(program.control<QPushButton>("MainClose")->text()),
              QString::fromUtf8("Zurück zur Versionsauswahl"));
    EXPECT_EQ(program.control<QLabel>("NewNuggetListLabel")->text(), "aktiv: My Nuggets 1");
    // The edit label shows the file name with ".xml", the other label the list name alone.
    EXPECT_EQ(program.control<QLabel>("NewNuggetListEditLabel")->text(), "aktiv: My Nuggets 1.xml");
    EXPECT_EQ(program.control<QLabel>("OrgNuggetListLabel")->text(), "The War Chiefs : Nuggetlist");
    program.expectNoUnexpectedBoxes();
}

// Twelve treasures open page 1 with the first row selected and its name and description filled in;
// an empty list opens page 0 with EditPanel and UseStandard hidden.
TEST_F(FileDialogTest, OpenChoosesThePageByTheNumberOfTreasures)
{
    program.writeList(Edition::AD, "Voll", 12);
    program.writeList(Edition::AD, "Leer", 0);

    program.openList("Voll", "RBAD");
    auto* pageControl = program.control<QTabWidget>("PG");
    EXPECT_FALSE(program.fileDialog().isVisible());
    EXPECT_EQ(pageControl->currentIndex(), 1);
    EXPECT_FALSE(program.control<QWidget>("EditPanel")->isHidden());
    EXPECT_FALSE(program.control<QWidget>("UseStandard")->isHidden());
    auto* grid = program.control<pages::NuggetGrid>("NewNuggetListForEdit");
    EXPECT_EQ(grid->rowCount(), 12);
    EXPECT_EQ(grid->selectedRow(), 0);
    EXPECT_EQ(program.control<QLineEdit>("NewNuggetName")->text(), grid->cell(0, 0));
    EXPECT_EQ(program.control<QLabel>("NuggetDescriptionLabel1")->text(), "Schatz 1 : Ressourcenzugewinn");
    EXPECT_TRUE(program.control<pages::PictureBox>("EditPanelPicture")->hasPicture());
    EXPECT_TRUE(program.control<pages::PictureBox>("CreatePanelPicture")->hasPicture());

    // MainClose returns to the start panel, so the second list opens from the same state as the
    // first.
    program.click("MainClose");
    program.openList("Leer", "RBAD");
    EXPECT_EQ(pageControl->currentIndex(), 0);
    EXPECT_TRUE(program.control<QWidget>("EditPanel")->isHidden());
    EXPECT_TRUE(program.control<QWidget>("UseStandard")->isHidden());
    program.expectNoUnexpectedBoxes();
}

TEST_F(FileDialogTest, DeletingAListRemovesOnlyItsOwnStringsAndKeepsTheDialogOpen)
{
    // A Classic list of two treasures: the game's Schatz 1 (29435) and one saved with strings of
    // its own, the first pair after the game's last id (43566).
    const model::EditionProfile profile = program.profile(Edition::CL);
    const fs::path list = program.writeList(Edition::CL, "Alte Liste", 2);
    program.writeList(Edition::CL, "Andere", 0);
    {
        model::ListAndTableUpdate update(profile, list);
        const pugi::xml_node second = update.list().nuggets().at(1);
        // Gives the second treasure its own rollover and apply strings; the ids checked below are
        // 43566 for rollover and, with it, 43567.
        update.allocateNuggetStrings(second, "Eigener Text", "[Spieler] fand ihn");
        update.commit();
    }
    {
        const model::NuggetListDocument document = model::NuggetListDocument::load(list, Edition::CL);
        ASSERT_EQ(xml::childText(document.nuggets().at(0), "rolloverstringid"), "29435");
        ASSERT_EQ(xml::childText(document.nuggets().at(1), "rolloverstringid"), "43566");
    }

    // Answering No first proves the question comes before any removal; only the Yes on the second
    // Action deletes.
    program.openFileDialog("DeleteNuggetsXML");
    nameBox()->setText("Alte Liste");
    program.machine.boxes.enqueue(Button::No);
    program.click("Action");
    EXPECT_EQ(program.boxes().back(),
              platform::MessageBoxRequest::question(QString::fromUtf8("Die Datei wirklich löschen?")));
    EXPECT_TRUE(fs::exists(list));

    program.machine.boxes.enqueue(Button::Yes);
    program.click("Action");
    EXPECT_FALSE(fs::exists(list));
    // Only the deleted list's own pair 43566 and 43567 is gone; the game's 29435 and 29436 and the
    // neighbouring 43565 stay.
    const model::StringTable table = model::StringTable::load(profile.StringTablePath, Edition::CL);
    EXPECT_FALSE(table.text(43566).has_value());
    EXPECT_FALSE(table.text(43567).has_value());
    EXPECT_TRUE(table.text(29435).has_value());
    EXPECT_TRUE(table.text(29436).has_value());
    EXPECT_TRUE(table.text(43565).has_value());

    EXPECT_TRUE(program.fileDialog().isVisible()) << "the dialog stays open for more";
    EXPECT_FALSE(program.main().isEnabled());
    // The list is read again after deleting, so only "Andere" is shown and no name is proposed.
    EXPECT_EQ(entries(fileList()), QStringList{"Andere"});
    EXPECT_EQ(nameBox()->text(), "") << "no name is proposed for deleting";
    program.click("Abort");
    EXPECT_TRUE(program.main().isEnabled());
    program.expectNoUnexpectedBoxes();
}

} // namespace
