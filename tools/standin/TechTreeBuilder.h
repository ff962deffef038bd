// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tools/standin/SeededRandom.h"
#include "tools/standin/TechCatalogue.h"

#include <cstddef>
#include <string>

namespace standin {

// The stand-in AD technology tree: every technology of the treasure catalogue that the real game
// has, spread among filler technologies, each Tech with Effects whose Effect elements carry the
// factor as attribute 1, `amount`, where the editor reads and writes it.
class TechTreeBuilder {
public:
    explicit TechTreeBuilder(const TechCatalogue& catalogue);

    // The whole file as UTF-8 with "\n" line ends, with at least `fillerCount` filler technologies.
    std::string render(std::size_t fillerCount, SeededRandom& random) const;

private:
    const TechCatalogue& catalogue_;
};

} // namespace standin
