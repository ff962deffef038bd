// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ComposeResourceTexts.h"

#include <array>
#include <utility>

#include "model/GermanNumber.h"
#include "model/SentenceChoice.h"

namespace model {
namespace {

// Letters "A" to "F"; each text continues with the amount, a space and the resource. The
// double space after "[Spieler]" in "B" is the pool's own.
// clang-format off
constexpr std::array<SentenceBeginnings, 6> kBeginnings = {{
    {"Ein geheimes Lager mit wertvollem Inhalt : ",
     "[Spieler] hat ein geheimes Lager mit wertvollem Inhalt ausgehoben : "},
    {"Ein wirklich wertvoller Fund in dieser verlassenen Gegend : ",
     "[Spieler] hat einen wirklich wertvollen Fund gemacht : "},
    {"Es wird sich lohnen diesen Schatz zu erobern : ",
     "[Spieler] hat einen lohnenden Schatz erobert : "},
    {"Ein Schatz, der einen deutlichen Vorteil gegen alle Feinde verspricht: ",
     "[Spieler] hat mit einem Schatz einen deutlichen Vorteil erlangt : "},
    {"Eine leicht verdiente Beute im Kampf um den Sieg: ",
     "[Spieler] hat im Kampf um den Sieg eine leichte verdiente Beute gemacht : "},
    {"Wertvolle Ressourcen für euer Dorf und euren Herrn: ",
     "[Spieler] hat wertvolle Ressourcen für sein Dorf und seinen Herrn erbeutet : "},
}};
// clang-format on

} // namespace

ComposedSentence ComposeResourceTexts(std::string key, const InfoTextInputs& inputs, RandomSource& random)
{
    SentenceChoice choice = ChooseSentence(std::move(key), static_cast<int>(kBeginnings.size()), random);
    if (choice.finished)
        return *choice.finished;
    if (!inputs.firstResource)
        return NoSentenceFound(std::move(choice.key));

    const std::string fillIn = FormatGermanNumber(inputs.resourceAmount) + " " + *inputs.firstResource;
    return SentenceFromPool(std::move(choice.key), ContinueBoth(kBeginnings[choice.letter], fillIn));
}

} // namespace model
