// SPDX-License-Identifier: GPL-3.0-or-later
#include "xml/TagScan.h"

#include "xml/XmlDocument.h"

#include <array>
#include <cstring>
#include <stdexcept>

namespace xml {

namespace {

// The text is not one the pass understands.
struct Unreadable {};

// What each byte may be, looked up at once: a table of megabytes is tens of thousands of tags.
enum CharClass : unsigned char { Space = 1, NameStart = 2, NameChar = 4 };

// Built once at compile time, so each byte needs a single table lookup. Every byte from 0x80 up
// counts as a name start, so a UTF-8 name passes without being decoded. A name start is also
// marked NameChar, so the loop in readName() accepts such bytes after the first too.
constexpr std::array<unsigned char, 256> charClasses()
{
    std::array<unsigned char, 256> classes{};
    for (const unsigned char c : {' ', '\t', '\r', '\n'})
        classes[c] = Space;
    for (int c = 0; c < 256; ++c) {
        const bool start = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
        if (start)
            classes[static_cast<std::size_t>(c)] = NameStart | NameChar;
        else if ((c >= '0' && c <= '9') || c == '-' || c == '.')
            classes[static_cast<std::size_t>(c)] = NameChar;
    }
    return classes;
}

constexpr std::array<unsigned char, 256> CharClasses = charClasses();

bool is(char c, CharClass kind)
{
    // The cast to unsigned char makes bytes above 0x7F index entries 128 to 255 rather than a
    // negative position.
    return (CharClasses[static_cast<unsigned char>(c)] & kind) != 0;
}

bool isSpace(char c)
{
    return is(c, Space);
}

// Holds the state for one pass over the text. `at_` is the cursor, `before_` is where the last
// markup ended, `stack_` holds the open elements and `attributes_` is one buffer reused by every
// start tag.
class Pass {
public:
    Pass(std::string_view text, TagScan::Visitor& visitor) : text_(text), visitor_(visitor) {}

    void run()
    {
        // A NUL byte anywhere rejects the whole text before any visitor call.
        if (text_.find('\0') != std::string_view::npos)
            throw Unreadable{};
        while (true) {
            const std::size_t open = text_.find('<', at_);
            // Outside the document element only whitespace may stand between markup. In "x<a/>"
            // the test isBlank(0, 1) is false, so the pass fails; trailing text after the root
            // fails the same way.
            if (stack_.empty() && !isBlank(at_, open == std::string_view::npos ? text_.size() : open))
                throw Unreadable{};
            if (open == std::string_view::npos)
                break;
            at_ = open;
            readMarkup();
            // The next start tag's `before` is where this markup ended, so the bytes in between
            // are the text node before it.
            before_ = at_;
        }
        // Fails when an element is still open at the end or no element was met at all.
        if (!stack_.empty() || !rootSeen_)
            throw Unreadable{};
    }

private:
    bool isBlank(std::size_t from, std::size_t to) const
    {
        for (std::size_t at = from; at < to; ++at)
            if (!isSpace(text_[at]))
                return false;
        return true;
    }

    bool startsWith(std::string_view prefix) const { return text_.substr(at_, prefix.size()) == prefix; }

    // Moves past the terminator of the markup that begins here.
    void skipPast(std::size_t from, std::string_view terminator)
    {
        const std::size_t found = text_.find(terminator, from);
        if (found == std::string_view::npos)
            throw Unreadable{};
        at_ = found + terminator.size();
    }

    void readMarkup()
    {
        // Looks at the byte after "<". When "<" is the last byte this gives '\0', which falls to
        // readStartTag(), and readName() then fails.
        switch (at_ + 1 < text_.size() ? text_[at_ + 1] : '\0') {
        case '/':
            readEndTag();
            break;
        case '!':
            // Any other "<!" form, such as a document type, fails. A CDATA section is accepted
            // only inside an element.
            if (startsWith("<!--"))
                skipPast(at_ + 4, "-->");
            else if (startsWith("<![CDATA[") && !stack_.empty())
                skipPast(at_ + 9, "]]>");
            else
                throw Unreadable{};
            break;
        case '?':
            // Processing instructions, the XML declaration among them, are skipped whole without
            // reading their contents.
            skipPast(at_ + 2, "?>");
            break;
        default:
            readStartTag();
        }
    }

    std::string_view readName()
    {
        const std::size_t begin = at_;
        if (at_ >= text_.size() || !is(text_[at_], NameStart))
            throw Unreadable{};
        while (at_ < text_.size() && is(text_[at_], NameChar))
            ++at_;
        return text_.substr(begin, at_ - begin);
    }

    void skipSpace()
    {
        while (at_ < text_.size() && isSpace(text_[at_]))
            ++at_;
    }

    char current() const
    {
        if (at_ >= text_.size())
            throw Unreadable{};
        return text_[at_];
    }

    void readStartTag()
    {
        // A second top-level element fails.
        if (stack_.empty() && rootSeen_)
            throw Unreadable{};
        // Gives up once the open depth plus 8 reaches XmlDocument::MaximumDepth, leaving deep
        // documents to the full parse and its error message.
        if (stack_.size() + 8 >= XmlDocument::MaximumDepth)
            throw Unreadable{};
        ScannedTag tag;
        tag.begin = at_;
        tag.before = before_;
        tag.depth = stack_.size();
        ++at_;
        tag.name = readName();
        attributes_.clear();
        while (true) {
            // Records where the spacing began, so an attribute that follows the previous one with
            // no space between them can be detected.
            const std::size_t spaceFrom = at_;
            skipSpace();
            if (current() == '>') {
                ++at_;
                break;
            }
            if (current() == '/') {
                ++at_;
                if (current() != '>')
                    throw Unreadable{};
                ++at_;
                tag.selfClosing = true;
                break;
            }
            // In `<a b="1"c="2">` the cursor stands at `c` right after the value, nothing was
            // skipped, and the pass fails.
            if (at_ == spaceFrom)
                throw Unreadable{};
            readAttribute();
        }
        tag.tagEnd = at_;
        // The pointer is valid only during start(), because the next start tag clears and refills
        // `attributes_`. It is set to null before the tag goes on the stack.
        tag.attributes = &attributes_;
        rootSeen_ = true;
        visitor_.start(tag);
        if (tag.selfClosing) {
            // A self-closing tag is never pushed: end() follows at once with both positions at the
            // tag's end.
            visitor_.end(tag, tag.tagEnd, tag.tagEnd);
            return;
        }
        tag.attributes = nullptr;
        stack_.push_back(tag);
    }

    void readAttribute()
    {
        const std::string_view name = readName();
        skipSpace();
        if (current() != '=')
            throw Unreadable{};
        ++at_;
        skipSpace();
        const char quote = current();
        if (quote != '"' && quote != '\'')
            throw Unreadable{};
        // Values are short: one loop looks for the closing quote and a "<" at once.
        const std::size_t valueBegin = at_ + 1;
        std::size_t valueEnd = valueBegin;
        // One loop finds the closing quote of the same kind and rejects a "<" inside the value; no
        // closing quote before the end of the text fails.
        for (; valueEnd < text_.size() && text_[valueEnd] != quote; ++valueEnd)
            if (text_[valueEnd] == '<')
                throw Unreadable{};
        if (valueEnd == text_.size())
            throw Unreadable{};
        // Both views point into the caller's text and last as long as it does.
        attributes_.push_back({name, text_.substr(valueBegin, valueEnd - valueBegin)});
        at_ = valueEnd + 1;
    }

    void readEndTag()
    {
        if (stack_.empty())
            throw Unreadable{};
        const std::size_t endTagBegin = at_;
        at_ += 2;
        const std::string_view name = readName();
        skipSpace();
        // The end tag must name the innermost open element, so tags that cross, as in
        // "<a><b></a>", fail.
        if (current() != '>' || name != stack_.back().name)
            throw Unreadable{};
        ++at_;
        // Copied before the pop, so end() gets the `begin`, `before` and `depth` recorded at the
        // start, with `attributes` null.
        const ScannedTag tag = stack_.back();
        stack_.pop_back();
        visitor_.end(tag, endTagBegin, at_);
    }

    std::string_view text_;
    TagScan::Visitor& visitor_;
    std::size_t at_ = 0;
    std::size_t before_ = 0;
    bool rootSeen_ = false;
    std::vector<ScannedTag> stack_;
    std::vector<ScannedAttribute> attributes_;
};

} // namespace

// Unreadable is caught only here. The visitor may already have had calls for the part read before
// a false result.
bool TagScan::run(std::string_view text, Visitor& visitor)
{
    try {
        Pass(text, visitor).run();
        return true;
    } catch (const Unreadable&) {
        return false;
    }
}

} // namespace xml
