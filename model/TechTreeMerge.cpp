// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/TechTreeMerge.h"

#include "platform/FileCommit.h"
#include "platform/Files.h"
#include "xml/Query.h"
#include "xml/SplicedDocument.h"
#include "xml/XmlDocument.h"

#include <string>

namespace model {

std::optional<std::string> mergedTechTree(const std::string& treeBytes, const std::filesystem::path& treeName,
                                          const std::filesystem::path& additions, int* added)
{
    // The tree is parsed from its bytes so that untouched parts are written back as they were; the
    // additions file is loaded whole.
    xml::SplicedDocument tree = xml::SplicedDocument::parse(treeBytes, treeName.string());
    const xml::XmlDocument carried = xml::XmlDocument::load(additions, xml::Layout::Preserve);

    int count = 0;
    // Only Tech children of the additions' root are carried, and they are compared only with Tech
    // children of the tree's root.
    for (pugi::xml_node tech : carried.root().children("Tech")) {
        const std::string name = tech.attribute("name").value();
        // Each appended Tech is visible to later queries, so a second addition with the same name
        // is skipped too.
        if (xml::selectFirst(tree.root(), "Tech[@name=$name]", {{"name", name}}))
            continue;
        tree.appendCopyIndented(tree.root(), tech);
        ++count;
    }
    if (added)
        *added = count;
    // Nothing is serialized when nothing was added, so mergeTechTree writes no file.
    if (count == 0)
        return std::nullopt;
    return tree.serialize();
}

int mergeTechTree(const std::filesystem::path& gameTree, const std::filesystem::path& additions)
{
    std::string bytes;
    try {
        // A read failure is rethrown as XmlError naming the tree, so callers handle one exception
        // type.
        bytes = platform::readFile(gameTree);
    } catch (const platform::FileError& error) {
        throw xml::XmlError(error.what(), gameTree);
    }
    int added = 0;
    if (const std::optional<std::string> merged = mergedTechTree(bytes, gameTree, additions, &added)) {
        platform::FileCommit commit;
        // The bytes read are passed along as what the file is expected to still hold when the
        // commit runs.
        commit.replace(gameTree, *merged, bytes);
        try {
            commit.run();
        } catch (const platform::CommitError& error) {
            throw xml::XmlError(error.what(), gameTree);
        }
    }
    // 0 when nothing was added and the file was left unwritten.
    return added;
}

} // namespace model
