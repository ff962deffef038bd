// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "model/ComposeConvertTexts.h"
#include "model/ComposeHitPointTexts.h"
#include "model/ComposeResourceTexts.h"
#include "model/ComposeSpawnTexts.h"
#include "model/ComposeSpeedTexts.h"
#include "model/ComposeTechTexts.h"
#include "model/TechCatalogue.h"
#include "model/TechPercentage.h"
#include "tests/model/ScriptedRandomSource.h"
#include "tests/support/RealData.h"

// Every sentence of the drawn pools, composed once with known values and compared in full: the
// grammar (plural, dative, the captive pictures) is what is checked there. The technologies'
// texts are looked up by name and are checked for what the lookup and the amount do.

namespace {

using model::ComposedSentence;
using model::InfoTextInputs;

// `selector` is the key, or the technology or picture name for the pools chosen by those.
struct PoolRow {
    const char* selector;
    // rollover and apply are the full expected texts, compared exactly.
    const char* rollover;
    const char* apply;
};

// Composes each row through the caller's lambda and expects a found sentence whose two texts match
// the row exactly. SCOPED_TRACE names the row's selector when one fails.
void ExpectEveryRow(std::span<const PoolRow> rows,
                    const std::function<ComposedSentence(const PoolRow&)>& compose)
{
    for (const PoolRow& row : rows) {
        SCOPED_TRACE(row.selector);
        const ComposedSentence composed = compose(row);
        EXPECT_TRUE(composed.sentenceFound);
        EXPECT_EQ(composed.texts.rollover, row.rollover);
        EXPECT_EQ(composed.texts.apply, row.apply);
    }
}

// gtest builds a new fixture for each test, so every test starts with an empty queue and an empty
// record of asked counts.
class SentencePoolTest : public ::testing::Test {
protected:
    // Any draw would be a fault here: every row is composed with its own key.
    ScriptedRandomSource noDraws_;
};

// clang-format off
const PoolRow kResourceRows[] = {
    {"A",
     "Ein geheimes Lager mit wertvollem Inhalt : 80 Holzeinheiten",
     "[Spieler] hat ein geheimes Lager mit wertvollem Inhalt ausgehoben : 80 Holzeinheiten"},
    {"B",
     "Ein wirklich wertvoller Fund in dieser verlassenen Gegend : 80 Holzeinheiten",
     "[Spieler] hat einen wirklich wertvollen Fund gemacht : 80 Holzeinheiten"},
    {"C",
     "Es wird sich lohnen diesen Schatz zu erobern : 80 Holzeinheiten",
     "[Spieler] hat einen lohnenden Schatz erobert : 80 Holzeinheiten"},
    {"D",
     "Ein Schatz, der einen deutlichen Vorteil gegen alle Feinde verspricht: 80 Holzeinheiten",
     "[Spieler] hat mit einem Schatz einen deutlichen Vorteil erlangt : 80 Holzeinheiten"},
    {"E",
     "Eine leicht verdiente Beute im Kampf um den Sieg: 80 Holzeinheiten",
     "[Spieler] hat im Kampf um den Sieg eine leichte verdiente Beute gemacht : 80 Holzeinheiten"},
    {"F",
     "Wertvolle Ressourcen für euer Dorf und euren Herrn: 80 Holzeinheiten",
     "[Spieler] hat wertvolle Ressourcen für sein Dorf und seinen Herrn erbeutet : 80 Holzeinheiten"},
};
// clang-format on

TEST_F(SentencePoolTest, ResourceSentencesEndWithAmountAndResource)
{
    // Only the resource fields are set, which is all the resource builder needs. The amount 80 is
    // shown as "80".
    InfoTextInputs inputs;
    inputs.firstResource = "Holzeinheiten";
    inputs.resourceAmount = 80;
    ExpectEveryRow(kResourceRows, [&](const PoolRow& row) {
        return model::ComposeResourceTexts(row.selector, inputs, noDraws_);
    });
}

// clang-format off
const PoolRow kHitPointRows[] = {
    {"A",
     "Die Geheimnisse der Waffenschmiede von Macan : die Lebenspunkte der schweren Kavallerie werden um 25 Prozent erhöht!",
     "[Spieler] hat die Geheimnisse der Waffenschmiede von Macan entdeckt! Die Lebenspunkte seiner schweren Kavallerie werden um 25 Prozent erhöht!"},
    {"B",
     "Der edle Stahl von Bessemer : die Lebenspunkte der schweren Kavallerie werden um 25 Prozent erhöht!",
     "[Spieler] hat den edlen Stahl von Bessemer gefunden! Die Lebenspunkte seiner schweren Kavallerie werden um 25 Prozent erhöht!"},
    {"C",
     "Das gewebte Kettenhemd des Kuritas : die Lebenspunkte der schweren Kavallerie werden um 25 Prozent erhöht!",
     "[Spieler] hat das gewebte Kettenhemd des Kuritas aufgespürt! Die Lebenspunkte seiner schweren Kavallerie werden um 25 Prozent erhöht!"},
};
// clang-format on

TEST_F(SentencePoolTest, HitPointSentencesNameTheTargetGroupInTheDative)
{
    // The input is given in the nominative and must appear as "schweren Kavallerie" in both texts.
    InfoTextInputs inputs;
    inputs.firstTargetType = "schwere Kavallerie";
    inputs.targetTypeAmount = 25;
    ExpectEveryRow(kHitPointRows, [&](const PoolRow& row) {
        return model::ComposeHitPointTexts(row.selector, inputs, noDraws_);
    });
}

// clang-format off
const PoolRow kSpeedRows[] = {
    {"A",
     "Die besonderen Laufschuhe der indianischen Meldeläufer: die Geschwindigkeit des Kundschafters erhöht sich um 15 Prozent!",
     "[Spieler] hat die besonderen Laufschuhe der indianischen Meldeläufer entdeckt! Sein Kundschafter wird um 15 Prozent schneller!"},
    {"B",
     "Die geheimen Trainigsrituale der VaadWor: die Geschwindigkeit des Kundschafters erhöht sich um 15 Prozent!",
     "[Spieler] hat die geheimen Trainigsrituale der VaadWor gefunden! Sein Kundschafter wird um 15 Prozent schneller!"},
    {"C",
     "Die Stiefel des legendäre Wazaro Kriegspriesters: die Geschwindigkeit des Kundschafters erhöht sich um 15 Prozent!",
     "[Spieler] hat die Stiefel des legendäre Wazaro Kriegspriesters gefunden! Sein Kundschafter wird um 15 Prozent schneller!"},
};
// clang-format on

TEST_F(SentencePoolTest, SpeedSentencesNameOnlyThePercentage)
{
    InfoTextInputs inputs;
    inputs.firstTargetType = "Kavallerie"; // never shown: the explorer is always meant
    // 15 shows as "15 Prozent" in both texts of every row.
    inputs.targetTypeAmount = 15;
    ExpectEveryRow(kSpeedRows, [&](const PoolRow& row) {
        return model::ComposeSpeedTexts(row.selector, inputs, noDraws_);
    });
}

// clang-format off
const PoolRow kSpawnRows[] = {
    {"A",
     "Befreit koloniale Söldnerhilfstruppen, die von Ihren Feinden hier festgehalten werden! 3 Außenpostenwagen",
     "[Spieler] hat koloniale Söldnerhilfstruppen befreit, die sich Ihm angeschlossen haben! 3 Außenpostenwagen"},
    {"B",
     "Die von ihrem Anführer verratenen und eingekerkerten Hilfstruppen des Caupata: 3 Außenpostenwagen",
     "[Spieler] hat die von ihrem Anführer verratenen und eingekerkerten Hilfstruppen des Caupata befreit und angeheuert: 3 Außenpostenwagen"},
    {"C",
     "Die lange gesuchten Einheiten aus eurer Heimat: 3 Außenpostenwagen",
     "[Spieler] konnte seine lange gesuchten Einheiten aus seiner Heimat befreien: 3 Außenpostenwagen"},
};
// clang-format on

TEST_F(SentencePoolTest, SpawnSentencesEndWithAmountAndUnit)
{
    // A unit count of 1 leaves out " und weitere Einheiten", and spawnAmount 3 is the number shown
    // before the unit.
    InfoTextInputs inputs;
    inputs.firstSpawnUnit = "Außenpostenwagen";
    inputs.spawnUnitCount = 1;
    inputs.spawnAmount = 3;
    ExpectEveryRow(kSpawnRows, [&](const PoolRow& row) {
        return model::ComposeSpawnTexts(row.selector, inputs, noDraws_);
    });
}

// clang-format off
const PoolRow kOneUnitRows[] = {
    {"A",
     "Ein Wundarzt, der von irgendwelchen Verbrechern als Geisel festgehalten wird! Befreit ihn!",
     "[Spieler] hat einen Wundarzt befreit, der sich ihm angeschlossen hat!"},
    {"B",
     "Befreit diesen Wundarzt aus seiner misslichen Situation, er wird sich Euch sicher anschließen!",
     "[Spieler] hat einen Wundarzt aus einer misslichen Situation befreit und sich so dessen Gefolgschaft gesichert!"},
    {"C",
     "Banditengesindel hat einen Wundarzt als Geisel der Freiheit beraubt! Befreit ihn und er wird Euch folgen!",
     "[Spieler] hat einen von Banditengesindel als Geisel festgehaltenen Wundarzt befreit, der ihm nun bedingungslos folgt!"},
};
// clang-format on

TEST_F(SentencePoolTest, OneConvertUnitKeepsItsSingularName)
{
    // NuggetKidnap is not a captive picture, so the letter picks the sentence, and a count of 1
    // keeps the singular "Wundarzt".
    InfoTextInputs inputs;
    inputs.firstConvertUnit = "Wundarzt";
    inputs.convertUnitCount = 1;
    inputs.pictureName = "NuggetKidnap";
    ExpectEveryRow(kOneUnitRows, [&](const PoolRow& row) {
        return model::ComposeConvertTexts(row.selector, inputs, noDraws_);
    });
}

// clang-format off
const PoolRow kPictureRows[] = {
    {"NuggetWolfTreeBent",
     "Ein Wundarzt wird von Raubtieren angegriffen! Rettet ihn, und er wird euch folgen.",
     "[Spieler] hat einen von Raubtieren bedrängten Wundarzt befreit, der sich ihm angeschlossen hat!"},
    {"NuggetBearTree",
     "Ein Wundarzt wird von wilden Bären angegriffen! Rettet ihn, und er wird euch folgen.",
     "[Spieler] hat einen von wilden Bären bedrängten Wundarzt befreit, der sich ihm angeschlossen hat!"},
};
// clang-format on

TEST_F(SentencePoolTest, AThreatenedCaptiveIsToldByItsPictureWhateverTheLetter)
{
    InfoTextInputs inputs;
    inputs.firstConvertUnit = "Wundarzt";
    inputs.convertUnitCount = 1;
    for (const char* letter : {"A", "B", "C"}) {
        SCOPED_TRACE(letter);
        ExpectEveryRow(kPictureRows, [&](const PoolRow& row) {
            // The picture is set inside the lambda, just before composing, so each row is composed
            // with its own picture while the letter comes from the outer loop.
            inputs.pictureName = row.selector;
            return model::ComposeConvertTexts(letter, inputs, noDraws_);
        });
    }
}

// clang-format off
const PoolRow kTwoUnitRows[] = {
    {"A",
     "Zwei Wundärzte, die von irgendwelchen Verbrechern als Geisel festgehalten werden! Befreit sie!",
     "[Spieler] hat zwei Wundärzte befreit, die sich ihm angeschlossen haben!"},
    {"B",
     "Befreit diese Wundärzte aus ihrer Gefangenschaft, sie werden sich Euch sicher anschließen!",
     "[Spieler] hat zwei Wundärzte aus der Gefangenschaft befreit, die ihm nun ergeben folgen!"},
    {"C",
     "Banditengesindel hat zwei Wundärzte der Freiheit beraubt! Befreit sie und sie werden Euch folgen!",
     "[Spieler] hat zwei von Banditengesindel als Geiseln festgehaltene Wundärzte befreit, der ihm nun bedingungslos folgen!"},
};
// clang-format on

TEST_F(SentencePoolTest, SeveralConvertUnitsReadAsTwoInThePlural)
{
    InfoTextInputs inputs;
    inputs.firstConvertUnit = "Wundarzt";
    // The captive pictures speak of one unit only.
    inputs.pictureName = "NuggetWolfTreeBent";
    // Counts 2 and 3 both read "zwei Wundärzte": the text says two for any count above one, and
    // the captive picture is ignored.
    for (const int count : {2, 3}) {
        SCOPED_TRACE(count);
        inputs.convertUnitCount = count;
        ExpectEveryRow(kTwoUnitRows, [&](const PoolRow& row) {
            return model::ComposeConvertTexts(row.selector, inputs, noDraws_);
        });
    }
}

// The technologies the player can choose: those of the carried catalogue.
std::vector<std::string> offeredTechnologies()
{
    // Reads the catalogue from the source tree, so this test depends on that XML file being
    // present.
    return model::TechCatalogue(testsupport::sourceDir() / "resources/xml/AD/ADTechNuggets.xml").germanNames();
}

// The two the sentence pool has no texts for: they get the no-information pair (SentenceBuilderTest).
bool hasSentences(const std::string& technology)
{
    // Exact, case-sensitive comparison with the two names.
    return technology != "Siedler-SP erhöhen" && technology != "Holzkosten senken";
}

model::SentencePair techTexts(const std::string& technology, double amount)
{
    InfoTextInputs inputs;
    inputs.firstTech = technology;
    inputs.techAmount = amount;
    // The key is empty because the technology alone picks the texts. EXPECT rather than ASSERT
    // reports a missing sentence and still returns the texts.
    const ComposedSentence composed = model::ComposeTechTexts("", inputs);
    EXPECT_TRUE(composed.sentenceFound) << technology;
    return composed.texts;
}

std::string withNumber(std::string text, const std::string& from, const std::string& to)
{
    // Replaces every occurrence. The next search starts after the inserted text, so a replacement
    // that contains `from` is not replaced again: "12,5 … 12,5" becomes "37 … 37".
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Every technology on offer has its own pair of texts, told from the player's point of view.
TEST_F(SentencePoolTest, EveryOfferedTechnologyHasTextsOfItsOwn)
{
    const std::vector<std::string> technologies = offeredTechnologies();
    // An empty catalogue would let the loop below pass without checking anything.
    ASSERT_FALSE(technologies.empty());
    std::set<std::string> rollovers, applies;
    for (const std::string& technology : technologies) {
        if (!hasSentences(technology))
            continue;
        SCOPED_TRACE(technology);
        const model::SentencePair texts = techTexts(technology, 20);
        EXPECT_FALSE(texts.rollover.empty());
        // rfind starting at position 0 only matches at the start, so this checks that the text
        // begins with "[Spieler] ".
        EXPECT_EQ(texts.apply.rfind("[Spieler] ", 0), 0u) << texts.apply;
        // insert returns false as its second value for a text already seen, so two technologies
        // sharing a text fail here.
        EXPECT_TRUE(rollovers.insert(texts.rollover).second) << "shared: " << texts.rollover;
        EXPECT_TRUE(applies.insert(texts.apply).second) << "shared: " << texts.apply;
    }
}

// A technology that names a percentage (its name raises or lowers a value) fills the treasure's
// amount into both texts in the German format, and the amount is all that changes; the others
// ignore it.
TEST_F(SentencePoolTest, TechnologiesNameTheAmountExactlyWhenTheyCarryAPercentage)
{
    for (const std::string& technology : offeredTechnologies()) {
        if (!hasSentences(technology))
            continue;
        SCOPED_TRACE(technology);
        const model::SentencePair small = techTexts(technology, 12.5);
        const model::SentencePair large = techTexts(technology, 37);
        // Technologies without a percentage must give the same texts for 12.5 and 37, and must not
        // show the number anywhere.
        if (!model::TechPercentage::of(technology)) {
            EXPECT_EQ(small, large);
            EXPECT_EQ(small.rollover.find("12,5"), std::string::npos);
            continue;
        }
        for (const std::string* text : {&small.rollover, &small.apply}) {
            // The space and " Prozent" around "12,5" make sure it stands as its own number, and
            // the missing "12.5" rules out the decimal point.
            EXPECT_NE(text->find(" 12,5 Prozent"), std::string::npos) << *text;
            EXPECT_EQ(text->find("12.5"), std::string::npos) << *text;
        }
        // Putting 37 in place of 12,5 must give exactly the texts composed with 37, so nothing but
        // the number depends on the amount.
        EXPECT_EQ(withNumber(small.rollover, "12,5", "37"), large.rollover);
        EXPECT_EQ(withNumber(small.apply, "12,5", "37"), large.apply);
    }
}

} // namespace
