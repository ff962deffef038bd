// SPDX-License-Identifier: GPL-3.0-or-later
#include "xml/SourceSpans.h"

#include <cstring>

namespace xml::source {

namespace {

constexpr std::size_t npos = std::string_view::npos;

std::size_t after(std::string_view text, std::size_t from, std::string_view terminator)
{
    const std::size_t at = text.find(terminator, from);
    // A terminator that is missing makes the markup run to the end of the text.
    return at == npos ? text.size() : at + terminator.size();
}

bool startsWith(std::string_view text, std::size_t at, std::string_view prefix)
{
    // A prefix longer than what is left after `at` is no match, and nothing past the end is read.
    return text.size() - at >= prefix.size() && text.compare(at, prefix.size(), prefix) == 0;
}

bool isNameCharacter(char c)
{
    // A name ends at whitespace, "=", ">" or "/".
    return c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '=' && c != '>' && c != '/';
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// One past the ">" of a tag, quoted values skipped; sets selfClosing for "/>".
std::size_t tagEnd(std::string_view text, std::size_t tagBegin, bool& selfClosing)
{
    // Starts after "<"; a quoted value is skipped whole, so in `<a b=">">` only the last ">" ends
    // the tag.
    for (std::size_t at = tagBegin + 1; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"' || c == '\'') {
            at = text.find(c, at + 1);
            if (at == npos)
                break;
        } else if (c == '>') {
            selfClosing = text[at - 1] == '/';
            return at + 1;
        }
    }
    // A tag without ">" counts as closing itself at the end of the text, so no caller waits for an
    // end tag.
    selfClosing = true;
    return text.size();
}

// Declared here because closingTagEnd() and elementEnd() below call it before its definition.
std::size_t elementEndAtDepth(std::string_view text, std::size_t tagBegin, long depth);

} // namespace

std::size_t startTagEnd(std::string_view text, std::size_t tagBegin)
{
    bool selfClosing = false;
    return tagEnd(text, tagBegin, selfClosing);
}

bool isSelfClosing(std::string_view text, std::size_t tagBegin)
{
    bool selfClosing = false;
    tagEnd(text, tagBegin, selfClosing);
    return selfClosing;
}

std::size_t closingTagEnd(std::string_view text, std::size_t from)
{
    // Depth 1: `from` is already inside one open element, so the end tag that brings the depth to
    // zero is that element's.
    return elementEndAtDepth(text, from, 1);
}

std::size_t elementEnd(std::string_view text, std::size_t tagBegin)
{
    // Depth 0: the start tag at `tagBegin` raises it to 1, or ends the search at once when it
    // closes itself.
    return elementEndAtDepth(text, tagBegin, 0);
}

namespace {

std::size_t elementEndAtDepth(std::string_view text, std::size_t tagBegin, long depth)
{
    for (std::size_t at = tagBegin; at < text.size();) {
        // memchr jumps straight to the next "<", so text between tags is never looked at.
        const char* found = static_cast<const char*>(std::memchr(text.data() + at, '<', text.size() - at));
        if (!found)
            break;
        at = static_cast<std::size_t>(found - text.data());
        // Comments, CDATA and processing instructions are passed over whole, so a "<" or "</"
        // inside them changes no depth.
        if (startsWith(text, at, "<!--")) {
            at = after(text, at + 4, "-->");
        } else if (startsWith(text, at, "<![CDATA[")) {
            at = after(text, at + 9, "]]>");
        } else if (startsWith(text, at, "<?")) {
            at = after(text, at + 2, "?>");
        } else if (startsWith(text, at, "</")) {
            at = after(text, at + 2, ">");
            // For "<a><b/></a>" from 0: "<a>" gives depth 1, "<b/>" leaves it, "</a>" brings it to
            // 0 and 11 comes back.
            if (--depth == 0)
                return at;
        } else {
            bool selfClosing = false;
            at = tagEnd(text, at, selfClosing);
            if (!selfClosing)
                ++depth;
            else if (depth == 0)
                return at;
        }
    }
    // An unbalanced text ends at its own end.
    return text.size();
}

} // namespace

std::size_t endTagBegin(std::string_view text, std::size_t tagBegin, std::size_t end)
{
    // A self-closing element ends where its start tag does and has no end tag.
    if (end == startTagEnd(text, tagBegin))
        return end;
    // The last "<" before the element's end is that of its end tag.
    const std::size_t at = text.rfind('<', end - 1);
    return at == npos || at < tagBegin ? end : at;
}

namespace {

std::size_t skipSpaces(std::string_view text, std::size_t at)
{
    while (at < text.size() && isSpace(text[at]))
        ++at;
    return at;
}

std::size_t skipName(std::string_view text, std::size_t at)
{
    while (at < text.size() && isNameCharacter(text[at]))
        ++at;
    return at;
}

// The attribute whose layout begins at `at` (just after the element's name or the previous
// attribute's closing quote), or nothing at the end of the tag.
std::optional<Attribute> attributeAt(std::string_view text, std::size_t at)
{
    const std::size_t begin = at;
    at = skipSpaces(text, at);
    if (at >= text.size() || text[at] == '>' || text[at] == '/')
        return std::nullopt;
    // The name, then any spaces before "=".
    at = skipSpaces(text, skipName(text, at));
    if (at >= text.size() || text[at] != '=')
        return std::nullopt;
    at = skipSpaces(text, at + 1);
    if (at >= text.size() || (text[at] != '"' && text[at] != '\''))
        return std::nullopt;
    const char quote = text[at];
    const std::size_t valueEnd = text.find(quote, at + 1);
    if (valueEnd == npos)
        return std::nullopt;
    // For `<a x="1">` with `at` 2: whole is {2, 8}, from the space through the closing quote, and
    // value is {6, 7}.
    return Attribute{{begin, valueEnd + 1}, {at + 1, valueEnd}, quote};
}

} // namespace

std::optional<AttributeValue> attributeValue(std::string_view text, std::size_t tagBegin, std::size_t index)
{
    // The attributes begin right after the element's name.
    std::size_t at = skipName(text, tagBegin + 1);
    for (;;) {
        const std::optional<Attribute> attribute = attributeAt(text, at);
        if (!attribute)
            return std::nullopt;
        // The postfix decrement makes index 0 return the first attribute met.
        if (index-- == 0)
            return AttributeValue{attribute->value, attribute->quote};
        // The next attribute's layout starts just after this one's closing quote.
        at = attribute->whole.end;
    }
}

StartTag startTag(std::string_view text, std::size_t tagBegin)
{
    StartTag tag;
    tag.nameEnd = skipName(text, tagBegin + 1);
    std::size_t at = tag.nameEnd;
    // Stops at what is no attribute, normally "/" or ">".
    while (const std::optional<Attribute> attribute = attributeAt(text, at)) {
        tag.attributes.push_back(*attribute);
        at = attribute->whole.end;
    }
    // Found by tagEnd() on its own, so `end` covers the spacing and "/" after the last attribute.
    tag.end = startTagEnd(text, tagBegin);
    return tag;
}

Span textSpan(std::string_view text, std::size_t begin)
{
    const std::size_t end = text.find('<', begin);
    return {begin, end == npos ? text.size() : end};
}

Span markupSpan(std::string_view text, std::size_t begin)
{
    if (startsWith(text, begin, "<!--"))
        return {begin, after(text, begin + 4, "-->")};
    if (startsWith(text, begin, "<![CDATA["))
        return {begin, after(text, begin + 9, "]]>")};
    if (startsWith(text, begin, "<?"))
        return {begin, after(text, begin + 2, "?>")};
    // A document type declaration may hold an internal subset in brackets.
    std::size_t at = begin + 2;
    long brackets = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        // A quoted string inside the declaration may hold "[", "]" or ">" without effect.
        if (c == '"' || c == '\'') {
            at = text.find(c, at + 1);
            if (at == npos)
                return {begin, text.size()};
        } else if (c == '[') {
            ++brackets;
        } else if (c == ']') {
            --brackets;
        } else if (c == '>' && brackets <= 0) {
            return {begin, at + 1};
        }
    }
    return {begin, text.size()};
}

std::string escapedText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

std::string escapedAttribute(std::string_view text, char quote)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == quote)
            out += quote == '"' ? "&quot;" : "&apos;";
        else if (c == '\t')
            out += "&#9;";
        else if (c == '\n')
            out += "&#10;";
        else if (c == '\r')
            out += "&#13;";
        else
            out += c;
    }
    return out;
}

} // namespace xml::source
