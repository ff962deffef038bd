// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tools/standin/EditionTable.h"
#include "tools/standin/SeededRandom.h"

#include <cstddef>
#include <map>
#include <string>

namespace standin {

// One edition's stand-in string table: the strings that the catalogues name, filler strings up
// to a wanted size, and the edition's threshold id as the very last String.
class StringTableBuilder {
public:
    explicit StringTableBuilder(const EditionTable& edition);

    // A string that must be there. The first text given for an id wins. Throws std::runtime_error
    // for an id above the threshold: such a string would clash with the editor's own.
    void require(long id, const std::string& text, const std::string& origin);
    // A string at the lowest id from `from` upwards that no required string holds; returns it.
    long requireFree(long from, const std::string& text, const std::string& origin);
    long threshold() const { return edition_.ownStringThreshold; }
    std::size_t requiredCount() const { return required_.size(); }

    // The whole file as UTF-8 with "\n" line ends. The table holds at least `wantedCount` strings
    // (the required ones, the threshold string and filler) and never fewer than a few dozen
    // fillers. Throws std::runtime_error when the fillers do not fit below the threshold.
    std::string render(std::size_t wantedCount, SeededRandom& random) const;

    // Fillers take ids from here up to the threshold.
    static constexpr long lowestFillerId = 1000;
    static constexpr std::size_t minimumFillerCount = 60;

private:
    std::map<long, std::string> required_;
    const EditionTable& edition_;
};

} // namespace standin
