// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the game at start-up in a home with 200 Wine prefixes whose registries are 2 MB each
// (a player with many Lutris games; or the same number spread over every launcher, the game in
// the one searched last), against a home with a single such prefix: the search with nothing
// remembered ("cold"), and the start that finds the remembered folder. Each reports its time and
// its ratio to the single prefix's search, measured alongside. The goals: the remembered start
// within 1.1 times the single prefix, the cold search of 200 prefixes within a second.

#include "app/GameFolderChoice.h"
#include "app/RememberedGameFolder.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "tools/standin/StandinGenerator.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int ManyPrefixes = 200;
constexpr std::size_t RegistryBytes = 2 << 20;

// Keys and values as a used prefix holds them, up to the size wanted; the game's key (if any)
// comes after them, so that the whole file is read.
std::string fillerRegistry(std::size_t bytes)
{
    std::string text = "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n\n";
    for (int key = 0; text.size() < bytes; ++key) {
        text += "[Software\\\\Classes\\\\CLSID\\\\{" + std::to_string(10000000 + key) +
                "-0000-4000-8000-00000000ABCD}\\\\InprocServer32] 1700000000\n#time=1da1a0b2c3d4e50\n"
                "@=\"C:\\\\windows\\\\system32\\\\ole32.dll\"\n\"ThreadingModel\"=\"Both\"\n\n";
    }
    return text;
}

void write(const fs::path& file, const std::string& bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out.flush())
        throw std::runtime_error("cannot write " + file.string());
}

// A stand-in game in the prefix, its registry padded to the size of a used one.
fs::path gameInPrefix(const fs::path& prefix, const std::string& filler)
{
    standin::StandinOptions options;
    options.prefix = prefix;
    options.editions = {"AD"};
    const fs::path game = standin::StandinGenerator(options).run();
    std::ifstream in(prefix / "system.reg", std::ios::binary);
    const std::string registry((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string head = "\n#arch=win64\n\n";
    write(prefix / "system.reg", filler + registry.substr(registry.find(head) + head.size()));
    return game;
}

// The homes below a folder of their own, made once for all the benchmarks of this file.
class SearchHomes {
public:
    SearchHomes() : root_(fs::temp_directory_path() / ("trovalis-bench-search-" + std::to_string(::getpid())))
    {
        const std::string filler = fillerRegistry(RegistryBytes);
        oneGame = gameInPrefix(one() / ".wine", filler);
        const fs::path shared = root_ / "filler.reg";
        write(shared, filler);
        // The prefixes share one file's bytes (hard links, else copies): the search reads each
        // prefix's file the same way either way, and the disk keeps 2 MB instead of 400.
        for (int index = 0; index + 1 < ManyPrefixes; ++index)
            linkRegistry(shared, many() / "Games" / ("spiel-" + std::to_string(1000 + index)));
        manyGame = gameInPrefix(many() / "Games" / "spiel-zuletzt", filler);
        for (int index = 0; index + 1 < ManyPrefixes; ++index)
            linkRegistry(shared, launchers() / kLauncherPlaces[index % std::size(kLauncherPlaces)] /
                                     ("spiel-" + std::to_string(1000 + index)));
        launchersGame = gameInPrefix(launchers() / ".cxoffice" / "spiel-zuletzt", filler);
    }
    ~SearchHomes()
    {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    fs::path one() const { return root_ / "one"; }
    fs::path many() const { return root_ / "many"; }
    fs::path launchers() const { return root_ / "launchers"; }
    QString settings() const { return QString::fromStdString((root_ / "Trovalis.conf").string()); }

    fs::path oneGame;
    fs::path manyGame;
    fs::path launchersGame;

private:
    // Where the launchers keep their prefixes; Proton's lie in pfx/ of each folder.
    static constexpr const char* kLauncherPlaces[] = {
        ".local/share/Steam/steamapps/compatdata",
        "Games",
        ".local/share/bottles/bottles",
        "Games/Heroic/Prefixes/default",
        ".PlayOnLinux/wineprefix",
        ".cxoffice",
    };

    static void linkRegistry(const fs::path& shared, fs::path prefix)
    {
        if (prefix.parent_path().filename() == "compatdata")
            prefix /= "pfx";
        fs::create_directories(prefix / "drive_c");
        std::error_code error;
        fs::create_hard_link(shared, prefix / "system.reg", error);
        if (error)
            fs::copy_file(shared, prefix / "system.reg");
    }

    fs::path root_;
};

SearchHomes& homes()
{
    static SearchHomes made;
    return made;
}

double secondsToFind(const fs::path& home, const QString& settingsFile)
{
    platform::ScriptedMessageBoxes boxes;
    StartupEnvironment environment;
    environment.winePrefix = home / ".wine";
    environment.homeFolder = home;
    environment.settingsFile = settingsFile;
    environment.messageBoxes = &boxes;
    const auto start = Clock::now();
    const auto folder = GameFolderChoice(environment).find();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!folder || !boxes.shown().empty())
        throw std::runtime_error("the search did not find the game in " + home.string());
    return seconds;
}

// Times `find` and, alongside, the search in the home with one prefix.
template <class Find> void measureAgainstOnePrefix(benchmark::State& state, Find find)
{
    double total = 0;
    double yardstick = 0;
    for (auto _ : state) {
        const double seconds = find();
        state.SetIterationTime(seconds);
        total += seconds;
        yardstick += secondsToFind(homes().one(), QString());
    }
    state.counters["ratio"] = total / yardstick;
    state.counters["one_prefix_ms"] =
        benchmark::Counter(yardstick * 1000, benchmark::Counter::kAvgIterations);
}

void BM_FindGameInOnePrefix(benchmark::State& state)
{
    measureAgainstOnePrefix(state, [] { return secondsToFind(homes().one(), QString()); });
}
BENCHMARK(BM_FindGameInOnePrefix)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();

void BM_FindGameAmong200PrefixesCold(benchmark::State& state)
{
    measureAgainstOnePrefix(state, [] { return secondsToFind(homes().many(), QString()); });
}
BENCHMARK(BM_FindGameAmong200PrefixesCold)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

void BM_FindGameAmong200LauncherPrefixesCold(benchmark::State& state)
{
    measureAgainstOnePrefix(state, [] { return secondsToFind(homes().launchers(), QString()); });
}
BENCHMARK(BM_FindGameAmong200LauncherPrefixesCold)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseManualTime();

void BM_FindGameAmong200PrefixesRemembered(benchmark::State& state)
{
    RememberedGameFolder(homes().settings()).remember(homes().manyGame);
    measureAgainstOnePrefix(state, [] { return secondsToFind(homes().many(), homes().settings()); });
}
BENCHMARK(BM_FindGameAmong200PrefixesRemembered)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseManualTime();

} // namespace
