#include "model/ComposeHitPointTexts.h"

#include <array>
#include <utility>

#include "model/GermanNumber.h"
#include "model/SentenceGrammar.h"
#include "model/SentenceLetter.h"

namespace model {
namespace {

struct Beginnings {
    const char* rollover;
    const char* apply;
};

// Letters "A" to "C"; each text continues with the target group in the dative and the raise.
// clang-format off
constexpr std::array<Beginnings, 3> kBeginnings = {{
    {"Die Geheimnisse der Waffenschmiede von Macan : die Lebenspunkte der ",
     "[Spieler] hat die Geheimnisse der Waffenschmiede von Macan entdeckt! Die Lebenspunkte seiner "},
    {"Der edle Stahl von Bessemer : die Lebenspunkte der ",
     "[Spieler] hat den edlen Stahl von Bessemer gefunden! Die Lebenspunkte seiner "},
    {"Das gewebte Kettenhemd des Kuritas : die Lebenspunkte der ",
     "[Spieler] hat das gewebte Kettenhemd des Kuritas aufgespürt! Die Lebenspunkte seiner "},
}};
// clang-format on

} // namespace

ComposedSentence ComposeHitPointTexts(std::string key, const InfoTextInputs& inputs, RandomSource& random)
{
    if (key.empty())
        key = DrawSentenceLetter(random, static_cast<int>(kBeginnings.size()));
    if (IsNoInformationKey(key))
        return SentenceFromPool(std::move(key), NoInformationPair());
    const auto letter = SentenceLetterIndex(key, static_cast<int>(kBeginnings.size()));
    if (!letter || !inputs.firstTargetType)
        return NoSentenceFound(std::move(key));

    const std::string fillIn = TargetGroupInDative(*inputs.firstTargetType) + " werden um " +
                               FormatGermanNumber(inputs.targetTypeAmount) + " Prozent erhöht!";
    const Beginnings& beginnings = kBeginnings[*letter];
    return SentenceFromPool(std::move(key), {beginnings.rollover + fillIn, beginnings.apply + fillIn});
}

} // namespace model
