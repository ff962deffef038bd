// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ComposeSpawnTexts.h"

#include <array>
#include <utility>

#include "model/GermanNumber.h"
#include "model/SentenceChoice.h"

namespace model {
namespace {

// Letters "A" to "C"; each text continues with the amount, a space and the units.
// clang-format off
constexpr std::array<SentenceBeginnings, 3> kBeginnings = {{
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
    // Dereferenced without a check: ComposeSpawnTexts tests firstSpawnUnit before calling this.
    std::string units = *inputs.firstSpawnUnit;
    // Only the first unit is named; a spawn list with two or more units adds a note of further
    // units instead of naming them.
    if (inputs.spawnUnitCount > 1)
        units += " und weitere Einheiten";
    return units;
}

} // namespace

ComposedSentence ComposeSpawnTexts(std::string key, const InfoTextInputs& inputs, RandomSource& random)
{
    SentenceChoice choice = ChooseSentence(std::move(key), static_cast<int>(kBeginnings.size()), random);
    if (choice.finished)
        return *choice.finished;
    // Checked only after ChooseSentence, so a finished choice needs no unit at all.
    if (!inputs.firstSpawnUnit)
        return NoSentenceFound(std::move(choice.key));

    // The amount comes first: with amount 5 and the units Siedler and Soldat, the fill-in is the
    // formatted 5, a space and "Siedler und weitere Einheiten", appended to both beginnings of the
    // drawn letter.
    const std::string fillIn = FormatGermanNumber(inputs.spawnAmount) + " " + SpawnedUnits(inputs);
    return SentenceFromPool(std::move(choice.key), ContinueBoth(kBeginnings[choice.letter], fillIn));
}

} // namespace model
