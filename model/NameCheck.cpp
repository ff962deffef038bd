// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/NameCheck.h"

#include <cstdint>
#include <optional>

namespace model {
namespace {

// A key the name box accepts so the user can delete; it is never allowed inside a name.
constexpr char32_t kBackspace = 0x08;

bool IsAsciiLetter(char32_t c)
{
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
}

bool IsGermanLetter(char32_t c)
{
    switch (c) {
    case 0x00C4: // Ä
    case 0x00D6: // Ö
    case 0x00DC: // Ü
    case 0x00DF: // ß
    case 0x00E4: // ä
    case 0x00F6: // ö
    case 0x00FC: // ü
        return true;
    default:
        return false;
    }
}

// Decodes one code point at `pos` and advances it; nullopt for a malformed, overlong or
// surrogate sequence, so that no byte trick slips an unwanted character past the check.
std::optional<char32_t> DecodeOne(std::string_view text, std::size_t& pos)
{
    // The high bits of the lead byte set the length. A stray continuation byte (10xxxxxx) or a
    // byte of 0xF8 and above falls to the last branch.
    const auto lead = static_cast<std::uint8_t>(text[pos]);
    int length = 0;
    char32_t codePoint = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07;
        minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    // A sequence cut off by the end of the text fails rather than reading past it.
    if (pos + length > text.size())
        return std::nullopt;
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<std::uint8_t>(text[pos + i]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // minimum rejects overlong forms: C0 80 decodes to 0, which is below 0x80, and fails. So does
    // anything past 0x10FFFF.
    if (codePoint < minimum || codePoint > 0x10FFFF)
        return std::nullopt;
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF)
        return std::nullopt;
    pos += length;
    return codePoint;
}

} // namespace

bool IsAllowedNameChar(char32_t codePoint)
{
    // Only these ASCII ranges and seven German letters pass; "é" (0xE9) fails.
    return codePoint == U' ' || (codePoint >= U'0' && codePoint <= U'9') || IsAsciiLetter(codePoint) ||
           IsGermanLetter(codePoint);
}

bool IsAllowedName(std::string_view utf8Text)
{
    std::size_t pos = 0;
    while (pos < utf8Text.size()) {
        // DecodeOne advances pos on success, so the loop ends. "Äb" (C3 84 62) yields 0xC4 then
        // 0x62, both allowed.
        const auto codePoint = DecodeOne(utf8Text, pos);
        if (!codePoint || !IsAllowedNameChar(*codePoint))
            return false;
    }
    return true;
}

bool IsAcceptedNameKey(char32_t codePoint)
{
    return codePoint == kBackspace || codePoint == U' ' || IsAsciiLetter(codePoint) ||
           IsGermanLetter(codePoint);
}

} // namespace model
