#include "editing/InfoTexts.h"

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

} // namespace

model::InfoTextInputs InfoTextInputsOf(const EditorValues& values, const std::string& rowType,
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
    inputs.resourceAmount = values.resourceAmount;
    inputs.targetTypeAmount = values.targetAmount;
    inputs.spawnAmount = values.spawnAmount;
    inputs.techAmount = values.techAmount;
    inputs.pictureName = values.pictureName;
    inputs.convertUnitCount = convertUnitCount;
    return inputs;
}

bool GenerateInfoTexts(model::InfoTextGenerator& generator, model::InfoTextMode mode, EditorValues& values,
                       const std::string& rowType, const std::string& storedKey, int convertUnitCount)
{
    const std::optional<model::SentencePair> texts =
        generator.GenerateInfoTexts(mode, InfoTextInputsOf(values, rowType, storedKey, convertUnitCount));
    if (!texts)
        return false;
    values.rolloverText = texts->rollover;
    values.applyText = texts->apply;
    return true;
}

std::string SentenceKeyFor(const model::InfoTextGenerator& generator, const std::string& rowType)
{
    const std::optional<model::TreasureType> type = model::ParseTreasureType(rowType);
    return type ? generator.Key(*type) : std::string();
}

} // namespace editing
