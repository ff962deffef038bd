#include "xml/ChangeReplay.h"

#include "xml/Indentation.h"

#include <algorithm>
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
    explicit Replay(SplicedDocument& document) : document_(document) {}

    void run(pugi::xml_node edited)
    {
        const pugi::xml_node kept = document_.root();
        if (std::string_view(edited.name()) != kept.name())
            throw std::invalid_argument("the edited copy has another document element");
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
        for (pugi::xml_attribute a = edited.first_attribute(); a; a = a.next_attribute(), b = b.next_attribute()) {
            if (std::string_view(a.value()) != b.value())
                document_.setAttributeAt(kept, index, a.value());
            ++index;
        }
    }

    // The edited children in their order: one that stands where an item of the text not yet passed
    // stands, and still is that item, is paired with it (the items passed on the way are gone);
    // any other is new and goes in after what was placed before it.
    void compareChildren(pugi::xml_node edited, pugi::xml_node kept)
    {
        const std::vector<pugi::xml_node> items = itemsOf(kept);
        std::vector<std::ptrdiff_t> places;
        places.reserve(items.size());
        for (pugi::xml_node item : items)
            places.push_back(item.offset_debug());
        std::size_t next = 0;
        pugi::xml_node previous;
        for (pugi::xml_node child : edited.children()) {
            if (indentation::isWhitespaceText(child))
                continue;
            const auto place = std::lower_bound(places.begin() + static_cast<std::ptrdiff_t>(next), places.end(),
                                                child.offset_debug());
            const auto index = static_cast<std::size_t>(place - places.begin());
            if (child.offset_debug() >= 0 && place != places.end() && *place == child.offset_debug() &&
                stillTheSame(child, items[index])) {
                for (; next < index; ++next)
                    document_.removeIndented(items[next]);
                next = index + 1;
                previous = items[index];
                if (child.type() == pugi::node_element)
                    pending_.emplace_back(child, previous);
                continue;
            }
            previous = document_.insertCopyIndented(kept, previous, child);
        }
        for (; next < items.size(); ++next)
            document_.removeIndented(items[next]);
    }

    SplicedDocument& document_;
    std::vector<std::pair<pugi::xml_node, pugi::xml_node>> pending_;
};

} // namespace

void replayChanges(SplicedDocument& document, pugi::xml_node edited)
{
    Replay(document).run(edited);
}

} // namespace xml
