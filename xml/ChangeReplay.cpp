// SPDX-License-Identifier: GPL-3.0-or-later
#include "xml/ChangeReplay.h"

#include "xml/Indentation.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace xml {

namespace {

bool isText(pugi::xml_node node)
{
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

bool holdsMarkup(pugi::xml_node element)
{
    for (pugi::xml_node child : element.children())
        if (!isText(child))
            return true;
    return false;
}

std::string textOf(pugi::xml_node element)
{
    std::string text;
    for (pugi::xml_node child : element.children())
        text += child.value();
    return text;
}

// The text as a compact parse reads it: every line break a line feed.
bool readsAs(std::string_view kept, std::string_view compact)
{
    std::size_t at = 0;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        char c = kept[i];
        if (c == '\r') {
            if (i + 1 < kept.size() && kept[i + 1] == '\n')
                ++i;
            c = '\n';
        }
        if (at >= compact.size() || compact[at++] != c)
            return false;
    }
    return at == compact.size();
}

// The children that count: every one but layout text.
std::vector<pugi::xml_node> itemsOf(pugi::xml_node element)
{
    std::vector<pugi::xml_node> items;
    for (pugi::xml_node child : element.children())
        if (!indentation::isWhitespaceText(child))
            items.push_back(child);
    return items;
}

// Whether a node of the edited copy still is what the node of its place in the text was (for an
// element: by name; what it holds is compared on its own).
bool stillTheSame(pugi::xml_node edited, pugi::xml_node kept)
{
    if (edited.type() != kept.type())
        return false;
    switch (edited.type()) {
    case pugi::node_element:
        return std::string_view(edited.name()) == kept.name();
    case pugi::node_pi:
        return std::string_view(edited.name()) == kept.name() && readsAs(kept.value(), edited.value());
    default:
        return readsAs(kept.value(), edited.value());
    }
}

bool sameAttributeNames(pugi::xml_node edited, pugi::xml_node kept)
{
    pugi::xml_attribute a = edited.first_attribute();
    pugi::xml_attribute b = kept.first_attribute();
    for (; a && b; a = a.next_attribute(), b = b.next_attribute())
        if (std::string_view(a.name()) != b.name())
            return false;
    return !a && !b;
}

class Replay {
public:
    Replay(SplicedDocument& document, std::function<bool(pugi::xml_node)> mayDiffer)
        : document_(document), mayDiffer_(std::move(mayDiffer))
    {
    }

    void run(pugi::xml_node edited)
    {
        const pugi::xml_node kept = document_.root();
        if (std::string_view(edited.name()) != kept.name())
            throw std::invalid_argument("the edited copy has another document element");
        run(edited, kept);
    }

    void run(pugi::xml_node edited, pugi::xml_node kept)
    {
        pending_.emplace_back(edited, kept);
        while (!pending_.empty()) {
            const auto [element, original] = pending_.back();
            pending_.pop_back();
            compareElement(element, original);
        }
    }

private:
    void compareElement(pugi::xml_node edited, pugi::xml_node kept)
    {
        compareAttributes(edited, kept);
        if (holdsMarkup(edited) || holdsMarkup(kept)) {
            compareChildren(edited, kept);
            return;
        }
        const std::string text = textOf(edited);
        if (!readsAs(textOf(kept), text))
            document_.setText(kept, text);
    }

    void compareAttributes(pugi::xml_node edited, pugi::xml_node kept)
    {
        if (!sameAttributeNames(edited, kept)) {
            document_.setAttributes(kept, edited);
            return;
        }
        std::size_t index = 0;
        pugi::xml_attribute b = kept.first_attribute();
        for (pugi::xml_attribute a = edited.first_attribute(); a;
             a = a.next_attribute(), b = b.next_attribute()) {
            if (std::string_view(a.value()) != b.value())
                document_.setAttributeAt(kept, index, a.value());
            ++index;
        }
    }

    // The edited children in their order: one that stands where an item of the text not yet passed
    // stands, and still is that item, is paired with it (the items passed on the way are gone);
    // any other is new and goes in after what was placed before it. Items an earlier replay put in
    // stand nowhere in the text: they go, and what they were made from goes in again.
    void compareChildren(pugi::xml_node edited, pugi::xml_node kept)
    {
        const std::vector<pugi::xml_node> items = itemsOf(kept);
        // The items of the text by their place (in the order of the text), with their index.
        std::vector<std::pair<std::ptrdiff_t, std::size_t>> places;
        places.reserve(items.size());
        for (std::size_t index = 0; index < items.size(); ++index)
            if (const std::ptrdiff_t place = items[index].offset_debug(); place >= 0)
                places.emplace_back(place, index);
        std::size_t next = 0;
        pugi::xml_node previous;
        for (pugi::xml_node child : edited.children()) {
            if (indentation::isWhitespaceText(child))
                continue;
            const std::optional<std::size_t> index = itemAt(places, items, next, child);
            if (!index) {
                previous = document_.insertCopyIndented(kept, previous, child);
                continue;
            }
            for (; next < *index; ++next)
                document_.removeIndented(items[next]);
            next = *index + 1;
            previous = items[*index];
            if (child.type() == pugi::node_element && (!mayDiffer_ || mayDiffer_(child)))
                pending_.emplace_back(child, previous);
        }
        for (; next < items.size(); ++next)
            document_.removeIndented(items[next]);
    }

    // The index of the item not yet passed (from `next` on) that stands where the edited child
    // stood in the text and still is what it was there.
    static std::optional<std::size_t>
    itemAt(const std::vector<std::pair<std::ptrdiff_t, std::size_t>>& places,
           const std::vector<pugi::xml_node>& items, std::size_t next, pugi::xml_node child)
    {
        const std::ptrdiff_t place = child.offset_debug();
        if (place < 0)
            return std::nullopt;
        const auto found =
            std::lower_bound(places.begin(), places.end(), std::make_pair(place, std::size_t{0}));
        if (found == places.end() || found->first != place || found->second < next ||
            !stillTheSame(child, items[found->second]))
            return std::nullopt;
        return found->second;
    }

    SplicedDocument& document_;
    std::function<bool(pugi::xml_node)> mayDiffer_;
    std::vector<std::pair<pugi::xml_node, pugi::xml_node>> pending_;
};

// The positions among element siblings that lead from the document element to `element`.
std::vector<std::size_t> elementPath(pugi::xml_node element)
{
    std::vector<std::size_t> path;
    for (; element.parent() && element.parent().type() == pugi::node_element; element = element.parent()) {
        std::size_t position = 0;
        for (pugi::xml_node sibling = element.previous_sibling(); sibling;
             sibling = sibling.previous_sibling())
            position += sibling.type() == pugi::node_element ? 1 : 0;
        path.push_back(position);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

pugi::xml_node elementAtPath(pugi::xml_node root, const std::vector<std::size_t>& path)
{
    pugi::xml_node element = root;
    for (std::size_t position : path) {
        pugi::xml_node child = element.first_child();
        for (std::size_t passed = 0; child; child = child.next_sibling())
            if (child.type() == pugi::node_element && passed++ == position)
                break;
        if (!child)
            return {};
        element = child;
    }
    return element;
}

} // namespace

bool replayChangesOf(SplicedDocument& document, pugi::xml_node edited)
{
    const pugi::xml_node kept = elementAtPath(document.root(), elementPath(edited));
    if (!kept || edited.offset_debug() < 0 || kept.offset_debug() != edited.offset_debug() ||
        !stillTheSame(edited, kept))
        return false;
    Replay(document, {}).run(edited, kept);
    return true;
}

void replayChanges(SplicedDocument& document, pugi::xml_node edited,
                   const std::function<bool(pugi::xml_node edited)>& mayDiffer)
{
    Replay(document, mayDiffer).run(edited);
}

} // namespace xml
