// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace standintest {

// A small catalogue folder of our own in the layout of resources/xml (<code>/<code>Units.xml,
// <code>Nuggets.xml, AD/ADTechNuggets.xml), so that the generator is tested independently of the
// committed catalogues. WC and AD spell their Units files "….XML", as the committed ones do.
class CatalogueFixture {
public:
    static void write(const std::filesystem::path& resources);

    // Every string id that the fixture's catalogues of that edition name.
    static std::set<long> catalogueIds(const std::string& code);
    // The ids that name a treasure's apply text (they must hold the finder's placeholder).
    static std::set<long> applyIds(const std::string& code);

    // Writes one file of the fixture with other content, for the error cases.
    static void replace(const std::filesystem::path& resources, const std::string& code, const std::string& file,
                        const std::string& content);
    static std::string unitsFile(const std::string& rows);
};

} // namespace standintest
