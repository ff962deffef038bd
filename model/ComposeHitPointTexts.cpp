// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ComposeHitPointTexts.h"

#include <array>
#include <utility>

#include "model/GermanNumber.h"
#include "model/SentenceChoice.h"
#include "model/SentenceGrammar.h"

namespace model {
namespace {

// Letters "A" to "C"; each text continues with the target group in the dative and the raise.
// clang-format off
constexpr std::array<SentenceBeginnings, 3> kBeginnings = {{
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
    SentenceChoice choice = ChooseSentence(std::move(key), static_cast<int>(kBeginnings.size()), random);
    if (choice.finished)
        return *choice.finished;
    if (!inputs.firstTargetType)
        return NoSentenceFound(std::move(choice.key));

    // A mod's factor below 1 lowers the hit points: the sentence says so, by how much.
    const double percent = inputs.targetTypeAmount;
    const std::string change = percent < 0 ? FormatGermanNumber(-percent) + " Prozent verringert!"
                                           : FormatGermanNumber(percent) + " Prozent erhöht!";
    const std::string fillIn = TargetGroupInDative(*inputs.firstTargetType) + " werden um " + change;
    return SentenceFromPool(std::move(choice.key), ContinueBoth(kBeginnings[choice.letter], fillIn));
}

} // namespace model
