// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/SentenceLetter.h"

#include <gtest/gtest.h>

#include <set>

#include "model/TreasureType.h"
#include "model/RandomSourceFromClock.h"
#include "tests/model/ScriptedRandomSource.h"

namespace {

TEST(SentenceLetterTest, DrawTurnsTheIndexIntoALetter)
{
    // The draw is asked over 0..letterCount-1, and the index i becomes the letter 'A' + i. An
    // index of letterCount or more, or below zero, gives "A".
    const struct {
        int letterCount;
        int drawn;
        const char* expected;
    } cases[] = {{6, 0, "A"},
                 {6, 5, "F"},
                 {3, 1, "B"},
                 {3, 2, "C"},
                 // An index out of range falls back to the first letter instead of one without
                 // a sentence.
                 {3, 3, "A"},
                 {3, -1, "A"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        ScriptedRandomSource random{c.drawn};
        EXPECT_EQ(model::DrawSentenceLetter(random, c.letterCount), c.expected);
        EXPECT_EQ(random.AskedCounts(), std::vector<int>{c.letterCount});
    }
}

TEST(SentenceLetterTest, LetterIndexAcceptsOnlyTheTypesLetters)
{
    // Only a single upper-case letter within the first letterCount is accepted. "X" is no letter
    // index, only the no-information key, and that check is case-sensitive as well.
    EXPECT_EQ(model::SentenceLetterIndex("A", 6), 0);
    EXPECT_EQ(model::SentenceLetterIndex("F", 6), 5);
    EXPECT_EQ(model::SentenceLetterIndex("C", 3), 2);
    EXPECT_EQ(model::SentenceLetterIndex("D", 3), std::nullopt);
    EXPECT_EQ(model::SentenceLetterIndex("G", 6), std::nullopt);
    EXPECT_EQ(model::SentenceLetterIndex("a", 6), std::nullopt);
    EXPECT_EQ(model::SentenceLetterIndex("X", 6), std::nullopt);
    EXPECT_EQ(model::SentenceLetterIndex("AB", 6), std::nullopt);
    EXPECT_EQ(model::SentenceLetterIndex("", 6), std::nullopt);
    EXPECT_TRUE(model::IsNoInformationKey("X"));
    EXPECT_FALSE(model::IsNoInformationKey("x"));
}

TEST(SentenceLetterTest, ClockSourceDrawsEveryIndexOfTheRangeAndNoOther)
{
    // 600 draws over six values leave a fair source very unlikely to miss one of them. ASSERT
    // stops at the first index out of range instead of filling the set with it.
    model::RandomSourceFromClock random;
    std::set<int> seen;
    for (int i = 0; i < 600; ++i) {
        const int index = random.NextIndex(6);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 6);
        seen.insert(index);
    }
    EXPECT_EQ(seen.size(), 6u);
    // A range of one leaves 0 as the only valid answer.
    EXPECT_EQ(random.NextIndex(1), 0);
}

TEST(TreasureTypeTest, TypeTextMatchesWithoutRegardToCase)
{
    // Letter case is ignored, but nothing else is: a trailing space or a different name gives
    // nullopt.
    const struct {
        const char* text;
        std::optional<model::TreasureType> expected;
    } cases[] = {
        {"AdjustResource", model::TreasureType::AdjustResource},
        {"adjustresource", model::TreasureType::AdjustResource},
        {"ADJUSTHP", model::TreasureType::AdjustHP},
        {"AdjustSpeed", model::TreasureType::AdjustSpeed},
        {"SpawnUnit", model::TreasureType::SpawnUnit},
        {"convertUnit", model::TreasureType::ConvertUnit},
        {"GiveTech", model::TreasureType::GiveTech},
        {"GiveTech ", std::nullopt},
        {"AdjustHitPoints", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(model::ParseTreasureType(c.text), c.expected);
    }
}

} // namespace
