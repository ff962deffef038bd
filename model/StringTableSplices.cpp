// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/StringTableSplices.h"

#include "model/StringId.h"
#include "xml/Query.h"
#include "xml/TagScan.h"
#include "xml/TextCodec.h"

#include <algorithm>
#include <stdexcept>

namespace model {

namespace {

// Lets the string table be changed without parsing it whole. One tag scan over the UTF-8 text
// records the byte span of every plainly numbered String, the String with the highest
// first-attribute id, and the end of Language's last entry and of Language itself. Replaced
// strings are each reparsed as a small document kept by their start offset, and appended pairs go
// into one small document built from the end of Language. serialize then stitches the untouched
// bytes together with those pieces. Any step that cannot be done this way returns nothing, and the
// caller falls back to the whole document.
constexpr std::size_t IdAttribute = 0;
constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

std::uint32_t offset(std::size_t position)
{
    return static_cast<std::uint32_t>(position);
}

// The id written in its plain form ("123", not "0123" or " 123"), read without the general
// parser: a table holds tens of thousands of them.
std::optional<long long> plainId(std::string_view value)
{
    // At most 18 digits keeps id * 10 + digit below the long long limit; a leading zero is allowed
    // only in "0".
    if (value.empty() || value.size() > 18 || (value[0] == '0' && value.size() > 1))
        return std::nullopt;
    long long id = 0;
    for (char digit : value) {
        if (digit < '0' || digit > '9')
            return std::nullopt;
        id = id * 10 + (digit - '0');
    }
    return id;
}

// As StringId reads it, and whether it is written in the form that names it.
struct ReadId {
    std::optional<long long> id;
    bool plain = false;
};

ReadId readId(std::string_view value)
{
    if (const std::optional<long long> id = plainId(value))
        return {id, true};
    const std::optional<long long> id = StringId::parse(value);
    // Plain only when the written form is the one format gives back: "+12" reads as 12 but is not
    // plain.
    return {id, id && StringId::format(*id) == value};
}

} // namespace

pugi::xml_node appendOwnString(xml::SplicedDocument& document, pugi::xml_node language, pugi::xml_node prototype,
                               long long id, std::string_view text)
{
    const pugi::xml_node string = document.appendCopyIndented(language, prototype);
    document.setAttributeAt(string, IdAttribute, StringId::format(id));
    document.setText(string, text);
    return string;
}

// Collects in one pass what the changes need: every String by id, the one with the highest id,
// and the end of the first Language. A value that would need unescaping to be read makes the
// whole pass useless (the whole document reads it).
class StringTableSplices::Scanner : public xml::TagScan::Visitor {
public:
    explicit Scanner(StringTableSplices& table) : table_(table) {}

    bool usable() const { return usable_ && languageClosed_; }

    void start(const xml::ScannedTag& tag) override
    {
        const bool string = tag.name == "String";
        // Read once: a table holds tens of thousands of ids.
        const ReadId first = string ? firstId(tag) : ReadId{};
        // Only the first Language directly under the root counts, just as the whole table's
        // child("Language") takes the first.
        if (tag.depth == 1 && !languageSeen_ && tag.name == "Language") {
            languageSeen_ = true;
            inLanguage_ = true;
        } else if (inLanguage_ && tag.depth == 2) {
            // Each entry of Language overwrites the tail, so after the pass it describes the last
            // one. Appending is allowed only when that entry is a String with a readable first id,
            // as appendPair requires.
            table_.tail_.last = {offset(tag.begin), 0};
            table_.tail_.before = offset(tag.before);
            table_.tail_.appendable = string && first.id.has_value();
        }
        if (string)
            noteString(tag, first);
    }

    void end(const xml::ScannedTag& tag, std::size_t endTagBegin, std::size_t end) override
    {
        if (tag.name == "String") {
            // open_ holds one slot per open String, NotIndexed included, so nested Strings pop
            // back to their own entries.
            const std::size_t indexed = open_.back();
            open_.pop_back();
            if (indexed != NotIndexed)
                table_.byId_[indexed].span.end = offset(end);
            if (table_.highestString_.begin == tag.begin)
                table_.highestString_.end = offset(end);
        }
        if (!inLanguage_)
            return;
        if (tag.depth == 2 && tag.begin == table_.tail_.last.begin) {
            table_.tail_.last.end = offset(end);
        } else if (tag.depth == 1) {
            inLanguage_ = false;
            languageClosed_ = true;
            // languageEnd is where </Language> begins, the end of the bytes the tail document is
            // built from.
            table_.tail_.languageEnd = offset(endTagBegin);
        }
    }

private:
    static constexpr std::size_t NotIndexed = std::string::npos;

    // The id in the first attribute, however it is named (the id the next pair counts on from).
    ReadId firstId(const xml::ScannedTag& tag)
    {
        if (tag.attributes->empty())
            return {};
        return read(tag.attributes->front().value);
    }

    ReadId read(std::string_view value)
    {
        // Digits alone hold no "&": the usual id needs no further look.
        if (const std::optional<long long> id = plainId(value))
            return {id, true};
        // An entity in the value means the scanned text differs from what the parser reads, so the
        // text form is given up for the whole table.
        if (value.find('&') != std::string_view::npos)
            usable_ = false;
        return readId(value);
    }

    void noteString(const xml::ScannedTag& tag, const ReadId& first)
    {
        std::size_t indexed = NotIndexed;
        for (std::size_t at = 0; at < tag.attributes->size(); ++at) {
            const xml::ScannedAttribute& attribute = (*tag.attributes)[at];
            if (attribute.name != "_locID")
                continue;
            // Looked up by the id's written form: "0123" is not the string 123.
            const ReadId locId = at == 0 ? first : read(attribute.value);
            // Only the first _locID counts, and only in plain form; every other String is tracked
            // as NotIndexed.
            if (locId.plain) {
                indexed = table_.byId_.size();
                table_.byId_.push_back({*locId.id, {offset(tag.begin), 0}});
            }
            break;
        }
        open_.push_back(indexed);
        // highestSeen_ stands in for an unset highest_; strictly greater keeps the first String of
        // a tied id, as in the whole table.
        if (first.id && (!highestSeen_ || *first.id > table_.highest_)) {
            highestSeen_ = true;
            table_.highest_ = *first.id;
            table_.highestString_ = {offset(tag.begin), 0};
        }
    }

    StringTableSplices& table_;
    std::vector<std::size_t> open_;
    bool usable_ = true;
    bool languageSeen_ = false;
    bool inLanguage_ = false;
    bool languageClosed_ = false;
    bool highestSeen_ = false;
};

StringTableSplices::StringTableSplices(std::string bytes, std::size_t textStart, std::string name)
    : bytes_(std::move(bytes)), textStart_(textStart), name_(std::move(name))
{}

std::optional<StringTableSplices> StringTableSplices::scan(std::string& bytes, const std::string& name)
{
    // Declining here returns before the bytes are moved, so the caller still holds them.
    if (bytes.size() > xml::XmlDocument::MaximumSize)
        return std::nullopt;
    const xml::codec::SourceEncoding source = xml::codec::detect(bytes);
    if (source.encoding != xml::Encoding::Utf8)
        return std::nullopt;
    // The byte order mark stays outside the scanned text, and serialize copies it back unchanged.
    const std::size_t textStart = source.byteOrderMark ? Utf8ByteOrderMark.size() : 0;
    StringTableSplices table(std::move(bytes), textStart, name);
    table.byId_.reserve(40000);
    Scanner scanner(table);
    if (!xml::TagScan::run(table.text(), scanner) || !scanner.usable()) {
        bytes = std::move(table.bytes_);
        return std::nullopt;
    }
    return table;
}

std::optional<StringTableSplices::Span> StringTableSplices::find(long long id) const
{
    // Sorted on the first lookup, after the scan has pushed every entry; nothing adds to byId_
    // later.
    if (!sorted_) {
        // Of several Strings with one id, the first in the document is found.
        std::sort(byId_.begin(), byId_.end(), [](const Entry& a, const Entry& b) {
            return a.id != b.id ? a.id < b.id : a.span.begin < b.span.begin;
        });
        sorted_ = true;
    }
    const auto found = std::lower_bound(byId_.begin(), byId_.end(), id,
                                        [](const Entry& entry, long long wanted) { return entry.id < wanted; });
    if (found == byId_.end() || found->id != id)
        return std::nullopt;
    return found->span;
}

// The two small documents are made at the first new string: the end of Language, and the String
// with the highest id, the prototype of the first pair.
bool StringTableSplices::startTail()
{
    // The tail document wraps everything from before the last entry up to </Language> in a bare
    // Language element, so new strings land after the last entry.
    std::string tail = "<Language>";
    tail += text().substr(tail_.before, tail_.languageEnd - tail_.before);
    tail += "</Language>";
    try {
        tailDocument_ = xml::SplicedDocument::parse(std::move(tail), name_);
        prototypeDocument_ = xml::SplicedDocument::parse(std::string(textOf(highestString_)), name_);
    } catch (const std::exception&) {
        tailDocument_.reset();
        prototypeDocument_.reset();
        return false;
    }
    prototype_ = prototypeDocument_->root();
    return true;
}

std::optional<std::pair<long long, long long>> StringTableSplices::append(std::string_view rolloverText,
                                                                           std::string_view applyText,
                                                                           long long floor)
{
    if (!tail_.appendable || (!tailDocument_ && !startTail()))
        return std::nullopt;
    const pugi::xml_node language = tailDocument_->root();
    // Example: a highest id of 40998 with no higher floor gives 40999 and 41000; highest_ is then
    // 41000 and the next pair starts at 41001.
    const long long base = std::max(highest_, floor);
    const std::pair<long long, long long> ids{base + 1, base + 2};
    const pugi::xml_node rollover = appendOwnString(*tailDocument_, language, prototype_, ids.first, rolloverText);
    const pugi::xml_node apply = appendOwnString(*tailDocument_, language, prototype_, ids.second, applyText);
    // Appended ids are kept apart from byId_, whose spans refer to the original bytes.
    appendedById_.emplace(ids.first, rollover);
    appendedById_.emplace(ids.second, apply);
    // As in the whole table: the next pair is copied from the string with the highest id.
    prototype_ = apply;
    highest_ = ids.second;
    return ids;
}

std::optional<bool> StringTableSplices::replaceText(long long id, std::string_view text)
{
    const std::optional<Span> span = find(id);
    if (!span) {
        // A string of the text comes first, as in the whole table.
        const auto added = appendedById_.find(id);
        if (added == appendedById_.end())
            return false;
        tailDocument_->setText(added->second, text);
        return true;
    }
    auto existing = replaced_.find(span->begin);
    if (existing == replaced_.end()) {
        const auto next = replaced_.lower_bound(span->begin);
        // A span that overlaps a replaced one, as with a String nested in another, could not be
        // written as a separate piece, so the change goes to the whole document.
        const bool overlapsNext = next != replaced_.end() && next->first < span->end;
        const bool overlapsPrevious =
            next != replaced_.begin() && std::prev(next)->second.first.end > span->begin;
        // The same holds when the insertion point of new strings lies strictly inside this span,
        // since the inserted piece could not be placed between the replaced ones.
        const bool holdsTail = tailDocument_ && span->begin < tail_.last.end && tail_.last.end < span->end;
        if (overlapsNext || overlapsPrevious || holdsTail)
            return std::nullopt;
        // The element is parsed alone from its own bytes; if that fails, the text form cannot make
        // this change.
        try {
            existing = replaced_
                           .emplace(span->begin, std::pair{*span, xml::SplicedDocument::parse(
                                                                      std::string(textOf(*span)), name_)})
                           .first;
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    // A second change to the same string edits the piece already made.
    xml::SplicedDocument& element = existing->second.second;
    element.setText(element.root(), text);
    return true;
}

std::optional<std::optional<std::string>> StringTableSplices::text(long long id) const
{
    const std::optional<Span> span = find(id);
    if (!span) {
        const auto added = appendedById_.find(id);
        // An engaged empty result means the id names no string; only a failed parse below returns
        // nothing at all.
        if (added == appendedById_.end())
            return std::optional<std::string>();
        return std::optional<std::string>(added->second.child_value());
    }
    if (const auto replaced = replaced_.find(span->begin); replaced != replaced_.end())
        return std::optional<std::string>(replaced->second.second.root().child_value());
    try {
        // Unchanged strings are parsed afresh on each call and not kept.
        const xml::SplicedDocument element = xml::SplicedDocument::parse(std::string(textOf(*span)), name_);
        return std::optional<std::string>(element.root().child_value());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// What the end of Language gained, cut out of the small document written whole.
std::string StringTableSplices::inserted() const
{
    const std::string written = tailDocument_->serialize();
    // The tail document must still start with the original bytes up to the end of the last entry
    // and end with the bytes after it, so what lies between is exactly the new strings; anything
    // else throws a logic error.
    const std::string_view before = text().substr(tail_.before, tail_.last.end - tail_.before);
    const std::string_view after = text().substr(tail_.last.end, tail_.languageEnd - tail_.last.end);
    const std::string prefix = "<Language>" + std::string(before);
    const std::string suffix = std::string(after) + "</Language>";
    const std::string_view all(written);
    if (all.size() < prefix.size() + suffix.size() || all.substr(0, prefix.size()) != prefix ||
        all.substr(all.size() - suffix.size()) != suffix)
        throw std::logic_error("Die neuen Texte der Stringtabelle lassen sich nicht einfügen.");
    return written.substr(prefix.size(), written.size() - prefix.size() - suffix.size());
}

std::string StringTableSplices::serialize() const
{
    // Without changes, the bytes read come back as they are.
    if (!changed())
        return bytes_;
    struct Piece {
        Span span;
        std::string bytes;
    };
    std::vector<Piece> pieces;
    std::size_t added = 0;
    for (const auto& [begin, element] : replaced_) {
        pieces.push_back({element.first, element.second.serialize()});
        added += pieces.back().bytes.size();
    }
    if (!appendedById_.empty()) {
        // The new strings form a zero-width piece at the end of the last entry.
        pieces.push_back({{tail_.last.end, tail_.last.end}, inserted()});
        added += pieces.back().bytes.size();
    }
    // replaced_ is already ordered by begin; the sort only places the insertion piece among the
    // replaced ones.
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const Piece& a, const Piece& b) { return a.span.begin < b.span.begin; });
    std::string out;
    out.reserve(bytes_.size() + added);
    // The bytes before textStart_, the byte order mark if there is one, go first; spans count from
    // after it.
    out.append(bytes_, 0, textStart_);
    const std::string_view all = text();
    std::size_t cursor = 0;
    for (const Piece& piece : pieces) {
        out.append(all.substr(cursor, piece.span.begin - cursor));
        out += piece.bytes;
        cursor = piece.span.end;
    }
    out.append(all.substr(cursor));
    return out;
}

} // namespace model
