// SPDX-License-Identifier: GPL-3.0-or-later
#include "xml/NameIndex.h"

#include "xml/ElementWalk.h"

namespace xml {

NameIndex::NameIndex(pugi::xml_node node)
{
    forEachElement(node, [this](pugi::xml_node element) {
        // emplace keeps the element already stored under a name, so a later element with the same
        // name leaves the first one met in the walk in place.
        if (const pugi::xml_attribute name = element.attribute("name"))
            byName_.emplace(name.value(), element);
    });
}

pugi::xml_node NameIndex::find(std::string_view name) const
{
    // A name not in the map gives an empty node, which tests false.
    const auto found = byName_.find(std::string(name));
    return found == byName_.end() ? pugi::xml_node() : found->second;
}

} // namespace xml
