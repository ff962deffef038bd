#include "model/ComposeSpeedTexts.h"

#include <array>
#include <utility>

#include "model/GermanNumber.h"
#include "model/SentenceChoice.h"

namespace model {
namespace {

// Letters "A" to "C"; the treasure always speeds up the explorer, so only the percentage follows.
// clang-format off
constexpr std::array<SentenceBeginnings, 3> kBeginnings = {{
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
    SentenceChoice choice = ChooseSentence(std::move(key), static_cast<int>(kBeginnings.size()), random);
    if (choice.finished)
        return *choice.finished;

    const std::string percentage = FormatGermanNumber(inputs.targetTypeAmount);
    const SentenceBeginnings& beginnings = kBeginnings[choice.letter];
    return SentenceFromPool(std::move(choice.key), {beginnings.rollover + percentage + " Prozent!",
                                                    beginnings.apply + percentage + " Prozent schneller!"});
}

} // namespace model
