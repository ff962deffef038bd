#include "model/NuggetListDocument.h"

#include "model/ModelError.h"
#include "platform/Files.h"
#include "xml/ChangeReplay.h"
#include "xml/Query.h"
#include "xml/SplicedDocument.h"

#include <array>
#include <stdexcept>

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
        throw ModelError("Die Liste „" + name_ +
                         "“ ist keine Schatzliste dieser Ausgabe: ihr Wurzelelement ist „" + found +
                         "“ statt „" + expected + "“.");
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

void NuggetListDocument::CreateEmptyListFile(const EditionProfile& profile, const std::string& activeListName)
{
    if (!profile.edition)
        throw std::invalid_argument("CreateEmptyListFile needs a chosen edition");
    try {
        platform::writeFileAtomic(profile.ListFile(activeListName), EmptyDocumentText(*profile.edition));
    } catch (const platform::FileError& failure) {
        throw ModelError(failure.what());
    }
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

pugi::xml_node NuggetListDocument::findByEntryId(std::string_view entryId) const
{
    return xml::selectFirst(root(), (nuggetPath(edition_) + "[@id=$id]").c_str(), {{"id", entryId}});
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

pugi::xml_node NuggetListDocument::appendCopy(pugi::xml_node nugget)
{
    // A copy within one document would share its strings with the original, which then no longer
    // knows its place in the text and would be written anew: a treasure of this list is copied
    // out first.
    pugi::xml_document outside;
    if (nugget.root() == document_.dom().root())
        nugget = outside.append_copy(nugget);
    const std::string parentName(FactsOf(edition_).nuggetsParent);
    pugi::xml_node parent = parentName.empty() ? root() : root().child(parentName.c_str());
    if (!parent)
        throw ModelError("Die Liste „" + name_ + "“ hat kein Element „" + parentName +
                         "“, in das Schätze gehören.");
    return parent.append_copy(nugget);
}

std::string NuggetListDocument::serialize() const
{
    try {
        xml::SplicedDocument written = xml::SplicedDocument::parse(bytes_, name_);
        xml::replayChanges(written, root());
        return written.serialize();
    } catch (const xml::XmlError& failure) {
        throw ModelError(failure.what());
    }
}

void NuggetListDocument::remove(pugi::xml_node nugget)
{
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

std::vector<NuggetRow> NuggetListDocument::rows(bool keyedByMainId) const
{
    std::vector<NuggetRow> rows;
    for (pugi::xml_node nugget : nuggets()) {
        rows.push_back(
            {xml::childText(nugget, "name"), xml::childText(nugget, "nuggetunit"),
             xml::childText(nugget, "type"),
             keyedByMainId ? xml::childText(nugget, "mainid") : xml::attributeText(nugget, EntryIdAttribute),
             xml::attributeText(nugget, SecAttribute)});
    }
    return rows;
}

} // namespace model
