// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/JsonMembers.h"

#include <optional>

namespace platform {

namespace {

// Encodes one code point as one to four UTF-8 bytes, the length chosen by the limits 0x80, 0x800
// and 0x10000. For example, U+00E9 is below 0x800, so it becomes 0xC0|(0xE9>>6) = 0xC3 and then
// 0x80|(0xE9&0x3F) = 0xA9. The only caller replaces surrogate halves first. The largest value it
// can pass, from a pair, is 0x10FFFF, which fits the four-byte form.
void appendUtf8(std::string& text, char32_t c)
{
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// A forward-only scanner: each next() moves at_ past one token. The decoded text of a String stays
// in string_ until the next string token clears it, so string() still returns that text after
// later non-string tokens. Only the form of single tokens is checked, not how they nest, so
// callers see a flat stream.
class JsonTokens {
public:
    // Colon is a kind of its own because the caller tells names from values only by the colon.
    // Braces, brackets, commas and literals all fold into Other.
    enum class Kind { String, Colon, Other, End };

    explicit JsonTokens(std::string_view text) : text_(text) {}

    // The next token; End at the end of the text and where the text breaks the grammar of a token.
    Kind next()
    {
        while (at_ < text_.size() && isSpace(text_[at_]))
            ++at_;
        if (at_ >= text_.size())
            return Kind::End;
        const char c = text_[at_];
        if (c == '"')
            return readString() ? Kind::String : Kind::End;
        if (c == ':') {
            ++at_;
            return Kind::Colon;
        }
        if (c == '{' || c == '}' || c == '[' || c == ']' || c == ',') {
            ++at_;
            return Kind::Other;
        }
        // true, false, null and numbers: their characters, whatever they spell.
        const std::size_t start = at_;
        // Any run of letters, digits, signs and dots is taken whole, so the run is never checked
        // against true, false, null or number syntax.
        while (at_ < text_.size() && isLiteralCharacter(text_[at_]))
            ++at_;
        // When not one character was taken, the character is outside every token. End then stops
        // the caller's loop, which is where a broken text is cut off.
        return at_ > start ? Kind::Other : Kind::End;
    }

    const std::string& string() const { return string_; }

private:
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    static bool isLiteralCharacter(char c)
    {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
               c == '+' || c == '.';
    }

    // Reads exactly four hex digits into a value from 0 to 0xFFFF and advances at_ over them;
    // "00e9" gives 0xE9. It fails when fewer than four characters remain or one is not hex.
    std::optional<unsigned> hexUnit()
    {
        if (at_ + 4 > text_.size())
            return std::nullopt;
        unsigned unit = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[at_++];
            unit <<= 4;
            if (c >= '0' && c <= '9')
                unit |= c - '0';
            else if (c >= 'a' && c <= 'f')
                unit |= c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                unit |= c - 'A' + 10;
            else
                return std::nullopt;
        }
        return unit;
    }

    // \uXXXX, with the low half of a surrogate pair when one follows; a lone half is U+FFFD.
    bool readUnicodeEscape()
    {
        const auto unit = hexUnit();
        if (!unit)
            return false;
        char32_t c = *unit;
        if (*unit >= 0xD800 && *unit <= 0xDBFF && text_.substr(at_, 2) == "\\u") {
            const std::size_t back = at_;
            at_ += 2;
            const auto low = hexUnit();
            // When the second unit is no low half, at_ goes back to its backslash. That escape is
            // then read again as an escape of its own.
            if (low && *low >= 0xDC00 && *low <= 0xDFFF)
                c = 0x10000 + ((*unit - 0xD800) << 10) + (*low - 0xDC00);
            else
                at_ = back;
        }
        // Reached by a lone low half, or by a high half with no low half after it. Both become
        // U+FFFD, so string_ never holds an encoded surrogate.
        if (c >= 0xD800 && c <= 0xDFFF)
            c = 0xFFFD;
        appendUtf8(string_, c);
        return true;
    }

    // Entered with at_ on the opening quote; it leaves at_ just past the closing quote. False when
    // the text ends before the closing quote or inside an escape; next() turns that into End.
    bool readString()
    {
        string_.clear();
        ++at_;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"')
                return true;
            // Raw bytes, UTF-8 sequences and control characters alike, are copied unchanged.
            if (c != '\\') {
                string_ += c;
                continue;
            }
            if (at_ >= text_.size())
                return false;
            const char escaped = text_[at_++];
            switch (escaped) {
            case 'b':
                string_ += '\b';
                break;
            case 'f':
                string_ += '\f';
                break;
            case 'n':
                string_ += '\n';
                break;
            case 'r':
                string_ += '\r';
                break;
            case 't':
                string_ += '\t';
                break;
            case 'u':
                if (!readUnicodeEscape())
                    return false;
                break;
            default:
                string_ += escaped;
            }
        }
        return false;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::string string_;
};

} // namespace

// One pass over the tokens, keeping three flags about the previous token. For
// {"a":{"winePrefix":"/x"},"winePrefix":3} and the name winePrefix, the result is ["/x"]: the 3
// scans as Other and is passed over.
std::vector<std::string> jsonStringMembers(std::string_view json, std::string_view name)
{
    using Kind = JsonTokens::Kind;
    std::vector<std::string> values;
    JsonTokens tokens(json);
    // A string before a colon is a member's name; the token after the colon is its value.
    bool lastWasString = false;
    bool lastWasWantedName = false;
    bool valueOfWanted = false;
    for (Kind kind = tokens.next(); kind != Kind::End; kind = tokens.next()) {
        // Only a String right after the wanted name's colon is taken. An object value scans as
        // Other, but the members inside it are still scanned.
        if (valueOfWanted && kind == Kind::String)
            values.push_back(tokens.string());
        // These three assignments must stay in this order. valueOfWanted reads the flags of the
        // previous token before the next two lines overwrite them for the current one.
        valueOfWanted = kind == Kind::Colon && lastWasString && lastWasWantedName;
        lastWasString = kind == Kind::String;
        // The lastWasString guard is needed because string() still holds the last string after
        // other tokens.
        lastWasWantedName = lastWasString && tokens.string() == name;
    }
    return values;
}

} // namespace platform
