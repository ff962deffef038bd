// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/EditionMapNames.h"

#include <array>

namespace editing {

namespace {

struct MapRow {
    const char* german;
    bool classic;
    bool warChiefs;
    bool asianDynasties;
};

// Each later edition knows every map of the one before it.
constexpr std::array<MapRow, 30> kMaps{{
    {"Amazonien", true, true, true},
    {"Anden", false, true, true},
    {"Araucanien", false, true, true},
    {"Bayou", true, true, true},
    {"Borneo", false, false, true},
    {"Carolina", true, true, true},
    {"Ceylon", false, false, true},
    {"Dekkan", false, false, true},
    {"Gelber Fluss", false, false, true},
    {"Grosse Seen", true, true, true},
    {"Himalaya", false, false, true},
    {"Japan", false, false, true},
    {"Kalifornien", false, true, true},
    {"Karibik", true, true, true},
    {"Mongolei", false, false, true},
    {"Neu England", true, true, true},
    {"Northw. Territory", false, true, true},
    {"Orinoko", false, true, true},
    {"Ozarks", false, true, true},
    {"Painted Desert", false, true, true},
    {"Pampa", true, true, true},
    {"Patagonien", true, true, true},
    {"Plymouth", false, true, true},
    {"Prärie", true, true, true},
    {"Rocky Mountains", true, true, true},
    {"Saguenay", true, true, true},
    {"Sonora", true, true, true},
    {"Texas", true, true, true},
    {"Yucatan", true, true, true},
    {"Yukon", true, true, true},
}};

bool inEdition(const MapRow& row, model::Edition edition)
{
    switch (edition) {
    case model::Edition::CL:
        return row.classic;
    case model::Edition::WC:
        return row.warChiefs;
    case model::Edition::AD:
        return row.asianDynasties;
    }
    return false;
}

} // namespace

std::vector<std::string> EditionMapNames(model::Edition edition)
{
    std::vector<std::string> names;
    for (const MapRow& row : kMaps)
        if (inEdition(row, edition))
            names.emplace_back(row.german);
    return names;
}

} // namespace editing
