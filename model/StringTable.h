// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/Edition.h"
#include "model/InstalledStrings.h"
#include "model/StringPair.h"
#include "model/StringTableSplices.h"
#include "xml/SplicedDocument.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <string_view>
#include <utility>
#include <vector>

namespace model {

class NuggetListDocument;

// The game's string table of an edition, in memory: StringTable-like root / Language / String
// elements, the id (_locID) as attribute 0. Which strings are the program's own is not the
// table's to tell (see OwnStringRecord): its callers change and remove only those. The file is kept byte for byte: new
// strings are spliced in at the end of Language indented like their neighbours, changed texts
// replace just their own bytes, removed strings are cut out with their line, and nothing else of
// the file changes (see xml::SplicedDocument).
//
// Saving treasures only appends own strings and replaces their texts: the table starts as its
// text, changed through StringTableSplices, and is parsed whole only when something asks for
// more (the same bytes come out either way). Every change happens in memory; the caller saves
// (see ListAndTableUpdate). After a ModelError the object is to be dropped, not saved.
class StringTable {
public:
    // Throws ModelError (German) for a missing or unreadable file, and for a malformed one or a
    // table without a Language element where a quick pass over the text sees it; the methods below
    // throw the ModelError of a fault that only parsing the whole table shows.
    static StringTable load(const std::filesystem::path& file, Edition edition);

    // Appends two own strings with the ids N + 1 (rollover text) and N + 2 (apply text, with the
    // player marker replaced), N being the highest id in the table (normally that of the last
    // String of Language, so ids freed at the end are handed out again and gaps further up stay)
    // or the floor set with handOutIdsAbove(), whichever is higher, and returns the ids; the
    // caller writes them into its treasure. The new strings are copies of the String with the
    // highest id, other attributes included. Throws ModelError when the last element of Language
    // is not a String with a numeric id.
    StringPair AllocateNuggetStrings(std::string_view rolloverText, std::string_view applyText);
    // New ids go above this one too: ids the program handed out before, whose strings may be
    // gone from the table, are never handed out again.
    void handOutIdsAbove(long long id) { idFloor_ = std::max(idFloor_, id); }
    // Replaces the texts of a treasure's two own strings. Throws ModelError when an id is one of
    // the game's own (at or below the edition's threshold) or names no string.
    void UpdateNuggetStrings(StringPair pair, std::string_view rolloverText, std::string_view applyText);
    // Removes the two strings of an own pair, each where the table holds it and the installed
    // list does not name it. Whether they are the program's own is the caller's to know. True
    // when a string was removed.
    bool RemoveOwnPair(StringPair pair, const InstalledStrings& keep);

    // The apply text as the game wants it: every "[Spieler]", in any letter case, becomes "%1s".
    static std::string GameApplyText(std::string_view applyText);

    // The text of the first String with that id, if any.
    std::optional<std::string> text(long long id) const;
    // Sets the text of a string of the game's own (the start-up rewrites one); false when none.
    bool setText(long long id, std::string_view text);

    Edition edition() const { return edition_; }
    const std::filesystem::path& file() const { return file_; }
    bool changed() const { return changed_; }
    // The bytes that saving would write, and those the file holds (as read, or as last written).
    std::string serialize() const { return splices_ ? splices_->serialize() : document_->serialize(); }
    const std::string& originalBytes() const;
    // The table's bytes were written whole: they are now the ones the file holds.
    void wasWritten(std::string bytes);

private:
    StringTable(std::filesystem::path file, Edition edition);

    // The whole document, parsed now if the table is still its text; the changes made on the
    // text are made again on it.
    xml::SplicedDocument& document() const;
    // Throws ModelError for a malformed table and one without a Language element.
    static xml::SplicedDocument parse(std::string bytes, const std::filesystem::path& file);
    StringPair appendPair(std::string_view rolloverText, std::string_view gameApplyText);
    void replaceText(long long id, std::string_view text);
    std::string missingString(long long id) const;
    pugi::xml_node language() const;
    pugi::xml_node find(long long id) const;
    void checkOwnId(long long id) const;
    void removeString(pugi::xml_node string);

    // One walk over every String of the table, made on first need and kept while strings are
    // only added or changed: a table of the game's size holds some 30,000, and looking each id
    // up by a query of its own made saving a list slow.
    struct StringIndex {
        // Every String by its _locID, sorted by id and, within one id, in document order. A
        // sorted vector is built and dropped at a fraction of the cost of a hash map of 30,000
        // strings, and new own strings (the highest ids) go in at its end.
        std::vector<std::pair<long long, pugi::xml_node>> byId;
        // The highest numeric id (first attribute) and the first String that carries it.
        std::optional<long long> highest;
        pugi::xml_node highestString;
    };
    const StringIndex& index() const;
    void indexString(pugi::xml_node string, long long id);

    // One of the two: the text with its changes, or the whole document.
    mutable std::optional<StringTableSplices> splices_;
    mutable std::optional<xml::SplicedDocument> document_;
    // The changes made on the text, to be made again should the whole document be parsed: an
    // appended pair (the second text set) or a replaced text (an id, no second text).
    struct TextChange {
        long long id = 0;
        std::string text;
        std::optional<std::string> applyText;
    };
    mutable std::vector<TextChange> textChanges_;
    // Moves with the table: the document lives on the heap, so its nodes stay where they are, and
    // a table kept from one save to the next need not walk its 30,000 strings again.
    mutable std::optional<StringIndex> index_;
    // What the last save wrote; until then the file holds the bytes the document was read from.
    std::optional<std::string> writtenBytes_;
    std::filesystem::path file_;
    Edition edition_;
    long long idFloor_ = 0;
    bool changed_ = false;
};

} // namespace model
