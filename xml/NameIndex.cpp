#include "xml/NameIndex.h"

namespace xml {

NameIndex::NameIndex(pugi::xml_node node)
{
    // Depth first with an explicit path back up, so that no depth of input can overflow the stack.
    const pugi::xml_node top = node.root();
    for (pugi::xml_node current = top.first_child(); current;) {
        if (current.type() == pugi::node_element) {
            if (const pugi::xml_attribute name = current.attribute("name"))
                byName_.emplace(name.value(), current);
        }
        if (current.first_child()) {
            current = current.first_child();
            continue;
        }
        while (current && !current.next_sibling() && current != top)
            current = current.parent();
        current = current && current != top ? current.next_sibling() : pugi::xml_node();
    }
}

pugi::xml_node NameIndex::find(std::string_view name) const
{
    const auto found = byName_.find(std::string(name));
    return found == byName_.end() ? pugi::xml_node() : found->second;
}

} // namespace xml
