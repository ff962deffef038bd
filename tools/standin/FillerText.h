// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tools/standin/SeededRandom.h"

#include <set>
#include <string>

namespace standin {

// German texts of the kind a game's string table is full of (names, effects, shipments, messages),
// built from word lists, for the strings that only give the stand-in table its real size.
class FillerText {
public:
    explicit FillerText(SeededRandom& random);

    std::string next();
    // A programmer's name for a string ("cStringTradeRouteUpgraded"), unique per generator.
    std::string nextSymbol();

private:
    std::string name();
    std::string effect();
    std::string shipment();
    std::string message();
    std::string description();

    SeededRandom& random_;
    std::set<std::string> symbols_;
};

} // namespace standin
