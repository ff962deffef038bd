#include "model/ComposeSpeedTexts.h"

#include <array>
#include <utility>

#include "model/GermanNumber.h"
#include "model/SentenceLetter.h"

namespace model {
namespace {

struct Beginnings {
    const char* rollover;
    const char* apply;
};

// Letters "A" to "C"; the treasure always speeds up the explorer, so only the percentage follows.
// clang-format off
constexpr std::array<Beginnings, 3> kBeginnings = {{
    {"Die besonderen Laufschuhe der indianischen Meldeläufer: die Geschwindigkeit des Kundschafters erhöht sich um ",
     "[Spieler] hat die besonderen Laufschuhe der indianischen Meldeläufer entdeckt! Sein Kundschafter wird um "},
    {"Die geheimen Trainigsrituale der VaadWor: die Geschwindigkeit des Kundschafters erhöht sich um ",
     "[Spieler] hat die geheimen Trainigsrituale der VaadWor gefunden! Sein Kundschafter wird um "},
    {"Die Stiefel des legendäre Wazaro Kriegspriesters: die Geschwindigkeit des Kundschafters erhöht sich um ",
     "[Spieler] hat die Stiefel des legendäre Wazaro Kriegspriesters gefunden! Sein Kundschafter wird um "},
}};
// clang-format on

} // namespace

ComposedSentence ComposeSpeedTexts(std::string key, const InfoTextInputs& inputs, RandomSource& random)
{
    if (key.empty())
        key = DrawSentenceLetter(random, static_cast<int>(kBeginnings.size()));
    if (IsNoInformationKey(key))
        return SentenceFromPool(std::move(key), NoInformationPair());
    const auto letter = SentenceLetterIndex(key, static_cast<int>(kBeginnings.size()));
    if (!letter)
        return NoSentenceFound(std::move(key));

    const std::string percentage = FormatGermanNumber(inputs.targetTypeAmount);
    const Beginnings& beginnings = kBeginnings[*letter];
    return SentenceFromPool(std::move(key), {beginnings.rollover + percentage + " Prozent!",
                                             beginnings.apply + percentage + " Prozent schneller!"});
}

} // namespace model
