// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/CachedDocument.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace model {

// One technology that a GiveTech treasure can grant.
struct TechEntry {
    std::string germanName; // dename
    std::string gameName;   // tename, written into the treasure's tech element
    std::string icon;       // portrait file below nuggets/ico
    std::string rollover;   // a German explanation (the text itself, not a string id)
};

// The technology file (ADTechNuggets.xml): techs / tech elements. Only AD has one; for an empty
// path (CL, WC) the catalogue offers nothing and finds nothing.
class TechCatalogue {
public:
    explicit TechCatalogue(std::filesystem::path file);

    // The German names of the tech children of the document element, in file order.
    std::vector<std::string> germanNames() const;
    std::optional<TechEntry> findByGermanName(std::string_view germanName) const;
    // The exact game name first, else the first that differs only in ASCII letter case.
    std::optional<TechEntry> findByGameName(std::string_view gameName) const;

private:
    std::optional<TechEntry> find(const char* query, std::string_view name) const;

    std::optional<CachedDocument> document_;
};

} // namespace model
