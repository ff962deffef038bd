// SPDX-License-Identifier: GPL-3.0-or-later
// A unit preview in the animated-guardian dialog against a real-size string table (30,000
// strings) and real-size unit data (several megabytes): the first click parses the Units file,
// the unit data and the string table, later clicks find them parsed already. Goals: the first
// click at most 16 ms, a later one at most 5 ms.

#include "bench/RealSizeGame.h"
#include "dialogs/CatalogueCache.h"
#include "dialogs/AnimatedGuardianDialog.h"
#include "dialogs/SelectionContext.h"
#include "model/ProtoUnits.h"

#include <QListWidget>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

const RealSizeGame& machine()
{
    static const RealSizeGame instance;
    return instance;
}

struct OpenDialog {
    std::shared_ptr<dialogs::SelectionContext> context = std::make_shared<dialogs::SelectionContext>();
    std::unique_ptr<dialogs::AnimatedGuardianDialog> dialog;
    QListWidget* list = nullptr;

    OpenDialog()
    {
        const model::EditionProfile profile =
            model::SelectEdition("AD", machine().workFolder(), machine().gameFolder());
        context->profile = [profile] { return profile; };
        context->workFolder = [] { return machine().workFolder(); };
        context->catalogues = std::make_shared<dialogs::CatalogueCache>();
        dialog = std::make_unique<dialogs::AnimatedGuardianDialog>(context);
        dialog->show();
        list = dialog->findChild<QListWidget*>(QStringLiteral("AnimGuardianList"));
    }
    // A click on an entry: the dialog previews it.
    void click(int row) { list->setCurrentRow(row); }
};

void BM_UnitPreviewFirstClick(benchmark::State& state)
{
    OpenDialog open;
    int row = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // As after the start: nothing parsed yet.
        open.context->catalogues = std::make_shared<dialogs::CatalogueCache>();
        row = 1 - row;
        state.ResumeTiming();
        open.click(row);
    }
}
BENCHMARK(BM_UnitPreviewFirstClick)->Unit(benchmark::kMillisecond);

void BM_UnitPreviewLaterClick(benchmark::State& state)
{
    OpenDialog open;
    int row = 0;
    for (auto _ : state) {
        row = (row + 1) % open.list->count();
        open.click(row);
    }
    state.counters["entries"] = open.list->count();
}
BENCHMARK(BM_UnitPreviewLaterClick)->Unit(benchmark::kMicrosecond);

// The unit data alone: parsing the real-size file and looking up one unit.
void BM_UnitDataParse(benchmark::State& state)
{
    const model::EditionProfile profile = model::SelectEdition("AD", machine().workFolder(), machine().gameFolder());
    std::size_t units = 0;
    for (auto _ : state) {
        const model::ProtoUnits proto(profile.ProtoPath);
        benchmark::DoNotOptimize(proto.rolloverTextId("ypTiger"));
        units = proto.size();
    }
    state.counters["units"] = static_cast<double>(units);
    state.counters["MB"] = static_cast<double>(fs::file_size(profile.ProtoPath)) / 1e6;
}
BENCHMARK(BM_UnitDataParse)->Unit(benchmark::kMillisecond);

} // namespace
