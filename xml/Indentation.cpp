// SPDX-License-Identifier: GPL-3.0-or-later
#include "xml/Indentation.h"

#include "xml/Query.h"

#include <vector>

namespace xml::indentation {
namespace {

bool isText(pugi::xml_node node)
{
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

bool holdsMarkup(pugi::xml_node element)
{
    for (pugi::xml_node child : element.children()) {
        if (!isText(child))
            return true;
    }
    return false;
}

bool holdsRealText(pugi::xml_node element)
{
    for (pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_cdata || (child.type() == pugi::node_pcdata && !isWhitespaceText(child)))
            return true;
    }
    return false;
}

bool holdsLayoutText(pugi::xml_node element)
{
    return element.find_node([](pugi::xml_node node) {
        return isWhitespaceText(node) && (node.previous_sibling() || node.next_sibling());
    });
}

std::vector<pugi::xml_node> childrenOf(pugi::xml_node element)
{
    std::vector<pugi::xml_node> children;
    for (pugi::xml_node child : element.children())
        children.push_back(child);
    return children;
}

void insertLayoutBefore(pugi::xml_node parent, pugi::xml_node child, const std::string& text)
{
    parent.insert_child_before(pugi::node_pcdata, child).set_value(text.c_str());
}

// The layout text that precedes `node`, or an empty node.
pugi::xml_node layoutBefore(pugi::xml_node node)
{
    pugi::xml_node previous = node.previous_sibling();
    return isWhitespaceText(previous) ? previous : pugi::xml_node();
}

std::string lineEndingIn(std::string_view layout)
{
    return layout.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
}

// The indentation of the last line of a layout text: what follows its last line break.
std::string lastLineOf(std::string_view layout)
{
    const std::size_t lineBreak = layout.find_last_of('\n');
    return std::string(lineBreak == std::string_view::npos ? layout : layout.substr(lineBreak + 1));
}

bool isLineLayout(pugi::xml_node node)
{
    return isWhitespaceText(node) && std::string_view(node.value()).find('\n') != std::string_view::npos;
}

// What one level of depth adds to the indentation, as the document's first element on a line of
// its own below a parent on a line of its own (or below the document element) shows it; a tab
// where none does.
std::string indentStepOf(pugi::xml_node anyNode)
{
    const pugi::xml_node root = anyNode.root();
    const pugi::xml_node layout = root.find_node([](pugi::xml_node node) {
        if (!isLineLayout(node) || node.next_sibling().type() != pugi::node_element)
            return false;
        const pugi::xml_node parent = node.parent();
        return parent.parent().type() == pugi::node_document || isLineLayout(layoutBefore(parent));
    });
    if (!layout)
        return "\t";
    const pugi::xml_node parent = layout.parent();
    const std::string outer =
        parent.parent().type() == pugi::node_document ? "" : lastLineOf(layoutBefore(parent).value());
    const std::string inner = lastLineOf(layout.value());
    if (inner.size() > outer.size() && inner.compare(0, outer.size(), outer) == 0)
        return inner.substr(outer.size());
    return "\t";
}

// The layout text for a new element child of `parent` that goes beside `neighbour` (an element
// child), and the line break before the end tag where `parent` had none (an empty element).
struct NewChildLayout {
    std::string before;
    std::string endLine;
};

NewChildLayout layoutForNewChild(pugi::xml_node parent, pugi::xml_node neighbour)
{
    if (neighbour) {
        const pugi::xml_node layout = layoutBefore(neighbour);
        return {layout ? layout.value() : "", ""};
    }
    // No element to copy the indentation from: one level deeper than the parent's own line (the
    // document element's line begins at the margin).
    const pugi::xml_node parentLayout = layoutBefore(parent);
    const bool atTop = parent.parent().type() == pugi::node_document;
    if (!parentLayout && !atTop)
        return {};
    const std::string lineEnding =
        parentLayout ? lineEndingIn(parentLayout.value()) : lineEndingOf(parent.root());
    const std::string parentLine = parentLayout ? lastLineOf(parentLayout.value()) : "";
    const bool hasEndLine = isLineLayout(parent.last_child());
    return {lineEnding + parentLine + indentStepOf(parent), hasEndLine ? "" : lineEnding + parentLine};
}

pugi::xml_node lastElementChild(pugi::xml_node parent)
{
    for (pugi::xml_node child = parent.last_child(); child; child = child.previous_sibling()) {
        if (child.type() == pugi::node_element)
            return child;
    }
    return {};
}

// The element nearest to a new child that goes after `previous` (empty: first): the closest
// element at or before that place, else the first one after it.
pugi::xml_node neighbourOf(pugi::xml_node parent, pugi::xml_node previous)
{
    for (pugi::xml_node node = previous; node; node = node.previous_sibling())
        if (node.type() == pugi::node_element)
            return node;
    for (pugi::xml_node node = previous ? previous.next_sibling() : parent.first_child(); node;
         node = node.next_sibling())
        if (node.type() == pugi::node_element)
            return node;
    return {};
}

// The first child that is not layout text, or an empty node.
pugi::xml_node firstItem(pugi::xml_node parent)
{
    for (pugi::xml_node child : parent.children())
        if (!isWhitespaceText(child))
            return child;
    return {};
}

// Where a copy goes into a parent that holds no element yet: before its closing layout text.
pugi::xml_node insertIntoEmpty(pugi::xml_node parent, pugi::xml_node prototype, const NewChildLayout& layout)
{
    const pugi::xml_node closing = parent.last_child();
    const pugi::xml_node copy = isWhitespaceText(closing) ? parent.insert_copy_before(prototype, closing)
                                                          : parent.append_copy(prototype);
    if (!copy || layout.before.empty())
        return copy;
    parent.insert_child_before(pugi::node_pcdata, copy).set_value(layout.before.c_str());
    if (!layout.endLine.empty())
        parent.insert_child_after(pugi::node_pcdata, copy).set_value(layout.endLine.c_str());
    return copy;
}

// A copy out of a compact document has no layout of its own: it gets the one of its new place.
// A copy that has one keeps it, as the game's files are laid out alike.
void layOutCopy(pugi::xml_node copy, const std::string& before)
{
    if (before.find('\n') != std::string::npos && !holdsLayoutText(copy))
        layOut(copy, lastLineOf(before), lineEndingIn(before), indentStepOf(copy));
}

} // namespace

bool isWhitespace(std::string_view text)
{
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

bool isWhitespaceText(pugi::xml_node node)
{
    return node.type() == pugi::node_pcdata && isWhitespace(node.value());
}

std::string lineEndingOf(pugi::xml_node document)
{
    const pugi::xml_node lineBreak = document.find_node([](pugi::xml_node node) {
        return isWhitespaceText(node) && std::string_view(node.value()).find('\n') != std::string_view::npos;
    });
    return lineBreak ? lineEndingIn(lineBreak.value()) : "\n";
}

void layOut(pugi::xml_node element, const std::string& indent, const std::string& lineEnding,
            const std::string& step)
{
    // Without recursion, with a list of elements still to lay out: the depth of a hostile file
    // must not decide over the stack. The layout text of each depth is built once.
    std::vector<std::string> lines{lineEnding + indent};
    const auto lineAt = [&lines, &step](std::size_t depth) -> const std::string& {
        while (lines.size() <= depth)
            lines.push_back(lines.back() + step);
        return lines[depth];
    };
    std::vector<std::pair<pugi::xml_node, std::size_t>> pending{{element, 0}};
    while (!pending.empty()) {
        auto [current, depth] = pending.back();
        pending.pop_back();
        if (!holdsMarkup(current))
            continue;
        if (!holdsRealText(current)) {
            for (pugi::xml_node child : childrenOf(current)) {
                if (isText(child))
                    current.remove_child(child);
                else
                    insertLayoutBefore(current, child, lineAt(depth + 1));
            }
            current.append_child(pugi::node_pcdata).set_value(lineAt(depth).c_str());
        }
        for (pugi::xml_node child : current.children()) {
            if (child.type() == pugi::node_element)
                pending.emplace_back(child, depth + 1);
        }
    }
}

void reindentWith(pugi::xml_node document, const std::string& lineEnding)
{
    for (pugi::xml_node child : document.children()) {
        if (child.type() == pugi::node_element)
            layOut(child, "", lineEnding);
    }
}

} // namespace xml::indentation

namespace xml {

pugi::xml_node appendCopyIndented(pugi::xml_node parent, pugi::xml_node prototype)
{
    const pugi::xml_node lastElement = indentation::lastElementChild(parent);
    if (!lastElement) {
        const indentation::NewChildLayout layout = indentation::layoutForNewChild(parent, {});
        const pugi::xml_node copy = indentation::insertIntoEmpty(parent, prototype, layout);
        if (copy)
            indentation::layOutCopy(copy, layout.before);
        return copy;
    }
    return insertCopyIndented(parent, lastElement, prototype);
}

pugi::xml_node insertCopyIndented(pugi::xml_node parent, pugi::xml_node previous, pugi::xml_node prototype)
{
    // Between the texts of mixed content, layout would be text of its own; other nodes than
    // elements go in as they are.
    if (prototype.type() != pugi::node_element || indentation::holdsRealText(parent))
        return previous ? parent.insert_copy_after(prototype, previous) : parent.prepend_copy(prototype);
    const pugi::xml_node first = indentation::firstItem(parent);
    if (!previous && !first)
        return appendCopyIndented(parent, prototype);
    const indentation::NewChildLayout layout =
        indentation::layoutForNewChild(parent, indentation::neighbourOf(parent, previous));
    // After `previous` the layout goes before the copy; as the first item the copy takes the
    // place after the opening layout, and the layout goes between it and the item that was first.
    const pugi::xml_node copy = previous ? parent.insert_copy_after(prototype, previous)
                                         : parent.insert_copy_before(prototype, first);
    if (!copy || layout.before.empty())
        return copy;
    if (previous)
        parent.insert_child_before(pugi::node_pcdata, copy).set_value(layout.before.c_str());
    else
        parent.insert_child_after(pugi::node_pcdata, copy).set_value(layout.before.c_str());
    indentation::layOutCopy(copy, layout.before);
    return copy;
}

void removeIndented(pugi::xml_node child)
{
    pugi::xml_node parent = child.parent();
    if (!parent)
        return;
    const pugi::xml_node layout = indentation::layoutBefore(child);
    parent.remove_child(child);
    if (layout)
        parent.remove_child(layout);
}

void reindent(pugi::xml_document& dom)
{
    indentation::reindentWith(dom, indentation::lineEndingOf(dom));
}

} // namespace xml
