// SPDX-License-Identifier: GPL-3.0-or-later
#include "xml/Query.h"

#include <stdexcept>

namespace xml {
namespace {

// Compiles `query` with every variable bound to its value; a query that does not compile or
// does not give nodes is a programming error.
pugi::xpath_node_set evaluate(pugi::xml_node context, const char* query, Variables variables)
{
    pugi::xpath_variable_set set;
    // Each value becomes an XPath string variable; a name given twice ends with its last value,
    // because set() overwrites an existing string variable.
    for (const auto& [name, value] : variables) {
        // Copied into a std::string because a string_view need not end in a null character, and
        // set() reads up to one.
        if (!set.set(name, std::string(value).c_str()))
            throw std::invalid_argument(std::string("XPath variable $") + name + " cannot be set");
    }
    try {
        // The compiled query refers to `set`, which lives until the evaluation below has finished.
        const pugi::xpath_query compiled(query, &set);
        // evaluate_node_set() also throws xpath_exception when the query gives a string, number or
        // boolean rather than nodes, so that case reaches the same invalid_argument.
        return compiled.evaluate_node_set(context);
    } catch (const pugi::xpath_exception& e) {
        throw std::invalid_argument(std::string("XPath query \"") + query + "\": " + e.what());
    }
}

} // namespace

pugi::xml_node selectFirst(pugi::xml_node context, const char* query, Variables variables)
{
    // first() gives the first node in document order even in an unsorted set; an empty set gives
    // an empty node.
    return evaluate(context, query, variables).first().node();
}

std::vector<pugi::xml_node> selectAll(pugi::xml_node context, const char* query, Variables variables)
{
    pugi::xpath_node_set found = evaluate(context, query, variables);
    // Matches reached through a reverse axis such as ancestor:: can come back in reverse order;
    // sorting restores document order.
    found.sort();
    std::vector<pugi::xml_node> nodes;
    nodes.reserve(found.size());
    for (const pugi::xpath_node& match : found) {
        // A match that is an attribute (as for //@name) has no node and is skipped.
        if (match.node())
            nodes.push_back(match.node());
    }
    return nodes;
}

pugi::xml_attribute attributeAt(pugi::xml_node element, std::size_t index)
{
    pugi::xml_attribute attribute = element.first_attribute();
    // With index 2 and one attribute, the second step reaches the empty attribute and the loop
    // stops there.
    for (std::size_t i = 0; i < index && attribute; ++i)
        attribute = attribute.next_attribute();
    return attribute;
}

std::string attributeText(pugi::xml_node element, std::size_t index)
{
    return attributeAt(element, index).value();
}

bool setAttributeAt(pugi::xml_node element, std::size_t index, std::string_view value)
{
    pugi::xml_attribute attribute = attributeAt(element, index);
    return attribute && attribute.set_value(value.data(), value.size());
}

std::string childText(pugi::xml_node element, const char* name)
{
    return element.child(name).child_value();
}

void removeText(pugi::xml_node element)
{
    pugi::xml_node child = element.first_child();
    while (child) {
        // Taken before any removal, since removing `child` frees it and its sibling link.
        const pugi::xml_node next = child.next_sibling();
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            element.remove_child(child);
        child = next;
    }
}

void setText(pugi::xml_node element, std::string_view text)
{
    removeText(element);
    // Text goes in front of existing children: "<a><b/></a>" with "x" becomes "<a>x<b/></a>".
    pugi::xml_node textNode = element.first_child() ? element.prepend_child(pugi::node_pcdata)
                                                    : element.append_child(pugi::node_pcdata);
    textNode.set_value(text.data(), text.size());
}

} // namespace xml
