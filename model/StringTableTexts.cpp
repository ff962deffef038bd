// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/StringTableTexts.h"

#include "model/StringId.h"
#include "xml/Query.h"

namespace model {

StringTableTexts::StringTableTexts(std::filesystem::path file)
    : document_(std::move(file), xml::Layout::Compact)
{
}

std::optional<std::string> StringTableTexts::text(std::string_view id) const
{
    // The id is parsed and then written back with StringId::format, so the query compares _locID
    // with that formatted form rather than the caller's raw text; an id that does not parse
    // answers nothing without loading the table.
    const auto number = StringId::parse(id);
    if (!number)
        return std::nullopt;
    // The shared document is held in a local so that it outlives the node read from it below.
    const auto document = document_.get();
    const pugi::xml_node string =
        xml::selectFirst(document->root(), "//String[@_locID=$id]", {{"id", StringId::format(*number)}});
    if (!string)
        return std::nullopt;
    // child_value gives the first text child, so a String without text yields an empty string, not
    // nothing.
    return std::string(string.child_value());
}

} // namespace model
