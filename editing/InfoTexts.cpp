// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/InfoTexts.h"

#include "editing/ListNumbers.h"
#include "editing/UnknownValue.h"
#include "model/TreasureType.h"

#include <optional>
#include <vector>

namespace editing {

namespace {

std::optional<std::string> firstOf(const std::vector<std::string>& entries)
{
    if (entries.empty())
        return std::nullopt;
    // A value unknown to the program is named in the sentences as the file has it.
    return UnknownValue::plain(entries.front());
}

// The number a text names: the file's while its spin edit still shows what loading made of it (also
// where the file's lies outside the range and the spin edit shows the range's end), as saving then
// keeps the file's; the page's once the player changed it.
double amountForTexts(double shown, const std::optional<double>& inFile, ValueRange range)
{
    return inFile && ShownNumber(*inFile, range) == shown ? *inFile : shown;
}

} // namespace

model::InfoTextInputs InfoTextInputsOf(const EditorValues& values, std::optional<model::TreasureType> rowType,
                                       const std::string& storedKey, int convertUnitCount)
{
    model::InfoTextInputs inputs;
    inputs.selectedType = rowType;
    inputs.storedKey = storedKey;
    inputs.firstResource = firstOf(values.resources);
    inputs.firstTargetType = firstOf(values.targetGroups);
    inputs.firstSpawnUnit = firstOf(values.spawnUnits);
    inputs.spawnUnitCount = static_cast<int>(values.spawnUnits.size());
    inputs.firstConvertUnit = firstOf(values.convertUnits);
    inputs.firstTech = firstOf(values.techs);
    const EditorValues::FileAmounts& inFile = values.fileAmounts;
    inputs.resourceAmount = amountForTexts(values.resourceAmount, inFile.resource, ResourceRange);
    inputs.targetTypeAmount = amountForTexts(values.targetAmount, inFile.target, TargetRange);
    inputs.spawnAmount = amountForTexts(values.spawnAmount, inFile.spawn, SpawnRange);
    inputs.techAmount = amountForTexts(values.techAmount, inFile.tech, TechRange);
    inputs.pictureName = values.pictureName;
    inputs.convertUnitCount = convertUnitCount;
    return inputs;
}

bool GenerateInfoTexts(model::InfoTextGenerator& generator, model::InfoTextMode mode, EditorValues& values,
                       std::optional<model::TreasureType> rowType, const std::string& storedKey,
                       int convertUnitCount)
{
    const std::optional<model::SentencePair> texts =
        generator.GenerateInfoTexts(mode, InfoTextInputsOf(values, rowType, storedKey, convertUnitCount));
    if (!texts)
        return false;
    values.rolloverText = texts->rollover;
    values.applyText = texts->apply;
    return true;
}

std::string SentenceKeyFor(const model::InfoTextGenerator& generator,
                           std::optional<model::TreasureType> rowType)
{
    return rowType ? generator.Key(*rowType) : std::string();
}

} // namespace editing
