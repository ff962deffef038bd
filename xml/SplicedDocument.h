// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "xml/XmlDocument.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace xml {

// One of the game's own files (string table, tech tree), changed through this class only and
// written back by splicing the changes into the bytes it was read from: a changed text or
// attribute value replaces just those bytes (in the value's own quotes), a new element goes in as
// text with its neighbours' indentation and line ends, a removed element is cut out with its
// line. Everything else (quoting, spacing, entity references, comments, byte-order mark,
// encoding, line ends) comes out as it was read. The DOM is there to be read; writing to it
// directly bypasses the splice and is lost.
class SplicedDocument {
public:
    SplicedDocument();
    SplicedDocument(SplicedDocument&&) noexcept;
    SplicedDocument& operator=(SplicedDocument&&) noexcept;
    ~SplicedDocument();

    // Throws XmlError for malformed bytes; `name` stands for the file in messages.
    static SplicedDocument parse(std::string bytes, const std::string& name);

    pugi::xml_node root() const { return document_->root(); }
    const pugi::xml_document& dom() const { return document_->dom(); }

    void setText(pugi::xml_node element, std::string_view text);
    // False when the element has no attribute at that position.
    bool setAttributeAt(pugi::xml_node element, std::size_t index, std::string_view value);
    // As xml::appendCopyIndented(); `prototype` may belong to another document.
    pugi::xml_node appendCopyIndented(pugi::xml_node parent, pugi::xml_node prototype);
    // As xml::insertCopyIndented(): the copy goes after `previous` (empty: first).
    pugi::xml_node insertCopyIndented(pugi::xml_node parent, pugi::xml_node previous,
                                      pugi::xml_node prototype);
    // The element gets the attributes of `model` (names, order, values). An attribute that stays
    // keeps its spacing and quotes, a new one goes in as ` name="value"`.
    void setAttributes(pugi::xml_node element, pugi::xml_node model);
    // As xml::removeIndented(): the element goes with the layout text before it (its line).
    void removeIndented(pugi::xml_node child);

    // Whether anything was changed since parse().
    bool changed() const
    {
        return !childrenChanged_.empty() || !attributesChanged_.empty() || !attributesRearranged_.empty();
    }
    // The bytes read with every change spliced in.
    std::string serialize() const;
    // The bytes parse() was given.
    const std::string& originalBytes() const { return bytes_; }

private:
    class Writer;

    // Where an attribute of an element of the text whose attributes changed in name or order stood
    // in the text: its place in the start tag as read (npos: new), and whether its value changed.
    struct AttributeSource {
        std::size_t index = 0;
        bool changed = false;
    };

    // Where each attribute of the element stands in the text, by its position now.
    std::vector<AttributeSource> attributeSourcesOf(pugi::xml_node element) const;
    void markChildren(pugi::xml_node element);
    void forgetMarksBelow(pugi::xml_node element);
    void noteRemoved(pugi::xml_node node);
    // Whether the node was parsed from the text (and not made or copied since).
    bool isOriginal(pugi::xml_node node) const { return node.offset_debug() >= 0; }

    // On the heap, so that moving this object moves no node: the marks below point at nodes.
    std::unique_ptr<XmlDocument> document_;
    std::string bytes_;
    // The text the DOM was parsed from (UTF-8, no byte-order mark): node offsets point into it.
    std::string text_;
    // Elements of the text whose children changed (text set, child added or removed).
    std::unordered_set<pugi::xml_node_struct*> childrenChanged_;
    // Elements of the text whose attribute values changed, by attribute position.
    std::unordered_map<pugi::xml_node_struct*, std::set<std::size_t>> attributesChanged_;
    // Elements of the text whose attributes changed in name or order: their sources by position.
    std::unordered_map<pugi::xml_node_struct*, std::vector<AttributeSource>> attributesRearranged_;
    // The spans of the text that removed nodes took (begin -> end).
    std::map<std::size_t, std::size_t> removed_;
};

} // namespace xml
