// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/standin/GeneratedTable.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace standintest {

// Reads the whole file in binary mode, so byte order marks and "\r\n" come back unchanged for
// exact comparisons.
std::string GeneratedTable::readBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// bytes_ is declared before document_, so it is already filled when the parse reads it.
// parse_declaration keeps the XML declaration as a node that tests can inspect.
GeneratedTable::GeneratedTable(const std::filesystem::path& file) : bytes_(readBytes(file))
{
    const pugi::xml_parse_result result =
        document_.load_buffer(bytes_.data(), bytes_.size(), pugi::parse_default | pugi::parse_declaration,
                              pugi::encoding_auto);
    if (!result)
        throw std::runtime_error(file.string() + ": " + result.description());
    for (const pugi::xml_node string : document_.document_element().child("Language").children("String")) {
        const pugi::xml_attribute first = string.first_attribute();
        // The id is the first attribute read as a number. A value that does not read as positive
        // gives -1, for example "0" → -1 and "25001" → 25001. The attribute's name is kept either
        // way.
        entries_.push_back({first.as_llong(-1) > 0 ? static_cast<long>(first.as_llong()) : -1,
                            string.text().get(), first.name()});
    }
}

// Searches linearly, so with duplicate ids the earlier entry wins. The pointer stays valid only
// while the table lives.
const GeneratedTable::Entry* GeneratedTable::find(long id) const
{
    for (const Entry& entry : entries_) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

} // namespace standintest
