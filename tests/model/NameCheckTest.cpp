// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/NameCheck.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NameCase {
    const char* text;
    bool allowed;
};

const NameCase kNameCases[] = {
    {"", true},
    {"My Nuggets 1", true},
    {"Schatz 10", true},
    {"Größe Übung Ärger Öl ß äöü", true},
    {"ABCXYZ abcxyz 0123456789", true},
    {"Treasure's", false},  // apostrophe
    {"liste.xml", false},   // dot
    {"Meine-Liste", false}, // hyphen
    {"(Kopie)", false},
    {"Tab\tName", false},
    {"Caf\xC3\xA9", false},      // é, U+00E9, inside Latin-1 but not allowed
    {"\xC4\x80", false},         // U+0100, just above Latin-1
    {"\xE2\x82\xAC", false},     // €
    {"\xF0\x9F\x98\x80", false}, // emoji
    {"\xC3", false},             // truncated sequence
    {"\xC3\x28", false},         // bad continuation byte
    {"\xC1\x81", false},         // overlong "A"
    {"\xE0\x80\xA0", false},     // overlong space
    {"\xED\xA0\x80", false},     // surrogate
    {"\xF4\x90\x80\x80", false}, // beyond U+10FFFF
    {"\xE4", false},             // Latin-1 byte for ä, not UTF-8
    {"\x80", false},             // lone continuation byte
};

TEST(NameCheckTest, IsAllowedNameChecksEveryDecodedCharacter)
{
    for (const auto& c : kNameCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(model::IsAllowedName(c.text), c.allowed);
    }
}

TEST(NameCheckTest, AnEmbeddedNulFails)
{
    EXPECT_FALSE(model::IsAllowedName(std::string("ab\0cd", 5)));
}

struct KeyCase {
    char32_t key;
    bool allowedInName;
    bool acceptedAsKey;
};

const KeyCase kKeyCases[] = {
    {U'A', true, true},        {U'Z', true, true},        {U'a', true, true},
    {U'z', true, true},        {U' ', true, true},        {U'\u00C4', true, true},
    {U'\u00D6', true, true},   {U'\u00DC', true, true},   {U'\u00DF', true, true},
    {U'\u00E4', true, true},   {U'\u00F6', true, true},   {U'\u00FC', true, true},
    {U'0', true, false},       {U'9', true, false}, // digits pass the check but cannot be typed
    {U'\b', false, true},                           // backspace only in the keyboard filter
    {U'\r', false, false},                          // Enter is discarded
    {U'\t', false, false},     {U'.', false, false},      {U'\'', false, false},
    {U'-', false, false},      {U'@', false, false},      {U'[', false, false},
    {U'`', false, false},      {U'{', false, false},      {U'\u00E9', false, false},
    {U'\u00C0', false, false}, {U'\u00FF', false, false}, {U'\u0100', false, false},
    {U'\u1E9E', false, false}, // capital sharp s
};

TEST(NameCheckTest, CharacterSetAndKeyboardFilter)
{
    for (const auto& c : kKeyCases) {
        SCOPED_TRACE(static_cast<unsigned>(c.key));
        EXPECT_EQ(model::IsAllowedNameChar(c.key), c.allowedInName);
        EXPECT_EQ(model::IsAcceptedNameKey(c.key), c.acceptedAsKey);
    }
}

} // namespace
