// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/CachedDocument.h"

#include <filesystem>
#include <string>
#include <vector>

namespace model {

// A category index file (XXGuardianIndex.xml, XXUnitsIndexSpawn.xml): Index / Indexliste / one
// element per category of the Units file.
class CategoryIndex {
public:
    explicit CategoryIndex(std::filesystem::path file);

    // The category names, in file order.
    std::vector<std::string> categories() const;

private:
    CachedDocument document_;
};

} // namespace model
