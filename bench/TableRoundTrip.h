#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

// The yardstick of the benchmarks: one load and one save of a string table with pugixml, with the
// options the program uses for the game's files (whitespace kept, CR LF kept, raw output).
double tableRoundTripSeconds(const std::filesystem::path& stringTable);

// Times what an iteration does by hand, so that set-up between iterations stays out of the figure,
// and reports the mean time per iteration against the yardstick as the counter "ratio".
class RatioTimer {
public:
    RatioTimer(benchmark::State& state, const std::filesystem::path& stringTable);
    ~RatioTimer();
    RatioTimer(const RatioTimer&) = delete;
    RatioTimer& operator=(const RatioTimer&) = delete;

    void start() { started_ = std::chrono::steady_clock::now(); }
    void stop();

private:
    benchmark::State& state_;
    double yardstick_;
    double total_ = 0;
    long iterations_ = 0;
    std::chrono::steady_clock::time_point started_;
};
