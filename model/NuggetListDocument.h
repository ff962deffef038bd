// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/Edition.h"
#include "model/EditionProfile.h"
#include "model/ExistingListFile.h"
#include "model/TreasureType.h"
#include "xml/SplicedDocument.h"
#include "xml/XmlDocument.h"

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace model {

// What the grids show of one nugget.
struct NuggetRow {
    std::string name;
    std::string nuggetUnit;
    // The type element as the file writes it, and the type it names, read once with the row.
    std::string typeText;
    std::optional<TreasureType> type;
    // mainid in a catalogue, the entry id (attribute 1) in a list.
    std::string key;
    // attribute 3: "true" once the nugget was saved through the editor.
    bool saved = false;

    // Whether the editor can edit the nugget: its type is one of the six. Any other nugget (no
    // type, a mod's type) is kept as the file has it.
    bool editable() const { return type.has_value(); }
};

// A nugget list document: an edition's original catalogue, a list file, or the list installed in
// the game. CL and WC keep the nuggets below the root "nuggets", AD below "nuggetmanager/nuggets"
// after a fixed header. Loaded without the whitespace between elements,
// changed freely through its DOM, and written back as the game's files are: only what changed is
// spliced into the bytes it was read from (xml::replayChanges), so that a list keeps its blank
// lines, line ends, indentation, comments, quotes and character references, and a list under
// version control shows the change alone.
//
// What may change is what the non-const accessors hand out: the treasures found or listed
// through them, and treasures added or removed through appendCopy() and remove(). Saving looks
// inside those treasures alone, so that its cost follows the change and not the list; a treasure
// changed through a node that a const accessor gave, or added or removed otherwise, is not
// written. One document may be saved again and again (a session keeps it, see KeptListDocument):
// each time its bytes are those read with every change so far.
class NuggetListDocument {
public:
    // Throws ModelError (German) for a missing or malformed file and for a document whose root is
    // not the one of the edition's empty document (naming the file and the element found).
    static NuggetListDocument load(const std::filesystem::path& file, Edition edition);
    static NuggetListDocument parse(std::string_view bytes, Edition edition, const std::string& name);

    // The exact bytes of the empty list of an edition (CR LF, no byte-order mark).
    static std::string EmptyDocumentText(Edition edition);
    // Writes the empty list of the profile's edition as ListFolder + name + ".xml", whole or not
    // at all; an existing file is replaced only where `existing` says so. Throws ModelError.
    static void CreateEmptyListFile(const EditionProfile& profile, const std::string& activeListName,
                                    ExistingListFile existing);
    // "nuggets" or "nuggetmanager": the document element of the edition's lists.
    static std::string RootElementName(Edition edition);
    // "nugget" or "nuggets/nugget": the path from the document element to the nuggets.
    static const char* NuggetNodePath(Edition edition);

    Edition edition() const { return edition_; }

    // Every nugget, in document order; the non-const one for changing them.
    std::vector<pugi::xml_node> nuggets() const;
    std::vector<pugi::xml_node> nuggets();
    // The nugget of a list with that entry id (attribute id), or an empty node; the non-const one
    // for changing it.
    pugi::xml_node findByEntryId(std::string_view entryId) const;
    pugi::xml_node findByEntryId(std::string_view entryId);
    // The first nugget of a catalogue whose mainid text is the given text, or an empty node.
    pugi::xml_node findByMainId(std::string_view mainId) const;
    // The entry ids of all nuggets.
    std::set<std::string> entryIds() const;
    // A treasure's entry id (attribute 1); empty for one without.
    static std::string EntryIdOf(pugi::xml_node nugget);

    // Appends a deep copy of a nugget (of any document) where new nuggets go: last child of the
    // root (CL, WC) or of its "nuggets" child (AD). Returns the copy.
    pugi::xml_node appendCopy(pugi::xml_node nugget);
    // Removes a nugget of this document.
    void remove(pugi::xml_node nugget);

    // Grid rows, in document order: keyed by mainid (catalogue) or entry id (list).
    std::vector<NuggetRow> catalogueRows() const;
    std::vector<NuggetRow> listRows() const;
    // The list row of one treasure of the list.
    static NuggetRow listRowOf(pugi::xml_node nugget);

    // The whole document; the non-const one for changing anything in it.
    xml::XmlDocument& document();
    const xml::XmlDocument& document() const { return document_; }
    // For reading.
    pugi::xml_node root() const { return document_.root(); }
    // The bytes that saving would write: those read, with every change spliced in. Throws
    // ModelError.
    std::string serialize();
    // The bytes the document was read from.
    const std::string& bytesRead() const { return bytes_; }

private:
    NuggetListDocument(std::string bytes, Edition edition, std::string name);

    std::vector<NuggetRow> rows(bool keyedByMainId) const;
    // Whether the element is a treasure the document handed out for changing, or no treasure.
    bool mayDiffer(pugi::xml_node element, const std::vector<pugi::xml_node>& nuggetParents) const;
    // Where new treasures go, and every element that holds treasures.
    pugi::xml_node nuggetsParent() const;
    std::vector<pugi::xml_node> nuggetParents() const;

    // The bytes read: what serialize() splices the changes into.
    std::string bytes_;
    xml::XmlDocument document_;
    Edition edition_;
    std::string name_; // the file, for messages
    // The treasures handed out for changing, whether everything was, and whether treasures were
    // added or removed (for good: the document's life long).
    std::unordered_set<pugi::xml_node_struct*> handedOut_;
    bool allHandedOut_ = false;
    bool treasuresAddedOrRemoved_ = false;
    // The bytes read as the last save left them, made at the first save (on the heap: a document
    // that is only read needs none, and moving it moves no node the marks point at).
    std::unique_ptr<xml::SplicedDocument> written_;
};

} // namespace model
