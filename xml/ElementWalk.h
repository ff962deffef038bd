// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <pugixml.hpp>

namespace xml {

// Calls `visit` with every element of the document `node` belongs to, in document order. Depth
// first with an explicit path back up, so that no depth of input can overflow the stack.
template <typename Visit>
void forEachElement(pugi::xml_node node, Visit visit)
{
    const pugi::xml_node top = node.root();
    for (pugi::xml_node current = top.first_child(); current;) {
        if (current.type() == pugi::node_element)
            visit(current);
        if (current.first_child()) {
            current = current.first_child();
            continue;
        }
        while (current && !current.next_sibling() && current != top)
            current = current.parent();
        current = current && current != top ? current.next_sibling() : pugi::xml_node();
    }
}

} // namespace xml
