// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <pugixml.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace standintest {

// A generated string table as a reader sees it: the raw bytes, and the String elements of its
// Language element in file order, parsed with the encoding that pugixml detects.
class GeneratedTable {
public:
    struct Entry {
        long id;
        std::string text;
        std::string firstAttribute;
    };

    // Throws std::runtime_error when the file is missing or does not parse.
    explicit GeneratedTable(const std::filesystem::path& file);

    const std::string& bytes() const { return bytes_; }
    const pugi::xml_document& document() const { return document_; }
    const std::vector<Entry>& entries() const { return entries_; }
    // The first entry with that id, or null.
    const Entry* find(long id) const;

    static std::string readBytes(const std::filesystem::path& file);

private:
    std::string bytes_;
    pugi::xml_document document_;
    std::vector<Entry> entries_;
};

} // namespace standintest
