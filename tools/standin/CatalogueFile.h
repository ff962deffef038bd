// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <pugixml.hpp>

#include <filesystem>
#include <string>

namespace standin {

// Reading helpers shared by the catalogue readers; errors name the file.
class CatalogueFile {
public:
    // Loads <folder>/<name> (case-blind); throws std::runtime_error when missing or malformed.
    CatalogueFile(const std::filesystem::path& folder, const std::string& name);

    const pugi::xml_document& document() const { return document_; }
    // A decimal string id; 0 for an empty value; throws for anything else.
    long idFrom(const char* text, const char* what) const;

private:
    std::filesystem::path path_;
    pugi::xml_document document_;
};

} // namespace standin
