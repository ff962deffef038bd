// SPDX-License-Identifier: GPL-3.0-or-later
#include "xml/TextCodec.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <initializer_list>

namespace xml::codec {
namespace {

// The byte-order marks that detect() recognises and fromUtf8() writes back.
constexpr std::string_view utf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view utf16LeBom = "\xFF\xFE";
constexpr std::string_view utf16BeBom = "\xFE\xFF";
// Stands in for any unit or sequence that cannot be decoded.
constexpr char32_t replacementCharacter = 0xFFFD;

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

std::string lowerAscii(std::string_view text)
{
    // std::tolower gets an unsigned char, so bytes above 0x7F are passed in range; "ISO-8859-1"
    // becomes "iso-8859-1".
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The value of the encoding pseudo-attribute of an ASCII-compatible declaration, or "".
std::string declaredEncoding(std::string_view bytes)
{
    // Only a text that begins exactly with "<?xml" is searched, so a leading mark or whitespace
    // gives "" and detect() falls back to UTF-8.
    if (!startsWith(bytes, "<?xml"))
        return {};
    // When "?>" is missing, find() gives npos and the search covers the whole text.
    const std::string_view declaration = bytes.substr(0, bytes.find("?>"));
    std::size_t pos = declaration.find("encoding");
    if (pos == std::string_view::npos)
        return {};
    // Steps past the eight letters of "encoding" and any whitespace before the "=".
    pos = declaration.find_first_not_of(" \t\r\n", pos + 8);
    if (pos == std::string_view::npos || declaration[pos] != '=')
        return {};
    pos = declaration.find_first_not_of(" \t\r\n", pos + 1);
    if (pos == std::string_view::npos || (declaration[pos] != '"' && declaration[pos] != '\''))
        return {};
    // The closing quote must match the opening one. `encoding = 'Windows-1252'` yields
    // "windows-1252".
    const std::size_t end = declaration.find(declaration[pos], pos + 1);
    if (end == std::string_view::npos)
        return {};
    return lowerAscii(declaration.substr(pos + 1, end - pos - 1));
}

bool isLatin1Name(const std::string& name)
{
    // Windows-1252 differs from ISO-8859-1 only in 0x80-0x9F; reading it as ISO-8859-1 keeps
    // every byte on a round trip and decodes the letters that matter (umlauts) correctly.
    for (const char* alias : {"iso-8859-1", "iso8859-1", "iso_8859-1", "latin1", "latin-1", "l1",
                              "windows-1252", "cp1252"}) {
        if (name == alias)
            return true;
    }
    return false;
}

void appendUtf8(std::string& out, char32_t c)
{
    // Chooses one to four bytes by range. For example U+00FC becomes 0xC0|3 = 0xC3 and 0x80|0x3C =
    // 0xBC.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string latin1ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    // Each byte is its own code point. Bytes from 0x80 take two UTF-8 bytes, so the reserve adds
    // an eighth for them.
    for (const char byte : bytes)
        appendUtf8(out, static_cast<unsigned char>(byte));
    return out;
}

std::string utf16ToUtf8(std::string_view bytes, bool bigEndian)
{
    std::string out;
    out.reserve(bytes.size() / 2 + bytes.size() / 8);
    auto unitAt = [&](std::size_t i) -> char32_t {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (first << 8 | second) : (second << 8 | first);
    };
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const char32_t unit = unitAt(i);
        // A high surrogate followed by a low one makes one character. D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600, and the loop skips both units.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size()) {
            const char32_t low = unitAt(i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        // A surrogate that is not part of a pair becomes U+FFFD.
        appendUtf8(out, unit >= 0xD800 && unit < 0xE000 ? replacementCharacter : unit);
    }
    // A trailing odd byte becomes one U+FFFD.
    if (bytes.size() % 2 != 0)
        appendUtf8(out, replacementCharacter);
    return out;
}

// Decodes one character at `pos` and moves past it; a malformed sequence gives U+FFFD.
char32_t nextCodePoint(std::string_view text, std::size_t& pos)
{
    // The lead byte fixes the sequence length. A stray continuation byte, or a lead of 0xF8 or
    // above, gives U+FFFD after consuming just that byte. A sequence cut short stops at the
    // offending byte without consuming it, so that byte is read next as a new lead.
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80)
        return lead;
    int length = 0;
    char32_t c = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 1;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 2;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 3;
        c = lead & 0x07;
    } else {
        return replacementCharacter;
    }
    for (int i = 0; i < length; ++i) {
        if (pos >= text.size() || (static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80)
            return replacementCharacter;
        c = (c << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3F);
    }
    return c;
}

// Writes one character at `out` and returns the position after it.
char* putUtf16(char* out, char32_t c, bool bigEndian)
{
    auto unit = [&](char32_t u) {
        const char high = static_cast<char>(u >> 8);
        const char low = static_cast<char>(u & 0xFF);
        *out++ = bigEndian ? high : low;
        *out++ = bigEndian ? low : high;
    };
    // Above U+FFFF the character is split into a surrogate pair. 0x1F600 - 0x10000 = 0xF600 gives
    // 0xD800 + 0x3D = D83D and 0xDC00 + 0x200 = DE00.
    if (c >= 0x10000) {
        c -= 0x10000;
        unit(0xD800 + (c >> 10));
        unit(0xDC00 + (c & 0x3FF));
    } else {
        unit(c);
    }
    return out;
}

// A string table is megabytes: the result is sized once (no UTF-8 byte gives more than two bytes
// of UTF-16) and written in place, and a run of ASCII takes the short way.
std::string utf8ToUtf16(std::string_view text, bool bigEndian, bool byteOrderMark)
{
    // Two bytes per input byte plus two for the mark is enough, since four UTF-8 bytes yield at
    // most four of UTF-16 and three yield two. The excess is cut off after the loop.
    std::string out(text.size() * 2 + 2, '\0');
    char* at = out.data();
    if (byteOrderMark) {
        const std::string_view mark = bigEndian ? utf16BeBom : utf16LeBom;
        at = std::copy(mark.begin(), mark.end(), at);
    }
    for (std::size_t pos = 0; pos < text.size();) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        // The ASCII path writes the two bytes directly without decoding.
        if (byte < 0x80) {
            *at++ = bigEndian ? '\0' : static_cast<char>(byte);
            *at++ = bigEndian ? static_cast<char>(byte) : '\0';
            ++pos;
            continue;
        }
        at = putUtf16(at, nextCodePoint(text, pos), bigEndian);
    }
    out.resize(static_cast<std::size_t>(at - out.data()));
    return out;
}

std::string utf8ToLatin1(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t c = nextCodePoint(text, pos);
        if (c <= 0xFF)
            out += static_cast<char>(c);
        else
            out += "&#" + std::to_string(static_cast<std::uint32_t>(c)) + ";";
    }
    return out;
}

} // namespace

SourceEncoding detect(std::string_view bytes)
{
    // Marks are checked first. Next, "<?" as UTF-16 with no mark, in either byte order. Then a
    // declared Latin-1 or Windows-1252 name. Everything else is UTF-8 without a mark.
    if (startsWith(bytes, utf8Bom))
        return {Encoding::Utf8, true};
    if (startsWith(bytes, utf16LeBom))
        return {Encoding::Utf16LE, true};
    if (startsWith(bytes, utf16BeBom))
        return {Encoding::Utf16BE, true};
    if (startsWith(bytes, std::string_view("<\0?\0", 4)))
        return {Encoding::Utf16LE, false};
    if (startsWith(bytes, std::string_view("\0<\0?", 4)))
        return {Encoding::Utf16BE, false};
    if (isLatin1Name(declaredEncoding(bytes)))
        return {Encoding::Latin1, false};
    return {Encoding::Utf8, false};
}

std::string toUtf8(std::string_view bytes, SourceEncoding source)
{
    switch (source.encoding) {
    case Encoding::Utf8:
        // The mark is dropped, so the text and its offsets start at the first real character;
        // Latin-1 text has no mark to drop.
        return std::string(source.byteOrderMark ? bytes.substr(utf8Bom.size()) : bytes);
    case Encoding::Utf16LE:
    case Encoding::Utf16BE:
        return utf16ToUtf8(source.byteOrderMark ? bytes.substr(2) : bytes,
                           source.encoding == Encoding::Utf16BE);
    case Encoding::Latin1:
        return latin1ToUtf8(bytes);
    }
    // Reached only for a value outside the enumerators.
    return std::string(bytes);
}

std::string fromUtf8(std::string_view text, SourceEncoding target)
{
    switch (target.encoding) {
    case Encoding::Utf8:
        // Puts back exactly the mark detect() found, so bytes that went through toUtf8() come out
        // in their own encoding and with the same mark.
        return target.byteOrderMark ? std::string(utf8Bom) + std::string(text) : std::string(text);
    case Encoding::Utf16LE:
    case Encoding::Utf16BE:
        return utf8ToUtf16(text, target.encoding == Encoding::Utf16BE, target.byteOrderMark);
    case Encoding::Latin1:
        return utf8ToLatin1(text);
    }
    return std::string(text);
}

} // namespace xml::codec
