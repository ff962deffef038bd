// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ProtoUnits.h"

#include "model/StringId.h"
#include "platform/Files.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>

namespace model {

namespace {

// Maps unit names, lowercased ASCII, to their rollover text ids, read from one file and kept until
// that file changes. Each query first calls refresh, which compares the file's stamp with the one
// last read and, only on a difference, clears the map and reads the file again. parse takes the
// document element "Proto", its "Unit" children, each unit's "name" attribute and the text of its
// "RolloverTextID" child, all matched ignoring ASCII case. A missing, unreadable or malformed file
// leaves the map empty until its stamp changes.
std::string lowerAscii(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

bool sameName(const char* name, std::string_view wanted)
{
    const std::string_view given(name);
    // Sizes are compared first, and each byte is lowercased as unsigned char so bytes above 127
    // pass tolower safely.
    return given.size() == wanted.size() &&
           std::equal(given.begin(), given.end(), wanted.begin(),
                      [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
}

// The first child of that name, whatever its letter case (the game's files vary it).
template <class Node, class Range> Node firstNamed(Range range, std::string_view name)
{
    for (Node node : range) {
        if (sameName(node.name(), name))
            return node;
    }
    return Node();
}

pugi::xml_node childElement(pugi::xml_node parent, std::string_view name)
{
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        // Text and other non-element children are skipped.
        if (child.type() == pugi::node_element && sameName(child.name(), name))
            return child;
    }
    return {};
}

} // namespace

ProtoUnits::ProtoUnits(std::filesystem::path file) : file_(std::move(file)) {}

std::optional<long long> ProtoUnits::rolloverTextId(std::string_view protoName) const
{
    refresh();
    // The key is lowercased like the stored names, so "Villager" and "VILLAGER" find the same
    // entry.
    const auto found = rolloverIds_.find(lowerAscii(protoName));
    if (found == rolloverIds_.end())
        return std::nullopt;
    return found->second;
}

std::size_t ProtoUnits::size() const
{
    refresh();
    return rolloverIds_.size();
}

void ProtoUnits::refresh() const
{
    const std::optional<FileStamp> now = FileStamp::of(file_);
    // `read_` tells the first call apart from a stamp that stays empty: a missing file is looked
    // for again on each call but is read only once it has a stamp.
    if (read_ && now == stamp_)
        return;
    // Set before reading, so a file that fails is not read again until its stamp changes.
    read_ = true;
    stamp_ = now;
    rolloverIds_.clear();
    if (!now)
        return;
    try {
        std::string bytes = platform::readFile(file_);
        parse(bytes);
    } catch (const platform::FileError&) {
        // Unreadable: the descriptions come from elsewhere until the file changes.
    }
}

void ProtoUnits::parse(std::string& bytes) const
{
    // Only names, attributes and the ids' text are needed: no whitespace nodes, no comments.
    pugi::xml_document document;
    // Escapes are still decoded, so entity references in names and ids arrive as characters.
    const unsigned options = pugi::parse_minimal | pugi::parse_escapes;
    // Parses in place inside `bytes`, which outlives the document within refresh; every name is
    // copied out by lowerAscii.
    if (!document.load_buffer_inplace(bytes.data(), bytes.size(), options))
        return;
    const pugi::xml_node proto = document.document_element();
    if (!sameName(proto.name(), "Proto"))
        return;
    for (pugi::xml_node unit = proto.first_child(); unit; unit = unit.next_sibling()) {
        if (unit.type() != pugi::node_element || !sameName(unit.name(), "Unit"))
            continue;
        const pugi::xml_attribute name = firstNamed<pugi::xml_attribute>(unit.attributes(), "name");
        const std::optional<long long> id =
            StringId::parse(childElement(unit, "RolloverTextID").child_value());
        // A unit without a name or a parsable id is left out. For a duplicate name, emplace keeps
        // the first one.
        if (name && id)
            rolloverIds_.emplace(lowerAscii(name.value()), *id);
    }
}

} // namespace model
