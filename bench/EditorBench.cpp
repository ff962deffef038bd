// SPDX-License-Identifier: GPL-3.0-or-later
// What the player waits for in the editor at real size (30,000 strings): saving one edited
// treasure, with its texts as they were and with new ones (against one load and save of the
// string table), loading a treasure by a row click,
// switching between the two pages and opening each selection dialog (each within one frame).

#include "bench/ProgramDesk.h"
#include "bench/TableRoundTrip.h"
#include "dialogs/SelectionDialog.h"
#include "pages/NuggetGrid.h"
#include "pages/SpinEdit.h"
#include "platform/Files.h"

#include <QCoreApplication>
#include <QPlainTextEdit>

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace {

using Kind = pages::EditorPage::SelectionKind;

ProgramDesk& desk()
{
    static ProgramDesk instance;
    static const bool prepared = (instance.savedList(), true);
    (void)prepared;
    return instance;
}

void settle()
{
    QCoreApplication::processEvents();
}

// Saves the first treasure once per iteration after `edit` changed it on the page; only the click
// is timed.
void timeSaves(benchmark::State& state, const std::function<void(ProgramDesk&)>& edit)
{
    ProgramDesk& program = desk();
    RatioTimer timer(state, program.session.profile().StringTablePath);
    for (auto _ : state) {
        program.lists->selectEditRow(0);
        program.lists->loadCurrentNugget();
        edit(program);
        settle();
        timer.start();
        const bool saved = program.saving->SaveChangesClick();
        timer.stop();
        timer.measureYardstick();
        if (!saved)
            state.SkipWithError("the treasure was not saved");
    }
}

void BM_SaveOneEditedTreasure(benchmark::State& state)
{
    timeSaves(state, [](ProgramDesk& program) {
        auto* difficulty = program.editor.findChild<pages::SpinEdit*>(QStringLiteral("DifficultyAmount"));
        difficulty->stepBy(difficulty->value() < difficulty->maximum() ? 1 : -1);
    });
}
BENCHMARK(BM_SaveOneEditedTreasure)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();

// The same save with new info texts: the string table is written as well (a save that leaves the
// texts as they were writes the list alone).
void BM_SaveOneTreasureWithNewTexts(benchmark::State& state)
{
    int round = 0;
    timeSaves(state, [&round](ProgramDesk& program) {
        program.editor.findChild<QPlainTextEdit*>(QStringLiteral("RollOverTextMemo"))
            ->setPlainText(QStringLiteral("Ein Schatz, Runde %1").arg(++round));
    });
}
BENCHMARK(BM_SaveOneTreasureWithNewTexts)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();

// Saving one treasure costs what the change costs, not what the list holds: the same save (the
// first treasure changed by `edit`, the click through to the refreshed pages) in a list of 2,000
// treasures and in the list of 15, each list opened in turn in every iteration and saved several
// times. The counter "ratio" is the long list's time per save against the short one's, the
// iteration time the long list's. The first save after opening a list also reads it for splicing,
// once: it is timed apart, "first_ratio". "table_writes" counts the saves that wrote the string
// table too.
void timeSavesInALongList(benchmark::State& state, const std::function<void(ProgramDesk&)>& edit)
{
    constexpr int LongListSize = 2000;
    constexpr int SavesPerOpening = 5;
    ProgramDesk& program = desk();
    static const bool written = (program.writeLongList("Zweitausend", LongListSize), true);
    (void)written;
    struct Times {
        double first = 0;
        double others = 0;
    };
    int tableWrites = 0;
    const auto timedSaves = [&](const std::string& list) {
        program.openList(list);
        Times times;
        for (int save = 0; save <= SavesPerOpening; ++save) {
            edit(program);
            settle();
            const auto tableBefore = platform::fileVersion(program.session.profile().StringTablePath);
            const auto started = std::chrono::steady_clock::now();
            if (!program.saving->SaveChangesClick())
                return std::optional<Times>();
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            tableWrites +=
                platform::fileVersion(program.session.profile().StringTablePath) != tableBefore ? 1 : 0;
            (save == 0 ? times.first : times.others) += seconds;
        }
        times.others /= SavesPerOpening;
        return std::optional<Times>(times);
    };
    Times shortTotal;
    Times longTotal;
    for (auto _ : state) {
        const std::optional<Times> shortList = timedSaves("Fuenfzehn");
        const std::optional<Times> longList = timedSaves("Zweitausend");
        if (!shortList || !longList) {
            state.SkipWithError("the treasure was not saved");
            break;
        }
        shortTotal.first += shortList->first;
        shortTotal.others += shortList->others;
        longTotal.first += longList->first;
        longTotal.others += longList->others;
        state.SetIterationTime(longList->others);
    }
    program.openList("Fuenfzehn");
    if (shortTotal.others > 0) {
        state.counters["ratio"] = longTotal.others / shortTotal.others;
        state.counters["first_ratio"] = longTotal.first / shortTotal.first;
        state.counters["short_ms"] = shortTotal.others * 1000 / static_cast<double>(state.iterations());
    }
    state.counters["treasures"] = LongListSize;
    state.counters["table_writes"] = tableWrites;
}

// A value the texts do not show: the list alone is written.
void BM_SaveOneTreasureInALongList(benchmark::State& state)
{
    timeSavesInALongList(state, [](ProgramDesk& program) {
        auto* difficulty = program.editor.findChild<pages::SpinEdit*>(QStringLiteral("DifficultyAmount"));
        difficulty->stepBy(difficulty->value() < difficulty->maximum() ? 1 : -1);
    });
}
BENCHMARK(BM_SaveOneTreasureInALongList)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

// New texts: the string table is written as well, as with most edits a player makes.
void BM_SaveOneTreasureWithNewTextsInALongList(benchmark::State& state)
{
    int round = 0;
    timeSavesInALongList(state, [&round](ProgramDesk& program) {
        program.editor.findChild<QPlainTextEdit*>(QStringLiteral("RollOverTextMemo"))
            ->setPlainText(QStringLiteral("Ein Schatz einer langen Liste, Runde %1").arg(++round));
    });
}
BENCHMARK(BM_SaveOneTreasureWithNewTextsInALongList)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseManualTime();

void BM_LoadTreasureByRowClick(benchmark::State& state)
{
    ProgramDesk& program = desk();
    program.pageControl.setCurrentIndex(1);
    pages::NuggetGrid& grid = *program.editor.grid();
    int row = 0;
    for (auto _ : state) {
        row = (row + 1) % grid.rowCount();
        grid.chooseRow(row);
        settle();
    }
    state.counters["rows"] = grid.rowCount();
}
BENCHMARK(BM_LoadTreasureByRowClick)->Unit(benchmark::kMillisecond);

void BM_SwitchPages(benchmark::State& state)
{
    ProgramDesk& program = desk();
    int page = 1;
    for (auto _ : state) {
        page = 1 - page;
        program.pageControl.setCurrentIndex(page);
        settle();
    }
}
BENCHMARK(BM_SwitchPages)->Unit(benchmark::kMillisecond);

void BM_OpenSelectionDialog(benchmark::State& state)
{
    ProgramDesk& program = desk();
    program.pageControl.setCurrentIndex(1);
    const auto kind = static_cast<Kind>(state.range(0));
    // A treasure whose type shows the dialog's button: the technology treasure shows every list.
    program.lists->selectEditRow(0);
    program.lists->loadCurrentNugget();
    for (auto _ : state) {
        program.selection->open(kind);
        settle();
        state.PauseTiming();
        if (dialogs::SelectionDialog* shown = program.selection->dialog(kind))
            shown->AbbrechenClick();
        settle();
        state.ResumeTiming();
    }
    state.SetLabel(QVariant::fromValue(kind).toString().toStdString());
}
BENCHMARK(BM_OpenSelectionDialog)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);

} // namespace
