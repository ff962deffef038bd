// SPDX-License-Identifier: GPL-3.0-or-later
#include "xml/XmlDocument.h"

#include "platform/Files.h"
#include "xml/Indentation.h"
#include "xml/TextCodec.h"

#include <algorithm>
#include <vector>

namespace xml {
namespace {

// Declarations, comments and processing instructions are kept so that a save writes them back.
// Fragment mode keeps the text between the top-level nodes: see shapeError().
constexpr unsigned keptMarkup = pugi::parse_fragment | pugi::parse_cdata | pugi::parse_escapes |
                                pugi::parse_wconv_attribute | pugi::parse_declaration | pugi::parse_doctype |
                                pugi::parse_pi | pugi::parse_comments;

unsigned parseFlags(Layout layout)
{
    // Preserve keeps every whitespace text and the CR of CR LF; Compact drops the layout between
    // elements but keeps a text that is all the content of its element (a name of one space).
    return layout == Layout::Preserve ? keptMarkup | pugi::parse_ws_pcdata
                                      : keptMarkup | pugi::parse_eol | pugi::parse_ws_pcdata_single;
}

std::string quotedName(const std::string& name)
{
    return "»" + name + "«";
}

const char* germanReason(pugi::xml_parse_status status)
{
    switch (status) {
    case pugi::status_out_of_memory:
        return "Nicht genug Speicher";
    case pugi::status_unrecognized_tag:
        return "Unbekannte Markierung nach »<«";
    case pugi::status_bad_pi:
        return "Fehlerhafte Deklaration oder Verarbeitungsanweisung";
    case pugi::status_bad_comment:
        return "Fehlerhafter Kommentar";
    case pugi::status_bad_cdata:
        return "Fehlerhafter CDATA-Abschnitt";
    case pugi::status_bad_doctype:
        return "Fehlerhafte Dokumenttyp-Deklaration";
    case pugi::status_bad_pcdata:
        return "Fehlerhafter Text";
    case pugi::status_bad_start_element:
        return "Fehlerhaftes Start-Tag";
    case pugi::status_bad_attribute:
        return "Fehlerhaftes Attribut";
    case pugi::status_bad_end_element:
        return "Fehlerhaftes End-Tag";
    case pugi::status_end_element_mismatch:
        return "End-Tag passt nicht zum Start-Tag";
    case pugi::status_no_document_element:
        return "Kein Wurzelelement";
    default:
        return "Die Datei ist nicht lesbar";
    }
}

struct TextPosition {
    std::size_t line = 1;
    std::size_t column = 1;
};

// Line and column (in characters, counting from 1) of a byte offset into UTF-8 text.
TextPosition positionAt(std::string_view text, std::size_t offset)
{
    const std::string_view before = text.substr(0, std::min(offset, text.size()));
    const std::size_t lineStart = before.find_last_of('\n') + 1; // npos + 1 == 0
    TextPosition position;
    position.line += static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    for (std::size_t i = lineStart; i < before.size(); ++i) {
        if ((static_cast<unsigned char>(before[i]) & 0xC0) != 0x80)
            ++position.column;
    }
    return position;
}

std::string notWellFormed(const std::string& name, std::string_view text, std::size_t offset, const char* reason)
{
    const TextPosition at = positionAt(text, offset);
    return "Die Datei " + quotedName(name) + " ist kein gültiges XML (Zeile " + std::to_string(at.line) +
           ", Spalte " + std::to_string(at.column) + "): " + reason + ".";
}

// Where a node's markup starts, for messages: its "<", found back from its name or text.
std::size_t markupStart(pugi::xml_node node, std::string_view text)
{
    const std::ptrdiff_t offset = node.offset_debug();
    if (offset < 0)
        return 0;
    if (node.type() == pugi::node_pcdata) // the first character that is not layout
        return std::min(text.find_first_not_of(" \t\r\n", static_cast<std::size_t>(offset)), text.size());
    const std::size_t start = text.rfind('<', static_cast<std::size_t>(offset));
    return start == std::string_view::npos ? 0 : start;
}

std::string germanMegabytes(std::size_t bytes)
{
    return std::to_string((bytes + 1024 * 1024 - 1) / (1024 * 1024)) + " MB";
}

XmlError tooLarge(const std::string& name, std::size_t bytes)
{
    return XmlError("Die Datei " + quotedName(name) + " ist mit " + germanMegabytes(bytes) +
                        " zu groß: gelesen werden höchstens " + germanMegabytes(XmlDocument::MaximumSize) +
                        ", weit mehr als jede Datei des Spiels oder eine Liste. Sie wird nicht geöffnet; "
                        "nichts wurde geschrieben.",
                    name);
}

// The parser takes a NUL character for the end of the text and reports something else far from
// it; it is named as what it is, where it is.
std::string nulError(const std::string& name, std::string_view text)
{
    const std::size_t nul = text.find('\0');
    if (nul == std::string_view::npos)
        return {};
    return notWellFormed(name, text, nul, "Ein Nullzeichen (Byte 0) steht im Text");
}

// The refusal of a file with an element deeper than MaximumDepth (found by walkTree(), which walks
// without recursion).
std::string depthError(pugi::xml_node tooDeep, std::string_view text, const std::string& name)
{
    const TextPosition at = positionAt(text, markupStart(tooDeep, text));
    return "Die Datei " + quotedName(name) + " ist zu tief verschachtelt: ab Zeile " + std::to_string(at.line) +
           ", Spalte " + std::to_string(at.column) + " stehen Elemente mehr als " +
           std::to_string(XmlDocument::MaximumDepth) +
           " Ebenen tief, weit tiefer als in jeder Datei des Spiels. Sie wird nicht geöffnet; nichts wurde "
           "geschrieben.";
}

// A file without any line break gets CR LF, the line end of everything around the game.
bool firstLineBreakIsCrLf(std::string_view text)
{
    const std::size_t lineBreak = text.find('\n');
    return lineBreak == std::string_view::npos || (lineBreak > 0 && text[lineBreak - 1] == '\r');
}

bool isLayoutText(pugi::xml_node node)
{
    return indentation::isWhitespaceText(node);
}

// The parser runs in fragment mode so that it keeps the text between the top-level nodes (and
// reports instead of skipping what is not allowed there); the rules of a whole document are
// checked here. Gives "" for a well-formed document, else the message.
std::string shapeError(const pugi::xml_document& dom, std::string_view text, const std::string& name)
{
    std::size_t elements = 0;
    std::size_t index = 0;
    for (pugi::xml_node node : dom.children()) {
        const bool first = index++ == 0;
        if (node.type() == pugi::node_element && ++elements > 1)
            return notWellFormed(name, text, markupStart(node, text), "Mehr als ein Wurzelelement");
        if ((node.type() == pugi::node_pcdata && !isLayoutText(node)) || node.type() == pugi::node_cdata)
            return notWellFormed(name, text, markupStart(node, text), "Text außerhalb des Wurzelelements");
        if (node.type() == pugi::node_declaration && !first)
            return notWellFormed(name, text, markupStart(node, text), "Die XML-Deklaration steht nicht am Anfang");
    }
    if (elements == 0)
        return notWellFormed(name, text, text.size(), "Kein Wurzelelement");
    return {};
}

// Takes the layout text between the top-level nodes out of the document: what stands before each
// node, then what follows the last one.
std::vector<std::string> takeTopLevelLayout(pugi::xml_document& dom)
{
    std::vector<std::string> gaps;
    std::string pending;
    for (pugi::xml_node node = dom.first_child(); node;) {
        const pugi::xml_node next = node.next_sibling();
        if (isLayoutText(node)) {
            pending += node.value();
            dom.remove_child(node);
        } else {
            gaps.push_back(std::move(pending));
            pending.clear();
        }
        node = next;
    }
    gaps.push_back(std::move(pending));
    return gaps;
}

// Whether the start tag whose name begins at `nameOffset` closes itself ("<a/>").
bool isSelfClosing(std::string_view text, std::size_t nameOffset)
{
    for (std::size_t pos = nameOffset; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c == '"' || c == '\'') {
            pos = text.find(c, pos + 1);
            if (pos == std::string_view::npos)
                return true;
        } else if (c == '>') {
            return text[pos - 1] == '/';
        }
    }
    return true;
}

// One walk over the parsed tree (a string table has some 60,000 nodes, and each walk costs as much
// as a good part of the parse): the first element deeper than MaximumDepth, and, when asked, the
// elements to keep as pairs. The serializer writes an element without children as "<a/>"; one
// the file wrote as "<a></a>" gets an empty text child, so that it comes back as written.
struct TreeWalk {
    pugi::xml_node tooDeep;
    std::vector<pugi::xml_node> writtenAsPair;
};

TreeWalk walkTree(const pugi::xml_document& dom, std::string_view text, bool findPairs)
{
    TreeWalk walk;
    std::size_t depth = 1;
    pugi::xml_node node = dom.first_child();
    while (node) {
        if (node.type() == pugi::node_element) {
            if (depth > XmlDocument::MaximumDepth) {
                walk.tooDeep = node;
                return walk;
            }
            if (findPairs && !node.first_child() && node.offset_debug() >= 0 &&
                !isSelfClosing(text, static_cast<std::size_t>(node.offset_debug())))
                walk.writtenAsPair.push_back(node);
        }
        if (node.first_child()) {
            node = node.first_child();
            ++depth;
            continue;
        }
        while (node && !node.next_sibling()) {
            node = node.parent();
            --depth;
            if (node == dom)
                return walk;
        }
        node = node.next_sibling();
    }
    return walk;
}

// Appends to `out`, which the caller has sized for the whole file: a table of several megabytes
// grown step by step would be copied over and over.
void appendPreservedText(std::string& out, const pugi::xml_document& dom, const std::vector<std::string>& gaps,
                         bool crlf)
{
    std::size_t index = 0;
    for (pugi::xml_node node : dom.children()) {
        // A top-level node added after loading goes on a line of its own.
        out += index + 1 < gaps.size() ? gaps[index] : (index == 0 ? "" : crlf ? "\r\n" : "\n");
        appendRaw(out, node);
        ++index;
    }
    if (!gaps.empty())
        out += gaps.back();
}

// LF to CR LF, leaving line breaks that already are CR LF alone.
std::string withCrLf(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return out;
}

std::string compactText(const pugi::xml_document& dom, bool crlf)
{
    pugi::xml_document laidOut;
    laidOut.reset(dom);
    indentation::reindentWith(laidOut, "\n");
    std::string out;
    for (pugi::xml_node node : laidOut.children()) {
        appendRaw(out, node);
        out += '\n';
    }
    return crlf ? withCrLf(out) : out;
}

} // namespace

XmlDocument::XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;
XmlDocument::~XmlDocument() = default;

XmlDocument XmlDocument::load(const std::filesystem::path& file, Layout layout)
{
    return parse(readBytes(file), layout, file.string());
}

std::string XmlDocument::readBytes(const std::filesystem::path& file)
{
    std::error_code sizeError;
    if (const std::uintmax_t size = std::filesystem::file_size(file, sizeError); !sizeError && size > MaximumSize)
        throw tooLarge(file.string(), static_cast<std::size_t>(size));
    try {
        return platform::readFile(file);
    } catch (const platform::FileError& error) {
        throw XmlError(error.what(), file);
    }
}

XmlDocument XmlDocument::parse(std::string_view bytes, Layout layout, const std::string& name)
{
    if (bytes.size() > MaximumSize)
        throw tooLarge(name, bytes.size());
    const codec::SourceEncoding source = codec::detect(bytes);
    return parseUtf8(codec::toUtf8(bytes, source), source.encoding, source.byteOrderMark, layout, name);
}

XmlDocument XmlDocument::parseUtf8(const std::string& text, Encoding encoding, bool byteOrderMark, Layout layout,
                                   const std::string& name)
{
    if (text.size() > MaximumSize)
        throw tooLarge(name, text.size());
    if (const std::string error = nulError(name, text); !error.empty())
        throw XmlError(error, name);
    XmlDocument document;
    const pugi::xml_parse_result result =
        document.dom_.load_buffer(text.data(), text.size(), parseFlags(layout), pugi::encoding_utf8);
    if (!result)
        throw XmlError(notWellFormed(name, text, static_cast<std::size_t>(std::max<std::ptrdiff_t>(result.offset, 0)),
                                     germanReason(result.status)),
                       name);
    if (const std::string error = shapeError(document.dom_, text, name); !error.empty())
        throw XmlError(error, name);
    const TreeWalk walk = walkTree(document.dom_, text, layout == Layout::Preserve);
    if (walk.tooDeep)
        throw XmlError(depthError(walk.tooDeep, text, name), name);
    document.layout_ = layout;
    document.encoding_ = encoding;
    document.bom_ = byteOrderMark;
    document.crlf_ = firstLineBreakIsCrLf(text);
    document.sourceSize_ = text.size();
    std::vector<std::string> gaps = takeTopLevelLayout(document.dom_);
    if (layout == Layout::Preserve) {
        document.topLevelGaps_ = std::move(gaps);
        for (pugi::xml_node element : walk.writtenAsPair)
            element.append_child(pugi::node_pcdata);
    }
    return document;
}

void XmlDocument::save(const std::filesystem::path& file) const
{
    const std::string bytes = serialize();
    try {
        platform::writeFileAtomic(file, bytes);
    } catch (const platform::FileError& error) {
        throw XmlError(error.what(), file);
    }
}

std::string XmlDocument::serialize() const
{
    if (layout_ != Layout::Preserve)
        return codec::fromUtf8(compactText(dom_, crlf_), {encoding_, bom_});
    std::string text;
    text.reserve(sourceSize_ + sourceSize_ / 8 + 4096);
    if (encoding_ == Encoding::Utf8) {
        // Written as it is built, byte-order mark first, without a converted copy.
        text += codec::fromUtf8({}, {encoding_, bom_});
        appendPreservedText(text, dom_, topLevelGaps_, crlf_);
        return text;
    }
    appendPreservedText(text, dom_, topLevelGaps_, crlf_);
    return codec::fromUtf8(text, {encoding_, bom_});
}

namespace {

class StringWriter : public pugi::xml_writer {
public:
    explicit StringWriter(std::string& out) : out_(out) {}
    void write(const void* data, std::size_t size) override { out_.append(static_cast<const char*>(data), size); }

private:
    std::string& out_;
};

} // namespace

void appendRaw(std::string& out, pugi::xml_node node)
{
    StringWriter writer(out);
    node.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
}

} // namespace xml
