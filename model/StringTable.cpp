// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/StringTable.h"

#include "model/ModelError.h"
#include "model/StringId.h"
#include "platform/Files.h"
#include "xml/Query.h"

#include <algorithm>
#include <vector>

namespace model {

namespace {

// Keeps the game's string table in one of two forms. While only appends and text replacements
// arrive, it stays as the raw text with spliced changes (StringTableSplices); once anything needs
// more, it becomes the whole parsed SplicedDocument. load tries the text form first and parses
// only when the scan declines. Each change on the text is logged in textChanges_, and document()
// replays that log on the freshly parsed document and drops the text form, so all later calls work
// on the document. A lazily built, sorted id index serves lookups on the document, and serialize
// writes whichever form is current.
constexpr std::size_t IdAttribute = 0;

std::string quoted(const std::filesystem::path& file)
{
    return "»" + file.string() + "«";
}

pugi::xml_node lastElementChild(pugi::xml_node parent)
{
    // Skips trailing whitespace text and comments, so the last real entry of Language is the one
    // checked.
    for (pugi::xml_node child = parent.last_child(); child; child = child.previous_sibling()) {
        if (child.type() == pugi::node_element)
            return child;
    }
    return {};
}

char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool startsWithIgnoringAsciiCase(std::string_view text, std::size_t at, std::string_view lowerPrefix)
{
    // Callers keep at below text.size(), so the subtraction cannot wrap; lowerPrefix must already
    // be lower case.
    if (text.size() - at < lowerPrefix.size())
        return false;
    for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
        if (lowerAscii(text[at + i]) != lowerPrefix[i])
            return false;
    }
    return true;
}

} // namespace

StringTable::StringTable(std::filesystem::path file, Edition edition) : file_(std::move(file)), edition_(edition) {}

StringTable StringTable::load(const std::filesystem::path& file, Edition edition)
{
    std::string bytes;
    try {
        bytes = platform::readFile(file);
    } catch (const platform::FileError& failure) {
        throw ModelError("Die Stringtabelle des Spiels kann nicht gelesen werden. " +
                         std::string(failure.what()));
    }
    StringTable table(file, edition);
    // scan takes the bytes by reference and, when it declines the file, leaves or hands them back
    // intact, so the fallback below still parses the full content.
    table.splices_ = StringTableSplices::scan(bytes, file.string());
    if (!table.splices_)
        table.document_ = parse(std::move(bytes), file);
    return table;
}

xml::SplicedDocument StringTable::parse(std::string bytes, const std::filesystem::path& file)
{
    xml::SplicedDocument document;
    try {
        document = xml::SplicedDocument::parse(std::move(bytes), file.string());
    } catch (const xml::XmlError& failure) {
        throw ModelError("Die Stringtabelle des Spiels ist beschädigt. " + std::string(failure.what()));
    }
    if (!document.root().child("Language"))
        throw ModelError("Die Stringtabelle " + quoted(file) + " hat kein Element »Language«.");
    return document;
}

xml::SplicedDocument& StringTable::document() const
{
    if (document_)
        return *document_;
    // The bytes the text started from, parsed whole; the changes made on the text are then made
    // again on the document, in their order, and the text goes.
    document_ = parse(splices_->bytes(), file_);
    // The log is taken and the text form reset before replaying, so the appendPair and replaceText
    // calls below go straight to the new document instead of splicing again.
    const std::vector<TextChange> changes = std::move(textChanges_);
    textChanges_.clear();
    splices_.reset();
    // Parsing on first need leaves the table's content as it was, so this counts as reading.
    auto& table = const_cast<StringTable&>(*this);
    for (const TextChange& change : changes) {
        if (change.applyText) {
            // The whole document must hand out the same ids the text form already returned to
            // callers; a mismatch throws rather than leave those ids naming other strings.
            if (table.appendPair(change.text, *change.applyText).rolloverId != change.id)
                throw ModelError("Die Stringtabelle " + quoted(file_) +
                                 " vergibt die neuen Kennungen anders als erwartet; nichts wurde geschrieben.");
        } else {
            table.replaceText(change.id, change.text);
        }
    }
    return *document_;
}

const std::string& StringTable::originalBytes() const
{
    if (writtenBytes_)
        return *writtenBytes_;
    // Before any save, these are the bytes the file was read from, taken from whichever form
    // currently holds them.
    return splices_ ? splices_->bytes() : document_->originalBytes();
}

// The changes stay where they are: the text (or document) with them is what the file now holds.
void StringTable::wasWritten(std::string bytes)
{
    writtenBytes_ = std::move(bytes);
    changed_ = false;
}

pugi::xml_node StringTable::language() const
{
    return document().root().child("Language");
}

const StringTable::StringIndex& StringTable::index() const
{
    if (index_)
        return *index_;
    StringIndex built;
    built.byId.reserve(40000);
    struct Walker : pugi::xml_tree_walker {
        StringIndex& index;
        explicit Walker(StringIndex& target) : index(target) {}
        bool for_each(pugi::xml_node& node) override
        {
            if (node.type() != pugi::node_element || std::string_view(node.name()) != "String")
                return true;
            // Looked up by the id's written form: "0123" is not the string 123.
            if (const pugi::xml_attribute locId = node.attribute("_locID")) {
                const auto number = StringId::parse(locId.value());
                if (number && StringId::format(*number) == locId.value())
                    index.byId.emplace_back(*number, node);
            }
            // Unlike the index, the highest id uses attribute 0 whatever its name and accepts any
            // form StringId::parse reads, so " 900" counts as 900 here.
            const auto id = StringId::parse(xml::attributeText(node, IdAttribute));
            // Strictly greater keeps the first String of a tied id as the prototype.
            if (id && (!index.highest || *id > *index.highest)) {
                index.highest = *id;
                index.highestString = node;
            }
            return true;
        }
    } walker(built);
    pugi::xml_node(document().dom()).traverse(walker);
    // Stable: of several Strings with one id, the first in the document is found.
    std::stable_sort(built.byId.begin(), built.byId.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    index_ = std::move(built);
    return *index_;
}

void StringTable::indexString(pugi::xml_node string, long long id)
{
    // Without an index there is nothing to update: the next index() walk finds the new node
    // anyway.
    if (!index_)
        return;
    StringIndex& strings = *index_;
    // After any String of that id already there, which stays the one found.
    const auto place = std::upper_bound(strings.byId.begin(), strings.byId.end(), id,
                                        [](long long wanted, const auto& entry) { return wanted < entry.first; });
    strings.byId.emplace(place, id, string);
    if (!strings.highest || id > *strings.highest) {
        strings.highest = id;
        strings.highestString = string;
    }
}

pugi::xml_node StringTable::find(long long id) const
{
    const StringIndex& strings = index();
    const auto found = std::lower_bound(strings.byId.begin(), strings.byId.end(), id,
                                        [](const auto& entry, long long wanted) { return entry.first < wanted; });
    // No entry of that id gives a null node, which callers test.
    return found == strings.byId.end() || found->first != id ? pugi::xml_node() : found->second;
}

StringPair StringTable::AllocateNuggetStrings(std::string_view rolloverText, std::string_view applyText)
{
    const std::string gameApplyText = GameApplyText(applyText);
    // Marked changed before either path, since both add strings to the table.
    changed_ = true;
    if (splices_) {
        // The text path declines when Language does not end in a numbered String or its tail
        // cannot be parsed alone; the pair is then appended on the whole document, which is parsed
        // now.
        if (const auto ids = splices_->append(rolloverText, gameApplyText, idFloor_)) {
            // Logged with the game form of the apply text, so a replay appends exactly these
            // texts.
            textChanges_.push_back({ids->first, std::string(rolloverText), gameApplyText});
            return {ids->first, ids->second};
        }
    }
    return appendPair(rolloverText, gameApplyText);
}

StringPair StringTable::appendPair(std::string_view rolloverText, std::string_view gameApplyText)
{
    const pugi::xml_node language = this->language();
    const pugi::xml_node last = lastElementChild(language);
    if (!last || std::string_view(last.name()) != "String" ||
        !StringId::parse(xml::attributeText(last, IdAttribute)))
        throw ModelError("Der letzte Eintrag der Stringtabelle " + quoted(file_) +
                         " ist kein Text mit einer Kennung (_locID) aus Ziffern; es können keine neuen Texte "
                         "angelegt werden.");

    // The last string normally carries the highest id. Should an earlier one carry a higher id,
    // counting on from the last would hand out an id in use, and later changes would hit the
    // game's text; so the pair goes above the highest.
    const StringIndex& strings = index();
    // highest is always set here, because the last String just checked has a numeric id and the
    // walk saw it. Example: a highest id of 41000 and a floor of 41005 give the pair 41006 and
    // 41007.
    const long long highest = std::max(*strings.highest, idFloor_);
    const pugi::xml_node prototype = strings.highestString;

    const StringPair pair{highest + 1, highest + 2};
    xml::SplicedDocument& document = this->document();
    const pugi::xml_node rollover = appendOwnString(document, language, prototype, pair.rolloverId, rolloverText);
    const pugi::xml_node apply = appendOwnString(document, language, prototype, pair.applyId, gameApplyText);
    // Indexed at once, so a second pair in the same save counts on from these ids.
    indexString(rollover, pair.rolloverId);
    indexString(apply, pair.applyId);
    return pair;
}

void StringTable::UpdateNuggetStrings(StringPair pair, std::string_view rolloverText, std::string_view applyText)
{
    // Both ids are checked before either text changes, so a throw leaves the pair as it was.
    for (long long id : {pair.rolloverId, pair.applyId}) {
        checkOwnId(id);
        if (!text(id))
            throw ModelError(missingString(id));
    }
    replaceText(pair.rolloverId, rolloverText);
    replaceText(pair.applyId, GameApplyText(applyText));
    changed_ = true;
}

std::string StringTable::missingString(long long id) const
{
    return "Die Stringtabelle " + quoted(file_) + " enthält keinen Text mit der Kennung " + StringId::format(id) +
           ", auf den der Schatz verweist.";
}

void StringTable::replaceText(long long id, std::string_view text)
{
    if (splices_) {
        const std::optional<bool> replaced = splices_->replaceText(id, text);
        // Both nullopt (the text cannot take this change) and false (no such string in the text)
        // fall through to the whole document, which find parses on first need.
        if (replaced && *replaced) {
            textChanges_.push_back({id, std::string(text), std::nullopt});
            return;
        }
    }
    const pugi::xml_node string = find(id);
    if (!string)
        throw ModelError(missingString(id));
    document().setText(string, text);
}

// The game's own texts lie at or below the threshold: a record that names one there is not to
// be believed.
void StringTable::checkOwnId(long long id) const
{
    if (id <= OwnStringThreshold(edition_))
        throw ModelError("Der Text mit der Kennung " + StringId::format(id) +
                         " gehört dem Spiel und wird nicht verändert.");
}

bool StringTable::RemoveOwnPair(StringPair pair, const InstalledStrings& keep)
{
    bool removed = false;
    for (long long id : {pair.rolloverId, pair.applyId}) {
        // Game ids and ids the installed list still names are left alone, even when the caller
        // passes them.
        if (id <= OwnStringThreshold(edition_) || keep.keeps(id))
            continue;
        // A string already gone (a table put back by hand) leaves nothing to do.
        if (const pugi::xml_node string = find(id)) {
            removeString(string);
            removed = true;
        }
    }
    return removed;
}

void StringTable::removeString(pugi::xml_node string)
{
    document().removeIndented(string);
    // Another String of that id, or a lower highest one, may come to light: walk again on need.
    index_.reset();
    changed_ = true;
}

std::string StringTable::GameApplyText(std::string_view applyText)
{
    constexpr std::string_view marker = "[spieler]";
    std::string result;
    result.reserve(applyText.size());
    // Example: "Gib es [SPIELER]!" becomes "Gib es %1s!"; only ASCII letters fold, so other bytes
    // are copied as they are.
    for (std::size_t at = 0; at < applyText.size();) {
        if (startsWithIgnoringAsciiCase(applyText, at, marker)) {
            result += "%1s";
            at += marker.size();
        } else {
            result += applyText[at++];
        }
    }
    return result;
}

std::optional<std::string> StringTable::text(long long id) const
{
    // An empty outer result means the text form could not read this string; the lookup then falls
    // through to the whole document, which is parsed for it.
    if (splices_) {
        if (std::optional<std::optional<std::string>> known = splices_->text(id))
            return *known;
    }
    const pugi::xml_node string = find(id);
    if (!string)
        return std::nullopt;
    return std::string(string.child_value());
}

bool StringTable::setText(long long id, std::string_view text)
{
    // The lookup may parse the whole document; an absent id changes nothing.
    if (!this->text(id))
        return false;
    replaceText(id, text);
    changed_ = true;
    return true;
}

} // namespace model
