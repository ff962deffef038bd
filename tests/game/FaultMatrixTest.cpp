// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/game/FaultMatrix.h"
#include "app/ResetOperation.h"
#include "app/StartupSequence.h"
#include "model/NuggetListDocument.h"
#include "model/SharedListExport.h"
#include "pages/NuggetGrid.h"
#include "platform/Files.h"
#include "tests/game/FolderSnapshot.h"
#include "tests/game/ForeignList.h"
#include "tests/game/ProgramMachine.h"
#include "tests/support/FileFaults.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <optional>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using gametest::FaultFigures;
using gametest::FaultSampling;
using gametest::FaultTrial;
using gametest::FolderSnapshot;
using gametest::ProgramMachine;
using model::Edition;
using platform::Button;

void expectClean(const FaultFigures& figures)
{
    EXPECT_GT(figures.faultPoints, 0);
    EXPECT_EQ(figures.halfWritten, 0);
    EXPECT_EQ(figures.lost, 0);
    EXPECT_EQ(figures.crashes, 0);
    EXPECT_EQ(figures.withoutGermanMessage, 0);
}

// The start-up on a stand-in game; afterwards a start without faults must complete the work.
// With `halfDone`, the first start has failed for good in the middle of its steps after the
// unpacking (the backups, the string table, the tech tree), and the trial is the next start.
class StartTrial : public FaultTrial {
public:
    explicit StartTrial(bool halfDone = false)
    {
        if (halfDone)
            failHalfWay();
        snapshot_.emplace(machine_.root.path());
    }
    StandInMachine& machine() override { return machine_; }
    void begin() override
    {
        snapshot_->restore();
        machine_.boxes = platform::ScriptedMessageBoxes();
    }
    void act() override { machine_.start(); }
    bool usable() override
    {
        machine_.boxes = platform::ScriptedMessageBoxes();
        return machine_.start() && machine_.boxes.shown().empty();
    }

private:
    void failHalfWay()
    {
        const FolderSnapshot pristine(machine_.root.path());
        long lastPump = 0;
        machine_.onPump = [&lastPump] { lastPump = platform::FileFaults::steps(); };
        platform::FileFaults::disarm();
        machine_.start();
        machine_.onPump = nullptr;
        const long steps = platform::FileFaults::steps();
        pristine.restore();
        platform::FileFaults::failFrom(lastPump + (steps - lastPump) / 2, EIO);
        machine_.start();
        platform::FileFaults::disarm();
    }

    StandInMachine machine_;
    std::optional<FolderSnapshot> snapshot_;
};

TEST(FaultMatrix, FirstStart)
{
    StartTrial trial;
    expectClean(gametest::runFaultMatrix("first start", trial, FaultSampling::BulkSampled));
}

TEST(FaultMatrix, SecondStartAfterAHalfDoneFirstStart)
{
    StartTrial trial(true);
    expectClean(gametest::runFaultMatrix("second start after a half-done first start", trial,
                                         FaultSampling::BulkSampled));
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
        snapshot_.emplace(machine_.root.path());
    }
    StandInMachine& machine() override { return machine_; }
    void begin() override
    {
        snapshot_->restore();
        machine_.boxes = platform::ScriptedMessageBoxes();
    }
    void act() override
    {
        machine_.boxes.enqueue(Button::Yes);
        ResetOperation(state_, machine_.boxes, nullptr, executable_).run();
    }
    // The reset ends the program by design; the next start must find a sound game.
    bool usable() override
    {
        machine_.boxes = platform::ScriptedMessageBoxes();
        return machine_.start() && machine_.boxes.shown().empty();
    }

private:
    StandInMachine machine_;
    SessionState state_;
    fs::path executable_;
    std::optional<FolderSnapshot> snapshot_;
};

TEST(FaultMatrix, Reset)
{
    ResetTrial trial;
    expectClean(gametest::runFaultMatrix("reset", trial, FaultSampling::BulkSampled));
}

// The program's windows with a list open. A trial prepares its files once (keep()); every run
// starts on those files with windows created anew and goes to the operation as the player does.
class WindowTrial : public FaultTrial {
public:
    StandInMachine& machine() override { return program_.machine; }
    void begin() override
    {
        program_.windows.reset();
        snapshot_->restore();
        program_.machine.boxes = platform::ScriptedMessageBoxes();
        program_.reopenWindows();
        navigate();
    }
    bool usable() override
    {
        if (QApplication::activeModalWidget())
            return false;
        return program_.main().isEnabled() || program_.fileDialog().isEnabled();
    }

protected:
    void keep() { snapshot_.emplace(program_.machine.root.path()); }
    // From the start view to where the operation begins.
    virtual void navigate() {}

    ProgramMachine program_;

private:
    std::optional<FolderSnapshot> snapshot_;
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
    SaveTrial()
    {
        program_.writeList(Edition::AD, "Alle", 15);
        keep();
    }
    void selectRow(int row) { row_ = row; }
    void act() override
    {
        program_.clickSpinUp("DifficultyAmount");
        program_.click("SaveChanges");
    }

private:
    void navigate() override
    {
        program_.openList(QStringLiteral("Alle"), "RBAD");
        auto* grid = program_.control<pages::NuggetGrid>("NewNuggetListForEdit");
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->rowRect(row_).center());
    }

    int row_ = 0;
};

TEST(FaultMatrix, SavingAnEditedTreasureOfEachType)
{
    SaveTrial trial;
    for (const TypeRow& type : TypeRows) {
        SCOPED_TRACE(type.type);
        trial.selectRow(type.row);
        expectClean(gametest::runFaultMatrix(std::string("saving ") + type.type, trial));
    }
}

class InstallTrial : public WindowTrial {
public:
    InstallTrial()
    {
        program_.writeList(Edition::AD, "Fuenfzehn", 15);
        keep();
    }
    void act() override
    {
        program_.machine.boxes.enqueue({Button::Yes, Button::Ok});
        program_.click("UseTheNewNuggets");
    }

private:
    void navigate() override { program_.openList(QStringLiteral("Fuenfzehn"), "RBAD"); }
};

TEST(FaultMatrix, InstallingAListOfFifteen)
{
    InstallTrial trial;
    expectClean(gametest::runFaultMatrix("installing a list of 15", trial));
}

// The file operations dialog's list operations on a machine with two lists of The Asian
// Dynasties whose treasures have strings of the program's own ("Eigene", "Andere"), a list put
// into the list folder by hand without entry ids ("Handkopie") and a list from elsewhere outside
// the game and work folders.
enum class ListOperation {
    // "Neu" with a new name, or with the name of "Eigene" and the overwriting confirmed.
    New,
    NewOverAListWithOwnStrings,
    // The list from elsewhere brought in under its own name, or under the name of "Eigene".
    Import,
    ImportOverAListWithOwnStrings,
    // "Andere" shared with its texts and brought in under a name of its own, or under the name of
    // "Eigene".
    ImportShared,
    ImportSharedOverAListWithOwnStrings,
    // "Öffnen" on "Handkopie": the entry ids are given and the list written back.
    OpenWithoutEntryIds,
    // "Löschen" on "Eigene": the list goes, and its strings leave the table and the record.
    Delete,
};

struct ListCase {
    const char* name;
    ListOperation operation;
};

const ListCase ListCases[] = {
    {"NewList", ListOperation::New},
    {"NewListOverAListWithOwnStrings", ListOperation::NewOverAListWithOwnStrings},
    {"ImportedList", ListOperation::Import},
    {"ImportedListOverAListWithOwnStrings", ListOperation::ImportOverAListWithOwnStrings},
    {"ImportedSharedList", ListOperation::ImportShared},
    {"ImportedSharedListOverAListWithOwnStrings", ListOperation::ImportSharedOverAListWithOwnStrings},
    {"OpeningAListWithoutEntryIds", ListOperation::OpenWithoutEntryIds},
    {"DeletingAList", ListOperation::Delete},
};

// How the test runner names a case.
void PrintTo(const ListCase& listCase, std::ostream* out)
{
    *out << listCase.name;
}

class ListOperationTrial : public WindowTrial {
public:
    explicit ListOperationTrial(ListOperation operation) : operation_(operation)
    {
        for (const char* name : {"Eigene", "Andere"}) {
            const fs::path list = program_.writeList(Edition::AD, name, 3);
            program_.giveOwnStrings(Edition::AD, list, 0);
            program_.giveOwnStrings(Edition::AD, list, 2);
        }
        const fs::path handCopy = program_.profile(Edition::AD).ListFolder / "Handkopie.xml";
        platform::writeFileAtomic(handCopy, gametest::ForeignList);
        fs::create_directories(foreign_.parent_path());
        platform::writeFileAtomic(foreign_, gametest::ForeignList);
        model::SharedListExport::ExportList(program_.profile(Edition::AD),
                                            program_.profile(Edition::AD).ListFile("Andere"), "1.0.0",
                                            shared_);
        keep();
    }
    void act() override
    {
        switch (operation_) {
        case ListOperation::New:
            inDialog("CreateEmptyNuggetXML", "Neue Liste");
            break;
        case ListOperation::NewOverAListWithOwnStrings:
            program_.machine.boxes.enqueue(Button::Yes);
            inDialog("CreateEmptyNuggetXML", "Eigene");
            break;
        case ListOperation::Import:
            program_.main().requestImport(foreign_);
            program_.click("Action");
            break;
        case ListOperation::ImportOverAListWithOwnStrings:
            program_.main().requestImport(foreign_);
            program_.control<QLineEdit>("NuggetfileName")->setText(QStringLiteral("Eigene"));
            program_.machine.boxes.enqueue(Button::Yes);
            program_.click("Action");
            break;
        case ListOperation::ImportShared:
            program_.main().requestImport(shared_);
            program_.click("Action");
            break;
        case ListOperation::ImportSharedOverAListWithOwnStrings:
            program_.main().requestImport(shared_);
            program_.control<QLineEdit>("NuggetfileName")->setText(QStringLiteral("Eigene"));
            program_.machine.boxes.enqueue(Button::Yes);
            program_.click("Action");
            break;
        case ListOperation::OpenWithoutEntryIds:
            inDialog("OpenNuggetXMLForEdit", "Handkopie");
            break;
        case ListOperation::Delete:
            program_.machine.boxes.enqueue(Button::Yes);
            inDialog("DeleteNuggetsXML", "Eigene");
            break;
        }
    }

private:
    void inDialog(const char* startButton, const char* listName)
    {
        program_.openFileDialog(startButton, "RBAD");
        program_.control<QLineEdit>("NuggetfileName")->setText(QString::fromUtf8(listName));
        program_.click("Action");
    }

    ListOperation operation_;
    fs::path foreign_ = program_.machine.root / "Downloads" / "Fremde Liste.xml";
    fs::path shared_ = program_.machine.root / "Downloads" / "Geteilte Liste.trovalis";
};

class ListOperationFaults : public ::testing::TestWithParam<ListCase> {};

TEST_P(ListOperationFaults, EveryFileStepFailedOnce)
{
    ListOperationTrial trial(GetParam().operation);
    expectClean(gametest::runFaultMatrix(GetParam().name, trial));
}

INSTANTIATE_TEST_SUITE_P(FaultMatrix, ListOperationFaults, ::testing::ValuesIn(ListCases),
                         [](const ::testing::TestParamInfo<ListCase>& info) { return info.param.name; });

class CompositionTrial : public WindowTrial {
public:
    CompositionTrial()
    {
        program_.writeList(Edition::WC, "Sammlung", 0);
        keep();
    }
    void act() override
    {
        program_.click("AddAllNuggets");
        program_.click("RemoveAllNuggets");
    }

private:
    void navigate() override { program_.openList(QStringLiteral("Sammlung"), "RBWC"); }
};

TEST(FaultMatrix, AddingAndRemovingTreasures)
{
    CompositionTrial trial;
    expectClean(gametest::runFaultMatrix("adding and removing treasures", trial));
}

} // namespace
