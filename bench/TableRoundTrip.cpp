// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/TableRoundTrip.h"

#include "platform/Files.h"

#include <pugixml.hpp>

#include <algorithm>
#include <map>
#include <sstream>
#include <vector>

namespace {

namespace fs = std::filesystem;

double oneRoundTrip(const fs::path& stringTable, const fs::path& copy)
{
    const auto started = std::chrono::steady_clock::now();
    const std::string bytes = platform::readFile(stringTable);
    pugi::xml_document document;
    const unsigned options = (pugi::parse_default | pugi::parse_ws_pcdata) & ~pugi::parse_eol;
    const pugi::xml_parse_result parsed = document.load_buffer(bytes.data(), bytes.size(), options);
    const bool byteOrderMark = bytes.size() >= 2 && (static_cast<unsigned char>(bytes[0]) == 0xEF ||
                                                     static_cast<unsigned char>(bytes[0]) == 0xFF ||
                                                     static_cast<unsigned char>(bytes[0]) == 0xFE);
    std::ostringstream out;
    document.save(out, "", pugi::format_raw | (byteOrderMark ? pugi::format_write_bom : 0), parsed.encoding);
    platform::writeFileAtomic(copy, out.str());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

} // namespace

double tableRoundTripSeconds(const fs::path& stringTable)
{
    static std::map<fs::path, double> measured;
    if (const auto known = measured.find(stringTable); known != measured.end())
        return known->second;
    const fs::path copy = stringTable.parent_path() / ".yardstick.xml";
    std::vector<double> runs;
    for (int run = 0; run < 9; ++run)
        runs.push_back(oneRoundTrip(stringTable, copy));
    fs::remove(copy);
    std::nth_element(runs.begin(), runs.begin() + runs.size() / 2, runs.end());
    return measured[stringTable] = runs[runs.size() / 2];
}

// The first round trip of a process pays for faulting in the parser's code and its memory, several
// times a warm one: it is made here and not counted, so that it does not flatter the ratio.
RatioTimer::RatioTimer(benchmark::State& state, const fs::path& stringTable)
    : state_(state), stringTable_(stringTable)
{
    oneRoundTrip(stringTable_, stringTable_.parent_path() / ".yardstick.xml");
}

void RatioTimer::stop()
{
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    state_.SetIterationTime(seconds);
    total_ += seconds;
    ++iterations_;
}

void RatioTimer::measureYardstick()
{
    yardstick_ += oneRoundTrip(stringTable_, stringTable_.parent_path() / ".yardstick.xml");
    ++yardsticks_;
}

RatioTimer::~RatioTimer()
{
    fs::remove(stringTable_.parent_path() / ".yardstick.xml");
    if (iterations_ == 0 || yardsticks_ == 0)
        return;
    const double meanYardstick = yardstick_ / static_cast<double>(yardsticks_);
    state_.counters["ratio"] = total_ / static_cast<double>(iterations_) / meanYardstick;
    state_.counters["table_ms"] = meanYardstick * 1000;
}
