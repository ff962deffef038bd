// SPDX-License-Identifier: GPL-3.0-or-later
// A list shared with its texts: written from one stand-in game, brought into another whose string
// table has other ids in use, and installed there.
#include "editing/InstallSequence.h"
#include "editing/NuggetLoader.h"
#include "editing/NuggetSaver.h"
#include "model/ModelError.h"
#include "model/NuggetListDocument.h"
#include "model/OwnStringRecord.h"
#include "model/SharedListExport.h"
#include "model/SharedListFile.h"
#include "model/SharedListImport.h"
#include "platform/Files.h"
#include "platform/ZipArchive.h"
#include "tests/saving/SaveMachine.h"
#include "xml/Query.h"
#include "xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace {

namespace fs = std::filesystem;
using model::Edition;
using savingtest::SaveMachine;

// Every String of a string table: its text by id.
std::map<long long, std::string> tableTexts(const fs::path& table)
{
    const xml::XmlDocument document = xml::XmlDocument::load(table, xml::Layout::Compact);
    std::map<long long, std::string> texts;
    for (pugi::xml_node string : document.root().child("Language").children("String"))
        texts.emplace(std::stoll(xml::attributeText(string, 0)), string.child_value());
    return texts;
}

// The treasures of the sender's list that were saved with texts of their own: a resource, a
// technology, a conversion.
constexpr std::size_t SavedTreasures[] = {0, 10, 4};

// Two players' machines: the sender saves three treasures of an Asian list with texts of their
// own; the receiver's table already holds pairs of its own (a list of its own, saved), so the ids
// the sender's texts have there are taken by other texts.
class SharedListTest : public ::testing::Test {
protected:
    SharedListTest()
    {
        senderList = sender.createFullList(Edition::AD, "Biberjagd");
        for (std::size_t index : SavedTreasures)
            save(sender, senderList, index, "Bär und Biber Nr. " + std::to_string(index) + " <&>");
        const fs::path own = receiver.createFullList(Edition::AD, "Eigene");
        for (std::size_t index : {0, 1, 2, 3})
            save(receiver, own, index, "Eigener Text " + std::to_string(index));
    }

    // Loads the treasure as the editor shows it and saves it with these texts.
    static void save(const SaveMachine& machine, const fs::path& list, std::size_t index,
                     const std::string& text)
    {
        const model::EditionProfile profile = machine.profile(Edition::AD);
        const model::NuggetRow row = model::NuggetListDocument::load(list, Edition::AD).listRows().at(index);
        std::optional<editing::LoadedNugget> loaded =
            editing::NuggetLoader(profile).readNugget(list, row, {});
        ASSERT_TRUE(loaded);
        editing::SaveRequest request{row.key, row.type, loaded->values, "C"};
        request.values.rolloverText = text;
        request.values.applyText = "[Spieler] fand: " + text;
        savingtest::QueuedRandom random;
        editing::NuggetSaver saver(profile, list, random);
        ASSERT_TRUE(saver.SaveEditedNugget(request).saved);
        saver.commit();
    }

    fs::path shareFromSender() const
    {
        const fs::path file = sender.root / "Biberjagd.trovalis";
        EXPECT_EQ(model::SharedListExport::ExportList(sender.profile(Edition::AD), senderList, "1.0.0", file),
                  std::size(SavedTreasures));
        return file;
    }

    std::size_t bringIntoReceiver(const fs::path& file, const std::string& name = "Vom Freund")
    {
        model::EntryIdSource ids;
        return model::SharedListImport::ImportSharedList(file, receiver.profile(Edition::AD), name, ids,
                                                         model::ExistingListFile::Keep);
    }

    // What the receiver's files hold: the list folder's names, the table and the record.
    std::vector<std::string> receiverFiles() const
    {
        const model::EditionProfile profile = receiver.profile(Edition::AD);
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(profile.ListFolder))
            files.push_back(entry.path().filename().string());
        std::sort(files.begin(), files.end());
        files.push_back(platform::readFile(profile.StringTablePath));
        files.push_back(platform::readFile(model::OwnStringRecord::PathIn(profile.WorkFolder)));
        return files;
    }

    SaveMachine sender;
    SaveMachine receiver;
    fs::path senderList;
};

// The receiver's table holds the sender's texts under ids of its own, every other string stays,
// the treasures are recorded as owning them and marked saved, and installing keeps those texts.
TEST_F(SharedListTest, TheTextsArriveUnderFreshIdsAndTheGameShowsThemAfterInstalling)
{
    const fs::path file = shareFromSender();
    const model::EditionProfile profile = receiver.profile(Edition::AD);
    const std::map<long long, std::string> before = tableTexts(profile.StringTablePath);
    const model::NuggetListDocument sent = model::NuggetListDocument::load(senderList, Edition::AD);
    const std::map<long long, std::string> senderTexts =
        tableTexts(sender.profile(Edition::AD).StringTablePath);

    EXPECT_EQ(bringIntoReceiver(file), std::size(SavedTreasures));

    const fs::path list = profile.ListFile("Vom Freund");
    const model::NuggetListDocument received = model::NuggetListDocument::load(list, Edition::AD);
    const std::map<long long, std::string> after = tableTexts(profile.StringTablePath);
    for (const auto& [id, text] : before)
        EXPECT_EQ(after.count(id) ? after.at(id) : "(gone)", text)
            << "string " << id << " of the receiver changed";
    EXPECT_EQ(after.size(), before.size() + 2 * std::size(SavedTreasures));

    const model::OwnStringRecord record =
        model::OwnStringRecord::load(model::OwnStringRecord::PathIn(profile.WorkFolder));
    for (std::size_t index : SavedTreasures) {
        SCOPED_TRACE(index);
        const pugi::xml_node original = sent.nuggets().at(index);
        const pugi::xml_node arrived = received.nuggets().at(index);
        const long long rollover = std::stoll(xml::childText(arrived, "rolloverstringid"));
        const long long apply = std::stoll(xml::childText(arrived, "applystringid"));
        EXPECT_EQ(before.count(rollover) + before.count(apply), 0u) << "not a fresh id";
        EXPECT_EQ(after.at(rollover),
                  senderTexts.at(std::stoll(xml::childText(original, "rolloverstringid"))));
        EXPECT_EQ(after.at(apply), senderTexts.at(std::stoll(xml::childText(original, "applystringid"))));
        EXPECT_EQ(after.at(apply).rfind("%1s fand: Bär und Biber", 0), 0u) << after.at(apply);
        EXPECT_TRUE(record.owns(model::OwnStringRecord::TableKey(profile.StringTablePath),
                                {"AD/Vom Freund", model::NuggetListDocument::EntryIdOf(arrived)},
                                {rollover, apply}));
        EXPECT_EQ(xml::attributeText(arrived, 2), "C") << "the sentence stays";
        EXPECT_EQ(xml::attributeText(arrived, 3), "true");
    }
    const pugi::xml_node neverSaved = received.nuggets().at(1);
    EXPECT_EQ(xml::attributeText(neverSaved, 3), "false");
    EXPECT_EQ(xml::childText(neverSaved, "rolloverstringid"),
              xml::childText(sent.nuggets().at(1), "rolloverstringid"));

    // Installing gives the treasures without texts texts of their own and leaves the others.
    editing::NuggetLoader loader(profile);
    model::InfoTextGenerator texts;
    savingtest::QueuedRandom random;
    editing::InstallSequence install(profile, loader, texts, random, nullptr);
    int convertUnitCount = 0;
    ASSERT_TRUE(install.SaveNeverSavedTreasures(list, {}, convertUnitCount, {}).complete);
    install.CopyListIntoGame(list);
    const model::NuggetListDocument game =
        model::NuggetListDocument::load(profile.InstalledListPath, Edition::AD);
    const std::map<long long, std::string> installed = tableTexts(profile.StringTablePath);
    for (std::size_t index : SavedTreasures) {
        SCOPED_TRACE(index);
        const pugi::xml_node original = sent.nuggets().at(index);
        const pugi::xml_node inGame = game.nuggets().at(index);
        EXPECT_EQ(installed.at(std::stoll(xml::childText(inGame, "rolloverstringid"))),
                  senderTexts.at(std::stoll(xml::childText(original, "rolloverstringid"))));
        EXPECT_EQ(installed.at(std::stoll(xml::childText(inGame, "applystringid"))),
                  senderTexts.at(std::stoll(xml::childText(original, "applystringid"))));
    }
    EXPECT_GT(std::stoll(xml::childText(game.nuggets().at(1), "rolloverstringid")),
              model::OwnStringThreshold(Edition::AD))
        << "a treasure without shared texts got texts of its own";
}

// Only the player's own pairs go along: a treasure that names a string of the game, or a pair the
// record holds for another treasure, shares nothing.
TEST_F(SharedListTest, OnlyTheTreasuresOwnPairsAreShared)
{
    {
        model::NuggetListDocument document = model::NuggetListDocument::load(senderList, Edition::AD);
        std::vector<pugi::xml_node> nuggets = document.nuggets();
        // The conversion now names the pair of the resource treasure, which the record holds for that one.
        xml::setText(nuggets.at(4).child("rolloverstringid"),
                     xml::childText(nuggets.at(0), "rolloverstringid"));
        xml::setText(nuggets.at(4).child("applystringid"), xml::childText(nuggets.at(0), "applystringid"));
        platform::writeFileAtomic(senderList, document.serialize());
    }
    const fs::path file = sender.root / "Teil.trovalis";
    EXPECT_EQ(model::SharedListExport::ExportList(sender.profile(Edition::AD), senderList, "1.0.0", file),
              2u);
    const model::SharedList shared = model::SharedListFile::read(platform::readFile(file), file.string());
    const std::vector<std::string> ids = SaveMachine::entryIds(sender.profile(Edition::AD), senderList);
    ASSERT_EQ(shared.texts.size(), 2u);
    EXPECT_EQ(shared.texts[0].entryId, ids.at(0));
    EXPECT_EQ(shared.texts[1].entryId, ids.at(10));
    EXPECT_EQ(shared.listBytes, platform::readFile(senderList)) << "the list goes as it is";
    EXPECT_EQ(shared.edition, Edition::AD);
}

TEST_F(SharedListTest, AFileThatCannotBeTakenIsRefusedAndNothingIsWritten)
{
    const std::string good = platform::readFile(shareFromSender());
    const model::SharedList shared = model::SharedListFile::read(good, "gut");
    const auto withTexts = [&shared](Edition edition, std::vector<model::SharedTexts> texts,
                                     std::string list) {
        model::SharedList changed = shared;
        changed.edition = edition;
        changed.texts = std::move(texts);
        changed.listBytes = std::move(list);
        return model::SharedListFile::write(changed);
    };
    const std::string newer = platform::packZip({
        {"mimetype", model::SharedListFile::MimeType, true},
        {"share.xml", R"(<trovalis-share format="2" edition="AD" program="3.0.0"><texts/></trovalis-share>)"},
        {"list.xml", shared.listBytes},
    });
    const struct {
        const char* what;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"a list of another edition", withTexts(Edition::WC, shared.texts, shared.listBytes),
         "ist für »The War Chiefs«, gewählt ist »The Asian Dynasties«"},
        {"a newer format", newer, "im Format 2 geschrieben"},
        {"texts for a treasure the list lacks",
         withTexts(Edition::AD, {shared.texts[0], {"123", "Fehlt", "%1s fehlt"}}, shared.listBytes),
         "Kennung »123«, den ihre Liste nicht enthält"},
        {"a damaged archive", good.substr(0, good.size() / 2), "keine lesbare geteilte Schatzliste"},
        {"a list that is no XML",
         withTexts(Edition::AD, {}, shared.listBytes.substr(0, shared.listBytes.size() / 2)),
         "Biberjagd.trovalis"},
        {"a list of another form",
         withTexts(Edition::AD, {}, "<?xml version=\"1.0\"?>\r\n<nuggets>\r\n</nuggets>\r\n"), "nuggets"},
    };
    const std::vector<std::string> before = receiverFiles();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = receiver.root / "Biberjagd.trovalis";
        platform::writeFileAtomic(file, c.bytes);
        try {
            bringIntoReceiver(file);
            ADD_FAILURE() << "brought in";
        } catch (const model::ModelError& error) {
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
        }
        EXPECT_EQ(receiverFiles(), before);
    }
}

// Whichever file of the commit cannot be written, the receiver keeps every file as it was; the
// shared file is written whole or not at all.
TEST_F(SharedListTest, AFailingWriteLeavesEveryFileAsItWas)
{
    const fs::path file = shareFromSender();
    const model::EditionProfile profile = receiver.profile(Edition::AD);
    const std::vector<std::string> before = receiverFiles();
    for (const fs::path& failing : {profile.StringTablePath, profile.ListFile("Vom Freund"),
                                    model::OwnStringRecord::PathIn(profile.WorkFolder)}) {
        SCOPED_TRACE(failing.string());
        savingtest::FailingActions failingActions;
        failingActions.failOn = failing;
        EXPECT_THROW(bringIntoReceiver(file), model::ModelError);
        EXPECT_EQ(receiverFiles(), before);
    }

    const fs::path again = sender.root / "Nochmal.trovalis";
    savingtest::FailingActions failingActions;
    failingActions.failOn = again;
    EXPECT_THROW(model::SharedListExport::ExportList(sender.profile(Edition::AD), senderList, "1.0.0", again),
                 model::ModelError);
    EXPECT_FALSE(fs::exists(again));
}

// Brought in under the name of a list with texts of its own, the old list's pairs leave the table
// and the record with it, and the new treasures own theirs.
TEST_F(SharedListTest, ReplacingAListFreesItsStrings)
{
    const fs::path file = shareFromSender();
    const model::EditionProfile profile = receiver.profile(Edition::AD);
    const auto ownTextCount = [&profile] {
        std::size_t count = 0;
        for (const auto& [id, text] : tableTexts(profile.StringTablePath))
            count += text.find("Eigener Text") != std::string::npos ? 1 : 0;
        return count;
    };
    ASSERT_EQ(ownTextCount(), 8u);
    model::EntryIdSource ids;
    model::SharedListImport::ImportSharedList(file, profile, "Eigene", ids, model::ExistingListFile::Replace);

    EXPECT_EQ(ownTextCount(), 0u) << "a string of the replaced list stayed";
    const model::OwnStringRecord record =
        model::OwnStringRecord::load(model::OwnStringRecord::PathIn(profile.WorkFolder));
    EXPECT_EQ(
        record.pairsOfList(model::OwnStringRecord::TableKey(profile.StringTablePath), "AD/Eigene").size(),
        std::size(SavedTreasures));
}

} // namespace
