// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <unordered_map>

namespace xml {

// The elements of a document by their "name" attribute, the first of each name in document order,
// as the query //*[@name=$name] finds it: one walk over a tech tree of thousands of technologies
// instead of a query over all of it for every treasure. Valid while no element of the document is
// added, removed or renamed (values of other attributes may change).
class NameIndex {
public:
    NameIndex() = default;
    // Indexes the whole document `node` belongs to.
    explicit NameIndex(pugi::xml_node node);

    pugi::xml_node find(std::string_view name) const;

private:
    std::unordered_map<std::string, pugi::xml_node> byName_;
};

} // namespace xml
