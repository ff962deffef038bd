// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/InfoTextGenerator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/model/ScriptedRandomSource.h"

namespace {

using model::InfoTextGenerator;
using model::InfoTextInputs;
using model::InfoTextMode;
using model::TreasureType;
using model::SentencePair;

// This pair is expected from NoInformation mode, from a stored "X", and whenever the selected
// treasure has no sentence for its letter.
const SentencePair kNoInformation{
    "Niemand weiß etwas über diesen Schatz.....",
    "[Spieler] hat einen Schatz gefunden - aber keiner weiß was er gefunden hat....."};

// These are sentence openings for letters A and D of a resource treasure and letters A and B of a
// hit-point treasure. The tests append the amount and the name, or the inflected target and the
// percentage.
const char* const kResourceA = "Ein geheimes Lager mit wertvollem Inhalt : ";
const char* const kResourceD = "Ein Schatz, der einen deutlichen Vorteil gegen alle Feinde verspricht: ";
const char* const kHitPointA = "Die Geheimnisse der Waffenschmiede von Macan : die Lebenspunkte der ";
const char* const kHitPointB = "Der edle Stahl von Bessemer : die Lebenspunkte der ";

// An empty stored key stands for a treasure never saved, which makes the generator draw its letter
// in UseStoredKey mode.
InfoTextInputs ResourceTreasure(double amount, std::string storedKey = "")
{
    InfoTextInputs inputs;
    inputs.selectedType = model::TreasureType::AdjustResource;
    inputs.storedKey = std::move(storedKey);
    inputs.firstResource = "Holzeinheiten";
    inputs.resourceAmount = amount;
    return inputs;
}

// The target is given as "schwere Kavallerie", while the expected sentences read "schweren
// Kavallerie", so the builder inflects it.
InfoTextInputs HitPointTreasure(std::string storedKey = "")
{
    InfoTextInputs inputs;
    inputs.selectedType = model::TreasureType::AdjustHP;
    inputs.storedKey = std::move(storedKey);
    inputs.firstTargetType = "schwere Kavallerie";
    inputs.targetTypeAmount = 25;
    return inputs;
}

InfoTextInputs TechTreasure(std::string technology, std::string storedKey = "")
{
    InfoTextInputs inputs;
    inputs.selectedType = model::TreasureType::GiveTech;
    inputs.storedKey = std::move(storedKey);
    inputs.firstTech = std::move(technology);
    inputs.techAmount = 20;
    return inputs;
}

// Ownership of the scripted source moves into the generator, and the fixture keeps only the raw
// pointer. Through it, tests queue draws and read which counts were asked for.
class InfoTextGeneratorTest : public ::testing::Test {
protected:
    InfoTextGeneratorTest()
    {
        auto random = std::make_unique<ScriptedRandomSource>();
        random_ = random.get();
        generator_ = std::make_unique<InfoTextGenerator>(std::move(random));
    }

    // This pointer does not own the source and stays valid only while generator_ holds it.
    ScriptedRandomSource* random_;
    std::unique_ptr<InfoTextGenerator> generator_;
};

TEST_F(InfoTextGeneratorTest, StartsWithEmptyKeysAndTexts)
{
    for (const auto type : {TreasureType::AdjustResource, TreasureType::AdjustHP, TreasureType::AdjustSpeed,
                            TreasureType::SpawnUnit, TreasureType::ConvertUnit, TreasureType::GiveTech}) {
        // All six treasure types start with an empty key.
        EXPECT_EQ(generator_->Key(type), "");
    }
    EXPECT_EQ(generator_->LastRolloverText(), "");
    EXPECT_EQ(generator_->LastApplyText(), "");
}

TEST_F(InfoTextGeneratorTest, StoredKeyChoosesTheSentence)
{
    // Stored key "D" selects the resource sentence directly. The type's key becomes "D" and the
    // last texts are those returned.
    const auto texts = generator_->GenerateInfoTexts(InfoTextMode::UseStoredKey, ResourceTreasure(80, "D"));
    ASSERT_TRUE(texts.has_value());
    EXPECT_EQ(texts->rollover, std::string(kResourceD) + "80 Holzeinheiten");
    EXPECT_EQ(generator_->Key(TreasureType::AdjustResource), "D");
    EXPECT_EQ(generator_->LastRolloverText(), texts->rollover);
    EXPECT_EQ(generator_->LastApplyText(), texts->apply);
    // No draw was made, because a stored key replaces the random choice.
    EXPECT_TRUE(random_->AskedCounts().empty());
}

// A never-saved treasure draws its letter at load; a value change keeps that sentence.
TEST_F(InfoTextGeneratorTest, DrawnLetterStaysForLaterValueChanges)
{
    // Queued 0 turns into letter A when the stored key is empty.
    random_->Queue(0);
    generator_->GenerateInfoTexts(InfoTextMode::UseStoredKey, ResourceTreasure(80));
    EXPECT_EQ(generator_->LastRolloverText(), std::string(kResourceA) + "80 Holzeinheiten");
    EXPECT_EQ(generator_->Key(TreasureType::AdjustResource), "A");

    // Composing again with a new amount reuses the stored A and does not draw.
    const SentencePair& changed = generator_->ComposeResourceTexts(ResourceTreasure(90));
    EXPECT_EQ(changed.rollover, std::string(kResourceA) + "90 Holzeinheiten");
    // The load made exactly one draw, asked with count 6, and the later compose added none.
    EXPECT_EQ(random_->AskedCounts(), std::vector<int>{6});
}

TEST_F(InfoTextGeneratorTest, DrawNewKeyDrawsEvenWhenAKeyIsStored)
{
    // Queued 1 gives B even though the inputs carry "A", because DrawNewKey ignores the stored
    // key.
    random_->Queue(1);
    generator_->GenerateInfoTexts(InfoTextMode::DrawNewKey, HitPointTreasure("A"));
    EXPECT_EQ(generator_->Key(TreasureType::AdjustHP), "B");
    EXPECT_EQ(generator_->LastRolloverText(),
              std::string(kHitPointB) + "schweren Kavallerie werden um 25 Prozent erhöht!");
    // The hit-point draw is asked with count 3, against 6 for resources.
    EXPECT_EQ(random_->AskedCounts(), std::vector<int>{3});
}

// Every other treasure field is filled, so each type would otherwise have a sentence.
// NoInformation still returns the fixed pair, sets "X" for each type and draws nothing.
TEST_F(InfoTextGeneratorTest, NoInformationSetsXForEveryType)
{
    InfoTextInputs inputs = ResourceTreasure(80, "B");
    inputs.firstTargetType = "Kundschafter";
    inputs.firstSpawnUnit = "Außenpostenwagen";
    inputs.spawnUnitCount = 1;
    inputs.firstConvertUnit = "Gurkha";
    inputs.convertUnitCount = 1;
    inputs.firstTech = "Schatzkarte";
    const struct {
        const char* typeText;
        TreasureType type;
    } cases[] = {
        {"AdjustResource", TreasureType::AdjustResource}, {"AdjustHP", TreasureType::AdjustHP},
        {"AdjustSpeed", TreasureType::AdjustSpeed},       {"SpawnUnit", TreasureType::SpawnUnit},
        {"ConvertUnit", TreasureType::ConvertUnit},       {"GiveTech", TreasureType::GiveTech},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typeText);
        inputs.selectedType = c.type;
        const auto texts = generator_->GenerateInfoTexts(InfoTextMode::NoInformation, inputs);
        ASSERT_TRUE(texts.has_value());
        EXPECT_EQ(*texts, kNoInformation);
        EXPECT_EQ(generator_->Key(c.type), "X");
    }
    EXPECT_TRUE(random_->AskedCounts().empty());
}

// After saving, str holds "X": the next load shows the pair again until "neuer Text".
TEST_F(InfoTextGeneratorTest, StoredXComesBackUntilANewLetterIsDrawn)
{
    // A stored "X" reproduces the pair. DrawNewKey then draws a real letter: queued 0 gives
    // sentence A.
    EXPECT_EQ(*generator_->GenerateInfoTexts(InfoTextMode::UseStoredKey, HitPointTreasure("X")),
              kNoInformation);
    random_->Queue(0);
    const auto drawn = generator_->GenerateInfoTexts(InfoTextMode::DrawNewKey, HitPointTreasure("X"));
    EXPECT_EQ(drawn->rollover, std::string(kHitPointA) + "schweren Kavallerie werden um 25 Prozent erhöht!");
}

// With no selected type the call returns nullopt and leaves the last texts from the earlier "A"
// call. It still clears the resource key.
TEST_F(InfoTextGeneratorTest, UnknownTypeLeavesTheTextsButClearsTheKeys)
{
    generator_->GenerateInfoTexts(InfoTextMode::UseStoredKey, ResourceTreasure(80, "A"));
    InfoTextInputs inputs = ResourceTreasure(90, "B");
    inputs.selectedType = std::nullopt;
    EXPECT_EQ(generator_->GenerateInfoTexts(InfoTextMode::UseStoredKey, inputs), std::nullopt);
    EXPECT_EQ(generator_->LastRolloverText(), std::string(kResourceA) + "80 Holzeinheiten");
    EXPECT_EQ(generator_->Key(TreasureType::AdjustResource), "");
}

// The AdjustSpeed key set by hand is cleared too, so only the generated type keeps a key.
TEST_F(InfoTextGeneratorTest, EachGenerationClearsTheKeysOfTheOtherTypes)
{
    generator_->GenerateInfoTexts(InfoTextMode::UseStoredKey, HitPointTreasure("C"));
    generator_->SetKey(TreasureType::AdjustSpeed, "B");
    generator_->GenerateInfoTexts(InfoTextMode::UseStoredKey, ResourceTreasure(80, "A"));
    EXPECT_EQ(generator_->Key(TreasureType::AdjustHP), "");
    EXPECT_EQ(generator_->Key(TreasureType::AdjustSpeed), "");
    EXPECT_EQ(generator_->Key(TreasureType::AdjustResource), "A");
}

// After an edition change only the AdjustSpeed and GiveTech keys survive. The other four are
// cleared.
TEST_F(InfoTextGeneratorTest, EditionChangeKeepsOnlySpeedAndTechKeys)
{
    const struct {
        TreasureType type;
        bool kept;
    } cases[] = {
        {TreasureType::AdjustResource, false}, {TreasureType::AdjustHP, false},
        {TreasureType::AdjustSpeed, true},     {TreasureType::SpawnUnit, false},
        {TreasureType::ConvertUnit, false},    {TreasureType::GiveTech, true},
    };
    for (const auto& c : cases)
        generator_->SetKey(c.type, "X");
    generator_->ClearKeysForEditionChange();
    for (const auto& c : cases) {
        EXPECT_EQ(generator_->Key(c.type), c.kept ? "X" : "") << model::TreasureTypeName(c.type);
    }
}

// GiveTech never draws: "neuer Text" brings back the technology's pair after "kein Text".
TEST_F(InfoTextGeneratorTest, TechnologyKeyIsNeverDrawn)
{
    // NoInformation stores "X" for GiveTech. DrawNewKey then restores the technology's own pair,
    // leaves the key empty and asks for no draw.
    generator_->GenerateInfoTexts(InfoTextMode::NoInformation, TechTreasure("Donnerbüchse"));
    EXPECT_EQ(generator_->Key(TreasureType::GiveTech), "X");
    const auto texts = generator_->GenerateInfoTexts(InfoTextMode::DrawNewKey, TechTreasure("Donnerbüchse"));
    EXPECT_EQ(texts->rollover,
              "Die neue technische Bauanweisung für die Entwicklung der Donnerbüchse! Das erhöht "
              "die Lebenspunkte der Dorfbewohner!");
    EXPECT_EQ(generator_->Key(TreasureType::GiveTech), "");
    EXPECT_TRUE(random_->AskedCounts().empty());
}

// The pair of an earlier treasure must never stand for a treasure without a sentence.
TEST_F(InfoTextGeneratorTest, NoSentenceShowsTheNoInformationPairNotTheLastTexts)
{
    // Each case lacks a sentence. The hit-point letter D has none, the named technology has none,
    // a convert count of zero has none, and so does a missing resource name.
    const struct {
        const char* name;
        InfoTextInputs inputs;
    } cases[] = {
        {"hit points with stored D", HitPointTreasure("D")},
        {"technology without sentences", TechTreasure("Holzkosten senken")},
        {"convert unit count 0",
         [] {
             InfoTextInputs in;
             in.selectedType = model::TreasureType::ConvertUnit;
             in.storedKey = "A";
             in.firstConvertUnit = "Gurkha";
             in.convertUnitCount = 0;
             return in;
         }()},
        {"empty resource list",
         [] {
             InfoTextInputs in = ResourceTreasure(80, "A");
             in.firstResource.reset();
             return in;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A real resource sentence is generated first, so the check proves it gets replaced by the
        // pair rather than left standing.
        generator_->GenerateInfoTexts(InfoTextMode::UseStoredKey, ResourceTreasure(80, "A"));
        const auto texts = generator_->GenerateInfoTexts(InfoTextMode::UseStoredKey, c.inputs);
        ASSERT_TRUE(texts.has_value());
        EXPECT_EQ(*texts, kNoInformation);
        EXPECT_EQ(generator_->LastRolloverText(), kNoInformation.rollover);
        EXPECT_EQ(generator_->LastApplyText(), kNoInformation.apply);
    }
}

// The stored key is kept, so that saving writes back what the file held.
TEST_F(InfoTextGeneratorTest, KeyWithoutSentenceIsKept)
{
    // The hit-point key D has no sentence, yet it stays stored.
    generator_->GenerateInfoTexts(InfoTextMode::UseStoredKey, HitPointTreasure("D"));
    EXPECT_EQ(generator_->Key(TreasureType::AdjustHP), "D");
}

TEST_F(InfoTextGeneratorTest, ComposeTextsCallsTheBuilderOfTheGivenType)
{
    // Keys set through SetKey are what ComposeTexts uses. The type argument decides the builder
    // regardless of inputs.selectedType, which here is AdjustHP even for the resource call.
    generator_->SetKey(TreasureType::AdjustHP, "A");
    generator_->SetKey(TreasureType::AdjustResource, "D");
    InfoTextInputs inputs = HitPointTreasure();
    inputs.firstResource = "Goldeinheiten";
    inputs.resourceAmount = 500;
    EXPECT_EQ(generator_->ComposeTexts(TreasureType::AdjustHP, inputs).rollover,
              std::string(kHitPointA) + "schweren Kavallerie werden um 25 Prozent erhöht!");
    EXPECT_EQ(generator_->ComposeTexts(TreasureType::AdjustResource, inputs).rollover,
              std::string(kResourceD) + "500 Goldeinheiten");
}

} // namespace
