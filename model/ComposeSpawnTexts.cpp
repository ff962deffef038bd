#include "model/ComposeSpawnTexts.h"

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

// Letters "A" to "C"; each text continues with the amount, a space and the units.
// clang-format off
constexpr std::array<Beginnings, 3> kBeginnings = {{
    {"Befreit koloniale Söldnerhilfstruppen, die von Ihren Feinden hier festgehalten werden! ",
     "[Spieler] hat koloniale Söldnerhilfstruppen befreit, die sich Ihm angeschlossen haben! "},
    {"Die von ihrem Anführer verratenen und eingekerkerten Hilfstruppen des Caupata: ",
     "[Spieler] hat die von ihrem Anführer verratenen und eingekerkerten Hilfstruppen des Caupata befreit und angeheuert: "},
    {"Die lange gesuchten Einheiten aus eurer Heimat: ",
     "[Spieler] konnte seine lange gesuchten Einheiten aus seiner Heimat befreien: "},
}};
// clang-format on

std::string SpawnedUnits(const InfoTextInputs& inputs)
{
    std::string units = *inputs.firstSpawnUnit;
    if (inputs.spawnUnitCount > 1)
        units += " und weitere Einheiten";
    return units;
}

} // namespace

ComposedSentence ComposeSpawnTexts(std::string key, const InfoTextInputs& inputs, RandomSource& random)
{
    if (key.empty())
        key = DrawSentenceLetter(random, static_cast<int>(kBeginnings.size()));
    if (IsNoInformationKey(key))
        return SentenceFromPool(std::move(key), NoInformationPair());
    const auto letter = SentenceLetterIndex(key, static_cast<int>(kBeginnings.size()));
    if (!letter || !inputs.firstSpawnUnit)
        return NoSentenceFound(std::move(key));

    const std::string fillIn = FormatGermanNumber(inputs.spawnAmount) + " " + SpawnedUnits(inputs);
    const Beginnings& beginnings = kBeginnings[*letter];
    return SentenceFromPool(std::move(key), {beginnings.rollover + fillIn, beginnings.apply + fillIn});
}

} // namespace model
