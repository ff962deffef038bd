// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/RunningGame.h"
#include "pages/EditorPage.h"
#include "platform/Files.h"
#include "tests/game/ProgramMachine.h"

#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace fs = std::filesystem;
using gametest::ProgramMachine;
using model::Edition;
using platform::Button;

// Every button that writes the game's files asks, right before it writes, whether the game runs,
// as the start does: a game started after the program is never written under.
struct WritingOperation {
    const char* name;
    // The answers to the operation's questions before it is refused, and once it writes.
    std::vector<Button> refusedAnswers;
    std::vector<Button> writtenAnswers;
    std::function<void(ProgramMachine&)> act;
};

void saveNewTexts(ProgramMachine& program)
{
    program.chooseEditRow(2);
    program.control<QPlainTextEdit>("RollOverTextMemo")
        ->setPlainText(QStringLiteral("Ein Text, der neu ist"));
    program.main().editorPage().setEditedFlag(true);
    program.click("SaveChanges");
}

// A file's bytes, or a mark for a file that is gone (the standard list removes the game's list).
std::string contentOf(const fs::path& file)
{
    return fs::exists(file) ? gametest::readBytes(file) : std::string("(gone)");
}

const WritingOperation Operations[] = {
    {"saving_new_texts", {}, {}, saveNewTexts},
    // The list's never-saved treasures get their texts first, before the question.
    {"installing_the_list",
     {},
     {Button::Yes, Button::Ok},
     [](ProgramMachine& program) { program.click("UseTheNewNuggets"); }},
    {"the_standard_list",
     {Button::Yes},
     {Button::Yes},
     [](ProgramMachine& program) { program.click("UseStandard"); }},
};

class RunningGameTest : public ::testing::TestWithParam<WritingOperation> {};

TEST_P(RunningGameTest, NothingIsWrittenWhileTheGameRunsAndThePlayerLearnsWhy)
{
    ProgramMachine program;
    const model::EditionProfile profile = program.profile(Edition::AD);
    const fs::path list = program.writeList(Edition::AD, "Zehn", 10);
    program.openList(QStringLiteral("Zehn"), "RBAD");
    const fs::path installed = program.machine.gameFile("data/nuggets.xml");
    platform::writeFileAtomic(installed, "<nuggets>die bisherige Liste</nuggets>");
    const std::vector<fs::path> files{profile.StringTablePath, profile.TechTreePath, installed, list};
    std::vector<std::string> before;
    for (const fs::path& file : files)
        before.push_back(contentOf(file));

    // Started after the program, under Wine.
    program.machine.runningProcesses = {"age3y.exe"};
    for (const Button answer : GetParam().refusedAnswers)
        program.machine.boxes.enqueue(answer);
    program.machine.boxes.enqueue(Button::Ok);
    GetParam().act(program);

    ASSERT_FALSE(program.boxes().empty());
    EXPECT_EQ(program.boxes().back().text.toStdString(), model::gameRunsMessage(Edition::AD));
    for (std::size_t at = 0; at < files.size(); ++at)
        EXPECT_EQ(contentOf(files[at]), before[at]) << files[at];
    program.expectNoUnexpectedBoxes();

    // Once the game has ended, the same click goes through.
    program.machine.runningProcesses.clear();
    const std::size_t shown = program.boxes().size();
    for (const Button answer : GetParam().writtenAnswers)
        program.machine.boxes.enqueue(answer);
    GetParam().act(program);
    for (std::size_t at = shown; at < program.boxes().size(); ++at)
        EXPECT_NE(program.boxes()[at].text.toStdString(), model::gameRunsMessage(Edition::AD));
    program.expectNoUnexpectedBoxes();
    bool changed = false;
    for (std::size_t at = 0; at < files.size(); ++at)
        changed = changed || contentOf(files[at]) != before[at];
    EXPECT_TRUE(changed) << "the operation writes once the game has ended";
}

INSTANTIATE_TEST_SUITE_P(Operations, RunningGameTest, ::testing::ValuesIn(Operations),
                         [](const ::testing::TestParamInfo<WritingOperation>& info) {
                             return info.param.name;
                         });

} // namespace
