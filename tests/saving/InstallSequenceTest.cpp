// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/EditionMapNames.h"
#include "editing/InstallSequence.h"
#include "model/OwnStringRecord.h"
#include "tests/saving/SaveFixture.h"
#include "xml/Query.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;
using model::Edition;

// The saved mark of every treasure of a list, by entry id.
std::map<std::string, bool> savedMarks(const model::NuggetListDocument& document)
{
    std::map<std::string, bool> marks;
    for (const model::NuggetRow& row : document.listRows())
        marks[row.key] = row.saved;
    return marks;
}

class InstallSequenceTest : public savingtest::SaveFixture, public ::testing::WithParamInterface<Edition> {
protected:
    editing::InstallSequence sequence()
    {
        loader.emplace(profile);
        return editing::InstallSequence(profile, *loader, texts, random, &keptTable);
    }

    editing::InstallSequence::Result saveAll(editing::InstallSequence install,
                                             editing::InstallSequence::Hooks hooks = {})
    {
        int convertUnitCount = 0;
        return install.SaveNeverSavedTreasures(list, editing::EditorValues{}, convertUnitCount, hooks);
    }

    std::optional<editing::NuggetLoader> loader;
    model::InfoTextGenerator texts;
};

// Every treasure ends up saved with every map of its edition and its own pair of strings, which
// the string table holds with the composed texts; the table is written once for the whole list.
TEST_P(InstallSequenceTest, SavesEveryNeverSavedTreasureWithAllMapsAndOneTableWrite)
{
    open(GetParam());
    savingtest::FailingActions recorder;
    const editing::InstallSequence::Result result = saveAll(sequence());

    EXPECT_TRUE(result.complete);
    EXPECT_TRUE(result.anySaved);
    EXPECT_FALSE(result.unreadableRow);
    EXPECT_EQ(std::count(recorder.written.begin(), recorder.written.end(), profile.StringTablePath), 1);

    const model::NuggetListDocument document = listDocument();
    const model::StringTable table = stringTable();
    const std::vector<std::string> maps = editing::EditionMapNames(GetParam());
    ASSERT_EQ(document.listRows().size(), ids.size());
    const std::map<std::string, bool> marks = savedMarks(document);
    const model::OwnStringRecord record = model::OwnStringRecord::load(model::OwnStringRecord::PathIn(profile.WorkFolder));
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        const pugi::xml_node nugget = document.findByEntryId(id);
        EXPECT_TRUE(marks.at(id));
        EXPECT_EQ(savingtest::childTexts(nugget, "maptype").size(), maps.size());
        const std::string rollover = nugget.child_value("rolloverstringid");
        const model::StringPair pair{std::stoll(rollover), std::stoll(nugget.child_value("applystringid"))};
        EXPECT_TRUE(record.owns(model::OwnStringRecord::TableKey(profile.StringTablePath),
                                {profile.EditionCode + "/" + list.stem().string(), id}, pair));
        const std::optional<std::string> text = table.text(std::stoll(rollover));
        ASSERT_TRUE(text);
        EXPECT_FALSE(text->empty());
    }
}

// A second run finds nothing left to save and writes nothing.
TEST_P(InstallSequenceTest, ASavedListIsLeftAsItIs)
{
    open(GetParam());
    ASSERT_TRUE(saveAll(sequence()).complete);
    const std::vector<std::string> before = fileBytes();

    savingtest::FailingActions recorder;
    const editing::InstallSequence::Result again = saveAll(sequence());

    EXPECT_TRUE(again.complete);
    EXPECT_FALSE(again.anySaved);
    EXPECT_TRUE(recorder.written.empty());
    EXPECT_EQ(fileBytes(), before);
}

INSTANTIATE_TEST_SUITE_P(Editions, InstallSequenceTest, ::testing::Values(Edition::CL, Edition::WC, Edition::AD),
                         [](const auto& info) { return std::string(model::EditionCode(info.param)); });

// Whichever of the files fails to be written, the list, the string table and the tech tree keep
// every byte and the failure reaches the caller. (The tech tree keeps the percentages the
// treasures were loaded with, so installing has no reason to write it.)
TEST_F(InstallSequenceTest, AFailingWriteLeavesEveryFileAsItWas)
{
    open(Edition::AD);
    for (const fs::path& failing : {profile.StringTablePath, list}) {
        SCOPED_TRACE(failing.string());
        const std::vector<std::string> before = fileBytes();
        savingtest::FailingActions failingActions;
        failingActions.failOn = failing;
        EXPECT_THROW(saveAll(sequence()), std::exception);
        EXPECT_TRUE(fileBytes() == before) << "a file was changed";
        EXPECT_EQ(std::count(failingActions.written.begin(), failingActions.written.end(), profile.TechTreePath), 0);
    }
}

// The name check is for names typed in the editor. A list's own names ("Give1.25Speed" in real
// lists, a hand-edited "Schatz <2>") are installed as they stand, with strings of the treasure's
// own, instead of being left with another table's strings.
TEST_F(InstallSequenceTest, StoredNamesOutsideTheTypedCharactersAreInstalledAsTheyStand)
{
    open(Edition::CL);
    {
        model::NuggetListDocument document = listDocument();
        xml::setText(document.findByEntryId(ids.at(1)).child("name"), "Schatz <2>");
        document.document().save(list);
    }
    std::vector<std::string> refused;
    editing::InstallSequence::Hooks hooks;
    hooks.nameRefused = [&refused](const editing::SaveOutcome& outcome) { refused.push_back(outcome.name); };

    const editing::InstallSequence::Result result = saveAll(sequence(), hooks);

    EXPECT_TRUE(result.complete);
    EXPECT_TRUE(refused.empty());
    const std::map<std::string, bool> marks = savedMarks(listDocument());
    EXPECT_TRUE(marks.at(ids.at(1)));
    EXPECT_TRUE(marks.at(ids.at(0)));
    EXPECT_EQ(xml::childText(listDocument().findByEntryId(ids.at(1)), "name"), "Schatz <2>");
}

// The game's list becomes the player's list, byte for byte.
TEST_F(InstallSequenceTest, CopiesTheListIntoTheGame)
{
    open(Edition::WC);
    ASSERT_TRUE(saveAll(sequence()).complete);
    sequence().CopyListIntoGame(list);
    EXPECT_EQ(savingtest::readBytes(profile.InstalledListPath), savingtest::readBytes(list));
}

} // namespace
