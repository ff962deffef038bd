// SPDX-License-Identifier: GPL-3.0-or-later
// Installing a list of 15 never-saved Asian Dynasties treasures (the whole original catalogue)
// against a stand-in game with a real-size string table (30,000 strings): every treasure is
// loaded, given all map types and saved, then the list is copied into the game. Reports the time,
// its ratio to one load and save of the string table, and how often the string table was opened
// and written (watched through inotify, not counted by the program itself). The same for the
// real list of a mod (about 400 treasures, every one needing its texts), where it lies beside the
// project.

#include "bench/ProgramDesk.h"
#include "bench/TableRoundTrip.h"
#include "model/ListImport.h"
#include "model/RunningGame.h"
#include "pages/NuggetGrid.h"

#include <benchmark/benchmark.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;

// Opens and writes (renames onto, or writes in place) of one file, seen from its folder.
class FileWatch {
public:
    FileWatch(const fs::path& file) : name_(file.filename().string()), fd_(::inotify_init1(IN_NONBLOCK))
    {
        if (fd_ < 0 ||
            ::inotify_add_watch(fd_, file.parent_path().c_str(), IN_OPEN | IN_MOVED_TO | IN_CLOSE_WRITE) < 0)
            throw std::runtime_error("cannot watch " + file.string());
    }
    ~FileWatch() { ::close(fd_); }
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;

    void reset()
    {
        drain();
        opens = writes = 0;
    }
    void drain()
    {
        alignas(inotify_event) char buffer[64 * 1024];
        for (ssize_t length; (length = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && name_ == event->name) {
                    opens += (event->mask & IN_OPEN) ? 1 : 0;
                    writes += (event->mask & (IN_MOVED_TO | IN_CLOSE_WRITE)) ? 1 : 0;
                }
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

    int opens = 0;
    int writes = 0;

private:
    std::string name_;
    int fd_;
};

// One timed click on "Diese Liste im Spiel verwenden", answered Ja; the table's accesses counted
// from the click on. True when the list was installed.
bool timeInstall(ProgramDesk& desk, FileWatch& table, RatioTimer& timer)
{
    table.reset();
    desk.boxes.enqueue({platform::Button::Yes, platform::Button::Ok});
    timer.start();
    const bool installed = desk.activation->UseTheNewNuggetsClick();
    timer.stop();
    table.drain();
    timer.measureYardstick();
    return installed;
}

void BM_InstallFifteenNeverSavedTreasures(benchmark::State& state)
{
    ProgramDesk desk;
    FileWatch table(desk.session.profile().StringTablePath);
    RatioTimer timer(state, desk.session.profile().StringTablePath);
    // One install first, so that the figure is that of a session that has parsed its catalogues.
    desk.freshList();
    desk.boxes.enqueue({platform::Button::Yes, platform::Button::Ok});
    desk.activation->UseTheNewNuggetsClick();
    int installed = 0;
    for (auto _ : state) {
        desk.freshList();
        installed += timeInstall(desk, table, timer) ? 1 : 0;
    }
    state.counters["installed"] = benchmark::Counter(installed, benchmark::Counter::kAvgIterations);
    state.counters["table_opens"] = table.opens;
    state.counters["table_writes"] = table.writes;
    state.counters["table_bytes"] =
        static_cast<double>(fs::file_size(desk.session.profile().StringTablePath));
}
BENCHMARK(BM_InstallFifteenNeverSavedTreasures)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();

// The real list brought in as a player does (no entry ids, every treasure never saved) and
// installed through the window: the click until the list is in the game, the progress shown
// meanwhile included.
void BM_InstallTheRealList(benchmark::State& state)
{
    const fs::path realList = fs::path(TROVALIS_REALDATA_DIR) / "nuggets.xml";
    if (!fs::is_regular_file(realList)) {
        state.SkipWithError("skipped: ../shared/realdata/nuggets.xml is not beside the project");
        return;
    }
    ProgramDesk desk;
    FileWatch table(desk.session.profile().StringTablePath);
    RatioTimer timer(state, desk.session.profile().StringTablePath);
    int installed = 0;
    std::size_t treasures = 0;
    for (auto _ : state) {
        desk.pristineStringTable();
        model::ListImport::ImportListFile(realList, desk.session.profile(), "Echt", desk.session.entryIds(),
                                          model::ExistingListFile::Replace);
        desk.openList("Echt");
        treasures = static_cast<std::size_t>(desk.editor.grid()->rowCount());
        installed += timeInstall(desk, table, timer) ? 1 : 0;
    }
    state.counters["installed"] = benchmark::Counter(installed, benchmark::Counter::kAvgIterations);
    state.counters["treasures"] = static_cast<double>(treasures);
    state.counters["table_opens"] = table.opens;
    state.counters["table_writes"] = table.writes;
}
BENCHMARK(BM_InstallTheRealList)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

// What every write of the game's files adds: the look for a running game of any edition among the
// machine's processes, as the start looks (no game runs here, so every process is looked at).
// "processes" counts the processes there were to look at.
void BM_LookForTheRunningGame(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(model::runningGame({}));
    std::size_t processes = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc"))
        processes +=
            entry.path().filename().string().find_first_not_of("0123456789") == std::string::npos ? 1 : 0;
    state.counters["processes"] = static_cast<double>(processes);
}
BENCHMARK(BM_LookForTheRunningGame)->Unit(benchmark::kMillisecond);

} // namespace
