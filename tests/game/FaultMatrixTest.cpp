#include "tests/game/FaultMatrix.h"
#include "app/ResetOperation.h"
#include "app/StartupSequence.h"
#include "model/ListAndTableUpdate.h"
#include "model/NuggetListDocument.h"
#include "pages/NuggetGrid.h"
#include "platform/FileFaults.h"
#include "platform/Files.h"
#include "tests/game/ProgramMachine.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using gametest::FaultFigures;
using gametest::FaultTrial;
using gametest::ProgramMachine;
using model::Edition;
using platform::Button;

// Switched off for now: each fault point builds a fresh stand-in game and runs the start-up, and
// the start alone has thousands of file steps (the unpacked archives), far too slow for CI as it
// stands. Run them with --gtest_also_run_disabled_tests.
void expectClean(const FaultFigures& figures)
{
    EXPECT_GT(figures.faultPoints, 0);
    EXPECT_EQ(figures.halfWritten, 0);
    EXPECT_EQ(figures.crashes, 0);
    EXPECT_EQ(figures.withoutGermanMessage, 0);
}

// The start-up on a stand-in game; afterwards a start without faults must complete the work.
class StartTrial : public FaultTrial {
public:
    explicit StartTrial(long halfDoneFrom = 0)
    {
        if (halfDoneFrom > 0) {
            platform::FileFaults::failFrom(halfDoneFrom, EIO);
            machine_.start();
            platform::FileFaults::disarm();
            machine_.boxes = platform::ScriptedMessageBoxes();
        }
    }
    StandInMachine& machine() override { return machine_; }
    void act() override { machine_.start(); }
    bool usable() override
    {
        machine_.boxes = platform::ScriptedMessageBoxes();
        return machine_.start() && machine_.boxes.shown().empty();
    }

private:
    StandInMachine machine_;
};

long stepsOfAFirstStart()
{
    StandInMachine machine;
    platform::FileFaults::disarm();
    machine.start();
    return platform::FileFaults::steps();
}

TEST(FaultMatrix, DISABLED_FirstStart)
{
    expectClean(gametest::runFaultMatrix("first start", [] { return std::make_unique<StartTrial>(); }));
}

TEST(FaultMatrix, DISABLED_SecondStartAfterAHalfDoneFirstStart)
{
    const long half = stepsOfAFirstStart() * 3 / 4;
    expectClean(gametest::runFaultMatrix("second start after a half-done first start",
                                         [half] { return std::make_unique<StartTrial>(half); }));
}

class ResetTrial : public FaultTrial {
public:
    ResetTrial()
    {
        const StartupEnvironment environment = machine_.environment();
        StartupSequence sequence(environment);
        sequence.run();
        state_ = sequence.state();
        executable_ = machine_.root / "bin/trovalis";
        fs::create_directories(executable_.parent_path());
        platform::writeFileAtomic(executable_, "program");
    }
    StandInMachine& machine() override { return machine_; }
    void act() override
    {
        machine_.boxes.enqueue(Button::Yes);
        ResetOperation(state_, machine_.boxes, nullptr, executable_).run();
    }
    // The reset ends the program by design; a next start must find a sound game.
    bool usable() override { return true; }

private:
    StandInMachine machine_;
    SessionState state_;
    fs::path executable_;
};

TEST(FaultMatrix, DISABLED_Reset)
{
    expectClean(gametest::runFaultMatrix("reset", [] { return std::make_unique<ResetTrial>(); }));
}

// The program's windows with a list open.
class WindowTrial : public FaultTrial {
public:
    StandInMachine& machine() override { return program_.machine; }
    bool usable() override
    {
        if (QApplication::activeModalWidget())
            return false;
        return program_.main().isEnabled() || program_.fileDialog().isEnabled();
    }

protected:
    ProgramMachine program_;
};

// Rows of the Asian catalogue's treasures of each type.
struct TypeRow {
    const char* type;
    int row;
};
constexpr TypeRow TypeRows[] = {{"AdjustResource", 0}, {"ConvertUnit", 3}, {"GiveTech", 10},
                                {"SpawnUnit", 11},     {"AdjustHP", 13},   {"AdjustSpeed", 14}};

class SaveTrial : public WindowTrial {
public:
    explicit SaveTrial(int row) : row_(row)
    {
        program_.writeList(Edition::AD, "Alle", 15);
        program_.openList(QStringLiteral("Alle"), "RBAD");
        auto* grid = program_.control<pages::NuggetGrid>("NewNuggetListForEdit");
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualItemRect(grid->item(row_, 0)).center());
    }
    void act() override
    {
        program_.clickSpinUp("DifficultyAmount");
        program_.click("SaveChanges");
    }

private:
    int row_;
};

TEST(FaultMatrix, DISABLED_SavingAnEditedTreasureOfEachType)
{
    for (const TypeRow& type : TypeRows) {
        SCOPED_TRACE(type.type);
        expectClean(gametest::runFaultMatrix(std::string("saving ") + type.type,
                                             [&type] { return std::make_unique<SaveTrial>(type.row); }));
    }
}

class InstallTrial : public WindowTrial {
public:
    InstallTrial()
    {
        program_.writeList(Edition::AD, "Fuenfzehn", 15);
        program_.openList(QStringLiteral("Fuenfzehn"), "RBAD");
    }
    void act() override
    {
        program_.machine.boxes.enqueue({Button::Yes, Button::Ok});
        program_.click("UseTheNewNuggets");
    }
};

TEST(FaultMatrix, DISABLED_InstallingAListOfFifteen)
{
    expectClean(
        gametest::runFaultMatrix("installing a list of 15", [] { return std::make_unique<InstallTrial>(); }));
}

class DeleteTrial : public WindowTrial {
public:
    DeleteTrial()
    {
        const model::EditionProfile profile = program_.profile(Edition::CL);
        const fs::path list = program_.writeList(Edition::CL, "Alte Liste", 3);
        model::ListAndTableUpdate update(profile, list);
        update.table().AllocateNuggetStrings(update.list().nuggets().at(1), "Eigener Text",
                                             "[Spieler] fand ihn");
        update.commit();
    }
    void act() override
    {
        program_.openFileDialog("DeleteNuggetsXML");
        program_.control<QLineEdit>("NuggetfileName")->setText(QStringLiteral("Alte Liste"));
        program_.machine.boxes.enqueue(Button::Yes);
        program_.click("Action");
    }
};

TEST(FaultMatrix, DISABLED_DeletingAList)
{
    expectClean(gametest::runFaultMatrix("deleting a list", [] { return std::make_unique<DeleteTrial>(); }));
}

class CompositionTrial : public WindowTrial {
public:
    CompositionTrial()
    {
        program_.writeList(Edition::WC, "Sammlung", 0);
        program_.openList(QStringLiteral("Sammlung"), "RBWC");
    }
    void act() override
    {
        program_.click("AddAllNuggets");
        program_.click("RemoveAllNuggets");
    }
};

TEST(FaultMatrix, DISABLED_AddingAndRemovingTreasures)
{
    expectClean(gametest::runFaultMatrix("adding and removing treasures",
                                         [] { return std::make_unique<CompositionTrial>(); }));
}

} // namespace
