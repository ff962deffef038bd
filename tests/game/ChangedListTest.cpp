// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/NuggetListDocument.h"
#include "pages/ChangedListChoice.h"
#include "pages/EditorPage.h"
#include "pages/ListSession.h"
#include "pages/NuggetGrid.h"
#include "platform/Files.h"
#include "tests/game/ProgramMachine.h"
#include "xml/Query.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using gametest::ProgramMachine;
using model::Edition;
using platform::Button;

// Another program (a text editor, a mod tool) changes the open list while the editor shows one of
// its treasures.
class ChangedListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A CL list of ten treasures, opened as "RBCL"; the assertion makes sure all rows were
        // read before the tests pick rows 3 and 5.
        profile = program.profile(Edition::CL);
        list = program.writeList(Edition::CL, "Biberliste", 10);
        program.openList(QStringLiteral("Biberliste"), "RBCL");
        ASSERT_EQ(grid()->rowCount(), 10);
    }

    pages::NuggetGrid* grid() { return program.control<pages::NuggetGrid>("NewNuggetListForEdit"); }
    QLineEdit* name() { return program.control<QLineEdit>("NewNuggetName"); }
    // The other program renames the treasure of that row in the file.
    static void renameInFile(const fs::path& file, int row, const std::string& newName)
    {
        // Written atomically, as another program might write it, so the file changes under the
        // open session.
        auto document = model::NuggetListDocument::load(file, Edition::CL);
        xml::setText(document.nuggets().at(static_cast<std::size_t>(row)).child("name"), newName);
        platform::writeFileAtomic(file, document.serialize());
    }
    std::string nameInFile(const fs::path& file, int row) const
    {
        // Read from disk on every call, never from the program's copy.
        const auto document = model::NuggetListDocument::load(file, Edition::CL);
        return xml::childText(document.nuggets().at(static_cast<std::size_t>(row)), "name");
    }

    ProgramMachine program;
    model::EditionProfile profile;
    fs::path list;
};

// What the player answers, and what the editor shows afterwards.
struct Answer {
    const char* label;
    Button answer;
    const char* shownName;
    bool edited;
    const char* activeList;
};

class ChangedListAnswer : public ChangedListTest, public ::testing::WithParamInterface<Answer> {};

// The treasure shown was changed in the file: whatever the player answers, the other program's
// change stays in that file.
TEST_P(ChangedListAnswer, TheShownTreasureChangedOnDiskIsNeverOverwrittenWithoutThePlayersWord)
{
    const Answer& c = GetParam();
    // The player edits row 3 without saving; then the other program renames rows 3 and 5 on disk,
    // and the save runs with the queued answer.
    program.chooseEditRow(3);
    program.typeTreasureName(QStringLiteral("Mein Name"));
    // Taken before the outside change, so that a kept copy can be checked for the program's
    // version of row 5.
    const std::string fifthBefore = nameInFile(list, 5);
    renameInFile(list, 3, "Fremder Name");
    renameInFile(list, 5, "Auch fremd");
    // Whatever the answer, the list must afterwards match this snapshot byte for byte.
    const std::string changedFile = gametest::readBytes(list);

    program.machine.boxes.enqueue(c.answer);
    program.click("SaveChanges");

    // The question must have come, with reload, keep and cancel offered and the list named.
    ASSERT_FALSE(program.boxes().empty());
    EXPECT_EQ(program.boxes().back().buttons, platform::Buttons::ReloadKeepCancel);
    EXPECT_TRUE(program.boxes().back().text.contains(QStringLiteral("»Biberliste«")));
    EXPECT_EQ(gametest::readBytes(list), changedFile) << "the other program's list was written";
    EXPECT_EQ(name()->text().toStdString(), c.shownName);
    EXPECT_EQ(program.main().editorPage().editedFlag(), c.edited);
    EXPECT_EQ(program.session().activeListName(), c.activeList);
    // Reload drops the player's edit: the editor and the grid show the file as the other program
    // left it.
    if (c.answer == Button::Reload) {
        EXPECT_EQ(grid()->cell(3, 0), "Fremder Name") << "the grids show the file as it is";
    }
    // Keep writes the program's version to a list under a new name and switches the session to it:
    // row 3 holds the player's name, row 5 the name from before, and row 2 is the same as in the
    // changed file.
    if (c.answer == Button::Keep) {
        const fs::path kept = profile.ListFile(c.activeList);
        EXPECT_EQ(nameInFile(kept, 3), "Mein Name");
        EXPECT_EQ(nameInFile(kept, 5), fifthBefore) << "the program's version, not the changed file";
        EXPECT_EQ(nameInFile(kept, 2), nameInFile(list, 2));
        EXPECT_EQ(grid()->cell(3, 0), "Mein Name");
    }
    program.expectNoUnexpectedBoxes();
}

// The last argument names each instance by its label, which is why the labels use underscores and
// no spaces.
INSTANTIATE_TEST_SUITE_P(
    Answers, ChangedListAnswer,
    ::testing::Values(Answer{"cancelled", Button::Cancel, "Mein Name", true, "Biberliste"},
                      Answer{"read_anew", Button::Reload, "Fremder Name", false, "Biberliste"},
                      Answer{"kept_under_a_new_name", Button::Keep, "Mein Name", false,
                             "Biberliste eigene Fassung"}),
    [](const ::testing::TestParamInfo<Answer>& info) { return std::string(info.param.label); });

// A change to another treasure is no reason to ask: the save splices into the file as it is now.
TEST_F(ChangedListTest, AChangeToAnotherTreasureSurvivesTheSaveWithoutAQuestion)
{
    // Only row 5 changes on disk and row 3 does not, so there is nothing to ask; the box count
    // before and after shows that no question came.
    program.chooseEditRow(3);
    program.typeTreasureName(QStringLiteral("Mein Name"));
    renameInFile(list, 5, "Fremder Name");
    const std::size_t boxesBefore = program.boxes().size();
    program.click("SaveChanges");

    EXPECT_EQ(program.boxes().size(), boxesBefore);
    EXPECT_EQ(nameInFile(list, 3), "Mein Name");
    EXPECT_EQ(nameInFile(list, 5), "Fremder Name");
    program.expectNoUnexpectedBoxes();
}

TEST(ChangedListChoice, TheNewNameIsFreeAndAllowed)
{
    ProgramMachine program;
    const model::EditionProfile profile = program.profile(Edition::CL);
    // The free name is the list's name with " eigene Fassung" added, then numbered from 2: with
    // "Liste eigene Fassung" and "Liste eigene Fassung 2" taken, it gives "Liste eigene Fassung
    // 3".
    EXPECT_EQ(pages::ChangedListChoice::freeListName(profile, "Liste"), "Liste eigene Fassung");
    program.writeList(Edition::CL, "Liste eigene Fassung", 1);
    program.writeList(Edition::CL, "Liste eigene Fassung 2", 1);
    EXPECT_EQ(pages::ChangedListChoice::freeListName(profile, "Liste"), "Liste eigene Fassung 3");
}

} // namespace
