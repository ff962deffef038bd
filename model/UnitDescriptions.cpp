// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/UnitDescriptions.h"

#include "model/CarriedUnitDescriptions.h"
#include "model/ProtoUnits.h"
#include "model/StringId.h"
#include "model/StringTableTexts.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace model {

namespace {

struct GameDescription {
    Edition edition;
    const char* protoName;
    const char* rolloverId;
};

// The rows of the carried Units catalogues whose rollover is the game's own description of the
// unit; every other id there was chosen by us and names an unrelated text in a real table.
constexpr GameDescription gameDescriptions[] = {
    {Edition::AD, "AbusGun", "31290"},        {Edition::AD, "ypNatSohei", "60099"},
    {Edition::AD, "ypNatMercSohei", "63618"}, {Edition::AD, "OutpostWagon", "41659"},
    {Edition::AD, "Surgeon", "26217"},
};

std::optional<std::string> nonEmpty(std::optional<std::string> text)
{
    if (text && text->empty())
        return std::nullopt;
    return text;
}

} // namespace

UnitDescriptions::UnitDescriptions(const ProtoUnits& proto, const StringTableTexts& table,
                                   const CarriedUnitDescriptions& carried)
    : proto_(proto), table_(table), carried_(carried)
{
}

bool UnitDescriptions::isGameDescriptionId(Edition edition, const UnitEntry& unit)
{
    return std::any_of(std::begin(gameDescriptions), std::end(gameDescriptions),
                       [&](const GameDescription& game) {
                           return game.edition == edition && unit.protoName == game.protoName &&
                                  unit.rolloverId == game.rolloverId;
                       });
}

std::string UnitDescriptions::of(Edition edition, const UnitEntry& unit) const
{
    if (const std::optional<long long> id = proto_.rolloverTextId(unit.protoName)) {
        if (auto text = nonEmpty(table_.text(StringId::format(*id))))
            return *text;
    }
    if (auto text = carried_.text(unit.protoName))
        return *text;
    if (isGameDescriptionId(edition, unit))
        return table_.text(unit.rolloverId).value_or(std::string());
    return {};
}

} // namespace model
