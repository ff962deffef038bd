// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/support/TempDir.h"

#include <pugixml.hpp>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace resourcestest {

// The three carried archives unpacked as the first start does it: each item written to
// "nuggets/<folder>/<name>.zip", extracted there, the archive file removed.
class UnpackedCarriedData {
public:
    // Unpacked once per test program into its own temporary folder, which the tests only read:
    // the extraction syncs every file to disk, and four hundred files take seconds.
    static const UnpackedCarriedData& once();

    UnpackedCarriedData();

    std::filesystem::path pic() const { return dir_ / "nuggets/pic"; }
    std::filesystem::path ico() const { return dir_ / "nuggets/ico"; }
    std::filesystem::path xml() const { return dir_ / "nuggets/xml"; }
    // An edition's catalogue file below xml/, found without regard to case (WCUnits.XML).
    std::filesystem::path catalogue(const std::string& edition, const std::string& fileName) const;

private:
    void unpack(const char* item, const char* folder);

    testsupport::TempDir dir_;
};

// The file names of a folder in lower case, for matching without regard to case.
std::set<std::string> lowerCaseNames(const std::filesystem::path& folder);
std::string lowerCase(std::string text);
// The entries of a carried text list: one per line, CR LF between them.
std::vector<std::string> textList(const std::filesystem::path& file);
std::string fileBytes(const std::filesystem::path& file);
void loadXml(pugi::xml_document& document, const std::filesystem::path& file);

} // namespace resourcestest
