// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/NuggetListDocument.h"

#include "model/ModelError.h"
#include "model/NewListFile.h"
#include "platform/Files.h"
#include "xml/ChangeReplay.h"
#include "xml/Query.h"
#include "xml/SplicedDocument.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

namespace model {

namespace {

constexpr std::size_t EntryIdAttribute = 1;
constexpr std::size_t SecAttribute = 3;

// "nugget", or "nuggets/nugget" below an element between the root and the treasures.
std::string nuggetPathOf(Edition edition)
{
    const std::string_view parent = FactsOf(edition).nuggetsParent;
    return parent.empty() ? std::string("nugget") : std::string(parent) + "/nugget";
}

std::string nuggetPath(Edition edition)
{
    return nuggetPathOf(edition);
}

NuggetRow rowOf(pugi::xml_node nugget, bool keyedByMainId)
{
    NuggetRow row;
    row.name = xml::childText(nugget, "name");
    row.nuggetUnit = xml::childText(nugget, "nuggetunit");
    row.typeText = xml::childText(nugget, "type");
    row.type = ParseTreasureType(row.typeText);
    row.key = keyedByMainId ? xml::childText(nugget, "mainid") : xml::attributeText(nugget, EntryIdAttribute);
    row.saved = xml::attributeText(nugget, SecAttribute) == "true";
    return row;
}

} // namespace

NuggetListDocument::NuggetListDocument(std::string bytes, Edition edition, std::string name)
    : bytes_(std::move(bytes)), document_(xml::XmlDocument::parse(bytes_, xml::Layout::Compact, name)),
      edition_(edition), name_(std::move(name))
{
    // A document with another root is no treasure list of this edition: its treasures would be
    // looked for in the wrong place, or found where the game never reads them.
    const std::string found = document_.root().name();
    const std::string expected = RootElementName(edition_);
    if (found != expected)
        throw ModelError("Die Liste »" + name_ +
                         "« ist keine Schatzliste dieser Ausgabe: ihr Wurzelelement ist »" + found +
                         "« statt »" + expected + "«.");
}

NuggetListDocument NuggetListDocument::load(const std::filesystem::path& file, Edition edition)
{
    try {
        return NuggetListDocument(xml::XmlDocument::readBytes(file), edition, file.string());
    } catch (const xml::XmlError& failure) {
        throw ModelError(failure.what());
    }
}

NuggetListDocument NuggetListDocument::parse(std::string_view bytes, Edition edition, const std::string& name)
{
    try {
        return NuggetListDocument(std::string(bytes), edition, name);
    } catch (const xml::XmlError& failure) {
        throw ModelError(failure.what());
    }
}

std::string NuggetListDocument::EmptyDocumentText(Edition edition)
{
    return std::string(FactsOf(edition).emptyList);
}

void NuggetListDocument::CreateEmptyListFile(const EditionProfile& profile, const std::string& activeListName,
                                             ExistingListFile existing)
{
    if (!profile.edition)
        throw std::invalid_argument("CreateEmptyListFile needs a chosen edition");
    writeNewListFile(profile, profile.ListFile(activeListName), EmptyDocumentText(*profile.edition),
                     existing);
}

const char* NuggetListDocument::NuggetNodePath(Edition edition)
{
    // Built once from the edition table; the queries want the text to outlive them.
    static const auto paths = [] {
        std::array<std::string, AllEditions.size()> built;
        for (Edition each : AllEditions)
            built[static_cast<std::size_t>(each)] = nuggetPathOf(each);
        return built;
    }();
    return paths[static_cast<std::size_t>(edition)].c_str();
}

std::string NuggetListDocument::RootElementName(Edition edition)
{
    return std::string(FactsOf(edition).rootElement);
}

std::vector<pugi::xml_node> NuggetListDocument::nuggets() const
{
    return xml::selectAll(root(), nuggetPath(edition_).c_str());
}

std::vector<pugi::xml_node> NuggetListDocument::nuggets()
{
    allHandedOut_ = true;
    return std::as_const(*this).nuggets();
}

// A walk over the treasures rather than a query: a save looks its treasure up several times, and
// in a list of thousands a query costs as much as a hundred walks.
pugi::xml_node NuggetListDocument::findByEntryId(std::string_view entryId) const
{
    for (pugi::xml_node parent : nuggetParents())
        for (pugi::xml_node nugget : parent.children("nugget"))
            if (entryId == nugget.attribute("id").value())
                return nugget;
    return {};
}

pugi::xml_node NuggetListDocument::findByEntryId(std::string_view entryId)
{
    const pugi::xml_node found = std::as_const(*this).findByEntryId(entryId);
    if (found)
        handedOut_.insert(found.internal_object());
    return found;
}

xml::XmlDocument& NuggetListDocument::document()
{
    allHandedOut_ = true;
    return document_;
}

pugi::xml_node NuggetListDocument::findByMainId(std::string_view mainId) const
{
    for (pugi::xml_node nugget : nuggets()) {
        if (xml::childText(nugget, "mainid") == mainId)
            return nugget;
    }
    return {};
}

std::set<std::string> NuggetListDocument::entryIds() const
{
    std::set<std::string> ids;
    for (pugi::xml_node nugget : nuggets())
        ids.insert(xml::attributeText(nugget, EntryIdAttribute));
    return ids;
}

std::string NuggetListDocument::EntryIdOf(pugi::xml_node nugget)
{
    return xml::attributeText(nugget, EntryIdAttribute);
}

pugi::xml_node NuggetListDocument::nuggetsParent() const
{
    const std::string_view parentName = FactsOf(edition_).nuggetsParent;
    return parentName.empty() ? root() : root().child(std::string(parentName).c_str());
}

std::vector<pugi::xml_node> NuggetListDocument::nuggetParents() const
{
    const std::string parentName(FactsOf(edition_).nuggetsParent);
    if (parentName.empty())
        return {root()};
    std::vector<pugi::xml_node> parents;
    for (pugi::xml_node parent : root().children(parentName.c_str()))
        parents.push_back(parent);
    return parents;
}

pugi::xml_node NuggetListDocument::appendCopy(pugi::xml_node nugget)
{
    // A copy within one document would share its strings with the original, which then no longer
    // knows its place in the text and would be written anew: a treasure of this list is copied
    // out first.
    pugi::xml_document outside;
    if (nugget.root() == document_.dom().root())
        nugget = outside.append_copy(nugget);
    pugi::xml_node parent = nuggetsParent();
    if (!parent)
        throw ModelError("Die Liste »" + name_ + "« hat kein Element »" +
                         std::string(FactsOf(edition_).nuggetsParent) + "«, in das Schätze gehören.");
    treasuresAddedOrRemoved_ = true;
    return parent.append_copy(nugget);
}

// The bytes as read are parsed for splicing once, at the first save; every later save brings
// them along from where the one before left them.
std::string NuggetListDocument::serialize()
{
    try {
        if (!written_)
            written_ = std::make_unique<xml::SplicedDocument>(xml::SplicedDocument::parse(bytes_, name_));
        // Where no treasure came or went, the treasures handed out are all there is to look at.
        bool walkAll = allHandedOut_ || treasuresAddedOrRemoved_;
        for (auto it = handedOut_.begin(); !walkAll && it != handedOut_.end(); ++it)
            walkAll = !xml::replayChangesOf(*written_, pugi::xml_node(*it));
        if (walkAll) {
            const std::vector<pugi::xml_node> parents = nuggetParents();
            xml::replayChanges(*written_, root(), [this, &parents](pugi::xml_node element) {
                return mayDiffer(element, parents);
            });
        }
        return written_->serialize();
    } catch (const xml::XmlError& failure) {
        throw ModelError(failure.what());
    }
}

bool NuggetListDocument::mayDiffer(pugi::xml_node element,
                                   const std::vector<pugi::xml_node>& nuggetParents) const
{
    if (allHandedOut_ || handedOut_.count(element.internal_object()) > 0)
        return true;
    return std::string_view(element.name()) != "nugget" ||
           std::find(nuggetParents.begin(), nuggetParents.end(), element.parent()) == nuggetParents.end();
}

void NuggetListDocument::remove(pugi::xml_node nugget)
{
    treasuresAddedOrRemoved_ = true;
    handedOut_.erase(nugget.internal_object());
    nugget.parent().remove_child(nugget);
}

std::vector<NuggetRow> NuggetListDocument::catalogueRows() const
{
    return rows(true);
}

std::vector<NuggetRow> NuggetListDocument::listRows() const
{
    return rows(false);
}

NuggetRow NuggetListDocument::listRowOf(pugi::xml_node nugget)
{
    return rowOf(nugget, false);
}

std::vector<NuggetRow> NuggetListDocument::rows(bool keyedByMainId) const
{
    std::vector<NuggetRow> rows;
    for (pugi::xml_node nugget : nuggets())
        rows.push_back(rowOf(nugget, keyedByMainId));
    return rows;
}

} // namespace model
