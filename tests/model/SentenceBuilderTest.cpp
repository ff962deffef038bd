// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/ComposeConvertTexts.h"
#include "model/ComposeHitPointTexts.h"
#include "model/ComposeResourceTexts.h"
#include "model/ComposeSpawnTexts.h"
#include "model/ComposeSpeedTexts.h"
#include "model/ComposeTechTexts.h"
#include "model/SentencePair.h"
#include "tests/model/ScriptedRandomSource.h"

// How the builders draw, fill in and fall back; the sentences themselves are checked in
// SentencePoolTest.

namespace {

using model::ComposedSentence;
using model::InfoTextInputs;

// The pair every builder returns for key "X" and wherever no sentence fits. The last test of
// KeyXGivesTheNoInformationPairForEveryType also compares it with model::NoInformationPair.
const model::SentencePair kNoInformation{
    "Niemand weiß etwas über diesen Schatz.....",
    "[Spieler] hat einen Schatz gefunden - aber keiner weiß was er gefunden hat....."};

// Inputs that give every type a sentence.
InfoTextInputs CompleteInputs()
{
    // These values show up in the expected texts of later tests: resourceAmount 80 is shown as
    // "80", and spawnAmount 2 as "2 Außenpostenwagen". Changing one means changing those texts.
    InfoTextInputs inputs;
    inputs.firstResource = "Holzeinheiten";
    inputs.resourceAmount = 80;
    inputs.firstTargetType = "Kundschafter";
    inputs.targetTypeAmount = 25;
    inputs.firstSpawnUnit = "Außenpostenwagen";
    inputs.spawnUnitCount = 1;
    inputs.spawnAmount = 2;
    inputs.firstConvertUnit = "Gurkha";
    inputs.convertUnitCount = 1;
    inputs.pictureName = "NuggetKidnap";
    inputs.firstTech = "Bautempo erhöhen";
    inputs.techAmount = 20;
    return inputs;
}

using Builder = std::function<ComposedSentence(std::string, const InfoTextInputs&, model::RandomSource&)>;

// One row per type whose builder draws a letter when the key is empty. letterCount is the range
// asked for: six letters A..F for resources and three A..C for the rest. Technologies are not
// listed because ComposeTechTexts takes no random source.
struct DrawnBuilder {
    const char* name;
    Builder compose;
    int letterCount;
};

const DrawnBuilder kDrawnBuilders[] = {
    {"resource", model::ComposeResourceTexts, 6}, {"hit points", model::ComposeHitPointTexts, 3},
    {"speed", model::ComposeSpeedTexts, 3},       {"spawn", model::ComposeSpawnTexts, 3},
    {"convert", model::ComposeConvertTexts, 3},
};

TEST(SentenceBuilderTest, AnEmptyKeyIsReplacedByADrawnLetter)
{
    for (const auto& builder : kDrawnBuilders) {
        SCOPED_TRACE(builder.name);
        // Scripting the last index checks that the drawn index becomes a letter counted from 'A'.
        // For resources, 5 gives "F"; for the others, 2 gives "C".
        const int last = builder.letterCount - 1;
        ScriptedRandomSource random{last};
        const ComposedSentence drawn = builder.compose("", CompleteInputs(), random);
        // Exactly one draw, asked over the type's whole letter range.
        EXPECT_EQ(random.AskedCounts(), std::vector<int>{builder.letterCount});
        EXPECT_EQ(drawn.key, std::string(1, static_cast<char>('A' + last)));
        EXPECT_TRUE(drawn.sentenceFound);

        // Composing again with the drawn key must give the same texts without a draw, so a given
        // key never reaches the random source.
        ScriptedRandomSource noDraws;
        const ComposedSentence given = builder.compose(drawn.key, CompleteInputs(), noDraws);
        EXPECT_EQ(given.texts, drawn.texts);
        EXPECT_TRUE(noDraws.AskedCounts().empty());
    }
}

TEST(SentenceBuilderTest, KeyXGivesTheNoInformationPairForEveryType)
{
    for (const auto& builder : kDrawnBuilders) {
        SCOPED_TRACE(builder.name);
        ScriptedRandomSource noDraws;
        // noDraws has no answers, so any draw would add a failure; "X" must be handled before any
        // letter is drawn.
        const ComposedSentence composed = builder.compose("X", CompleteInputs(), noDraws);
        EXPECT_EQ(composed.texts, kNoInformation);
        EXPECT_EQ(composed.key, "X");
        EXPECT_TRUE(composed.sentenceFound);
    }
    // The technology builder has no random source and answers "X" the same way.
    const ComposedSentence tech = model::ComposeTechTexts("X", CompleteInputs());
    EXPECT_EQ(tech.texts, kNoInformation);
    EXPECT_EQ(model::NoInformationPair(), kNoInformation);
}

TEST(SentenceBuilderTest, KeyXWinsOverACaptivePicture)
{
    InfoTextInputs inputs = CompleteInputs();
    inputs.pictureName = "NuggetWolfTreeBent";
    ScriptedRandomSource noDraws;
    // NuggetWolfTreeBent otherwise picks the convert texts whatever the letter (see
    // SentencePoolTest), yet "X" still gives the no-information pair.
    EXPECT_EQ(model::ComposeConvertTexts("X", inputs, noDraws).texts, kNoInformation);
}

// Where no sentence fits, the no-information pair stands in and the key is kept as it was.
TEST(SentenceBuilderTest, AKeyWithoutASentenceGivesTheNoInformationPair)
{
    // Keys outside the type's letters: "G" is past the six resource letters, "D" and "F" are past
    // the three of the other types, and lower case and two letters are never accepted.
    const struct {
        const char* name;
        Builder compose;
        const char* key;
    } cases[] = {
        {"resource G", model::ComposeResourceTexts, "G"},
        {"resource lower case", model::ComposeResourceTexts, "a"},
        {"hit points D", model::ComposeHitPointTexts, "D"},
        {"speed F", model::ComposeSpeedTexts, "F"},
        {"spawn two letters", model::ComposeSpawnTexts, "AB"},
        {"convert D", model::ComposeConvertTexts, "D"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRandomSource noDraws;
        const ComposedSentence composed = c.compose(c.key, CompleteInputs(), noDraws);
        // No sentence is found, but the builder still returns the key unchanged rather than
        // clearing it or drawing a new one.
        EXPECT_FALSE(composed.sentenceFound);
        EXPECT_EQ(composed.texts, kNoInformation);
        EXPECT_EQ(composed.key, c.key);
    }
}

TEST(SentenceBuilderTest, MissingValuesGiveTheNoInformationPair)
{
    // Each case takes away one value the builder needs. Key "B" is valid for every type, so only
    // the missing value can cause the fallback.
    const struct {
        const char* name;
        std::function<void(InfoTextInputs&)> change;
        Builder compose;
    } cases[] = {
        {"no resource", [](InfoTextInputs& in) { in.firstResource.reset(); }, model::ComposeResourceTexts},
        {"no target group", [](InfoTextInputs& in) { in.firstTargetType.reset(); },
         model::ComposeHitPointTexts},
        {"no spawn unit",
         [](InfoTextInputs& in) {
             in.firstSpawnUnit.reset();
             in.spawnUnitCount = 0;
         },
         model::ComposeSpawnTexts},
        {"no convert unit", [](InfoTextInputs& in) { in.firstConvertUnit.reset(); },
         model::ComposeConvertTexts},
        {"convert count 0", [](InfoTextInputs& in) { in.convertUnitCount = 0; }, model::ComposeConvertTexts},
        {"convert count 0 with captive picture",
         [](InfoTextInputs& in) {
             in.convertUnitCount = 0;
             // A captive picture does not rescue a count of 0; the count is checked first.
             in.pictureName = "NuggetBearTree";
         },
         model::ComposeConvertTexts},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InfoTextInputs inputs = CompleteInputs();
        c.change(inputs);
        ScriptedRandomSource noDraws;
        const ComposedSentence composed = c.compose("B", inputs, noDraws);
        EXPECT_FALSE(composed.sentenceFound);
        EXPECT_EQ(composed.texts, kNoInformation);
        EXPECT_EQ(composed.key, "B");
    }
}

TEST(SentenceBuilderTest, ATechnologyWithoutSentencesGivesTheNoInformationPair)
{
    // Two names the pool has no texts for, a lower-case spelling of one that has texts (the match
    // is case-sensitive), an empty name, and no technology at all.
    const std::optional<std::string> technologies[] = {"Siedler-SP erhöhen", "Holzkosten senken",
                                                       "bautempo erhöhen", "", std::nullopt};
    for (const auto& technology : technologies) {
        // SCOPED_TRACE takes text, so nullopt is shown as "(empty list)".
        SCOPED_TRACE(technology.value_or("(empty list)"));
        InfoTextInputs inputs = CompleteInputs();
        inputs.firstTech = technology;
        const ComposedSentence composed = model::ComposeTechTexts("", inputs);
        EXPECT_FALSE(composed.sentenceFound);
        EXPECT_EQ(composed.texts, kNoInformation);
        // The empty key stays empty: the technology builder never draws a letter.
        EXPECT_EQ(composed.key, "");
    }
}

TEST(SentenceBuilderTest, TechnologyDecidesForEveryKeyButX)
{
    // Only the technology picks the texts. "", "A" and the unused letter "Q" all give the same
    // pair, with techAmount 20 shown as "20".
    for (const char* key : {"", "A", "Q"}) {
        SCOPED_TRACE(key);
        const ComposedSentence composed = model::ComposeTechTexts(key, CompleteInputs());
        EXPECT_TRUE(composed.sentenceFound);
        EXPECT_EQ(composed.key, key);
        EXPECT_EQ(composed.texts.rollover,
                  "Geheime Pläne französischer Ingenieure zur Verkürzung der Bauzeiten für alle "
                  "Gebäude um 20 Prozent.");
        EXPECT_EQ(composed.texts.apply,
                  "[Spieler] hat geheime Pläne französischer Ingenieure zur Verkürzung der Bauzeiten "
                  "für alle Gebäude um 20 Prozent senkt, gefunden.");
    }
}

TEST(SentenceBuilderTest, MoreThanOneSpawnUnitAddsFurtherUnits)
{
    // spawnAmount stays 2 and is the number shown. spawnUnitCount only decides whether " und
    // weitere Einheiten" is added: not at 1, but at 2 and 5 alike.
    const struct {
        int count;
        const char* rollover;
    } cases[] = {
        {1, "Die lange gesuchten Einheiten aus eurer Heimat: 2 Außenpostenwagen"},
        {2, "Die lange gesuchten Einheiten aus eurer Heimat: 2 Außenpostenwagen und weitere "
            "Einheiten"},
        {5, "Die lange gesuchten Einheiten aus eurer Heimat: 2 Außenpostenwagen und weitere "
            "Einheiten"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        InfoTextInputs inputs = CompleteInputs();
        inputs.spawnUnitCount = c.count;
        ScriptedRandomSource noDraws;
        EXPECT_EQ(model::ComposeSpawnTexts("C", inputs, noDraws).texts.rollover, c.rollover);
    }
}

TEST(SentenceBuilderTest, CaptivePicturesMatchExactly)
{
    InfoTextInputs inputs = CompleteInputs();
    // The picture names are compared exactly, so the lower-case spelling is not a captive picture.
    // Key "A" then gives the ordinary one-unit sentence for the Gurkha.
    inputs.pictureName = "nuggetwolftreebent";
    ScriptedRandomSource noDraws;
    EXPECT_EQ(model::ComposeConvertTexts("A", inputs, noDraws).texts.rollover,
              "Ein Gurkha, der von irgendwelchen Verbrechern als Geisel festgehalten wird! "
              "Befreit ihn!");
}

// Numbers show as the German general text: a decimal comma, no trailing zeros, no binary noise.
TEST(SentenceBuilderTest, NumbersAreFilledInGermanFormat)
{
    const struct {
        double value;
        const char* shown;
    } cases[] = {{80, "80"}, {12.5, "12,5"}, {0.1 + 0.2, "0,3"}, {10.0, "10"}, {2.25, "2,25"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        InfoTextInputs inputs = CompleteInputs();
        inputs.resourceAmount = c.value;
        inputs.targetTypeAmount = c.value;
        inputs.spawnAmount = c.value;
        // The same value goes into all three amounts, and each builder gets a fixed letter, so the
        // only difference between the texts is the number.
        ScriptedRandomSource noDraws;
        EXPECT_EQ(model::ComposeResourceTexts("C", inputs, noDraws).texts.rollover,
                  std::string("Es wird sich lohnen diesen Schatz zu erobern : ") + c.shown +
                      " Holzeinheiten");
        EXPECT_EQ(model::ComposeHitPointTexts("B", inputs, noDraws).texts.rollover,
                  std::string("Der edle Stahl von Bessemer : die Lebenspunkte der Kundschafter "
                              "werden um ") +
                      c.shown + " Prozent erhöht!");
        EXPECT_EQ(model::ComposeSpeedTexts("A", inputs, noDraws).texts.apply,
                  std::string("[Spieler] hat die besonderen Laufschuhe der indianischen "
                              "Meldeläufer entdeckt! Sein Kundschafter wird um ") +
                      c.shown + " Prozent schneller!");
        EXPECT_EQ(model::ComposeSpawnTexts("C", inputs, noDraws).texts.rollover,
                  std::string("Die lange gesuchten Einheiten aus eurer Heimat: ") + c.shown +
                      " Außenpostenwagen");
    }
}

// A mod's factor below 1 lowers the value: the sentences say so, by how much, instead of raising it
// by a negative number.
TEST(SentenceBuilderTest, AFactorBelowOneLowersHitPointsAndSpeed)
{
    InfoTextInputs inputs = CompleteInputs();
    // A negative amount changes the wording to "verringert", "sinkt" and "langsamer", and is shown
    // without its sign: -50 reads "50".
    inputs.targetTypeAmount = -50;
    ScriptedRandomSource noDraws;
    EXPECT_EQ(model::ComposeHitPointTexts("B", inputs, noDraws).texts.rollover,
              "Der edle Stahl von Bessemer : die Lebenspunkte der Kundschafter werden um 50 Prozent verringert!");
    const model::SentencePair speed = model::ComposeSpeedTexts("B", inputs, noDraws).texts;
    EXPECT_EQ(speed.rollover, "Die geheimen Trainigsrituale der VaadWor: die Geschwindigkeit des Kundschafters "
                              "sinkt um 50 Prozent!");
    EXPECT_EQ(speed.apply, "[Spieler] hat die geheimen Trainigsrituale der VaadWor gefunden! Sein Kundschafter "
                           "wird um 50 Prozent langsamer!");
}

TEST(SentenceBuilderTest, SpeedNeedsNoTargetGroup)
{
    InfoTextInputs inputs = CompleteInputs();
    // Only the target group is removed; targetTypeAmount 25 is still filled in, because the speed
    // texts always name the explorer.
    inputs.firstTargetType.reset();
    ScriptedRandomSource noDraws;
    const ComposedSentence composed = model::ComposeSpeedTexts("B", inputs, noDraws);
    EXPECT_TRUE(composed.sentenceFound);
    EXPECT_EQ(composed.texts.rollover,
              "Die geheimen Trainigsrituale der VaadWor: die Geschwindigkeit des Kundschafters "
              "erhöht sich um 25 Prozent!");
}

} // namespace
