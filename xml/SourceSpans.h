// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where a node stands in the text it was parsed from: what lets a game file be written back by
// copying its own bytes and splicing in only what changed. Every function walks forward through
// the text with a counter for the depth, never by recursion, and trusts the text to be well
// formed (it was parsed before).
namespace xml::source {

struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// The end (one past ">") of the start tag whose "<" stands at `tagBegin`.
std::size_t startTagEnd(std::string_view text, std::size_t tagBegin);
// One past the end of the element whose "<" stands at `tagBegin` (its end tag included).
std::size_t elementEnd(std::string_view text, std::size_t tagBegin);
// Where the end tag of the element whose "<" stands at `tagBegin` begins; `end` is elementEnd().
// For "<a/>", the element's end.
std::size_t endTagBegin(std::string_view text, std::size_t tagBegin, std::size_t end);

// The value (between its quotes) of the attribute at `index` (0 = the first) in the start tag at
// `tagBegin`, and its quote character.
struct AttributeValue {
    Span value;
    char quote = '"';
};
std::optional<AttributeValue> attributeValue(std::string_view text, std::size_t tagBegin, std::size_t index);

// A start tag taken apart: what a tag whose attributes changed in name or order is written from,
// every attribute that stays keeping its own spacing and quotes.
struct Attribute {
    Span whole; // from the layout before its name to its closing quote
    Span value; // between the quotes
    char quote = '"';
};
struct StartTag {
    std::size_t nameEnd = 0; // one past the element's name
    std::vector<Attribute> attributes;
    std::size_t end = 0; // one past ">"
};
StartTag startTag(std::string_view text, std::size_t tagBegin);
// Whether the start tag at `tagBegin` closes itself ("<a/>").
bool isSelfClosing(std::string_view text, std::size_t tagBegin);
// One past the end tag that closes the element whose content holds the position `from` (a
// position between two of its children).
std::size_t closingTagEnd(std::string_view text, std::size_t from);

// The span of a text run starting at `begin`: up to the next "<".
Span textSpan(std::string_view text, std::size_t begin);
// The span of markup that starts at `begin` ("<!--", "<![CDATA[", "<?", "<!DOCTYPE") and ends
// with its terminator.
Span markupSpan(std::string_view text, std::size_t begin);

// Text escaped for element content, and for an attribute value in the given quotes.
std::string escapedText(std::string_view text);
std::string escapedAttribute(std::string_view text, char quote);

} // namespace xml::source
