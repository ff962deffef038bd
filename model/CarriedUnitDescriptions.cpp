// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CarriedUnitDescriptions.h"

#include "model/ModelError.h"
#include "xml/Query.h"

namespace model {

CarriedUnitDescriptions::CarriedUnitDescriptions(std::filesystem::path file)
    : document_(std::move(file), xml::Layout::Compact)
{
}

std::optional<std::string> CarriedUnitDescriptions::text(std::string_view protoName) const
{
    std::shared_ptr<const xml::XmlDocument> document;
    // A missing or malformed file arrives as ModelError from get() and is turned into nothing
    // here.
    try {
        document = document_.get();
    } catch (const ModelError&) {
        return std::nullopt;
    }
    const pugi::xml_node unit =
        xml::selectFirst(document->root(), "/UnitDescriptions/Unit[@protoname=$name]", {{"name", protoName}});
    // A Unit with no text content counts as missing, since child_value() then gives an empty
    // string.
    if (!unit || !*unit.child_value())
        return std::nullopt;
    return std::string(unit.child_value());
}

} // namespace model
