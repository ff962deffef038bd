// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ComposeSpeedTexts.h"

#include <array>
#include <utility>

#include "model/GermanNumber.h"
#include "model/SentenceChoice.h"

namespace model {
namespace {

// Letters "A" to "C"; the treasure always changes the explorer's speed, so only the change follows.
// clang-format off
constexpr std::array<SentenceBeginnings, 3> kBeginnings = {{
    {"Die besonderen Laufschuhe der indianischen Meldeläufer: die Geschwindigkeit des Kundschafters ",
     "[Spieler] hat die besonderen Laufschuhe der indianischen Meldeläufer entdeckt! Sein Kundschafter wird um "},
    {"Die geheimen Trainigsrituale der VaadWor: die Geschwindigkeit des Kundschafters ",
     "[Spieler] hat die geheimen Trainigsrituale der VaadWor gefunden! Sein Kundschafter wird um "},
    {"Die Stiefel des legendäre Wazaro Kriegspriesters: die Geschwindigkeit des Kundschafters ",
     "[Spieler] hat die Stiefel des legendäre Wazaro Kriegspriesters gefunden! Sein Kundschafter wird um "},
}};
// clang-format on

} // namespace

ComposedSentence ComposeSpeedTexts(std::string key, const InfoTextInputs& inputs, RandomSource& random)
{
    SentenceChoice choice = ChooseSentence(std::move(key), static_cast<int>(kBeginnings.size()), random);
    if (choice.finished)
        return *choice.finished;

    // A mod's factor below 1 slows the explorer down: the sentence says so, by how much.
    const bool slower = inputs.targetTypeAmount < 0;
    const std::string percentage =
        FormatGermanNumber(slower ? -inputs.targetTypeAmount : inputs.targetTypeAmount);
    const SentenceBeginnings& beginnings = kBeginnings[choice.letter];
    return SentenceFromPool(
        std::move(choice.key),
        {std::string(beginnings.rollover) + (slower ? "sinkt um " : "erhöht sich um ") + percentage +
             " Prozent!",
         beginnings.apply + percentage + (slower ? " Prozent langsamer!" : " Prozent schneller!")});
}

} // namespace model
