// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/GameActivation.h"
#include "editing/EditionMapNames.h"
#include "model/NameTables.h"
#include "model/NuggetListDocument.h"
#include "model/StringTable.h"
#include "pages/EditorPage.h"
#include "pages/NuggetGrid.h"
#include "platform/FileError.h"
#include "tests/game/FileAccessCounter.h"
#include "tests/game/ProgramMachine.h"
#include "tests/support/FileFaults.h"
#include "xml/Query.h"

#include <QProgressDialog>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <set>

namespace {

namespace fs = std::filesystem;
using gametest::ProgramMachine;
using model::Edition;
using platform::Button;
using platform::Buttons;
using platform::Icon;
using platform::MessageBoxRequest;

// One row per edition: its radio button's name and how many map types a completed treasure must
// carry (15, 23, 30).
struct EditionCase {
    Edition edition;
    const char* radio;
    std::size_t mapTypes;
};
const EditionCase Editions[] = {
    {Edition::CL, "RBCL", 15}, {Edition::WC, "RBWC", 23}, {Edition::AD, "RBAD", 30}};

// Builds the install question for a list name, with "\r" breaks around the name in ">" and "<".
MessageBoxRequest installQuestion(const char* listName)
{
    return MessageBoxRequest::question(QStringLiteral("Die Nuggetdatei\r\r    >") +
                                       QString::fromUtf8(listName) +
                                       QStringLiteral("<\r\r im Spiel verwenden?"));
}

// The information box after a copy, naming the list and the game's file "nuggets.xml".
MessageBoxRequest copyDone(const char* listName)
{
    return {QStringLiteral("Die Nuggetdatei\r\r    >") + QString::fromUtf8(listName) +
                QStringLiteral("<\r\rwurde zur Verwendung im Spiel als\r\r    >nuggets.xml<\r\r kopiert!"),
            QStringLiteral("Hinweis"), Icon::Information, Buttons::Ok, Button::Ok};
}

// Binary mode and truncation make the file hold exactly these bytes, with no line-end conversion
// or old tail.
void writeBytes(const fs::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Every step of a commit on that file fails (no permission) while it lives.
class FailingOn {
public:
    // EACCES gives the failure a "no permission" reason, which the shown message is expected to
    // name.
    explicit FailingOn(const fs::path& failing)
    {
        watch_.failing = failing;
        watch_.errorNumber = EACCES;
        platform::FileFaults::watch(&watch_);
    }
    ~FailingOn() { platform::FileFaults::watch(nullptr); }
    FailingOn(const FailingOn&) = delete;
    FailingOn& operator=(const FailingOn&) = delete;

private:
    platform::FileFaults::FileWatch watch_;
};

class GameActivationTest : public ::testing::Test {
protected:
    // A list of `count` never-saved treasures of the edition, opened in the editor.
    fs::path openNewList(const EditionCase& edition, const char* name, std::size_t count)
    {
        // Another list may still be open from an earlier round; MainClose brings back the start
        // panel before the next one opens.
        if (program.control<QWidget>("PG")->isVisible())
            program.click("MainClose");
        // Records the edition's profile for the test, whose string table path the checks use.
        profile = program.profile(edition.edition);
        const fs::path list = program.writeList(edition.edition, name, count);
        program.openList(QString::fromUtf8(name), edition.radio);
        return list;
    }
    game::GameActivation& activation()
    {
        return *program.main().findChild<game::GameActivation*>(QStringLiteral("GameActivation"));
    }
    fs::path installed() const { return program.machine.gameFile("data/nuggets.xml"); }

    ProgramMachine program;
    model::EditionProfile profile;
};

// Nine treasures show the error box, save nothing and install nothing; ten treasures get past the
// count check to the install question.
TEST_F(GameActivationTest, NineTreasuresAreTooFewInEveryEdition)
{
    const MessageBoxRequest tooFew{QString::fromUtf8("Sie benötigen mindestens 10 Listeneinträge!"),
                                   QStringLiteral("Hinweis"), Icon::Error, Buttons::Ok, Button::Ok};
    for (const EditionCase& edition : Editions) {
        const fs::path list = openNewList(edition, "Neun", 9);
        const std::string before = gametest::readBytes(list);
        program.machine.boxes.enqueue(Button::Ok);
        program.click("UseTheNewNuggets");
        EXPECT_EQ(program.boxes().back(), tooFew) << model::EditionCode(edition.edition);
        EXPECT_EQ(gametest::readBytes(list), before) << "nothing is saved";
        EXPECT_FALSE(fs::exists(installed()));

        openNewList(edition, "Zehn", 10);
        program.machine.boxes.enqueue(Button::No);
        program.click("UseTheNewNuggets");
        EXPECT_EQ(program.boxes().back(), installQuestion("Zehn")) << model::EditionCode(edition.edition);
    }
    program.expectNoUnexpectedBoxes();
}

TEST_F(GameActivationTest, NeverEditedListsAreCompletedAndCopiedInEveryEdition)
{
    for (const EditionCase& edition : Editions) {
        const fs::path list = openNewList(edition, "Zehn", 10);
        const std::size_t shownBefore = program.boxes().size();
        // Counts accesses in the string table's folder only while it lives, so the earlier opening
        // of the list is not counted.
        gametest::FileAccessCounter access(profile.StringTablePath.parent_path());
        // Yes answers the install question and Ok closes the done box, so exactly two boxes
        // follow.
        program.machine.boxes.enqueue({Button::Yes, Button::Ok});
        program.click("UseTheNewNuggets");

        const std::string code(model::EditionCode(edition.edition));
        ASSERT_EQ(program.boxes().size(), shownBefore + 2) << code;
        EXPECT_EQ(program.boxes()[shownBefore], installQuestion("Zehn")) << code;
        EXPECT_EQ(program.boxes()[shownBefore + 1], copyDone("Zehn")) << code;
        EXPECT_EQ(gametest::readBytes(installed()), gametest::readBytes(list)) << code;

        const gametest::FileAccessCounter::Counts table =
            access.counts(profile.StringTablePath.filename().string());
        // One open and one write for ten treasures shows the table is handled once for the list,
        // not once per treasure.
        EXPECT_EQ(table.opens, 1) << code << ": the string table is read once for the whole list";
        EXPECT_EQ(table.writes, 1) << code << ": and written once";

        const model::StringTable strings = model::StringTable::load(profile.StringTablePath, edition.edition);
        const model::NuggetListDocument document = model::NuggetListDocument::load(list, edition.edition);
        std::set<long long> ids;
        std::vector<std::string> expectedMaps;
        for (const std::string& german : editing::EditionMapNames(edition.edition))
            expectedMaps.push_back(model::MapIdentifier(german));
        ASSERT_EQ(expectedMaps.size(), edition.mapTypes);
        // Every treasure must list the edition's maps in order, have attribute 3 "true" and
        // attribute 2 set, and own two ids above the edition's threshold.
        for (pugi::xml_node nugget : document.nuggets()) {
            std::vector<std::string> maps;
            // The map each treasure had ("newEngland") keeps its letter case; the added ones are
            // written as the name table writes them.
            for (pugi::xml_node map : nugget.children("maptype"))
                maps.push_back(QString::fromUtf8(map.child_value()).toLower().toStdString());
            EXPECT_EQ(maps, expectedMaps) << code;
            EXPECT_EQ(xml::attributeText(nugget, 3), "true") << code;
            EXPECT_FALSE(xml::attributeText(nugget, 2).empty()) << code;
            for (const char* element : {"rolloverstringid", "applystringid"}) {
                const long long id = std::stoll(xml::childText(nugget, element));
                EXPECT_GT(id, model::OwnStringThreshold(edition.edition)) << code;
                EXPECT_TRUE(strings.text(id).has_value()) << code << " " << id;
                ids.insert(id);
            }
        }
        // Ten treasures with two own strings each give 20 distinct ids; a shared id would make the
        // set smaller.
        EXPECT_EQ(ids.size(), 20u) << code << ": two own strings each";
        EXPECT_FALSE(program.main().editorPage().editedFlag());
        EXPECT_EQ(program.control<pages::NuggetGrid>("NewNuggetListForEdit")->selectedRow(), 0);
    }
    program.expectNoUnexpectedBoxes();
}

// The saves before an install take a while in a long list: a dialog counts the treasures (shown
// only where the saves last beyond half a second), and the main window keeps painting meanwhile.
TEST_F(GameActivationTest, InstallingCountsTheTreasuresInADialogAndKeepsTheWindowPainting)
{
    openNewList(Editions[0], "Zwoelf", 12);
    struct Sample {
        int value;
        int maximum;
        bool painting;
    };
    std::vector<Sample> samples;
    QString label;
    int delay = -1;
    QTimer watch;
    // A zero-interval timer fires whenever the install lets events run, sampling the progress
    // dialog while it exists.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const auto* dialog = program.main().findChild<QProgressDialog*>(QStringLiteral("InstallProgress"));
        if (!dialog)
            return;
        label = dialog->labelText();
        delay = dialog->minimumDuration();
        samples.push_back({dialog->value(), dialog->maximum(), program.main().updatesEnabled()});
    });
    watch.start(0);
    program.machine.boxes.enqueue({Button::Yes, Button::Ok});
    program.click("UseTheNewNuggets");
    watch.stop();

    ASSERT_FALSE(samples.empty());
    EXPECT_EQ(label, QString::fromUtf8("Die Schätze der Liste werden gespeichert …"));
    // 500 ms minimum duration means the dialog appears only when the saves take longer than that.
    EXPECT_EQ(delay, 500);
    for (std::size_t index = 0; index < samples.size(); ++index) {
        EXPECT_EQ(samples[index].maximum, 12) << index;
        EXPECT_TRUE(samples[index].painting) << index;
        if (index > 0) {
            // Values must never go back, and the last sample must reach the maximum of 12.
            EXPECT_GE(samples[index].value, samples[index - 1].value) << index;
        }
    }
    EXPECT_EQ(samples.back().value, 12);
    EXPECT_FALSE(program.main().findChild<QProgressDialog*>(QStringLiteral("InstallProgress")))
        << "the dialog goes with the saves";
    program.expectNoUnexpectedBoxes();
}

TEST_F(GameActivationTest, AnsweringNoKeepsTheSavesAndCopiesNothing)
{
    const fs::path list = openNewList(Editions[0], "Zehn", 10);
    program.machine.boxes.enqueue(Button::No);
    program.click("UseTheNewNuggets");
    EXPECT_FALSE(fs::exists(installed()));
    for (pugi::xml_node nugget : model::NuggetListDocument::load(list, Edition::CL).nuggets())
        EXPECT_EQ(xml::attributeText(nugget, 3), "true");
    program.expectNoUnexpectedBoxes();
}

TEST_F(GameActivationTest, ASavedListIsCopiedWithoutSavingAgain)
{
    // The first install saves the list; overwriting the installed file then shows whether the
    // second install copies again.
    const fs::path list = openNewList(Editions[2], "Zehn", 12);
    program.machine.boxes.enqueue({Button::Yes, Button::Ok});
    program.click("UseTheNewNuggets");
    writeBytes(installed(), "ein anderer Stand");
    const std::string listBefore = gametest::readBytes(list);
    const std::string tableBefore = gametest::readBytes(profile.StringTablePath);

    gametest::FileAccessCounter access(profile.StringTablePath.parent_path());
    program.machine.boxes.enqueue({Button::Yes, Button::Ok});
    program.click("UseTheNewNuggets");
    EXPECT_EQ(program.boxes().back(), copyDone("Zehn"));
    // Zero opens of the table shows an already saved list is not saved a second time.
    EXPECT_EQ(access.counts(profile.StringTablePath.filename().string()).opens, 0);
    EXPECT_EQ(gametest::readBytes(list), listBefore);
    EXPECT_EQ(gametest::readBytes(profile.StringTablePath), tableBefore);
    EXPECT_EQ(gametest::readBytes(installed()), listBefore)
        << "an installed list is replaced without asking twice";
    program.expectNoUnexpectedBoxes();
}

TEST_F(GameActivationTest, AFailedCopyLeavesTheGamesListAndKeepsTheSaves)
{
    const fs::path list = openNewList(Editions[1], "Zehn", 10);
    writeBytes(installed(), "die bisherige Liste");
    // Copying onto the installed file fails while the list's saves go through; the box names the
    // path, the reason and that nothing changed.
    const FailingOn failing(installed());
    program.machine.boxes.enqueue({Button::Yes, Button::Ok});
    program.click("UseTheNewNuggets");
    // The reason follows the message, so that the player learns what to fix.
    const MessageBoxRequest shown = program.boxes().back();
    EXPECT_EQ(shown.caption, QStringLiteral("Warnung"));
    EXPECT_EQ(shown.icon, Icon::Error);
    EXPECT_TRUE(
        shown.text.startsWith(QStringLiteral("Es ist ein interner Kopierfehler aufgetreten!\r\n\r\n")));
    for (const QString& part :
         {QString::fromStdString(installed().string()), QStringLiteral("Keine Berechtigung"),
          QStringLiteral("Es wurde nichts geändert.")})
        EXPECT_TRUE(shown.text.contains(part)) << shown.text.toStdString();
    EXPECT_EQ(gametest::readBytes(installed()), "die bisherige Liste");
    // Attribute 3 stays "true", so the saves made before the failed copy are kept.
    EXPECT_EQ(xml::attributeText(model::NuggetListDocument::load(list, Edition::WC).nuggets().at(0), 3),
              "true");
    program.expectNoUnexpectedBoxes();
}

TEST_F(GameActivationTest, AFailedSaveInstallsNothingAndAsksNothing)
{
    const fs::path list = openNewList(Editions[0], "Zehn", 10);
    writeBytes(installed(), "die bisherige Liste");
    const std::string listBefore = gametest::readBytes(list);
    const std::string tableBefore = gametest::readBytes(profile.StringTablePath);
    // Saving the list fails, so the box is an error, not the install question, and list, table and
    // installed file keep their bytes.
    const FailingOn failing(list);
    program.machine.boxes.enqueue(Button::Ok);
    program.click("UseTheNewNuggets");

    ASSERT_EQ(program.boxes().size(), 1u);
    EXPECT_EQ(program.boxes().back().caption, "Fehler");
    EXPECT_TRUE(program.boxes().back().text.contains(QString::fromStdString(list.string())));
    EXPECT_EQ(gametest::readBytes(list), listBefore);
    EXPECT_EQ(gametest::readBytes(profile.StringTablePath), tableBefore);
    EXPECT_EQ(gametest::readBytes(installed()), "die bisherige Liste");
    EXPECT_FALSE(program.main().editorPage().editedFlag());
    program.expectNoUnexpectedBoxes();
}

// The name check is for names typed in the editor: a list's own name ("Give1.25Speed" in a real
// list) is installed as it stands, its treasure with strings of its own.
TEST_F(GameActivationTest, ATreasureWithAStoredNameOutsideTheTypedCharactersIsInstalledAsItStands)
{
    profile = program.profile(Edition::CL);
    const fs::path list = program.writeList(Edition::CL, "Zehn", 10);
    std::string text = gametest::readBytes(list);
    // 21 is the length of "<name>Schatz 3</name>"; the "-" is outside what the editor lets users
    // type.
    text.replace(text.find("<name>Schatz 3</name>"), 21, "<name>Schatz-3</name>");
    writeBytes(list, text);
    program.openList(QStringLiteral("Zehn"));
    program.machine.boxes.enqueue({Button::Yes, Button::Ok});
    program.click("UseTheNewNuggets");

    ASSERT_EQ(program.boxes().size(), 2u);
    EXPECT_EQ(program.boxes()[0], installQuestion("Zehn"));
    const model::NuggetListDocument document = model::NuggetListDocument::load(list, Edition::CL);
    for (std::size_t index = 0; index < 10; ++index)
        EXPECT_EQ(xml::attributeText(document.nuggets()[index], 3), "true") << index;
    // The stored name "Schatz-3" is kept and the list is installed.
    EXPECT_EQ(xml::childText(document.nuggets()[2], "name"), "Schatz-3");
    EXPECT_EQ(gametest::readBytes(installed()), gametest::readBytes(list));
    program.expectNoUnexpectedBoxes();
}

TEST_F(GameActivationTest, StandardListDeletesTheInstalledListAfterAsking)
{
    openNewList(Editions[0], "Zehn", 10);
    const MessageBoxRequest question =
        MessageBoxRequest::question(QStringLiteral("Die Standarddatei im Spiel verwenden?"));
    writeBytes(installed(), "installiert");

    program.machine.boxes.enqueue(Button::No);
    // No keeps the installed list; Yes deletes it; a third Yes, with nothing left to delete, shows
    // only its question, so three boxes in all.
    program.click("UseStandard");
    EXPECT_EQ(program.boxes().back(), question);
    EXPECT_TRUE(fs::exists(installed()));

    program.machine.boxes.enqueue(Button::Yes);
    program.click("UseStandard");
    EXPECT_FALSE(fs::exists(installed()));

    program.machine.boxes.enqueue(Button::Yes);
    program.click("UseStandard");
    EXPECT_EQ(program.boxes().size(), 3u) << "nothing is said when there was nothing to delete";
    program.expectNoUnexpectedBoxes();
}

TEST(GameActivationStandardList, PutsBackTheListTheFirstStartFound)
{
    // A mod's list lies in the game folder before the program's first start.
    ProgramMachine program({}, [](const StandInMachine& machine) {
        writeBytes(machine.gameFile("data/nuggets.xml"), "<nuggets>eines Mods</nuggets>");
    });
    ASSERT_EQ(gametest::readBytes(program.machine.gameFile("data/StandardNuggets.xml")),
              "<nuggets>eines Mods</nuggets>");
    program.writeList(Edition::CL, "Zehn", 10);
    program.openList(QStringLiteral("Zehn"));
    program.machine.boxes.enqueue({Button::Yes, Button::Ok});
    program.click("UseTheNewNuggets");
    ASSERT_NE(gametest::readBytes(program.machine.gameFile("data/nuggets.xml")),
              "<nuggets>eines Mods</nuggets>");

    program.machine.boxes.enqueue(Button::Yes);
    // UseStandard puts the kept standard list back in place of the installed one.
    program.click("UseStandard");
    EXPECT_EQ(gametest::readBytes(program.machine.gameFile("data/nuggets.xml")),
              "<nuggets>eines Mods</nuggets>");
    program.expectNoUnexpectedBoxes();
}

} // namespace
