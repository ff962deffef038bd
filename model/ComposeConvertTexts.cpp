// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ComposeConvertTexts.h"

#include <array>
#include <string_view>
#include <utility>

#include "model/SentenceChoice.h"
#include "model/SentenceGrammar.h"

namespace model {
namespace {

// A text with the unit between its two parts.
struct Frame {
    const char* before;
    const char* after;

    // The unit goes between the two parts: with before "Ein ", after " wird von Raubtieren
    // angegriffen!…" and unit "Siedler" the result is "Ein Siedler wird von Raubtieren
    // angegriffen!…".
    std::string With(const std::string& unit) const { return before + unit + after; }
};

struct FramedPair {
    Frame rollover;
    Frame apply;
};

struct PicturePair {
    // Compared exactly with the treasure's picture name; consulted only when there is a single
    // captive.
    const char* picture;
    Frame rollover;
    Frame apply;
};

// A single captive whose picture shows it in danger is spoken of by that picture, whatever the
// letter.
// clang-format off
constexpr std::array<PicturePair, 2> kPicturePairs = {{
    {"NuggetWolfTreeBent",
     {"Ein ", " wird von Raubtieren angegriffen! Rettet ihn, und er wird euch folgen."},
     {"[Spieler] hat einen von Raubtieren bedrängten ", " befreit, der sich ihm angeschlossen hat!"}},
    {"NuggetBearTree",
     {"Ein ", " wird von wilden Bären angegriffen! Rettet ihn, und er wird euch folgen."},
     {"[Spieler] hat einen von wilden Bären bedrängten ", " befreit, der sich ihm angeschlossen hat!"}},
}};
// clang-format on

// clang-format off
constexpr std::array<FramedPair, 3> kOneUnit = {{
    {{"Ein ", ", der von irgendwelchen Verbrechern als Geisel festgehalten wird! Befreit ihn!"},
     {"[Spieler] hat einen ", " befreit, der sich ihm angeschlossen hat!"}},
    {{"Befreit diesen ", " aus seiner misslichen Situation, er wird sich Euch sicher anschließen!"},
     {"[Spieler] hat einen ", " aus einer misslichen Situation befreit und sich so dessen Gefolgschaft gesichert!"}},
    {{"Banditengesindel hat einen ", " als Geisel der Freiheit beraubt! Befreit ihn und er wird Euch folgen!"},
     {"[Spieler] hat einen von Banditengesindel als Geisel festgehaltenen ", " befreit, der ihm nun bedingungslos folgt!"}},
}};
// clang-format on

// The pool has no sentence for more than two captives: any number above one reads as two.
// clang-format off
constexpr std::array<FramedPair, 3> kTwoUnits = {{
    {{"Zwei ", ", die von irgendwelchen Verbrechern als Geisel festgehalten werden! Befreit sie!"},
     {"[Spieler] hat zwei ", " befreit, die sich ihm angeschlossen haben!"}},
    {{"Befreit diese ", " aus ihrer Gefangenschaft, sie werden sich Euch sicher anschließen!"},
     {"[Spieler] hat zwei ", " aus der Gefangenschaft befreit, die ihm nun ergeben folgen!"}},
    {{"Banditengesindel hat zwei ", " der Freiheit beraubt! Befreit sie und sie werden Euch folgen!"},
     {"[Spieler] hat zwei von Banditengesindel als Geiseln festgehaltene ", " befreit, der ihm nun bedingungslos folgen!"}},
}};
// clang-format on

SentencePair Fill(const Frame& rollover, const Frame& apply, const std::string& unit)
{
    // Both texts get the same unit, so the rollover and the apply text name the same captive.
    return {rollover.With(unit), apply.With(unit)};
}

SentencePair OneUnitPair(int letter, const std::string& unit, std::string_view picture)
{
    // A matching picture takes precedence over the drawn letter; otherwise the letter, which must
    // lie in 0 to 2, picks one of the three kOneUnit pairs.
    for (const PicturePair& pair : kPicturePairs) {
        if (picture == pair.picture)
            return Fill(pair.rollover, pair.apply, unit);
    }
    return Fill(kOneUnit[letter].rollover, kOneUnit[letter].apply, unit);
}

} // namespace

ComposedSentence ComposeConvertTexts(std::string key, const InfoTextInputs& inputs, RandomSource& random)
{
    // The pool size is taken from kOneUnit; kTwoUnits has the same three entries, so one letter
    // can index either table.
    SentenceChoice choice = ChooseSentence(std::move(key), static_cast<int>(kOneUnit.size()), random);
    // ChooseSentence may already have settled the result, and then neither the unit nor the count
    // is read.
    if (choice.finished)
        return *choice.finished;
    // Without a unit name, or with a count below 1, there is nothing to fill in; the key is still
    // kept for the result.
    if (!inputs.firstConvertUnit || inputs.convertUnitCount < 1)
        return NoSentenceFound(std::move(choice.key));

    const std::string& unit = *inputs.firstConvertUnit;
    // Exactly one captive uses the singular texts, possibly those of its picture.
    if (inputs.convertUnitCount == 1) {
        return SentenceFromPool(std::move(choice.key), OneUnitPair(choice.letter, unit, inputs.pictureName));
    }
    // Every count of two or more lands here, so five captives still read "Zwei …", with the unit
    // name made plural by ConvertUnitInPlural; the picture pairs are not consulted.
    const FramedPair& frames = kTwoUnits[choice.letter];
    return SentenceFromPool(std::move(choice.key),
                            Fill(frames.rollover, frames.apply, ConvertUnitInPlural(unit)));
}

} // namespace model
