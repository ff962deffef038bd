#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>

#include "model/ComposeConvertTexts.h"
#include "model/ComposeHitPointTexts.h"
#include "model/ComposeResourceTexts.h"
#include "model/ComposeSpawnTexts.h"
#include "model/ComposeSpeedTexts.h"
#include "model/ComposeTechTexts.h"
#include "tests/model/ScriptedRandomSource.h"

// Every sentence of every pool, composed once with known values and compared in full.

namespace {

using model::ComposedSentence;
using model::InfoTextInputs;

// `selector` is the key, or the technology or picture name for the pools chosen by those.
struct PoolRow {
    const char* selector;
    const char* rollover;
    const char* apply;
};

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
    for (const int count : {2, 3}) {
        SCOPED_TRACE(count);
        inputs.convertUnitCount = count;
        ExpectEveryRow(kTwoUnitRows, [&](const PoolRow& row) {
            return model::ComposeConvertTexts(row.selector, inputs, noDraws_);
        });
    }
}

// clang-format off
const PoolRow kTechWithPercentageRows[] = {
    {"Kavallerie-LP erhöhen",
     "Eine geheime Ausbildungsanweisung der Spanier für Kavallerieeinheiten, die deren Lebenspunkte um 12,5 Prozent erhöht.",
     "[Spieler] hat eine geheime Ausbildungsanweisung der Spanier für Kavallerieeinheiten gefunden, die deren Lebenspunkte um 12,5 Prozent erhöht."},
    {"Infantrie-LP erhöhen",
     "Eine geheime Ausbildungsanweisung der Engländer für Infantriesoldaten, die deren Lebenspunkte um 12,5 Prozent erhöht.",
     "[Spieler] hat eine geheime Ausbildungsanweisung der Engländer für Infantriesoldaten gefunden, die deren Lebenspunkte um 12,5 Prozent erhöht."},
    {"Artillerie-LP erhöhen",
     "Baupläne aus Holland für spezielle Kanonenlafetten, die Lebenspunkte der Artillerie um 12,5 Prozent erhöht.",
     "[Spieler] Baupläne aus Holland für spezielle Kanonenlafetten, die Lebenspunkte der Artillerie um 12,5 Prozent erhöht."},
    {"Siedler-LP erhöhen",
     "Schwer zu entziffernde, russische Glaubensvorschrift, die die Widerstandsfähigkeit der Siedler um 12,5 Prozent erhöht.",
     "[Spieler] hat schwer zu entziffernde, russische Obychenchie erbeutet, die die Widerstandsfähigkeit der Siedler um 12,5 Prozent erhöht."},
    {"Schiffs-LP erhöhen",
     "Technische Anweisungen der britische Admiralität, die die Lebenspunkte aller Kriegsschiffe um 12,5 Prozent erhöht.",
     "[Spieler] hat Technische Anweisungen der britische Admiralität erbeutet, die die Lebenspunkte aller Kriegsschiffe um 12,5 Prozent erhöht."},
    {"Kavallerie-SP erhöhen",
     "Eine geheime Ausbildungsanweisung der Spanier für Kavallerieeinheiten, die deren Angriffsgeschwindigkeit um 12,5 Prozent erhöht.",
     "[Spieler] hat eine geheime Ausbildungsanweisung der Spanier für Kavallerieeinheiten gefunden, die deren Angriffsgschwindigkeit um 12,5 Prozent erhöht."},
    {"Infantrie-SP erhöhen",
     "Eine Herstellungsanleitung für leichteres Infantriegepäck aus Preussen, die Marschgeschwindigkeit der Infantrie um 12,5 Prozent erhöht.",
     "[Spieler] hat eine Herstellungsanleitung für leichteres Infantriegepäck aus Preussen erbeutet, die die Marschgeschwindigkeit der Infantrie um 12,5 Prozent erhöht."},
    {"Artillerie-SP erhöhen",
     "Russische Bauanleitungen für besonderes Kanonengeschirr, die die Artilleriemarschgeschwindigkeit um 12,5 Prozent erhöht.",
     "[Spieler] hat eine russische Bauanleitungen für besonderes Kanonengeschirr entdeckt, die die Artilleriemarschgeschwindigkeit um 12,5 Prozent erhöht."},
    {"Schiffs-SP erhöhen",
     "Geheime holländische Baupläne für Schiffskiele, die die Kampfschiffgeschwindigkeit um 12,5 Prozent erhöht.",
     "[Spieler] hat geheime holländische Baupläne für Schiffsrümpfe gefunden, die die Kampfschiffgeschwindigkeit um  12,5 Prozent erhöht."},
    {"Nahrungskosten senken",
     "Ein verbesserter Ausbildungsplan der Holländer, der die Nahrungskosten für alle Einheiten und Techniken um 12,5 Prozent senkt.",
     "[Spieler] hat einen verbesserten Ausbildungsplan der Holländer, der die Nahrungskosten für alle Einheiten und Techniken um 12,5 Prozent senkt."},
    {"Infantriekosten senken",
     "Eine neue Methode der Infantrieausbildung aus Portugal, die alle Kosten für Infantrieeinheiten um 12,5 Prozent senkt.",
     "[Spieler] hat eine neue Methode der Infantrieausbildung aus Portugal, die alle Kosten für Infantrieeinheiten um 12,5 Prozent senkt, entdeckt!"},
    {"Münzkosten senken",
     "Sehr geheime Pläne preussischer Finanzbeamte, mit denen die Münzkosten für alle Einheiten um 12,5 Prozent gesenkt werden, entdeckt!",
     "[Spieler] hat sehr geheime Pläne preussischer Finanzbeamte, mit denen die Münzkosten für alle Einheiten um 12,5 Prozent gesenkt werden, gefunden."},
    {"Bautempo erhöhen",
     "Geheime Pläne französischer Ingenieure zur Verkürzung der Bauzeiten für alle Gebäude um 12,5 Prozent.",
     "[Spieler] hat geheime Pläne französischer Ingenieure zur Verkürzung der Bauzeiten für alle Gebäude um 12,5 Prozent senkt, gefunden."},
    {"Schiffs-SG erhöhen",
     "Neueste Webtechniken für Fischernetze aus Portugal, die die Sammelgeschwindigkeit aller geeigneten Schiffe um 12,5 Prozent erhöht.",
     "[Spieler] hat neueste Webtechniken für Fischernetze aus Portugal gefunden, die die Sammelgeschwindigkeit aller geeigneten Schiffe um 12,5 Prozent erhöht."},
    {"Kavallerie-AG erhöhen",
     "Eine geheime Ausbildungsanweisung der Spanier für Kavallerieeinheiten, die deren Ausbildungsgeschwindigkeit um 12,5 Prozent erhöht.",
     "[Spieler] hat eine geheime Ausbildungsanweisung der Spanier für Kavallerieeinheiten gefunden, die deren Ausbildungsgeschwindigkeit um 12,5 Prozent erhöht."},
    {"Artillerie-DA erhöhen",
     "Anweisungen für eine neue Artillerietechnik: gezogene Rohre erhöhen die Kampfstärke der eigenen Artillerie um 12,5 Prozent",
     "[Spieler] hat Anweisungen für eine neue Artillerietechnik gefunden, die die Kampfstärke seiner Artillerie um 12,5 Prozent erhöhen."},
};
// clang-format on

TEST_F(SentencePoolTest, TechnologiesWithAPercentageFillInTheAmountInGermanFormat)
{
    InfoTextInputs inputs;
    inputs.techAmount = 12.5;
    ExpectEveryRow(kTechWithPercentageRows, [&](const PoolRow& row) {
        inputs.firstTech = row.selector;
        return model::ComposeTechTexts("", inputs);
    });
}

// clang-format off
const PoolRow kTechWithoutPercentageRows[] = {
    {"Schatzkarte",
     "Eine Schatzkarte, in der alle Schätze der Umgebung verzeichnet sind!",
     "[Spieler] hat eine Schatzkarte, in der alle Schätze der Umgebung verzeichnet sind, erbeutet!"},
    {"Donnerbüchse",
     "Die neue technische Bauanweisung für die Entwicklung der Donnerbüchse! Das erhöht die Lebenspunkte der Dorfbewohner!",
     "[Spieler] hat eine neue Bauanweisung für die Entwicklung der Donnerbüchse gefunden, die Verteidigungsstärke der Dorfbewohner erhöht!"},
    {"Treibnetze",
     "Eine geheime Erfindung aus Portugal: Schiffe sammeln schneller Nahrung von Fischen und Münzen von Walen.",
     "[Spieler] hat eine geheime Erfindung aus Portugal gefunden: Schiffe sammeln schneller Nahrung von Fischen und Münzen von Walen."},
    {"Gattersäge",
     "Die Gattersäge, eine neue Technik aus England : die Produktionsgeschwindigkeit für Holz steigt",
     "[Spieler] hat die Gattersäge, eine neue Technik aus England, erbeutet: Die Dorfbewohner sammeln Holz schneller."},
    {"Überrock",
     "Eine Entwicklung aus Portugal, der lederne Überrock, der die Lebenspunkte von Dorfbewohner erhöht.",
     "[Spieler] hat eine Entwicklung aus Portugal, den ledernen Überrock, der die Lebenspunkte von Dorfbewohner erhöht, erbeutet."},
    {"Wasserrad",
     "Die Bauanweisung für ein Wasserrad, das eine Säge antriebt und damit die Sammelgeschwindigkeit für Holz der Dorfbewohner erhöht.",
     "[Spieler] hat die Bauanweisung für ein Wasserrad erbeutet, welches eine Säge antreibt und damit die Sammelgeschwindigkeit für Holz der Dorfbewohner erhöht."},
    {"Jagdhunde",
     "Ausbildungsanweisungen für Englische Jagdhunde, die das Nahrungssammeln von Dorfbewohnern erhöhen!",
     "[Spieler] hat Ausbildungsanweisungen für Englische Jagdhunde, die das Nahrungssammeln von Dorfbewohnern erhöhen, gefunden."},
    {"Waschgoldminen",
     "Die Bauanweisung für Waschgoldminen aus Kalifornien: Dorfbewohner sammeln Gold aus Minen schneller.",
     "[Spieler] hat die Bauanweisung für Waschgoldminen aus Kalifornien gefunden: Dorfbewohner sammeln Gold aus Minen schneller!"},
    {"Filter",
     "Die Technik der Filterherstellung bei Goldminen: Dorfbewohner sammeln Gold aus Minen schneller.",
     "[Spieler] hat die Die Technik der Filterherstellung bei Goldminen: gefunden: Dorfbewohner sammeln Gold aus Minen schneller!"},
    {"Zuchtwahl",
     "Eine aus Spanien stammende spezielle Zuchanweisungen für die Tieproduktion: Tiere werden schneller gemästet!",
     "[Spieler] hat eine aus Spanien stammende spezielle Zuchanweisungen für die Tieproduktion erbeutet: Tiere werden schneller gemästet!"},
    {"Das Kolonialzeitalter",
     "Die Bibliothek von Karva, erster Teil, in der alle Techniken und Innovationen für das Kolonialzeitalter beschrieben sind und die das eigene Dorf in die Zukunft katapultieren!",
     "[Spieler] hat die Bibliothek von Karva, erster Teil, gefunden, in der alle Techniken und Innovationen des Kolonialzeitalters beschrieben sind und die sein Dorf in die Zukunft katapultieren!"},
    {"Das Festungszeitalter",
     "Die Bibliothek von Karva, zweiter Teil, in der alle Techniken und Innovationen für das Festungszeitalter beschrieben sind und die das eigene Dorf in die Zukunft katapultieren!",
     "[Spieler] hat die Bibliothek von Karva, zweiter Teil, gefunden, in der alle Techniken und Innovationen des Festungszeitalters beschrieben sind und die sein Dorf in die Zukunft katapultieren!"},
    {"Das Industriezeitalter",
     "Die Bibliothek von Karva, dritter Teil, in der alle Techniken und Innovationen für das Industriezeitalter beschrieben sind und die das eigene Dorf in die Zukunft katapultieren!",
     "[Spieler] hat die Bibliothek von Karva, dritter Teil, gefunden, in der alle Techniken und Innovationen des Industriezeitalters beschrieben sind und die sein Dorf in die Zukunft katapultieren!"},
    {"Das Imperialzeitalter",
     "Die Bibliothek von Karva, vierter Teil, in der alle Techniken und Innovationen für das Imperialzeitalter beschrieben sind und die das eigene Dorf in die Zukunft katapultieren!",
     "[Spieler] hat die Bibliothek von Karva, vierter Teil, gefunden, in der alle Techniken und Innovationen des Imperialzeitalters beschrieben sind und die sein Dorf in die Zukunft katapultieren!"},
};
// clang-format on

TEST_F(SentencePoolTest, TechnologiesWithoutAPercentageIgnoreTheAmount)
{
    InfoTextInputs inputs;
    inputs.techAmount = 77;
    ExpectEveryRow(kTechWithoutPercentageRows, [&](const PoolRow& row) {
        inputs.firstTech = row.selector;
        return model::ComposeTechTexts("", inputs);
    });
}

} // namespace
