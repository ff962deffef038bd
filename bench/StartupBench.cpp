// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start as a player has it, on a stand-in game of real size with all three editions
// (30,000 strings per table): the first start, which unpacks the carried pictures, catalogues and
// portraits, writes the manual and makes the backups of the game's files, against a later start,
// which finds all of it in place. Each is the program itself, started as a process of its own
// (offscreen), from its start to the end of its start-up: a termination signal sent as soon as
// it listens is answered once the start-up is done, after the splash window's fixed pause, which
// is not counted. The first start reports `ratio`, its time against the later start's measured
// alongside; the goal is at most 2.

#include "tools/standin/StandinGenerator.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <benchmark/benchmark.h>

#include <csignal>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::size_t RealTableStrings = 30000;
// The splash window stays this long after the start-up (app/main.cpp).
constexpr double SplashPauseSeconds = 2.0;

// Whether the process has a handler for the signal (its SigCgt mask in /proc).
bool catches(qint64 pid, int signalNumber)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("SigCgt:", 0) != 0)
            continue;
        const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
        return (mask >> (signalNumber - 1)) & 1ull;
    }
    return false;
}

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

    // The program started on this machine, up to the end of its start-up; the time it took.
    double secondsToStart() const
    {
        QProcess program;
        program.setProcessEnvironment(environment());
        program.setProgram(QStringLiteral(TROVALIS_PROGRAM));
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const auto start = Clock::now();
        program.start();
        if (!program.waitForStarted(30000))
            throw std::runtime_error("the program did not start");
        while (!catches(program.processId(), SIGTERM) && program.state() == QProcess::Running)
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
        if (!program.waitForFinished(60000))
            throw std::runtime_error("the program did not end");
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        // The program's answer to the signal, not the signal's own end of it, nor an end with a
        // message: the whole start-up ran.
        if (program.exitStatus() != QProcess::NormalExit || program.exitCode() != 128 + SIGTERM)
            throw std::runtime_error("the program's start-up did not run through in " + root_.string());
        return seconds - SplashPauseSeconds;
    }

private:
    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment;
        environment.insert("PATH", "/usr/bin:/bin");
        environment.insert("HOME", QString::fromStdString((root_ / "home").string()));
        environment.insert("XDG_CONFIG_HOME", QString::fromStdString((root_ / "home" / ".config").string()));
        environment.insert("WINEPREFIX", QString::fromStdString((root_ / "prefix").string()));
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("LANG", "C.UTF-8");
        return environment;
    }

    fs::path root_;
};

// A machine that has been started once.
const StartingMachine& startedMachine()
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
        const StartingMachine fresh("first");
        const double seconds = fresh.secondsToStart();
        state.SetIterationTime(seconds);
        first += seconds;
        later += startedMachine().secondsToStart();
    }
    state.counters["ratio"] = first / later;
    state.counters["later_ms"] = benchmark::Counter(later * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FirstStart)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

} // namespace
