// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileNameCase.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace platform {

namespace {

// Every `stride`-th character from `first` to `last` folds to itself plus `delta`.
struct FoldRange {
    char32_t first;
    char32_t last;
    std::int32_t delta;
    std::uint32_t stride;
};

#include "CaseFoldingTable.inc"

// A byte that is no part of well-formed UTF-8 stands for itself, outside the range of characters.
constexpr char32_t StrayByteBase = 0x110000;

// Reads one character from the front of `text` and drops it from there.
char32_t nextCharacter(std::string_view& text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        text.remove_prefix(1);
        return lead;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, smallest = 0x10000;
    }
    bool wellFormed = length > 0 && text.size() >= length;
    for (std::size_t i = 1; wellFormed && i < length; ++i) {
        wellFormed = (byte(i) & 0xC0) == 0x80;
        value = (value << 6) | (byte(i) & 0x3F);
    }
    // Overlong forms, UTF-16 surrogates and values above Unicode are not characters.
    if (!wellFormed || value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        text.remove_prefix(1);
        return StrayByteBase + lead;
    }
    text.remove_prefix(length);
    return value;
}

} // namespace

char32_t foldedCase(char32_t character)
{
    const auto after = std::upper_bound(std::begin(kFoldRanges), std::end(kFoldRanges), character,
                                        [](char32_t c, const FoldRange& range) { return c < range.first; });
    if (after == std::begin(kFoldRanges))
        return character;
    const FoldRange& range = *std::prev(after);
    if (character > range.last || (character - range.first) % range.stride != 0)
        return character;
    return static_cast<char32_t>(static_cast<std::int64_t>(character) + range.delta);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    while (!a.empty() && !b.empty()) {
        if (foldedCase(nextCharacter(a)) != foldedCase(nextCharacter(b)))
            return false;
    }
    return a.empty() && b.empty();
}

} // namespace platform
