// What the player waits for in the editor at real size (30,000 strings): saving one edited
// treasure, with its texts as they were and with new ones (against one load and save of the
// string table), loading a treasure by a row click,
// switching between the two pages and opening each selection dialog (each within one frame).

#include "bench/ProgramDesk.h"
#include "bench/TableRoundTrip.h"
#include "dialogs/SelectionDialog.h"
#include "pages/NuggetGrid.h"
#include "pages/SpinEdit.h"

#include <QCoreApplication>
#include <QPlainTextEdit>

#include <benchmark/benchmark.h>

#include <functional>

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
