// SPDX-License-Identifier: GPL-3.0-or-later
// A list shared with its texts through the windows: "Liste weitergeben …" on the composition page
// writes it; a shared file opened (dropped, --import, a double click) comes in through the file
// operations dialog as a list brought in does, with its texts.
#include "dialogs/ListShareHandler.h"
#include "model/ModelError.h"
#include "model/NuggetListDocument.h"
#include "model/OwnStringRecord.h"
#include "model/SharedListExport.h"
#include "model/SharedListFile.h"
#include "model/StringTable.h"
#include "platform/Files.h"
#include "tests/game/ProgramMachine.h"
#include "tests/support/TempDir.h"
#include "xml/Query.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using gametest::ProgramMachine;
using model::Edition;
using platform::Button;

// Each test gets a fresh outside folder and program, with the AD list "Biberjagd" of three
// treasures; only the treasure at index 1 has strings of the program's own. Members are destroyed
// in reverse order, so the program goes before the outside folder.
class SharedListWindowTest : public ::testing::Test {
protected:
    SharedListWindowTest()
    {
        list = program.writeList(Edition::AD, "Biberjagd", 3);
        program.giveOwnStrings(Edition::AD, list, 1);
    }

    // The list as a friend sends it.
    fs::path sharedFile() const
    {
        const fs::path file = outside / "Biberjagd.trovalis";
        // Every call exports again to the same path, from the list as it is on disk at that
        // moment.
        model::SharedListExport::ExportList(program.profile(Edition::AD), list, "1.0.0", file);
        return file;
    }

    testsupport::TempDir outside;
    ProgramMachine program;
    fs::path list;
};

TEST_F(SharedListWindowTest, TheButtonWritesTheOpenListWithItsOwnTexts)
{
    program.openList(QStringLiteral("Biberjagd"), "RBAD");
    // Tab 0 is the composition page, where the ShareList button is.
    program.control<QTabWidget>("PG")->setCurrentIndex(0);
    fs::path proposed;
    // The chooser is replaced so that no real file dialog opens. It records the proposed path and
    // answers with a name that has no extension, to show that the handler adds ".trovalis".
    program.windows->listShareHandler().setFileChooser([&](QWidget*, const fs::path& offered) {
        proposed = offered;
        return std::optional<fs::path>(outside / "Für Freunde");
    });
    // The Ok answers the single notice that a successful share shows.
    program.machine.boxes.enqueue(Button::Ok);
    program.click("ShareList");

    EXPECT_EQ(proposed.filename(), "Biberjagd.trovalis");
    const fs::path written = outside / "Für Freunde.trovalis";
    ASSERT_TRUE(fs::exists(written)) << "the extension is added to a name without it";
    const model::SharedList shared =
        model::SharedListFile::read(platform::readFile(written), written.string());
    EXPECT_EQ(shared.edition, Edition::AD);
    EXPECT_EQ(shared.listBytes, platform::readFile(list));
    ASSERT_EQ(shared.texts.size(), 1u);
    EXPECT_EQ(shared.texts[0].rollover, "Eigener Text");
    EXPECT_EQ(shared.texts[0].apply, "%1s fand ihn");
    ASSERT_EQ(program.boxes().size(), 1u);
    EXPECT_EQ(program.boxes()[0].caption, "Hinweis");
    // The notice names the written path between » and «.
    EXPECT_TRUE(program.boxes()[0].text.contains(QString::fromStdString("»" + written.string() + "«")))
        << program.boxes()[0].text.toStdString();

    // Cancelled, nothing is written or said.
    fs::remove(written);
    // Returning std::nullopt stands for a cancelled choice; the box count staying at 1 shows that
    // nothing more was said.
    program.windows->listShareHandler().setFileChooser(
        [](QWidget*, const fs::path&) { return std::nullopt; });
    program.click("ShareList");
    EXPECT_FALSE(fs::exists(written));
    EXPECT_EQ(program.boxes().size(), 1u);
    program.expectNoUnexpectedBoxes();
}

// Opened as a double click opens it: the dialog proposes the file's name and edition; confirmed,
// the list opens, and its treasure with shared texts owns a fresh pair with exactly those texts.
TEST_F(SharedListWindowTest, ASharedListOpensWithItsTextsUnderFreshIds)
{
    const fs::path file = sharedFile();
    const model::EditionProfile profile = program.profile(Edition::AD);
    // The original id is recorded to show that the import hands out a fresh id instead of copying
    // the sender's id.
    const std::string originalRollover = xml::childText(
        model::NuggetListDocument::load(list, Edition::AD).nuggets().at(1), "rolloverstringid");
    // This is the path that a dropped file, --import or a double click takes.
    program.main().requestImport(file);

    ASSERT_TRUE(program.fileDialog().isVisible());
    // The proposed name is the file's stem ("Biberjagd.trovalis" gives "Biberjagd"), and the
    // edition comes from the file.
    EXPECT_EQ(program.control<QLineEdit>("NuggetfileName")->text(), "Biberjagd");
    EXPECT_TRUE(program.control<QRadioButton>("RBAD")->isChecked());
    program.control<QLineEdit>("NuggetfileName")->setText(QStringLiteral("Vom Freund"));
    program.click("Action");

    EXPECT_FALSE(program.fileDialog().isVisible());
    // After the import is confirmed, the page control shows tab 1, the editor page.
    EXPECT_EQ(program.control<QTabWidget>("PG")->currentIndex(), 1);
    const model::NuggetListDocument received =
        model::NuggetListDocument::load(profile.ListFile("Vom Freund"), Edition::AD);
    const pugi::xml_node treasure = received.nuggets().at(1);
    EXPECT_EQ(xml::attributeText(treasure, 3), "true");
    const std::string rollover = xml::childText(treasure, "rolloverstringid");
    EXPECT_NE(rollover, originalRollover);
    const model::StringTable table = model::StringTable::load(profile.StringTablePath, Edition::AD);
    // The fresh ids resolve in the game's table to exactly the shared texts.
    EXPECT_EQ(table.text(std::stoll(rollover)), "Eigener Text");
    EXPECT_EQ(table.text(std::stoll(xml::childText(treasure, "applystringid"))), "%1s fand ihn");
    const model::OwnStringRecord record =
        model::OwnStringRecord::load(model::OwnStringRecord::PathIn(profile.WorkFolder));
    // Exactly one pair is recorded under the table's key for the list "AD/Vom Freund".
    EXPECT_EQ(
        record.pairsOfList(model::OwnStringRecord::TableKey(profile.StringTablePath), "AD/Vom Freund").size(),
        1u);
    EXPECT_EQ(xml::attributeText(received.nuggets().at(0), 3), "false");
    program.expectNoUnexpectedBoxes();
}

TEST_F(SharedListWindowTest, AFileThatCannotBeTakenIsRefusedInTheDialogAndNothingIsWritten)
{
    const fs::path good = sharedFile();
    const fs::path damaged = outside / "Kaputt.trovalis";
    // The first 100 bytes of a good file, so the damaged file is a cut-off copy.
    platform::writeFileAtomic(damaged, platform::readFile(good).substr(0, 100));
    const struct {
        const char* what;
        fs::path file;
        const char* edition;
        const char* says;
    } cases[] = {
        {"another edition chosen", good, "RBWC",
         "ist für »The Asian Dynasties«, gewählt ist »The War Chiefs«"},
        {"a damaged file", damaged, "RBAD", "keine lesbare geteilte Schatzliste"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The table is read again for each case, so the second case is compared with the state
        // left after the first refusal.
        const std::string tableBefore = platform::readFile(program.profile(Edition::AD).StringTablePath);
        program.main().requestImport(c.file);
        program.click(c.edition);
        program.control<QLineEdit>("NuggetfileName")->setText(QStringLiteral("Abgelehnt"));
        program.click("Action");

        ASSERT_FALSE(program.boxes().empty());
        EXPECT_TRUE(program.boxes().back().text.contains(QString::fromUtf8(c.says)))
            << program.boxes().back().text.toStdString();
        // After a refusal the dialog stays open for another choice; Abort closes it, so the next
        // case starts from a new request.
        EXPECT_TRUE(program.fileDialog().isVisible());
        // Neither edition gets a list named "Abgelehnt", whichever edition was chosen.
        for (Edition edition : {Edition::WC, Edition::AD})
            EXPECT_FALSE(fs::exists(program.profile(edition).ListFile("Abgelehnt")));
        EXPECT_EQ(platform::readFile(program.profile(Edition::AD).StringTablePath), tableBefore);
        program.click("Abort");
    }
}

} // namespace
