// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>

// The layout text between elements: what reindent(), appendCopyIndented() and the serializer of
// documents without a layout of their own share.
namespace xml::indentation {

// True for text made only of spaces, tabs and line breaks (and for empty text).
bool isWhitespace(std::string_view text);
bool isWhitespaceText(pugi::xml_node node);

// The line break that the document's layout text uses: CR LF where the first line break found
// between elements is one, LF otherwise.
std::string lineEndingOf(pugi::xml_node document);

// Puts every child of `element` on its own line, `indent` plus one `step` (a tab, or the spaces a
// document indents by) deep, and the end tag on a line of its own at `indent`; so on down the
// whole tree, without recursion. Elements that hold only text, and the text of elements with
// mixed content, stay as they are.
void layOut(pugi::xml_node element, const std::string& indent, const std::string& lineEnding,
            const std::string& step = "\t");

// layOut() for every element at the top of the document.
void reindentWith(pugi::xml_node document, const std::string& lineEnding);

} // namespace xml::indentation
