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

// The layout text for a new last element child of `parent`, and the line break before the end
// tag where `parent` had none (an empty element).
struct NewChildLayout {
    std::string before;
    std::string endLine;
};

NewChildLayout layoutForNewChild(pugi::xml_node parent, pugi::xml_node lastElement)
{
    if (lastElement) {
        const pugi::xml_node layout = layoutBefore(lastElement);
        return {layout ? layout.value() : "", ""};
    }
    // No element to copy the indentation from: one tab deeper than the parent's own line.
    const pugi::xml_node parentLayout = layoutBefore(parent);
    if (!parentLayout)
        return {};
    const std::string_view parentText = parentLayout.value();
    const std::string lineEnding = lineEndingIn(parentText);
    const std::string before = lineEnding + lastLineOf(parentText) + "\t";
    const pugi::xml_node closing = parent.last_child();
    const bool hasEndLine = isWhitespaceText(closing) && std::string_view(closing.value()).find('\n') != std::string_view::npos;
    return {before, hasEndLine ? "" : lineEnding + lastLineOf(parentText)};
}

pugi::xml_node lastElementChild(pugi::xml_node parent)
{
    for (pugi::xml_node child = parent.last_child(); child; child = child.previous_sibling()) {
        if (child.type() == pugi::node_element)
            return child;
    }
    return {};
}

// Where the copy goes: after the last element, or before the closing layout text of a parent
// that holds no element yet.
pugi::xml_node insertCopy(pugi::xml_node parent, pugi::xml_node lastElement, pugi::xml_node prototype)
{
    if (lastElement)
        return parent.insert_copy_after(prototype, lastElement);
    pugi::xml_node closing = parent.last_child();
    if (isWhitespaceText(closing))
        return parent.insert_copy_before(prototype, closing);
    return parent.append_copy(prototype);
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

void layOut(pugi::xml_node element, const std::string& indent, const std::string& lineEnding)
{
    // Without recursion, with a list of elements still to lay out: the depth of a hostile file
    // must not decide over the stack. The layout text of each depth is built once.
    std::vector<std::string> lines{lineEnding + indent};
    const auto lineAt = [&lines](std::size_t depth) -> const std::string& {
        while (lines.size() <= depth)
            lines.push_back(lines.back() + "\t");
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
    const indentation::NewChildLayout layout = indentation::layoutForNewChild(parent, lastElement);
    const pugi::xml_node copy = indentation::insertCopy(parent, lastElement, prototype);
    if (!copy || layout.before.empty())
        return copy;
    parent.insert_child_before(pugi::node_pcdata, copy).set_value(layout.before.c_str());
    if (!layout.endLine.empty())
        parent.insert_child_after(pugi::node_pcdata, copy).set_value(layout.endLine.c_str());
    // A copy out of a compact document has no layout of its own: give it the one of its new
    // place. A copy that has one keeps it, as the game's files are laid out alike.
    if (layout.before.find('\n') != std::string::npos && !indentation::holdsLayoutText(copy))
        indentation::layOut(copy, indentation::lastLineOf(layout.before), indentation::lineEndingIn(layout.before));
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
