// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/dialogs/StandinUnitTexts.h"

#include "xml/Query.h"
#include "xml/XmlDocument.h"

#include <QString>

namespace dialogstest {

namespace {

// Compares through QString without regard to case, so "unit" matches "Unit".
bool sameText(const char* a, const std::string& b)
{
    return QString::fromUtf8(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

} // namespace

// Stops at the first Unit whose name attribute matches; returns nullopt when the proto file does
// not exist, no Unit matches, or the matching Unit has no RolloverTextID child.
std::optional<std::string> StandinUnitTexts::protoRolloverId(const std::string& protoName) const
{
    if (!std::filesystem::exists(profile_.ProtoPath))
        return std::nullopt;
    const auto proto = xml::XmlDocument::load(profile_.ProtoPath, xml::Layout::Compact);
    for (pugi::xml_node unit : proto.root().children()) {
        const pugi::xml_attribute name = unit.attribute("name");
        // Skips elements that are not Unit elements and Units without a name attribute.
        if (!sameText(unit.name(), "Unit") || !name || !sameText(name.value(), protoName))
            continue;
        for (pugi::xml_node child : unit.children()) {
            if (sameText(child.name(), "RolloverTextID"))
                return std::string(child.child_value());
        }
        return std::nullopt;
    }
    return std::nullopt;
}

std::string StandinUnitTexts::tableText(const std::string& id) const
{
    const auto table = xml::XmlDocument::load(profile_.StringTablePath, xml::Layout::Compact);
    return xml::selectFirst(table.root(), "//String[@_locID=$id]", {{"id", id}}).child_value();
}

std::string StandinUnitTexts::gameText(const model::UnitEntry& unit) const
{
    const auto id = protoRolloverId(unit.protoName);
    // Gives an empty string when the unit data has no rollover id for the proto name.
    return id ? tableText(*id) : std::string();
}

// Matches the protoname attribute by XPath equality, which is case-sensitive, unlike the name
// match in protoRolloverId.
std::string StandinUnitTexts::carriedText(const model::UnitEntry& unit) const
{
    const auto carried = xml::XmlDocument::load(profile_.UnitDescriptionsPath, xml::Layout::Compact);
    return xml::selectFirst(carried.root(), "//Unit[@protoname=$name]", {{"name", unit.protoName}})
        .child_value();
}

} // namespace dialogstest
