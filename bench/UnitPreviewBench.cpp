// A unit preview in the animated-guardian dialog against a real-size string table (30,000
// strings): the first click parses the Units file and the string table, later clicks find both
// parsed already.

#include "dialogs/CatalogueCache.h"
#include "dialogs/FoGuardian2.h"
#include "dialogs/SelectionContext.h"
#include "platform/Files.h"
#include "platform/ZipArchive.h"
#include "resources/CarriedData.h"
#include "tools/standin/StandinGenerator.h"
#include "tools/standin/WinePrefixWriter.h"

#include <QListWidget>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

// A stand-in game with real-size string tables and a work folder with the carried catalogues and
// portraits, made once for the whole run and removed at its end.
class PreviewMachine {
public:
    PreviewMachine()
    {
        std::random_device seed;
        root_ = fs::temp_directory_path() / ("trovalis-bench-" + std::to_string(seed()));
        standin::StandinOptions options;
        options.prefix = root_ / "prefix";
        options.editions = {"AD"};
        options.strings = 30000;
        standin::StandinGenerator(options).run();
        gameFolder_ = standin::WinePrefixWriter(options.prefix).folderFor(options.installLocation);
        unpack("xml", "xml");
        unpack("ico", "ico");
        unpack("Pic", "pic");
    }
    ~PreviewMachine() { fs::remove_all(root_); }

    fs::path workFolder() const { return root_ / "work"; }
    fs::path gameFolder() const { return gameFolder_; }

private:
    void unpack(const char* item, const char* folder) const
    {
        const QByteArray archive = resources::carriedItem(QString::fromLatin1(item));
        const fs::path zip = root_ / (std::string(folder) + ".zip");
        platform::writeFileAtomic(zip,
                                  std::string_view(archive.constData(), static_cast<size_t>(archive.size())));
        platform::extractZip(zip, workFolder() / "nuggets" / folder);
    }

    fs::path root_;
    fs::path gameFolder_;
};

const PreviewMachine& machine()
{
    static const PreviewMachine instance;
    return instance;
}

struct OpenDialog {
    std::shared_ptr<dialogs::SelectionContext> context = std::make_shared<dialogs::SelectionContext>();
    std::unique_ptr<dialogs::TAnimGuardianForm> dialog;
    QListWidget* list = nullptr;

    OpenDialog()
    {
        const model::EditionProfile profile =
            model::SelectEdition("AD", machine().workFolder(), machine().gameFolder());
        context->profile = [profile] { return profile; };
        context->workFolder = [] { return machine().workFolder(); };
        context->catalogues = std::make_shared<dialogs::CatalogueCache>();
        dialog = std::make_unique<dialogs::TAnimGuardianForm>(context);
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

} // namespace
