// SPDX-License-Identifier: GPL-3.0-or-later
// Whose is a string: only a pair the program recorded for the very treasure that names it. A mod's
// strings lie above the edition's threshold as the program's do, and stay whatever is done.
#include "model/ListAndTableUpdate.h"
#include "model/ListChangedOnDisk.h"
#include "model/ListComposition.h"
#include "model/ModelError.h"
#include "model/OwnStringAdoption.h"
#include "model/OwnStringRecord.h"
#include "model/StringTable.h"

#include "tests/model/ModelCoreFixtures.h"
#include "tests/support/TempDir.h"
#include "xml/Query.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace fs = std::filesystem;
using model::Edition;
using model::ListComposition;
using model::OwnStringRecord;
using model::StringPair;
using model::TransferMode;
using modelcore::FixtureNugget;
using modelcore::FixtureString;

// The Classic game's strings and a mod's, above the threshold (43565) as the program's own are.
std::vector<FixtureString> moddedStrings()
{
    std::vector<FixtureString> strings = modelcore::classicGameStrings();
    strings.push_back({"43600", "Mod: Ein Schatz"});
    strings.push_back({"43601", "Mod: %1s fand ihn"});
    strings.push_back({"43602", "Mod: noch einer"});
    return strings;
}

// A treasure of a list that was saved (sentence key set), naming the given strings.
FixtureNugget savedTreasure(const std::string& entryId, const std::string& rollover, const std::string& apply)
{
    FixtureNugget nugget{"17480", "Schatz " + entryId, rollover, apply, entryId};
    nugget.sentenceKey = "1";
    return nugget;
}

class OwnStrings : public ::testing::Test {
protected:
    OwnStrings() : folders(temp.path(), Edition::CL)
    {
        modelcore::writeBytes(profile().OriginalCataloguePath, modelcore::listXml(Edition::CL, {{"17480", "Biber"}}));
        modelcore::writeBytes(profile().StringTablePath, modelcore::stringTableXml(moddedStrings()));
    }

    const model::EditionProfile& profile() const { return folders.profile; }
    fs::path list(const std::string& name) const { return profile().ListFile(name); }
    void writeList(const std::string& name, const std::vector<FixtureNugget>& nuggets) const
    {
        modelcore::writeBytes(list(name), modelcore::listXml(Edition::CL, nuggets));
    }
    std::string table() const { return modelcore::readBytes(profile().StringTablePath); }
    OwnStringRecord record() const { return OwnStringRecord::load(OwnStringRecord::PathIn(profile().WorkFolder)); }
    std::string tableKey() const { return OwnStringRecord::TableKey(profile().StringTablePath); }

    // A save of the treasure: a fresh pair of its own, recorded, written with the list.
    StringPair allocate(const std::string& listName, const std::string& entryId)
    {
        model::ListAndTableUpdate update(profile(), list(listName));
        const StringPair pair = update.allocateNuggetStrings(update.list().findByEntryId(entryId), "Eigen", "[Spieler]");
        update.commit();
        return pair;
    }

    testsupport::TempDir temp;
    modelcore::FixtureFolders folders;
};

// Removing brought-in treasures, emptying and deleting their list change no byte of the table,
// though their strings lie above the threshold.
TEST_F(OwnStrings, AModsStringsStayThroughEveryListOperation)
{
    const struct {
        const char* what;
        std::function<void(const model::EditionProfile&)> operation;
    } operations[] = {
        {"one removed",
         [](const model::EditionProfile& profile) {
             model::EntryIdSource ids;
             ListComposition(profile, "Fremd", ids).RemoveNuggetsFromList(TransferMode::One, "1");
         }},
        {"all removed",
         [](const model::EditionProfile& profile) {
             model::EntryIdSource ids;
             ListComposition(profile, "Fremd", ids).RemoveNuggetsFromList(TransferMode::All);
         }},
        {"list deleted", [](const model::EditionProfile& profile) { ListComposition::DeleteListFile(profile, "Fremd"); }},
    };
    const std::string before = table();
    for (const auto& operation : operations) {
        SCOPED_TRACE(operation.what);
        writeList("Fremd", {savedTreasure("1", "43600", "43601"), savedTreasure("2", "43602", "43565")});
        ASSERT_NO_THROW(operation.operation(profile()));
        EXPECT_EQ(table(), before);
    }
}

// A pair made for a treasure goes with it, and only with it: a copy of its list, put into the
// folder by hand, names the same strings and owns none of them.
TEST_F(OwnStrings, AnOwnPairGoesWithItsTreasureAndNotWithACopyOfIt)
{
    const std::string before = table();
    writeList("Eigen", {savedTreasure("1", "", ""), savedTreasure("2", "43602", "43601")});
    const StringPair pair = allocate("Eigen", "1");
    EXPECT_EQ(pair, (StringPair{43603, 43604})) << "above the mod's strings";
    EXPECT_TRUE(record().owns(tableKey(), {"CL/Eigen", "1"}, pair));
    EXPECT_FALSE(record().pairOf(tableKey(), {"CL/Eigen", "2"}));

    fs::copy_file(list("Eigen"), list("Kopie"));
    ListComposition::DeleteListFile(profile(), "Kopie");
    model::StringTable afterCopy = model::StringTable::load(profile().StringTablePath, Edition::CL);
    EXPECT_EQ(afterCopy.text(pair.rolloverId), "Eigen");

    model::EntryIdSource ids;
    ListComposition(profile(), "Eigen", ids).RemoveNuggetsFromList(TransferMode::One, "1");
    EXPECT_EQ(table(), before);
    EXPECT_FALSE(record().pairOf(tableKey(), {"CL/Eigen", "1"}));
    EXPECT_TRUE(record().namesTable(tableKey()));
}

// A treasure that names a pair recorded for another treasure (a list copied by hand) gets a pair
// of its own at its save; the other treasure's strings stay.
TEST_F(OwnStrings, ATreasureNamingAnotherTreasuresPairGetsItsOwn)
{
    writeList("Eigen", {savedTreasure("1", "", "")});
    const StringPair original = allocate("Eigen", "1");
    fs::copy_file(list("Eigen"), list("Kopie"));

    const StringPair copy = allocate("Kopie", "1");
    EXPECT_EQ(copy.rolloverId, original.applyId + 1);
    const model::StringTable strings = model::StringTable::load(profile().StringTablePath, Edition::CL);
    EXPECT_EQ(strings.text(original.rolloverId), "Eigen");
    EXPECT_TRUE(record().owns(tableKey(), {"CL/Eigen", "1"}, original));
    EXPECT_TRUE(record().owns(tableKey(), {"CL/Kopie", "1"}, copy));
}

// Ids once handed out are not handed out again while recorded, even when the table lost them;
// a treasure's earlier pair goes when it gets a new one.
TEST_F(OwnStrings, NewIdsGoAboveEveryRecordedIdAndAnEarlierPairGoes)
{
    writeList("Eigen", {savedTreasure("1", "43700", "43701"), savedTreasure("2", "", "")});
    modelcore::recordOwnPair(profile(), "Eigen", "1", {43700, 43701});
    modelcore::recordOwnPair(profile(), "Eigen", "2", {43650, 43651});
    const std::string before = table();

    const StringPair pair = allocate("Eigen", "2");
    EXPECT_EQ(pair, (StringPair{43702, 43703}));
    EXPECT_FALSE(record().owns(tableKey(), {"CL/Eigen", "2"}, {43650, 43651}));
    EXPECT_NE(table().find("43702"), std::string::npos);
    EXPECT_EQ(table().substr(0, before.rfind("\t</Language>")), before.substr(0, before.rfind("\t</Language>")))
        << "the mod's strings stay as they were";
}

// The record is part of the table's commit: whichever of the files fails, none has changed.
TEST_F(OwnStrings, TheRecordIsWrittenWithTheTableOrNotAtAll)
{
    writeList("Eigen", {savedTreasure("1", "", ""), savedTreasure("2", "", "")});
    allocate("Eigen", "1");
    const fs::path recordFile = OwnStringRecord::PathIn(profile().WorkFolder);
    for (const fs::path& failing : {recordFile, profile().StringTablePath, list("Eigen")}) {
        SCOPED_TRACE(failing.string());
        const std::string tableBefore = table();
        const std::string recordBefore = modelcore::readBytes(recordFile);
        const std::string listBefore = modelcore::readBytes(list("Eigen"));
        modelcore::RecordingActions actions;
        actions.failOn = failing;
        EXPECT_THROW(allocate("Eigen", "2"), model::ModelError);
        EXPECT_EQ(table(), tableBefore);
        EXPECT_EQ(modelcore::readBytes(recordFile), recordBefore);
        EXPECT_EQ(modelcore::readBytes(list("Eigen")), listBefore);
    }
}

// A record that another program changed since it was read is not overwritten.
TEST_F(OwnStrings, ARecordChangedMeanwhileIsNotOverwritten)
{
    writeList("Eigen", {savedTreasure("1", "", "")});
    const std::string before = table();
    model::ListAndTableUpdate update(profile(), list("Eigen"));
    update.allocateNuggetStrings(update.list().findByEntryId("1"), "a", "b");
    modelcore::recordOwnPair(profile(), "Andere", "9", {43800, 43801});
    EXPECT_THROW(update.commit(), model::ModelError);
    EXPECT_EQ(table(), before);
    EXPECT_TRUE(record().pairOf(tableKey(), {"CL/Andere", "9"}));
}

// A list that another program changed between reading and writing is not written, nor the table
// or record with it; the error names the list, so that the editor can ask what to do. The same
// holds for a list handed over by the session's keeper, which compares with what it last wrote.
TEST_F(OwnStrings, AListChangedMeanwhileIsNotOverwrittenNorAnythingWithIt)
{
    for (const bool kept : {false, true}) {
        SCOPED_TRACE(kept ? "from the keeper" : "read from the file");
        writeList("Eigen", {savedTreasure("1", "", "")});
        model::KeptListDocument keeper;
        if (kept)
            keeper.read(list("Eigen"), Edition::CL);
        const std::string before = table();
        model::ListAndTableUpdate update(profile(), list("Eigen"), nullptr, kept ? &keeper : nullptr);
        update.allocateNuggetStrings(update.list().findByEntryId("1"), "a", "b");
        writeList("Eigen", {savedTreasure("1", "", ""), savedTreasure("2", "", "")});
        const std::string changed = modelcore::readBytes(list("Eigen"));
        try {
            update.commit();
            ADD_FAILURE() << "written";
        } catch (const model::ListChangedOnDisk& error) {
            EXPECT_EQ(error.listFile(), list("Eigen"));
            EXPECT_NE(std::string(error.what()).find(list("Eigen").string()), std::string::npos)
                << error.what();
        }
        EXPECT_EQ(modelcore::readBytes(list("Eigen")), changed);
        EXPECT_EQ(table(), before);
        EXPECT_FALSE(record().pairOf(tableKey(), {"CL/Eigen", "1"}));
    }
}

// A broken record changes nothing and says which file it is and what to do.
TEST_F(OwnStrings, ABrokenRecordStopsTheChangeWithAMessage)
{
    writeList("Eigen", {savedTreasure("1", "43600", "43601")});
    const std::string before = table();
    for (const char* broken : {"<ownstrings version=\"1\"><table file=\"x\"><pair list=\"CL/Eigen\" entry=\"1\" "
                               "rollover=\"abc\" apply=\"43601\"/></table></ownstrings>",
                               "<ownstrings version=\"7\"/>", "kein XML <"}) {
        SCOPED_TRACE(broken);
        modelcore::writeBytes(OwnStringRecord::PathIn(profile().WorkFolder), broken);
        try {
            ListComposition::DeleteListFile(profile(), "Eigen");
            ADD_FAILURE() << "deleted with a broken record";
        } catch (const model::ModelError& error) {
            EXPECT_NE(std::string(error.what()).find(OwnStringRecord::FileName), std::string::npos) << error.what();
        }
        EXPECT_EQ(table(), before);
        EXPECT_TRUE(fs::exists(list("Eigen")));
    }
}

TEST(OwnStringRecordFile, ReadsBackWhatItWroteWhateverTheNames)
{
    testsupport::TempDir temp;
    const fs::path file = temp / OwnStringRecord::FileName;
    OwnStringRecord record = OwnStringRecord::load(file);
    EXPECT_FALSE(record.changed());
    record.add("/spiel/data/stringtable.xml", {"CL/Liste mit ' und \" & <", "12"}, {43566, 43567});
    record.add("/spiel/data/stringtabley.xml", {"AD/Ä", "7"}, {70525, 70526});
    record.noteTable("/anderes/data/stringtablex.xml");
    modelcore::writeBytes(file, record.serialize());

    const OwnStringRecord again = OwnStringRecord::load(file);
    EXPECT_TRUE(again.owns("/spiel/data/stringtable.xml", {"CL/Liste mit ' und \" & <", "12"}, {43566, 43567}));
    EXPECT_FALSE(again.owns("/spiel/data/stringtabley.xml", {"AD/Ä", "7"}, {70525, 70527}));
    EXPECT_FALSE(again.owns("/spiel/data/stringtable.xml", {"CL/Liste mit ' und \" & <", "13"}, {43566, 43567}));
    EXPECT_TRUE(again.namesTable("/anderes/data/stringtablex.xml"));
    EXPECT_EQ(again.highestId("/spiel/data/stringtabley.xml"), 70526);
    EXPECT_EQ(again.highestId("/anderes/data/stringtablex.xml"), 0);
    EXPECT_FALSE(again.changed());
}

// Lists of an earlier version, which kept no record: what they plainly made is adopted, whatever
// is doubtful stays foreign.
TEST_F(OwnStrings, TheFirstStartAdoptsWhatEarlierVersionsPlainlyMade)
{
    std::vector<FixtureString> strings = moddedStrings();
    for (int id = 43610; id <= 43621; ++id)
        strings.push_back({std::to_string(id), "Text " + std::to_string(id)});
    modelcore::writeBytes(profile().StringTablePath, modelcore::stringTableXml(strings));
    FixtureNugget neverSaved{"17480", "Neu", "43616", "43617", "6"};
    writeList("Alt", {savedTreasure("1", "43610", "43611"),   // plainly the program's
                      savedTreasure("2", "43600", "43601"),   // the mod's list names them
                      savedTreasure("3", "43612", "43614"),   // not a pair of the program's
                      savedTreasure("4", "43618", "43619"),   // another list names them too
                      savedTreasure("5", "43630", "43631"),   // not in the table
                      neverSaved,                             // never saved
                      savedTreasure("7", "29435", "29436")}); // the game's
    writeList("Andere", {savedTreasure("1", "43618", "43619"), savedTreasure("2", "43620", "43621")});
    const fs::path modList = folders.game / "data" / "StandardNuggets.xml";
    modelcore::writeBytes(modList, modelcore::listXml(Edition::CL, {{"1", "Mod", "43600", "43601"}}));

    OwnStringRecord record;
    model::OwnStringAdoption::adoptEarlierStrings(record, profile(), {modList});
    EXPECT_TRUE(record.owns(tableKey(), {"CL/Alt", "1"}, {43610, 43611}));
    EXPECT_TRUE(record.owns(tableKey(), {"CL/Andere", "2"}, {43620, 43621}));
    for (const char* entry : {"2", "3", "4", "5", "6", "7"})
        EXPECT_FALSE(record.pairOf(tableKey(), {"CL/Alt", entry})) << entry;
    EXPECT_FALSE(record.pairOf(tableKey(), {"CL/Andere", "1"}));
    EXPECT_TRUE(record.namesTable(tableKey()));

    // Once per table: what happens to the lists afterwards is the record's alone.
    writeList("Neu", {savedTreasure("1", "43612", "43613")});
    model::OwnStringAdoption::adoptEarlierStrings(record, profile(), {modList});
    EXPECT_FALSE(record.pairOf(tableKey(), {"CL/Neu", "1"}));
}

} // namespace
