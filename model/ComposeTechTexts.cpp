// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ComposeTechTexts.h"

#include <array>
#include <optional>
#include <utility>

#include "model/GermanNumber.h"
#include "model/SentenceLetter.h"

namespace model {
namespace {

// A text with the percentage between its two parts.
struct Frame {
    // The text up to the percentage; the tables are constexpr, so these point at string literals
    // that live for the whole program.
    const char* before;
    // The text after the percentage, carrying the closing words and punctuation.
    const char* after;

    // Adding a const char* to a std::string yields a std::string, so no conversion is written out:
    // before "…um ", percentage "10" and after " Prozent erhöht." give "…um 10 Prozent erhöht.".
    std::string With(const std::string& percentage) const { return before + percentage + after; }
};

// A technology whose two texts both state its amount as a percentage.
struct PercentagePair {
    // Compared with the whole technology name, case included; each name appears once across both
    // tables, so the first match is the only one.
    const char* technology;
    // The rollover text, filled with the same percentage as the apply text.
    Frame rollover;
    // The apply text, which in the table begins with the "[Spieler]" placeholder.
    Frame apply;
};

// A technology whose texts name no number; the amount is not read for these.
struct PlainPair {
    // Compared exactly, like PercentagePair::technology; no name here repeats one from
    // kWithPercentage.
    const char* technology;
    // Used as it stands, with nothing inserted.
    const char* rollover;
    // The apply text, which like those of the percentage table starts with the "[Spieler]"
    // placeholder.
    const char* apply;
};

// Technologies that name a percentage; the two spaces before the percentage in the apply text
// of "Schiffs-SP erhöhen" are the pool's own.
// clang-format off
constexpr std::array<PercentagePair, 16> kWithPercentage = {{
    {"Kavallerie-LP erhöhen",
     {"Eine geheime Ausbildungsanweisung der Spanier für Kavallerieeinheiten, die deren Lebenspunkte um ", " Prozent erhöht."},
     {"[Spieler] hat eine geheime Ausbildungsanweisung der Spanier für Kavallerieeinheiten gefunden, die deren Lebenspunkte um ", " Prozent erhöht."}},
    {"Infantrie-LP erhöhen",
     {"Eine geheime Ausbildungsanweisung der Engländer für Infantriesoldaten, die deren Lebenspunkte um ", " Prozent erhöht."},
     {"[Spieler] hat eine geheime Ausbildungsanweisung der Engländer für Infantriesoldaten gefunden, die deren Lebenspunkte um ", " Prozent erhöht."}},
    {"Artillerie-LP erhöhen",
     {"Baupläne aus Holland für spezielle Kanonenlafetten, die Lebenspunkte der Artillerie um ", " Prozent erhöht."},
     {"[Spieler] Baupläne aus Holland für spezielle Kanonenlafetten, die Lebenspunkte der Artillerie um ", " Prozent erhöht."}},
    {"Siedler-LP erhöhen",
     {"Schwer zu entziffernde, russische Glaubensvorschrift, die die Widerstandsfähigkeit der Siedler um ", " Prozent erhöht."},
     {"[Spieler] hat schwer zu entziffernde, russische Obychenchie erbeutet, die die Widerstandsfähigkeit der Siedler um ", " Prozent erhöht."}},
    {"Schiffs-LP erhöhen",
     {"Technische Anweisungen der britische Admiralität, die die Lebenspunkte aller Kriegsschiffe um ", " Prozent erhöht."},
     {"[Spieler] hat Technische Anweisungen der britische Admiralität erbeutet, die die Lebenspunkte aller Kriegsschiffe um ", " Prozent erhöht."}},
    {"Kavallerie-SP erhöhen",
     {"Eine geheime Ausbildungsanweisung der Spanier für Kavallerieeinheiten, die deren Angriffsgeschwindigkeit um ", " Prozent erhöht."},
     {"[Spieler] hat eine geheime Ausbildungsanweisung der Spanier für Kavallerieeinheiten gefunden, die deren Angriffsgschwindigkeit um ", " Prozent erhöht."}},
    {"Infantrie-SP erhöhen",
     {"Eine Herstellungsanleitung für leichteres Infantriegepäck aus Preussen, die Marschgeschwindigkeit der Infantrie um ", " Prozent erhöht."},
     {"[Spieler] hat eine Herstellungsanleitung für leichteres Infantriegepäck aus Preussen erbeutet, die die Marschgeschwindigkeit der Infantrie um ", " Prozent erhöht."}},
    {"Artillerie-SP erhöhen",
     {"Russische Bauanleitungen für besonderes Kanonengeschirr, die die Artilleriemarschgeschwindigkeit um ", " Prozent erhöht."},
     {"[Spieler] hat eine russische Bauanleitungen für besonderes Kanonengeschirr entdeckt, die die Artilleriemarschgeschwindigkeit um ", " Prozent erhöht."}},
    {"Schiffs-SP erhöhen",
     {"Geheime holländische Baupläne für Schiffskiele, die die Kampfschiffgeschwindigkeit um ", " Prozent erhöht."},
     {"[Spieler] hat geheime holländische Baupläne für Schiffsrümpfe gefunden, die die Kampfschiffgeschwindigkeit um  ", " Prozent erhöht."}},
    {"Nahrungskosten senken",
     {"Ein verbesserter Ausbildungsplan der Holländer, der die Nahrungskosten für alle Einheiten und Techniken um ", " Prozent senkt."},
     {"[Spieler] hat einen verbesserten Ausbildungsplan der Holländer, der die Nahrungskosten für alle Einheiten und Techniken um ", " Prozent senkt."}},
    {"Infantriekosten senken",
     {"Eine neue Methode der Infantrieausbildung aus Portugal, die alle Kosten für Infantrieeinheiten um ", " Prozent senkt."},
     {"[Spieler] hat eine neue Methode der Infantrieausbildung aus Portugal, die alle Kosten für Infantrieeinheiten um ", " Prozent senkt, entdeckt!"}},
    {"Münzkosten senken",
     {"Sehr geheime Pläne preussischer Finanzbeamte, mit denen die Münzkosten für alle Einheiten um ", " Prozent gesenkt werden, entdeckt!"},
     {"[Spieler] hat sehr geheime Pläne preussischer Finanzbeamte, mit denen die Münzkosten für alle Einheiten um ", " Prozent gesenkt werden, gefunden."}},
    {"Bautempo erhöhen",
     {"Geheime Pläne französischer Ingenieure zur Verkürzung der Bauzeiten für alle Gebäude um ", " Prozent."},
     {"[Spieler] hat geheime Pläne französischer Ingenieure zur Verkürzung der Bauzeiten für alle Gebäude um ", " Prozent senkt, gefunden."}},
    {"Schiffs-SG erhöhen",
     {"Neueste Webtechniken für Fischernetze aus Portugal, die die Sammelgeschwindigkeit aller geeigneten Schiffe um ", " Prozent erhöht."},
     {"[Spieler] hat neueste Webtechniken für Fischernetze aus Portugal gefunden, die die Sammelgeschwindigkeit aller geeigneten Schiffe um ", " Prozent erhöht."}},
    {"Kavallerie-AG erhöhen",
     {"Eine geheime Ausbildungsanweisung der Spanier für Kavallerieeinheiten, die deren Ausbildungsgeschwindigkeit um ", " Prozent erhöht."},
     {"[Spieler] hat eine geheime Ausbildungsanweisung der Spanier für Kavallerieeinheiten gefunden, die deren Ausbildungsgeschwindigkeit um ", " Prozent erhöht."}},
    {"Artillerie-DA erhöhen",
     {"Anweisungen für eine neue Artillerietechnik: gezogene Rohre erhöhen die Kampfstärke der eigenen Artillerie um ", " Prozent"},
     {"[Spieler] hat Anweisungen für eine neue Artillerietechnik gefunden, die die Kampfstärke seiner Artillerie um ", " Prozent erhöhen."}},
}};
// clang-format on

// clang-format off
constexpr std::array<PlainPair, 14> kWithoutPercentage = {{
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
}};
// clang-format on

std::optional<SentencePair> TechnologyPair(const std::string& technology, double amount)
{
    // The percentage table is searched first, then the plain one. Both array sizes must equal
    // their entry counts (16 and 14): a missing initializer would leave an element with null
    // pointers, and comparing a std::string with a null const char* is undefined.
    for (const PercentagePair& pair : kWithPercentage) {
        // An entry whose name equals the technology returns at once; later entries are not
        // examined.
        if (technology == pair.technology) {
            // Formatted once and put into both texts, so rollover and apply state the same number:
            // a techAmount of 10 makes both texts carry the formatted 10 followed by their after
            // part, such as " Prozent erhöht.".
            const std::string percentage = FormatGermanNumber(amount);
            // The pair holds the rollover first and the apply second, the same order as the table
            // rows.
            return SentencePair{pair.rollover.With(percentage), pair.apply.With(percentage)};
        }
    }
    // Only reached when no percentage technology matched; these texts need no formatting.
    for (const PlainPair& pair : kWithoutPercentage) {
        if (technology == pair.technology)
            return SentencePair{pair.rollover, pair.apply};
    }
    // A name in neither table gives nothing; the caller turns that into NoSentenceFound.
    return std::nullopt;
}

} // namespace

// Unlike the other composers, this one takes no RandomSource: the technology name, not a drawn
// letter, picks the sentence, and on every path the key is passed on unchanged instead of being
// replaced by a letter.
ComposedSentence ComposeTechTexts(std::string key, const InfoTextInputs& inputs)
{
    // IsNoInformationKey is checked before anything else, so such a key gives the no-information
    // pair even when no technology is set.
    if (IsNoInformationKey(key))
        return SentenceFromPool(std::move(key), NoInformationPair());
    // Without a technology there is nothing to look up; the key still goes into the result.
    if (!inputs.firstTech)
        return NoSentenceFound(std::move(key));
    // techAmount only matters for the percentage technologies; the plain ones ignore it.
    auto pair = TechnologyPair(*inputs.firstTech, inputs.techAmount);
    // An unknown technology name gives the same result as a missing one.
    if (!pair)
        return NoSentenceFound(std::move(key));
    // The pair is moved into the result, since it is not used afterwards.
    return SentenceFromPool(std::move(key), std::move(*pair));
}

} // namespace model
