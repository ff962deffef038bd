// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/StandardTreasure.h"

#include "model/NuggetListDocument.h"
#include "xml/Query.h"

#include <string_view>
#include <utility>
#include <vector>

namespace model {

namespace {

// Decides whether a list's treasure still matches the catalogue treasure of the same mainid. Both
// child sequences are walked in step, skipping comments, processing instructions, blank text and,
// directly under the treasure only, elements named name. Elements must match by name and by their
// attributes in order, and text must match by its exact value. The two treasures' own attributes
// are never compared.
bool isBlank(std::string_view text)
{
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// The next element or non-blank text among the siblings from `node` on.
pugi::xml_node nextContent(pugi::xml_node node, bool skipName)
{
    // Comments, processing instructions and declarations match neither test and are skipped; text
    // that holds only spaces, tabs or line breaks counts as layout.
    for (; node; node = node.next_sibling()) {
        const pugi::xml_node_type type = node.type();
        if ((type == pugi::node_pcdata || type == pugi::node_cdata) && !isBlank(node.value()))
            return node;
        if (type == pugi::node_element && !(skipName && std::string_view(node.name()) == "name"))
            return node;
    }
    return {};
}

bool sameAttributes(pugi::xml_node a, pugi::xml_node b)
{
    pugi::xml_attribute x = a.first_attribute();
    pugi::xml_attribute y = b.first_attribute();
    for (; x && y; x = x.next_attribute(), y = y.next_attribute()) {
        if (std::string_view(x.name()) != y.name() || std::string_view(x.value()) != y.value())
            return false;
    }
    // Both lists must run out together, so an extra attribute on either side fails the match.
    return !x && !y;
}

bool sameNode(pugi::xml_node a, pugi::xml_node b)
{
    // An element against text fails on the type check; two texts compare by value alone.
    if (a.type() == pugi::node_element || b.type() == pugi::node_element)
        return a.type() == b.type() && std::string_view(a.name()) == b.name() && sameAttributes(a, b);
    return std::string_view(a.value()) == b.value();
}

// The two contents walked side by side, without recursion: a hostile list may nest deeply.
bool sameContent(pugi::xml_node treasure, pugi::xml_node original)
{
    std::vector<std::pair<pugi::xml_node, pugi::xml_node>> pending{{treasure, original}};
    // Only the first pair popped is the treasure and its catalogue original, so name children are
    // skipped at that level alone and compared everywhere below it.
    bool top = true;
    while (!pending.empty()) {
        auto [a, b] = pending.back();
        pending.pop_back();
        pugi::xml_node x = nextContent(a.first_child(), top);
        pugi::xml_node y = nextContent(b.first_child(), top);
        for (; x && y; x = nextContent(x.next_sibling(), top), y = nextContent(y.next_sibling(), top)) {
            if (!sameNode(x, y))
                return false;
            if (x.type() == pugi::node_element)
                pending.emplace_back(x, y);
        }
        if (x || y)
            return false;
        top = false;
    }
    return true;
}

} // namespace

bool IsUneditedStandardTreasure(pugi::xml_node treasure, const NuggetListDocument& catalogue)
{
    const std::string mainId = xml::childText(treasure, "mainid");
    if (mainId.empty())
        return false;
    const pugi::xml_node original = catalogue.findByMainId(mainId);
    return original && sameContent(treasure, original);
}

} // namespace model
