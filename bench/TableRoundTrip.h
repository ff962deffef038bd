// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

// The yardstick of the benchmarks: one load and one save of a string table with pugixml, with the
// options the program uses for the game's files (whitespace kept, CR LF kept, raw output, the
// file's own encoding and byte-order mark, written whole through a temporary file).
double tableRoundTripSeconds(const std::filesystem::path& stringTable);

// Times what an iteration does by hand, so that set-up between iterations stays out of the figure,
// and reports its time against the yardstick as the counter "ratio". The yardstick is measured
// once per iteration, so that a machine busy with other work slows both alike.
class RatioTimer {
public:
    RatioTimer(benchmark::State& state, const std::filesystem::path& stringTable);
    ~RatioTimer();
    RatioTimer(const RatioTimer&) = delete;
    RatioTimer& operator=(const RatioTimer&) = delete;

    void start() { started_ = std::chrono::steady_clock::now(); }
    void stop();
    // One load and save of the table, after each iteration (the caller chooses when, so that a
    // file watch does not count it).
    void measureYardstick();

private:
    benchmark::State& state_;
    std::filesystem::path stringTable_;
    double yardstick_ = 0;
    double total_ = 0;
    long iterations_ = 0;
    long yardsticks_ = 0;
    std::chrono::steady_clock::time_point started_;
};
