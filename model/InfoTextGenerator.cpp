// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/InfoTextGenerator.h"

#include <utility>

#include "model/ComposeConvertTexts.h"
#include "model/ComposeHitPointTexts.h"
#include "model/ComposeResourceTexts.h"
#include "model/ComposeSpawnTexts.h"
#include "model/ComposeSpeedTexts.h"
#include "model/ComposeTechTexts.h"
#include "model/RandomSourceFromClock.h"

namespace model {

InfoTextGenerator::InfoTextGenerator() : InfoTextGenerator(std::make_unique<RandomSourceFromClock>()) {}

// random_ is dereferenced by every builder except the tech one, so it must not be null.
InfoTextGenerator::InfoTextGenerator(std::unique_ptr<RandomSource> random) : random_(std::move(random)) {}

std::optional<SentencePair> InfoTextGenerator::GenerateInfoTexts(InfoTextMode mode,
                                                                 const InfoTextInputs& inputs)
{
    // All keys are cleared even when no type is selected, so a key drawn for an earlier treasure
    // never carries over to the next one.
    ClearAllKeys();
    const std::optional<TreasureType> type = inputs.selectedType;
    if (!type)
        return std::nullopt;
    switch (mode) {
    case InfoTextMode::UseStoredKey:
        SetKey(*type, inputs.storedKey);
        break;
    case InfoTextMode::DrawNewKey:
        // An empty key is stored rather than drawn here; the type's builder fills it, and Remember
        // keeps what it produced.
        SetKey(*type, "");
        break;
    case InfoTextMode::NoInformation:
        SetKey(*type, kNoInformationKey);
        break;
    }
    // The reference to last_ is copied into the returned optional, so the caller's pair survives
    // later composes.
    return ComposeTexts(*type, inputs);
}

const SentencePair& InfoTextGenerator::ComposeResourceTexts(const InfoTextInputs& inputs)
{
    const auto type = TreasureType::AdjustResource;
    return Remember(type, model::ComposeResourceTexts(KeyOf(type), inputs, *random_));
}

const SentencePair& InfoTextGenerator::ComposeHitPointTexts(const InfoTextInputs& inputs)
{
    const auto type = TreasureType::AdjustHP;
    return Remember(type, model::ComposeHitPointTexts(KeyOf(type), inputs, *random_));
}

const SentencePair& InfoTextGenerator::ComposeSpeedTexts(const InfoTextInputs& inputs)
{
    const auto type = TreasureType::AdjustSpeed;
    return Remember(type, model::ComposeSpeedTexts(KeyOf(type), inputs, *random_));
}

const SentencePair& InfoTextGenerator::ComposeSpawnTexts(const InfoTextInputs& inputs)
{
    const auto type = TreasureType::SpawnUnit;
    return Remember(type, model::ComposeSpawnTexts(KeyOf(type), inputs, *random_));
}

const SentencePair& InfoTextGenerator::ComposeConvertTexts(const InfoTextInputs& inputs)
{
    const auto type = TreasureType::ConvertUnit;
    return Remember(type, model::ComposeConvertTexts(KeyOf(type), inputs, *random_));
}

const SentencePair& InfoTextGenerator::ComposeTechTexts(const InfoTextInputs& inputs)
{
    const auto type = TreasureType::GiveTech;
    // The tech builder takes no random source, unlike the other five.
    return Remember(type, model::ComposeTechTexts(KeyOf(type), inputs));
}

const SentencePair& InfoTextGenerator::ComposeTexts(TreasureType type, const InfoTextInputs& inputs)
{
    switch (type) {
    case TreasureType::AdjustResource:
        return ComposeResourceTexts(inputs);
    case TreasureType::AdjustHP:
        return ComposeHitPointTexts(inputs);
    case TreasureType::AdjustSpeed:
        return ComposeSpeedTexts(inputs);
    case TreasureType::SpawnUnit:
        return ComposeSpawnTexts(inputs);
    case TreasureType::ConvertUnit:
        return ComposeConvertTexts(inputs);
    case TreasureType::GiveTech:
        return ComposeTechTexts(inputs);
    }
    // Reached only for a value outside the six cases: nothing is composed and the previous pair
    // comes back unchanged.
    return last_;
}

const std::string& InfoTextGenerator::Key(TreasureType type) const
{
    // Indexes keys_ by the enumerator's numeric value, which must stay below kTreasureTypeCount.
    return keys_[static_cast<std::size_t>(type)];
}

void InfoTextGenerator::SetKey(TreasureType type, std::string key)
{
    KeyOf(type) = std::move(key);
}

void InfoTextGenerator::ClearAllKeys()
{
    for (std::string& key : keys_)
        key.clear();
}

void InfoTextGenerator::ClearKeysForEditionChange()
{
    // AdjustSpeed and GiveTech are left out of this list, so their keys survive an edition change.
    for (const auto type : {TreasureType::AdjustResource, TreasureType::AdjustHP, TreasureType::SpawnUnit,
                            TreasureType::ConvertUnit}) {
        KeyOf(type).clear();
    }
}

std::string& InfoTextGenerator::KeyOf(TreasureType type)
{
    return keys_[static_cast<std::size_t>(type)];
}

// A drawn letter stays the type's key, so that later value changes keep the sentence.
const SentencePair& InfoTextGenerator::Remember(TreasureType type, ComposedSentence composed)
{
    // The builder's returned key replaces the stored one, so an empty key becomes the letter the
    // builder drew and the next value change reuses it; each reference to last_ handed out stays
    // valid only until the next compose.
    KeyOf(type) = std::move(composed.key);
    last_ = std::move(composed.texts);
    return last_;
}

} // namespace model
