// SPDX-License-Identifier: GPL-3.0-or-later
// Installing, the standard list and saving against game and list files that the program must not
// replace: links (to another list of the player's, to a file outside the game), files and
// folders whose mode says read-only (set explicitly; the program reads the mode bits itself, so
// the cases hold under root too). Each is refused with a German message that names the link and
// its target, the file, or the folder; nothing the refusal concerns is changed.

#include "pages/NuggetGrid.h"
#include "tests/game/FaultMatrix.h"
#include "platform/Files.h"
#include "tests/game/ProgramMachine.h"
#include "xml/XmlDocument.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

namespace fs = std::filesystem;
using gametest::ProgramMachine;
using model::Edition;
using platform::Button;

enum class Operation { Install, StandardList, StandardListWithBackup, Save };

struct HostileCase {
    const char* name;
    Operation operation;
    // Makes the file unreplaceable; returns what must stay byte for byte (file -> bytes).
    std::function<std::map<fs::path, std::string>(ProgramMachine&)> prepare;
    // Each must be in a message shown (with GAME and WORK for the folders).
    std::vector<std::string> named;
};

std::map<fs::path, std::string> linkInstalledListTo(ProgramMachine& program, const fs::path& target)
{
    fs::create_symlink(target, program.machine.gameFile("data/nuggets.xml"));
    return {{target, platform::readFile(target)}};
}

const HostileCase Cases[] = {
    {"install: data/nuggets.xml a link to another list of the player",
     Operation::Install,
     [](ProgramMachine& program) {
         return linkInstalledListTo(program, program.writeList(Edition::AD, "Andere", 3));
     },
     {"Es ist ein interner Kopierfehler aufgetreten!", "GAME/data/nuggets.xml",
      "symbolische Verknüpfung auf »WORK/nuggets/new/AD/Andere.xml«"}},
    {"install: data/nuggets.xml a link to a file outside the game",
     Operation::Install,
     [](ProgramMachine& program) {
         platform::writeFileAtomic(program.machine.root / "fremd.txt", "fremd");
         return linkInstalledListTo(program, program.machine.root / "fremd.txt");
     },
     {"GAME/data/nuggets.xml", "fremd.txt«"}},
    {"install: data/nuggets.xml read-only",
     Operation::Install,
     [](ProgramMachine& program) {
         const fs::path installed = program.machine.gameFile("data/nuggets.xml");
         platform::writeFileAtomic(installed, "<nuggets>alt</nuggets>");
         fs::permissions(installed, fs::perms(0444));
         return std::map<fs::path, std::string>{{installed, "<nuggets>alt</nuggets>"}};
     },
     {"GAME/data/nuggets.xml", "Die Datei ist schreibgeschützt"}},
    {"standard list: data/nuggets.xml a link to a file outside the game",
     Operation::StandardList,
     [](ProgramMachine& program) {
         platform::writeFileAtomic(program.machine.root / "fremd.txt", "fremd");
         return linkInstalledListTo(program, program.machine.root / "fremd.txt");
     },
     {"GAME/data/nuggets.xml« konnte nicht gelöscht werden", "symbolische Verknüpfung", "fremd.txt«"}},
    {"standard list with a mod's list: data/nuggets.xml a link",
     Operation::StandardListWithBackup,
     [](ProgramMachine& program) {
         platform::writeFileAtomic(program.machine.root / "fremd.txt", "fremd");
         return linkInstalledListTo(program, program.machine.root / "fremd.txt");
     },
     {"GAME/data/nuggets.xml« konnte nicht geschrieben werden", "symbolische Verknüpfung", "fremd.txt«"}},
    {"standard list: the data folder read-only",
     Operation::StandardList,
     [](ProgramMachine& program) {
         const fs::path installed = program.machine.gameFile("data/nuggets.xml");
         platform::writeFileAtomic(installed, "<nuggets>alt</nuggets>");
         fs::permissions(program.machine.gameFile("data"), fs::perms(0555));
         return std::map<fs::path, std::string>{{installed, "<nuggets>alt</nuggets>"}};
     },
     {"GAME/data/nuggets.xml« konnte nicht gelöscht werden", "Der Ordner »GAME/data«, in dem sie liegt, ist "
                                                             "schreibgeschützt"}},
    {"save: the list file a link to a file elsewhere",
     Operation::Save,
     [](ProgramMachine& program) {
         const fs::path list = program.profile(Edition::AD).ListFile("Fuenfzehn");
         const fs::path elsewhere = program.machine.root / "Fuenfzehn.xml";
         fs::rename(list, elsewhere);
         fs::create_symlink(elsewhere, list);
         const fs::path table = program.machine.gameFile("data/stringtabley.xml");
         return std::map<fs::path, std::string>{{elsewhere, platform::readFile(elsewhere)},
                                                {table, platform::readFile(table)}};
     },
     {"WORK/nuggets/new/AD/Fuenfzehn.xml", "symbolische Verknüpfung", "Fuenfzehn.xml«",
      "Es wurde nichts geändert"}},
    {"save: the string table read-only",
     Operation::Save,
     [](ProgramMachine& program) {
         const fs::path table = program.machine.gameFile("data/stringtabley.xml");
         fs::permissions(table, fs::perms(0444));
         return std::map<fs::path, std::string>{{table, platform::readFile(table)}};
     },
     {"GAME/data/stringtabley.xml", "Die Datei ist schreibgeschützt", "Es wurde nichts geändert"}},
};

// GAME and WORK replaced by the game and work folders.
std::string withFolders(std::string text, const ProgramMachine& program)
{
    const std::pair<std::string, fs::path> folders[] = {{"GAME", program.machine.gameFolder()},
                                                        {"WORK", program.machine.workFolder()}};
    for (const auto& [marker, folder] : folders) {
        const std::string path = folder.lexically_normal().string();
        const std::string spelled = path.size() > 1 && path.back() == '/' ? path.substr(0, path.size() - 1) : path;
        if (const std::size_t at = text.find(marker); at != std::string::npos)
            text.replace(at, marker.size(), spelled);
    }
    return text;
}

void act(ProgramMachine& program, Operation operation)
{
    switch (operation) {
    case Operation::Install:
        program.machine.boxes.enqueue({Button::Yes, Button::Ok});
        program.click("UseTheNewNuggets");
        break;
    case Operation::StandardList:
    case Operation::StandardListWithBackup:
        program.machine.boxes.enqueue({Button::Yes, Button::Ok});
        program.click("UseStandard");
        break;
    case Operation::Save: {
        auto* grid = program.control<pages::NuggetGrid>("NewNuggetListForEdit");
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->rowRect(0).center());
        program.machine.boxes.enqueue(Button::Ok);
        program.clickSpinUp("DifficultyAmount");
        program.click("SaveChanges");
        break;
    }
    }
}

TEST(HostileGameFiles, RefusedWithTheReasonNamedAndNothingOfItChanged)
{
    for (const HostileCase& c : Cases) {
        SCOPED_TRACE(c.name);
        StandInMachine::Options options;
        options.editions = {"AD"};
        ProgramMachine program(options);
        program.writeList(Edition::AD, "Fuenfzehn", 15);
        if (c.operation == Operation::StandardListWithBackup)
            platform::writeFileAtomic(program.machine.gameFile("data/StandardNuggets.xml"), "<nuggets>mod</nuggets>");
        const std::map<fs::path, std::string> kept = c.prepare(program);
        const fs::path installed = program.machine.gameFile("data/nuggets.xml");
        const bool installedIsLink = fs::is_symlink(installed);
        program.openList(QStringLiteral("Fuenfzehn"), "RBAD");
        const std::size_t shownBefore = program.boxes().size();

        act(program, c.operation);

        std::string shown;
        for (std::size_t index = shownBefore; index < program.boxes().size(); ++index)
            shown += program.boxes()[index].text.toStdString() + "\n";
        for (const std::string& part : c.named) {
            const std::string expected = withFolders(part, program);
            EXPECT_NE(shown.find(expected), std::string::npos) << "»" << expected << "« missing in: " << shown;
        }
        for (const auto& [file, bytes] : kept)
            EXPECT_EQ(platform::readFile(file), bytes) << file;
        EXPECT_EQ(fs::is_symlink(installed), installedIsLink);
        EXPECT_TRUE(program.main().isEnabled());
    }
}

} // namespace

namespace {

// A treasure holding 100,000 nested elements: the list is refused when it is opened, with the
// file named, and no file is written; the program goes on.
TEST(HostileGameFiles, AListNestedFarTooDeepIsRefusedAndNothingIsWritten)
{
    StandInMachine::Options options;
    options.editions = {"AD"};
    ProgramMachine program(options);
    const fs::path list = program.writeList(Edition::AD, "Tief", 12);
    std::string bytes = platform::readFile(list);
    std::string deep;
    for (int level = 0; level < 100000; ++level)
        deep += "<zz>";
    for (int level = 0; level < 100000; ++level)
        deep += "</zz>";
    bytes.insert(bytes.find("</nugget>"), deep);
    platform::writeFileAtomic(list, bytes);
    const auto before = gametest::gameAndListFiles(program.machine);

    program.openList(QStringLiteral("Tief"), "RBAD");

    std::string shown;
    for (const platform::MessageBoxRequest& box : program.boxes())
        shown += box.text.toStdString() + "\n";
    EXPECT_NE(shown.find("»" + list.string() + "« ist zu tief verschachtelt"), std::string::npos) << shown;
    EXPECT_EQ(gametest::gameAndListFiles(program.machine), before);
    EXPECT_TRUE(program.main().isEnabled() || program.fileDialog().isEnabled());
}

} // namespace
