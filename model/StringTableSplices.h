// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "xml/SplicedDocument.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace model {

// Appends a copy of `prototype` to `language` as the string `id` with `text`, laid out like the
// last element there: how the game's string table gets an own string, whole or in part.
pugi::xml_node appendOwnString(xml::SplicedDocument& document, pugi::xml_node language, pugi::xml_node prototype,
                               long long id, std::string_view text);

// The game's string table as its text, for the changes saving treasures makes: own strings
// appended at the end of Language, texts of strings replaced. One quick pass over the text
// (xml::TagScan) finds what these need. Each change is made on a small document holding just the
// elements concerned, with the very calls made on the whole table, and spliced into the text when
// it is written: the bytes come out as the whole document would write them, without parsing a
// table of megabytes. What cannot be done this way answers "unknown", and the caller turns to the
// whole document.
class StringTableSplices {
public:
    // Nothing when the pass cannot read the bytes (not UTF-8, a document type, no Language
    // element, anything unusual): the whole document is parsed then, and names the fault. The
    // bytes are taken over only when a table comes back.
    static std::optional<StringTableSplices> scan(std::string& bytes, const std::string& name);

    // The ids of two new strings above the highest and above `floor`, or nothing when they cannot
    // be added here (the last element of Language is not a String with a plain numeric id).
    std::optional<std::pair<long long, long long>> append(std::string_view rolloverText,
                                                          std::string_view applyText, long long floor = 0);
    // Whether the text replaced that of the first String with the id (one of the text, else one
    // added); nothing when unknown here (its element overlaps another change).
    std::optional<bool> replaceText(long long id, std::string_view text);
    // The text of the first String with the id (nothing inside when there is none); nothing when
    // unknown here (an element the small document cannot read).
    std::optional<std::optional<std::string>> text(long long id) const;

    bool changed() const { return !appendedById_.empty() || !replaced_.empty(); }
    // The bytes with every change spliced in.
    std::string serialize() const;
    // The bytes scanned.
    const std::string& bytes() const { return bytes_; }

private:
    // Offsets into the text: a table is far below 4 GB (see XmlDocument::MaximumSize), and the
    // index of tens of thousands of strings stays small.
    struct Span {
        std::uint32_t begin = 0;
        std::uint32_t end = 0;
    };
    // Where new strings go: after the last element of Language, laid out like it.
    struct Tail {
        Span last;            // the last element of Language
        std::uint32_t before = 0;      // where the node before it ends
        std::uint32_t languageEnd = 0; // the "<" of "</Language>"
        bool appendable = false;
    };
    class Scanner;

    StringTableSplices(std::string bytes, std::size_t textStart, std::string name);

    std::string_view text() const { return std::string_view(bytes_).substr(textStart_); }
    std::string_view textOf(Span span) const { return text().substr(span.begin, span.end - span.begin); }
    // The first String of the scan with that id.
    std::optional<Span> find(long long id) const;
    bool startTail();
    std::string inserted() const;

    std::string bytes_;
    std::size_t textStart_ = 0;
    std::string name_;
    // Every String with a plain _locID, in document order until the first look-up sorts them by
    // id (a save that only adds strings looks none up).
    struct Entry {
        long long id = 0;
        Span span;
    };
    mutable std::vector<Entry> byId_;
    mutable bool sorted_ = false;
    long long highest_ = 0;
    Span highestString_;
    Tail tail_;
    // The end of Language with the new strings: "<Language>", the node before the last element,
    // that element and what follows it up to "</Language>".
    std::optional<xml::SplicedDocument> tailDocument_;
    std::optional<xml::SplicedDocument> prototypeDocument_;
    pugi::xml_node prototype_;
    // The strings added, in the small document of the end of Language.
    std::map<long long, pugi::xml_node> appendedById_;
    // The Strings whose texts changed, by where they begin, each as a document of its own.
    std::map<std::uint32_t, std::pair<Span, xml::SplicedDocument>> replaced_;
};

} // namespace model
