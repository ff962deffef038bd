// SPDX-License-Identifier: GPL-3.0-or-later
// The file dialog's operations without a window: each action checks the name first, and every
// refusal and failure is an outcome with nothing changed.

#include "model/ListFileOperations.h"

#include "model/ListFiles.h"
#include "tests/model/ModelCoreFixtures.h"
#include "tests/support/TempDir.h"
#include "xml/Query.h"
#include "xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace {

namespace fs = std::filesystem;
using model::Edition;
using model::ExistingListFile;
using model::ListFileAction;
using Kind = model::ListFileOutcome::Kind;

const model::ListFileAction AllActions[] = {ListFileAction::Open, ListFileAction::New, ListFileAction::Import,
                                            ListFileAction::Delete};

// A mod's list: no entry ids, no attributes of ours.
const std::string ModList = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<nuggets>\r\n"
                            "\t<nugget>\r\n\t\t<name>Blueberries</name>\r\n\t\t<type>AdjustResource</type>\r\n"
                            "\t</nugget>\r\n</nuggets>\r\n";

class ListFileOperationsTest : public ::testing::Test {
protected:
    ListFileOperationsTest()
    {
        modelcore::writeBytes(folders.profile.StringTablePath,
                              modelcore::stringTableXml(modelcore::classicGameStrings()));
        modelcore::writeBytes(list("Meine Liste"), modelcore::listXml(Edition::CL, {}));
    }

    fs::path list(const std::string& name) const { return folders.profile.ListFile(name); }
    std::vector<std::string> lists() const { return model::ListFiles::NamesIn(folders.profile.ListFolder); }
    std::string bytesOf(const std::string& name) const { return modelcore::readBytes(list(name)); }

    testsupport::TempDir temp;
    modelcore::FixtureFolders folders{temp.path(), Edition::CL};
    model::EntryIdSource ids{[moment = std::make_shared<std::chrono::system_clock::time_point>()] {
        return *moment += std::chrono::milliseconds(20);
    }};
    model::ListFileOperations operations{folders.profile, ids};
};

// Whatever the action, a missing name and a name with a character a list name may not hold are
// refused before anything else, and nothing is written.
TEST_F(ListFileOperationsTest, EveryActionRefusesAMissingOrForbiddenName)
{
    const struct {
        const char* name;
        Kind kind;
    } cases[] = {
        {"", Kind::NameMissing},
        {"Liste 2.b", Kind::NameNotAllowed},
        {"Neue-Liste", Kind::NameNotAllowed},
        {"Meine Liste.xml", Kind::NameNotAllowed},
        {"../Meine Liste", Kind::NameNotAllowed},
        {"Liste\t1", Kind::NameNotAllowed},
    };
    const fs::path outside = temp / "mod.xml";
    modelcore::writeBytes(outside, ModList);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (ListFileAction action : AllActions)
            EXPECT_EQ(operations.check(action, c.name).kind, c.kind);
        EXPECT_EQ(operations.open(c.name).kind, c.kind);
        EXPECT_EQ(operations.create(c.name, ExistingListFile::Replace).kind, c.kind);
        EXPECT_EQ(operations.import(outside, c.name, ExistingListFile::Replace).kind, c.kind);
        EXPECT_EQ(operations.remove(c.name).kind, c.kind);
    }
    EXPECT_EQ(lists(), std::vector<std::string>{"Meine Liste"});
}

// Opening and deleting need the list, a new list or one brought in needs its name free; a folder
// named like a list is no list. Names may hold digits and umlauts, and find their list whatever
// its letter case.
TEST_F(ListFileOperationsTest, OpeningAndDeletingNeedTheListCreatingNeedsTheNameFree)
{
    fs::create_directories(folders.profile.ListFolder / "Ordner.xml");
    modelcore::writeBytes(folders.profile.ListFolder / "Ärger 2.XML", modelcore::listXml(Edition::CL, {}));
    const struct {
        const char* name;
        bool exists;
    } cases[] = {{"Meine Liste", true}, {"meine liste", true}, {"ärger 2", true}, {"Fehlt", false}, {"Ordner", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Kind forExisting = c.exists ? Kind::Done : Kind::NoSuchList;
        const Kind forNew = c.exists ? Kind::ListExists : Kind::Done;
        EXPECT_EQ(operations.check(ListFileAction::Open, c.name).kind, forExisting);
        EXPECT_EQ(operations.check(ListFileAction::Delete, c.name).kind, forExisting);
        EXPECT_EQ(operations.open(c.name).kind, forExisting);
        EXPECT_EQ(operations.check(ListFileAction::New, c.name).kind, forNew);
        EXPECT_EQ(operations.check(ListFileAction::Import, c.name).kind, forNew);
    }
    EXPECT_EQ(operations.remove("Fehlt").kind, Kind::NoSuchList);
}

// A new list is the edition's empty list; a list of that name is replaced only when the player
// agreed, and otherwise stays as it was.
TEST_F(ListFileOperationsTest, CreatingWritesTheEmptyListAndReplacesOnlyWhenAgreed)
{
    const std::string empty = bytesOf("Meine Liste");
    EXPECT_TRUE(operations.create("Neue Liste", ExistingListFile::Keep).done());
    EXPECT_EQ(bytesOf("Neue Liste"), empty);

    const std::string full = modelcore::listXml(Edition::CL, {{"1", "Schatz 1", "", "", "123"}});
    modelcore::writeBytes(list("Neue Liste"), full);
    const model::ListFileOutcome exists = operations.create("Neue Liste", ExistingListFile::Keep);
    EXPECT_EQ(exists.kind, Kind::ListExists);
    EXPECT_EQ(exists.reason, "Die Liste »Neue Liste« gibt es schon.");
    EXPECT_EQ(bytesOf("Neue Liste"), full);
    EXPECT_TRUE(operations.create("Neue Liste", ExistingListFile::Replace).done());
    EXPECT_EQ(bytesOf("Neue Liste"), empty);
}

// A file brought in becomes a list with entry ids; the file itself stays as it was, and a file
// that is no list is refused with a reason, nothing written.
TEST_F(ListFileOperationsTest, ImportingCopiesTheFileAsAListOfOurOwn)
{
    const fs::path mod = temp / "nuggets.xml";
    modelcore::writeBytes(mod, ModList);
    EXPECT_TRUE(operations.import(mod, "Mod", ExistingListFile::Keep).done());
    EXPECT_EQ(modelcore::readBytes(mod), ModList);
    const xml::XmlDocument imported = xml::XmlDocument::load(list("Mod"), xml::Layout::Compact);
    EXPECT_EQ(xml::selectAll(imported.root(), "//nugget[@id != '']").size(), 1u);

    EXPECT_EQ(operations.import(mod, "Meine Liste", ExistingListFile::Keep).kind, Kind::ListExists);
    EXPECT_EQ(bytesOf("Meine Liste"), modelcore::listXml(Edition::CL, {}));

    const fs::path text = temp / "notiz.xml";
    modelcore::writeBytes(text, "keine Liste");
    const model::ListFileOutcome broken = operations.import(text, "Notiz", ExistingListFile::Keep);
    EXPECT_EQ(broken.kind, Kind::Failed);
    EXPECT_FALSE(broken.reason.empty());
    EXPECT_EQ(lists(), (std::vector<std::string>{"Meine Liste", "Mod"}));
}

// Deleting removes the list; a list that cannot be read stays, and the outcome says why.
TEST_F(ListFileOperationsTest, DeletingRemovesTheListOrSaysWhyNot)
{
    EXPECT_TRUE(operations.remove("Meine Liste").done());
    EXPECT_TRUE(lists().empty());

    modelcore::writeBytes(list("Kaputt"), "<nuggets><nugget>");
    const model::ListFileOutcome broken = operations.remove("Kaputt");
    EXPECT_EQ(broken.kind, Kind::Failed);
    EXPECT_NE(broken.reason.find("Kaputt"), std::string::npos) << broken.reason;
    EXPECT_EQ(lists(), std::vector<std::string>{"Kaputt"});
}

} // namespace
