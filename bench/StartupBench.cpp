// The program's start from its splash window to its main window (without the splash window's fixed
// pause, and without making the application object), on a
// stand-in game of real size with all three editions (30,000 strings per table): the first start,
// which unpacks the carried pictures, catalogues and portraits, writes the manual and makes the
// backups of the game's files, against a later start, which finds all of it in place. The first
// start reports `ratio`, its time against the later start's measured alongside; the goal is at
// most 2.

#include "app/MainWindow.h"
#include "app/ProgramWindows.h"
#include "app/SplashWindow.h"
#include "app/StartupEnvironment.h"
#include "platform/gui/FontRegistry.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "resources/CarriedData.h"
#include "tools/standin/StandinGenerator.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::size_t RealTableStrings = 30000;

// A home with a Documents folder and a Wine prefix holding the game, below a folder of its own.
class StartingMachine {
public:
    explicit StartingMachine(const std::string& name)
        : root_(fs::temp_directory_path() /
                ("trovalis-bench-start-" + name + "-" + std::to_string(::getpid())))
    {
        fs::remove_all(root_);
        fs::create_directories(root_ / "home" / "Documents");
        standin::StandinOptions options;
        options.prefix = root_ / "prefix";
        options.editions = {"CL", "WC", "AD"};
        options.strings = RealTableStrings;
        standin::StandinGenerator(options).run();
    }
    ~StartingMachine()
    {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    StartingMachine(const StartingMachine&) = delete;
    StartingMachine& operator=(const StartingMachine&) = delete;

    // The start as the program runs it, from the splash window to the main window on screen
    // (without the splash window's fixed pause); the time it took.
    double secondsToStart()
    {
        platform::ScriptedMessageBoxes boxes;
        const auto start = Clock::now();
        SplashWindow splash;
        splash.show();
        QCoreApplication::processEvents();
        StartupEnvironment environment = environmentWith(boxes);
        environment.showProgress = [&splash](const QString& doing, int done, int total) {
            splash.showProgress(doing, done, total);
        };
        ProgramWindows windows(boxes, root_ / "bin" / "trovalis");
        const bool started = windows.create(environment);
        splash.hide();
        if (started) {
            windows.main().show();
            QCoreApplication::processEvents();
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (!started || !boxes.shown().empty())
            throw std::runtime_error("the program did not start cleanly in " + root_.string());
        return seconds;
    }

private:
    StartupEnvironment environmentWith(platform::ScriptedMessageBoxes& boxes) const
    {
        StartupEnvironment environment;
        environment.documentsFolder = root_ / "home" / "Documents";
        environment.winePrefix = root_ / "prefix";
        environment.homeFolder = root_ / "home";
        environment.settingsFile = QString::fromStdString((root_ / "home" / "Trovalis.conf").string());
        environment.carriedItem = [](const QString& item) { return resources::carriedItem(item); };
        environment.registerFont = [](const QByteArray& bytes) {
            return platform::registerApplicationFont(bytes);
        };
        environment.pumpMessages = [] {};
        environment.messageBoxes = &boxes;
        return environment;
    }

    fs::path root_;
};

// A machine that has been started once.
StartingMachine& startedMachine()
{
    static StartingMachine machine("later");
    static const bool started = (machine.secondsToStart(), true);
    (void)started;
    return machine;
}

void BM_LaterStart(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(startedMachine().secondsToStart());
}
BENCHMARK(BM_LaterStart)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

// Each first start on a machine of its own, made before the clock runs; a later start on the
// machine started before, alongside.
void BM_FirstStart(benchmark::State& state)
{
    double first = 0;
    double later = 0;
    for (auto _ : state) {
        StartingMachine fresh("first");
        const double seconds = fresh.secondsToStart();
        state.SetIterationTime(seconds);
        first += seconds;
        later += startedMachine().secondsToStart();
    }
    state.counters["ratio"] = first / later;
    state.counters["later_ms"] = benchmark::Counter(later * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FirstStart)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

} // namespace
