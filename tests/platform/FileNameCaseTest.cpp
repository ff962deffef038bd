// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileNameCase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FileNameCase, FoldsEveryLetterThatHasACaseOneForOne)
{
    const struct {
        char32_t character;
        char32_t folded;
    } cases[] = {
        {U'A', U'a'},           {U'z', U'z'},   {U'1', U'1'},
        {U'Ä', U'ä'},           {U'É', U'é'},   {U'Þ', U'þ'},
        {U'ß', U'ß'},           {U'ẞ', U'ß'},   {U'Ā', U'ā'},
        {U'ā', U'ā'},           {U'Ł', U'ł'},   {U'Ǆ', U'ǆ'},
        {U'ǅ', U'ǆ'},           {U'ſ', U's'},   {U'Σ', U'σ'},
        {U'ς', U'σ'},           {U'Ω', U'ω'},   {U'Ж', U'ж'},
        {U'Ё', U'ё'},           {U'Ա', U'ա'},   {U'\u212A', U'k'},              // KELVIN SIGN
        {U'\u2126', U'ω'},                                                      // OHM SIGN
        {U'Ⓐ', U'ⓐ'},           {U'Ａ', U'ａ'}, {U'\U00010400', U'\U00010428'}, // Deseret
        {U'İ', U'İ'},           // only full folding gives it a partner (i and a combining dot)
        {U'\u13F8', U'\u13F0'}, // Cherokee folds its small letters to the capitals
    };
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<unsigned>(platform::foldedCase(c.character)), static_cast<unsigned>(c.folded))
            << std::hex << static_cast<unsigned>(c.character);
}

TEST(FileNameCase, NamesMatchWhenOnlyTheirLetterCaseDiffers)
{
    const struct {
        std::string a;
        std::string b;
        bool equal;
    } cases[] = {
        {"Zeitalter ä", "Zeitalter Ä", true},
        {"AGE3Y.EXE", "age3y.exe", true},
        {"Ελληνικά", "ΕΛΛΗΝΙΚΆ", true},
        {"Москва", "МОСКВА", true},
        {"Straße", "STRAẞE", true},
        {"Straße", "STRASSE", false}, // one character for one
        {"Zeitalter a", "Zeitalter ä", false},
        {"ab", "abc", false},
        {"", "", true},
        // Bytes that are no UTF-8 (a Latin-1 name, a cut character) only match themselves.
        {"\xc4", "\xc4", true},
        {"\xc4", "\xe4", false},
        {"\xc3", "\xc3\x84", false},
        {"\xed\xa0\x80", "\xed\xa0\x80", true}, // an encoded surrogate is no character
        {"\xc0\xc1", "\xc0\xc1", true},         // nor is an overlong form
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::equalsIgnoringCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
        EXPECT_EQ(platform::equalsIgnoringCase(c.b, c.a), c.equal) << c.b << " / " << c.a;
    }
}

} // namespace
