// SPDX-License-Identifier: GPL-3.0-or-later
#include "xml/SplicedDocument.h"

#include "xml/Indentation.h"
#include "xml/Query.h"
#include "xml/SourceSpans.h"
#include "xml/TextCodec.h"

#include <algorithm>
#include <vector>

namespace xml {

namespace {

constexpr std::size_t Unknown = std::string::npos;

} // namespace

// Writes the text again, descending only into the elements that hold a change; everything else is
// copied from the text as a whole. A stack of frames instead of recursion: the depth of a file is
// not the program's to choose.
class SplicedDocument::Writer {
public:
    explicit Writer(const SplicedDocument& document) : document_(document), text_(document.text_)
    {
        for (pugi::xml_node_struct* element : document.childrenChanged_)
            noteAncestors(pugi::xml_node(element));
        for (const auto& [element, positions] : document.attributesChanged_)
            noteAncestors(pugi::xml_node(element));
        for (const auto& [element, sources] : document.attributesRearranged_)
            noteAncestors(pugi::xml_node(element));
        touched_ = onPath_;
        touched_.insert(document.childrenChanged_.begin(), document.childrenChanged_.end());
        for (const auto& [element, positions] : document.attributesChanged_)
            touched_.insert(element);
        for (const auto& [element, sources] : document.attributesRearranged_)
            touched_.insert(element);
    }

    // The text with every change spliced in, after `prefix`.
    std::string write(std::string_view prefix)
    {
        const pugi::xml_node root = document_.root();
        out_.reserve(prefix.size() + text_.size() + text_.size() / 16 + 4096);
        out_ += prefix;
        const std::size_t rootBegin = beginOf(root);
        out_.append(text_, 0, rootBegin);
        const std::size_t rootEnd = writeElement(root, rootBegin);
        out_.append(text_, rootEnd, std::string::npos);
        return std::move(out_);
    }

private:
    struct Frame {
        pugi::xml_node element;
        pugi::xml_node next;
        std::size_t cursor = 0;     // the text up to here is written
        pugi::xml_node last;        // the last child of the text met so far
        std::size_t lastBegin = 0;  // Unknown: not looked up yet
        std::size_t lastEnd = Unknown;
        std::string inserted;       // new nodes waiting for the next child of the text
    };

    void noteAncestors(pugi::xml_node node)
    {
        for (pugi::xml_node parent = node.parent(); parent && onPath_.insert(parent.internal_object()).second;
             parent = parent.parent()) {
        }
    }

    bool descends(pugi::xml_node element) const
    {
        return onPath_.count(element.internal_object()) > 0 ||
               document_.childrenChanged_.count(element.internal_object()) > 0;
    }

    std::size_t beginOf(pugi::xml_node node) const
    {
        const auto offset = static_cast<std::size_t>(node.offset_debug());
        if (node.type() == pugi::node_element)
            return offset - 1;
        if (node.type() == pugi::node_pcdata)
            return offset;
        const std::size_t begin = text_.rfind('<', offset == 0 ? 0 : offset - 1);
        return begin == std::string::npos ? offset : begin;
    }

    std::size_t endOf(pugi::xml_node node, std::size_t begin) const
    {
        if (node.type() == pugi::node_element)
            return source::elementEnd(text_, begin);
        if (node.type() == pugi::node_pcdata)
            return source::textSpan(text_, begin).end;
        return source::markupSpan(text_, begin).end;
    }

    // The text between two positions, without what removed nodes took.
    void copy(std::size_t from, std::size_t to)
    {
        for (auto removed = document_.removed_.upper_bound(from == 0 ? 0 : from - 1);
             removed != document_.removed_.end() && removed->first < to; ++removed) {
            if (removed->first < from)
                continue;
            out_.append(text_, from, removed->first - from);
            from = std::max(from, removed->second);
        }
        if (from < to)
            out_.append(text_, from, to - from);
    }

    void writeStartTag(pugi::xml_node element, std::size_t begin)
    {
        if (const auto rearranged = document_.attributesRearranged_.find(element.internal_object());
            rearranged != document_.attributesRearranged_.end()) {
            writeRearrangedStartTag(element, begin, rearranged->second);
            return;
        }
        const std::size_t end = source::startTagEnd(text_, begin);
        const auto changed = document_.attributesChanged_.find(element.internal_object());
        if (changed == document_.attributesChanged_.end()) {
            out_.append(text_, begin, end - begin);
            return;
        }
        std::size_t at = begin;
        for (std::size_t position : changed->second) {
            const auto value = source::attributeValue(text_, begin, position);
            const pugi::xml_attribute attribute = attributeAt(element, position);
            if (!value || !attribute)
                continue;
            out_.append(text_, at, value->value.begin - at);
            out_ += source::escapedAttribute(attribute.value(), value->quote);
            at = value->value.end;
        }
        out_.append(text_, at, end - at);
    }

    // The start tag from its own pieces: the name, the attributes in their new order (each one that
    // was there as it was written, its value spliced where it changed), the tag's end.
    void writeRearrangedStartTag(pugi::xml_node element, std::size_t begin,
                                 const std::vector<AttributeSource>& sources)
    {
        const source::StartTag tag = source::startTag(text_, begin);
        out_.append(text_, begin, tag.nameEnd - begin);
        std::size_t position = 0;
        for (pugi::xml_attribute attribute : element.attributes()) {
            const AttributeSource from =
                position < sources.size() ? sources[position] : AttributeSource{Unknown, true};
            ++position;
            if (from.index >= tag.attributes.size()) {
                out_ += ' ';
                out_ += attribute.name();
                out_ += "=\"";
                out_ += source::escapedAttribute(attribute.value(), '"');
                out_ += '"';
                continue;
            }
            const source::Attribute& old = tag.attributes[from.index];
            if (!from.changed) {
                out_.append(text_, old.whole.begin, old.whole.end - old.whole.begin);
                continue;
            }
            out_.append(text_, old.whole.begin, old.value.begin - old.whole.begin);
            out_ += source::escapedAttribute(attribute.value(), old.quote);
            out_ += old.quote;
        }
        const std::size_t tail = tag.attributes.empty() ? tag.nameEnd : tag.attributes.back().whole.end;
        out_.append(text_, tail, tag.end - tail);
    }

    // Writes an element of the text that holds a change; returns where it ends in the text.
    std::size_t writeElement(pugi::xml_node root, std::size_t rootBegin)
    {
        if (!descends(root)) {
            const std::size_t end = source::elementEnd(text_, rootBegin);
            writeStartTag(root, rootBegin);
            const std::size_t tagEnd = source::startTagEnd(text_, rootBegin);
            out_.append(text_, tagEnd, end - tagEnd);
            return end;
        }
        std::vector<Frame> stack;
        std::size_t finished = 0;
        open(stack, root, rootBegin);
        while (!stack.empty()) {
            Frame& frame = stack.back();
            if (!frame.next) {
                finished = close(frame);
                stack.pop_back();
                if (!stack.empty()) {
                    stack.back().cursor = finished;
                    stack.back().lastEnd = finished;
                }
                continue;
            }
            const pugi::xml_node child = frame.next;
            frame.next = child.next_sibling();
            if (!document_.isOriginal(child)) {
                // A node the program made: written as pugixml writes it, with the layout text it was given.
                appendRaw(frame.inserted, child);
                continue;
            }
            frame.last = child;
            frame.lastEnd = Unknown;
            const bool touched = child.type() == pugi::node_element && touched_.count(child.internal_object()) > 0;
            if (!touched && frame.inserted.empty()) {
                // Copied later with the whole run of unchanged children it stands in: a table of
                // tens of thousands of strings is then copied in a few pieces, not string by string.
                frame.lastBegin = Unknown;
                continue;
            }
            const std::size_t begin = beginOf(child);
            copy(frame.cursor, begin);
            out_ += frame.inserted;
            frame.inserted.clear();
            frame.cursor = begin;
            frame.lastBegin = begin;
            if (!touched)
                continue;
            if (descends(child)) {
                open(stack, child, begin); // invalidates `frame`
            } else {
                writeStartTag(child, begin);
                frame.cursor = source::startTagEnd(text_, begin);
            }
        }
        return finished;
    }

    void open(std::vector<Frame>& stack, pugi::xml_node element, std::size_t begin)
    {
        writeStartTag(element, begin);
        Frame frame;
        frame.element = element;
        frame.next = element.first_child();
        frame.cursor = source::startTagEnd(text_, begin);
        frame.lastBegin = begin;
        frame.lastEnd = frame.cursor;
        if (source::isSelfClosing(text_, begin)) {
            // "<a/>" that got children: written as "<a>" ... "</a>".
            out_.resize(out_.size() - 2);
            while (!out_.empty() && (out_.back() == ' ' || out_.back() == '/'))
                out_.pop_back();
            out_ += '>';
            frame.lastEnd = Unknown;
        }
        stack.push_back(std::move(frame));
    }

    std::size_t close(Frame& frame)
    {
        const std::size_t begin = beginOf(frame.element);
        if (source::isSelfClosing(text_, begin)) {
            out_ += frame.inserted;
            out_ += "</";
            out_ += frame.element.name();
            out_ += '>';
            return source::startTagEnd(text_, begin);
        }
        std::size_t lastEnd = frame.lastEnd;
        if (lastEnd == Unknown)
            lastEnd = endOf(frame.last, frame.lastBegin == Unknown ? beginOf(frame.last) : frame.lastBegin);
        // Children removed after the last one left are skipped by the scan like any other.
        const std::size_t end = source::closingTagEnd(text_, lastEnd);
        const std::size_t endTag = text_.rfind('<', end - 1);
        copy(frame.cursor, endTag);
        out_ += frame.inserted;
        out_.append(text_, endTag, end - endTag);
        return end;
    }

    const SplicedDocument& document_;
    const std::string& text_;
    std::unordered_set<pugi::xml_node_struct*> onPath_;
    // The elements written other than by copying their text: on the path to a change, with
    // changed children or with changed attributes.
    std::unordered_set<pugi::xml_node_struct*> touched_;
    std::string out_;
};

SplicedDocument::SplicedDocument() : document_(std::make_unique<XmlDocument>()) {}
SplicedDocument::SplicedDocument(SplicedDocument&&) noexcept = default;
SplicedDocument& SplicedDocument::operator=(SplicedDocument&&) noexcept = default;
SplicedDocument::~SplicedDocument() = default;

SplicedDocument SplicedDocument::parse(std::string bytes, const std::string& name)
{
    SplicedDocument document;
    // An oversized file is refused before anything converts it: parse() says so first.
    if (bytes.size() > XmlDocument::MaximumSize)
        XmlDocument::parse(bytes, Layout::Preserve, name);
    const codec::SourceEncoding source = codec::detect(bytes);
    document.text_ = codec::toUtf8(bytes, source);
    document.document_ = std::make_unique<XmlDocument>(
        XmlDocument::parseUtf8(document.text_, source.encoding, source.byteOrderMark, Layout::Preserve, name));
    document.bytes_ = std::move(bytes);
    return document;
}

void SplicedDocument::markChildren(pugi::xml_node element)
{
    if (isOriginal(element))
        childrenChanged_.insert(element.internal_object());
    // A new element is written whole anyway; its nearest element of the text is marked by the
    // change that added it.
}

void SplicedDocument::setText(pugi::xml_node element, std::string_view text)
{
    // xml::setText() drops the element's text nodes: their bytes go with them.
    for (pugi::xml_node child : element.children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            noteRemoved(child);
    xml::setText(element, text);
    markChildren(element);
}

bool SplicedDocument::setAttributeAt(pugi::xml_node element, std::size_t index, std::string_view value)
{
    if (!xml::setAttributeAt(element, index, value))
        return false;
    if (!isOriginal(element))
        return true;
    if (const auto rearranged = attributesRearranged_.find(element.internal_object());
        rearranged != attributesRearranged_.end()) {
        if (index < rearranged->second.size())
            rearranged->second[index].changed = true;
        return true;
    }
    attributesChanged_[element.internal_object()].insert(index);
    return true;
}

std::vector<SplicedDocument::AttributeSource>
SplicedDocument::attributeSourcesOf(pugi::xml_node element) const
{
    std::vector<AttributeSource> sources;
    const auto rearranged = attributesRearranged_.find(element.internal_object());
    const auto changed = attributesChanged_.find(element.internal_object());
    std::size_t index = 0;
    for (pugi::xml_attribute attribute = element.first_attribute(); attribute;
         attribute = attribute.next_attribute(), ++index) {
        if (rearranged != attributesRearranged_.end())
            sources.push_back(rearranged->second.at(index));
        else
            sources.push_back(
                {index, changed != attributesChanged_.end() && changed->second.count(index) > 0});
    }
    return sources;
}

void SplicedDocument::setAttributes(pugi::xml_node element, pugi::xml_node model)
{
    struct Present {
        std::string name;
        std::string value;
        AttributeSource source;
        bool taken = false;
    };
    std::vector<Present> present;
    const std::vector<AttributeSource> sources = attributeSourcesOf(element);
    std::size_t index = 0;
    for (pugi::xml_attribute attribute : element.attributes())
        present.push_back({attribute.name(), attribute.value(), sources[index++]});

    std::vector<AttributeSource> arranged;
    while (element.first_attribute())
        element.remove_attribute(element.first_attribute());
    for (pugi::xml_attribute attribute : model.attributes()) {
        element.append_attribute(attribute.name()).set_value(attribute.value());
        // The first attribute of that name not taken yet is the one that stays.
        const auto match = std::find_if(present.begin(), present.end(), [&](const Present& candidate) {
            return !candidate.taken && candidate.name == attribute.name();
        });
        if (match == present.end()) {
            arranged.push_back({std::string::npos, true});
            continue;
        }
        match->taken = true;
        arranged.push_back({match->source.index, match->source.changed || match->value != attribute.value()});
    }
    if (!isOriginal(element))
        return;
    attributesChanged_.erase(element.internal_object());
    attributesRearranged_[element.internal_object()] = std::move(arranged);
}

// A copy within one document shares its strings with the prototype, and pugixml then no longer
// knows where either stands in the text; a copy out of another document shares nothing. So a
// prototype of this document is copied out first.
pugi::xml_node SplicedDocument::appendCopyIndented(pugi::xml_node parent, pugi::xml_node prototype)
{
    pugi::xml_document outside;
    if (prototype.root() == document_->dom().root())
        prototype = outside.append_copy(prototype);
    const pugi::xml_node copy = xml::appendCopyIndented(parent, prototype);
    markChildren(parent);
    return copy;
}

pugi::xml_node SplicedDocument::insertCopyIndented(pugi::xml_node parent, pugi::xml_node previous,
                                                   pugi::xml_node prototype)
{
    pugi::xml_document outside;
    if (prototype.root() == document_->dom().root())
        prototype = outside.append_copy(prototype);
    const pugi::xml_node copy = xml::insertCopyIndented(parent, previous, prototype);
    markChildren(parent);
    return copy;
}

void SplicedDocument::removeIndented(pugi::xml_node child)
{
    const pugi::xml_node parent = child.parent();
    if (!parent)
        return;
    const pugi::xml_node layout = child.previous_sibling();
    if (indentation::isWhitespaceText(layout))
        noteRemoved(layout);
    noteRemoved(child);
    forgetMarksBelow(child);
    xml::removeIndented(child);
    markChildren(parent);
}

void SplicedDocument::noteRemoved(pugi::xml_node node)
{
    if (!isOriginal(node))
        return;
    const auto offset = static_cast<std::size_t>(node.offset_debug());
    std::size_t begin = offset;
    std::size_t end = 0;
    if (node.type() == pugi::node_element) {
        begin = offset - 1;
        end = source::elementEnd(text_, begin);
    } else if (node.type() == pugi::node_pcdata) {
        end = source::textSpan(text_, begin).end;
    } else {
        begin = text_.rfind('<', offset == 0 ? 0 : offset - 1);
        end = source::markupSpan(text_, begin).end;
    }
    removed_[begin] = end;
}

// The marks of a removed element and of everything in it would point at freed nodes.
void SplicedDocument::forgetMarksBelow(pugi::xml_node element)
{
    const auto within = [element](pugi::xml_node node) {
        for (; node; node = node.parent())
            if (node == element)
                return true;
        return false;
    };
    for (auto it = childrenChanged_.begin(); it != childrenChanged_.end();)
        it = within(pugi::xml_node(*it)) ? childrenChanged_.erase(it) : std::next(it);
    for (auto it = attributesChanged_.begin(); it != attributesChanged_.end();)
        it = within(pugi::xml_node(it->first)) ? attributesChanged_.erase(it) : std::next(it);
    for (auto it = attributesRearranged_.begin(); it != attributesRearranged_.end();)
        it = within(pugi::xml_node(it->first)) ? attributesRearranged_.erase(it) : std::next(it);
}

std::string SplicedDocument::serialize() const
{
    const codec::SourceEncoding encoding{document_->encoding(), document_->hasByteOrderMark()};
    if (!changed())
        return bytes_;
    // UTF-8 is written straight into the result, the byte-order mark first: no second copy of
    // megabytes only to put three bytes in front.
    constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";
    if (encoding.encoding == Encoding::Utf8)
        return Writer(*this).write(encoding.byteOrderMark ? Utf8ByteOrderMark : std::string_view());
    return codec::fromUtf8(Writer(*this).write({}), encoding);
}

} // namespace xml
