// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/TreasureDraft.h"

#include "editing/WaterTreasures.h"

#include <algorithm>
#include <functional>

namespace editing {

// Each amount maps to one fixed range from ValueRanges.h; setAmount clamps with it, so a Target of
// 250 becomes 200 and one of 2 becomes 5.
ValueRange TreasureDraft::rangeOf(Amount amount)
{
    switch (amount) {
    case Amount::Difficulty:
        return DifficultyRange;
    case Amount::Resource:
        return ResourceRange;
    case Amount::Spawn:
        return SpawnRange;
    case Amount::Target:
        return TargetRange;
    case Amount::Tech:
        return TechRange;
    }
    // Reached only when `amount` holds a value outside the named enumerators; the function then
    // still returns the difficulty range.
    return DifficultyRange;
}

std::optional<std::string> TreasureDraft::keptEntry(EntryList list)
{
    // A treasure without a map type is placed on no map, one without a spawn unit gives nothing.
    switch (list) {
    case EntryList::MapNames:
        return "Neu England";
    case EntryList::SpawnUnits:
        return "Außenpostenwagen";
    // Every other list, guardians or techs for example, may be left empty by removeEntries.
    default:
        return std::nullopt;
    }
}

// Both must hold: a GiveTech treasure whose technology carries no percentage shows none.
bool TreasureDraft::showsTechPercentage() const
{
    return values_.type == model::TreasureType::GiveTech && values_.techHasPercentage;
}

bool TreasureDraft::isWaterTreasure() const
{
    return IsWaterTreasure(values_.pictureName);
}

void TreasureDraft::setName(std::string name)
{
    values_.name = std::move(name);
}

double TreasureDraft::amount(Amount amount) const
{
    // Uses amountOf's single switch for the mapping from Amount to field; the returned reference
    // is only read here.
    return const_cast<TreasureDraft*>(this)->amountOf(amount);
}

void TreasureDraft::setAmount(Amount amount, double value)
{
    const ValueRange range = rangeOf(amount);
    // Only the bounds are applied, not the step: a resource amount of 15 stays 15, while 5 becomes
    // 10 and 60000 becomes 50000.
    amountOf(amount) = std::clamp(value, range.minimum, range.maximum);
}

double& TreasureDraft::amountOf(Amount amount)
{
    switch (amount) {
    case Amount::Difficulty:
        return values_.difficulty;
    case Amount::Resource:
        return values_.resourceAmount;
    case Amount::Spawn:
        return values_.spawnAmount;
    case Amount::Target:
        return values_.targetAmount;
    case Amount::Tech:
        return values_.techAmount;
    }
    // As in rangeOf, an out-of-range enumerator falls back to the difficulty field.
    return values_.difficulty;
}

const std::vector<std::string>& TreasureDraft::entries(EntryList list) const
{
    // Shares entriesOf's switch, so each EntryList names the same vector for reading and for
    // changing.
    return const_cast<TreasureDraft*>(this)->entriesOf(list);
}

std::vector<std::string>& TreasureDraft::entriesOf(EntryList list)
{
    switch (list) {
    case EntryList::MapNames:
        return values_.mapTypes;
    case EntryList::Guardians:
        return values_.guardians;
    case EntryList::AnimatedGuardians:
        return values_.animatedGuardians;
    case EntryList::SpawnUnits:
        return values_.spawnUnits;
    case EntryList::ConvertUnits:
        return values_.convertUnits;
    case EntryList::Resources:
        return values_.resources;
    case EntryList::TargetGroups:
        return values_.targetGroups;
    case EntryList::Techs:
        return values_.techs;
    }
    return values_.mapTypes;
}

void TreasureDraft::appendEntry(EntryList list, std::string entry)
{
    entriesOf(list).push_back(std::move(entry));
}

void TreasureDraft::replaceEntries(EntryList list, std::vector<std::string> entries)
{
    entriesOf(list) = std::move(entries);
}

bool TreasureDraft::removeEntries(EntryList list, std::vector<int> rows)
{
    std::vector<std::string>& entries = entriesOf(list);
    // Rows are erased from the highest down, so erasing one does not shift a row still to be
    // erased. Rows {1,3,1} become {3,1}; on a five-entry list this removes the original fourth and
    // second entries.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (const int row : rows)
        if (row >= 0 && row < static_cast<int>(entries.size()))
            entries.erase(entries.begin() + row);
    const std::optional<std::string> kept = keptEntry(list);
    // True when entries remain, or when the list has no kept entry (it may end empty). Removing
    // the only map type leaves the list with just the kept entry and returns false.
    if (!entries.empty() || !kept)
        return true;
    entries.push_back(*kept);
    return false;
}

void TreasureDraft::setPicture(std::string nuggetUnit)
{
    values_.pictureName = std::move(nuggetUnit);
}

void TreasureDraft::setTexts(std::string rollover, std::string apply)
{
    values_.rolloverText = std::move(rollover);
    values_.applyText = std::move(apply);
}

void TreasureDraft::setTechPercentage(bool carried)
{
    values_.techHasPercentage = carried;
}

} // namespace editing
