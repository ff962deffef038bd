// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "model/ComposedSentence.h"
#include "model/InfoTextInputs.h"
#include "model/InfoTextMode.h"
#include "model/TreasureType.h"
#include "model/RandomSource.h"
#include "model/SentencePair.h"

namespace model {

// The editor's memory of the info texts: one current sentence key per treasure type and the
// pair composed last. Loading a treasure or pressing a text button calls GenerateInfoTexts;
// a changed value calls the builder of the shown type, which keeps the key and so the sentence.
// The editor page shows the returned pair in its two memos.
class InfoTextGenerator {
public:
    // Draws letters from a random source seeded once from the clock.
    InfoTextGenerator();
    explicit InfoTextGenerator(std::unique_ptr<RandomSource> random);

    // Clears all six keys, sets the key of the selected type by the mode and composes its texts.
    // nullopt when the selected type text names none of the six types: the memos stay as they are.
    std::optional<SentencePair> GenerateInfoTexts(InfoTextMode mode, const InfoTextInputs& inputs);

    // The builder of one type, with that type's current key (drawn first where it is empty).
    // Each returns the new last pair.
    const SentencePair& ComposeResourceTexts(const InfoTextInputs& inputs);
    const SentencePair& ComposeHitPointTexts(const InfoTextInputs& inputs);
    const SentencePair& ComposeSpeedTexts(const InfoTextInputs& inputs);
    const SentencePair& ComposeSpawnTexts(const InfoTextInputs& inputs);
    const SentencePair& ComposeConvertTexts(const InfoTextInputs& inputs);
    const SentencePair& ComposeTechTexts(const InfoTextInputs& inputs);
    const SentencePair& ComposeTexts(TreasureType type, const InfoTextInputs& inputs);

    // The current key of a type, as saving writes it into the treasure's str attribute.
    const std::string& Key(TreasureType type) const;
    void SetKey(TreasureType type, std::string key);
    void ClearAllKeys();
    // Choosing another edition forgets the keys of AdjustResource, AdjustHP, SpawnUnit and
    // ConvertUnit; those of AdjustSpeed and GiveTech stay.
    void ClearKeysForEditionChange();

    const std::string& LastRolloverText() const { return last_.rollover; }
    const std::string& LastApplyText() const { return last_.apply; }

private:
    std::string& KeyOf(TreasureType type);
    const SentencePair& Remember(TreasureType type, ComposedSentence composed);

    std::unique_ptr<RandomSource> random_;
    std::array<std::string, kTreasureTypeCount> keys_;
    SentencePair last_;
};

} // namespace model
