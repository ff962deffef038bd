// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <pugixml.hpp>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace xml {

// A value handed to a query as an XPath string variable: `//*[@dename=$name]` with
// {{"name", germanName}}. Values never become part of the query text, so an apostrophe in a
// name cannot change what the query does.
using Variables = std::initializer_list<std::pair<const char*, std::string_view>>;

// The first match in document order, or an empty node. Throws std::invalid_argument for a query
// that does not compile (a programming error, never user input).
pugi::xml_node selectFirst(pugi::xml_node context, const char* query, Variables variables = {});

// Every match in document order.
std::vector<pugi::xml_node> selectAll(pugi::xml_node context, const char* query, Variables variables = {});

// Attributes addressed by their position in the element (the formats fix the order).
// Empty attribute / empty text when the element has fewer attributes.
pugi::xml_attribute attributeAt(pugi::xml_node element, std::size_t index);
std::string attributeText(pugi::xml_node element, std::size_t index);
// Sets the value of the attribute at `index`; returns false when there is none.
bool setAttributeAt(pugi::xml_node element, std::size_t index, std::string_view value);

// The text of the first child element called `name`, or "" (child_value semantics).
std::string childText(pugi::xml_node element, const char* name);
// Removes the element's text and CDATA children; its elements stay.
void removeText(pugi::xml_node element);
// Sets the text of `element`, replacing whatever text it had.
void setText(pugi::xml_node element, std::string_view text);

// Appends a deep copy of `prototype` as the last element child of `parent`, indented like the
// previous element sibling (for documents that keep their layout); returns the copy. A copy out
// of a compact document (no layout text inside) is laid out like reindent() at its new depth.
// In a parent without element children it goes one level deeper than the parent's own line; a
// level is what the document indents by (a tab where nothing shows it).
pugi::xml_node appendCopyIndented(pugi::xml_node parent, pugi::xml_node prototype);
// The same at any place: the copy goes after `previous` (a child of `parent` that is not layout
// text; empty: before every such child), on a line like that of the nearest element beside it.
// Other nodes than elements, and anything in mixed content, go in without layout.
pugi::xml_node insertCopyIndented(pugi::xml_node parent, pugi::xml_node previous, pugi::xml_node prototype);
// Removes `child` from its parent together with the whitespace that indented it.
void removeIndented(pugi::xml_node child);

// Rewrites the layout: every element on its own line, one tab deeper per level; text-only
// elements stay on one line, and so does the text of an element that mixes text and elements.
// Line breaks are CR LF where the document's layout text already uses them.
void reindent(pugi::xml_document& dom);

} // namespace xml
