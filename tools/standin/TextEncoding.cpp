// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/standin/TextEncoding.h"

#include <cstdint>
#include <stdexcept>

namespace standin {

namespace {

// Puts a carriage return before every line feed; a "\r\n" already in the text would come out as
// "\r\r\n", so the input must end its lines in "\n" alone.
std::string withCrLf(const std::string& text)
{
    std::string result;
    // The extra sixteenth only guesses at the number of lines; a longer result simply grows.
    result.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            result += '\r';
        result += c;
    }
    return result;
}

// Length of the UTF-8 sequence that starts with this byte, 0 for a byte that cannot start one.
int sequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 0;
}

// Decodes the sequence at pos and moves pos past it; throws when the lead byte cannot start a
// sequence, the sequence runs past the end, or a following byte is not a continuation byte.
char32_t decodeAt(const std::string& text, std::size_t& pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    const int length = sequenceLength(lead);
    if (length == 0 || pos + static_cast<std::size_t>(length) > text.size())
        throw std::runtime_error("generated text is not valid UTF-8");
    // The mask keeps the payload bits of the lead byte: for a three-byte sequence 0x7F >> 3 is
    // 0x0F, its low four bits.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80)
            throw std::runtime_error("generated text is not valid UTF-8");
        code = (code << 6) | (next & 0x3F);
    }
    pos += static_cast<std::size_t>(length);
    return code;
}

// Low byte first, so the unit 0x00E9 becomes the bytes E9 00.
void appendUnit(std::string& out, std::uint16_t unit)
{
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>(unit >> 8);
}

std::string toUtf16Le(const std::string& text)
{
    std::string out;
    out.reserve(text.size() * 2);
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t code = decodeAt(text, pos);
        // Codes above the basic plane split into a surrogate pair: 0x10000 leaves rest 0 and gives
        // 0xD800, then 0xDC00.
        if (code >= 0x10000) {
            const char32_t rest = code - 0x10000;
            appendUnit(out, static_cast<std::uint16_t>(0xD800 + (rest >> 10)));
            appendUnit(out, static_cast<std::uint16_t>(0xDC00 + (rest & 0x3FF)));
        } else {
            appendUnit(out, static_cast<std::uint16_t>(code));
        }
    }
    return out;
}

} // namespace

TextEncoding::TextEncoding(bool utf16, bool byteOrderMark, bool crLf)
    : utf16_(utf16), byteOrderMark_(byteOrderMark), crLf_(crLf)
{
}

TextEncoding TextEncoding::utf16LeWithBom() { return TextEncoding(true, true, true); }
TextEncoding TextEncoding::utf8() { return TextEncoding(false, false, false); }
TextEncoding TextEncoding::utf8WithBomCrLf() { return TextEncoding(false, true, true); }
TextEncoding TextEncoding::utf8CrLf() { return TextEncoding(false, false, true); }

std::string TextEncoding::declaredName() const { return utf16_ ? "utf-16" : "utf-8"; }

std::string TextEncoding::encode(const std::string& utf8Text) const
{
    // The mark goes in as UTF-8 text before the line ends are changed and before the UTF-16
    // conversion, so with utf16 it is re-encoded like every other character.
    std::string text = byteOrderMark_ ? "\xEF\xBB\xBF" + utf8Text : utf8Text;
    if (crLf_)
        text = withCrLf(text);
    return utf16_ ? toUtf16Le(text) : text;
}

} // namespace standin
