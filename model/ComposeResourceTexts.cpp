#include "model/ComposeResourceTexts.h"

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

// Letters "A" to "F"; each text continues with the amount, a space and the resource. The
// double space after "[Spieler]" in "B" is the pool's own.
// clang-format off
constexpr std::array<Beginnings, 6> kBeginnings = {{
    {"Ein geheimes Lager mit wertvollem Inhalt : ",
     "[Spieler] hat ein geheimes Lager mit wertvollem Inhalt ausgehoben : "},
    {"Ein wirklich wertvoller Fund in dieser verlassenen Gegend : ",
     "[Spieler]  hat einen wirklich wertvollen Fund gemacht : "},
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
    if (key.empty())
        key = DrawSentenceLetter(random, static_cast<int>(kBeginnings.size()));
    if (IsNoInformationKey(key))
        return SentenceFromPool(std::move(key), NoInformationPair());
    const auto letter = SentenceLetterIndex(key, static_cast<int>(kBeginnings.size()));
    if (!letter || !inputs.firstResource)
        return NoSentenceFound(std::move(key));

    const std::string fillIn = FormatGermanNumber(inputs.resourceAmount) + " " + *inputs.firstResource;
    const Beginnings& beginnings = kBeginnings[*letter];
    return SentenceFromPool(std::move(key), {beginnings.rollover + fillIn, beginnings.apply + fillIn});
}

} // namespace model
