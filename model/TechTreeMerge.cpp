#include "model/TechTreeMerge.h"

#include "xml/Query.h"
#include "xml/XmlDocument.h"

#include <string>

namespace model {

int mergeTechTree(const std::filesystem::path& gameTree, const std::filesystem::path& additions)
{
    xml::XmlDocument tree = xml::XmlDocument::load(gameTree, xml::Layout::Preserve);
    const xml::XmlDocument carried = xml::XmlDocument::load(additions, xml::Layout::Preserve);

    int added = 0;
    for (pugi::xml_node tech : carried.root().children("Tech")) {
        const std::string name = tech.attribute("name").value();
        if (xml::selectFirst(tree.root(), "Tech[@name=$name]", {{"name", name}}))
            continue;
        xml::appendCopyIndented(tree.root(), tech);
        ++added;
    }
    if (added > 0)
        tree.save(gameTree);
    return added;
}

} // namespace model
