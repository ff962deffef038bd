// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CategoryIndex.h"

#include "xml/Query.h"

namespace model {

CategoryIndex::CategoryIndex(std::filesystem::path file) : document_(std::move(file), xml::Layout::Compact) {}

std::vector<std::string> CategoryIndex::categories() const
{
    const auto document = document_.get();
    std::vector<std::string> names;
    // Takes the first Indexliste at any depth; without one the node is null, the loop below finds
    // no children and the list comes back empty.
    const pugi::xml_node list = xml::selectFirst(document->root(), "//Indexliste");
    for (pugi::xml_node category : list.children()) {
        // Text and comment nodes are skipped; only element names count as categories.
        if (category.type() == pugi::node_element)
            names.emplace_back(category.name());
    }
    return names;
}

} // namespace model
