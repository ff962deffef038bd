#include "xml/XmlDocument.h"

#include "platform/Files.h"
#include "xml/Indentation.h"
#include "xml/TextCodec.h"

#include <algorithm>
#include <vector>

namespace xml {
namespace {

// Declarations, comments and processing instructions are kept so that a save writes them back.
constexpr unsigned keptMarkup = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_wconv_attribute |
                                pugi::parse_declaration | pugi::parse_doctype | pugi::parse_pi |
                                pugi::parse_comments;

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

std::string parseErrorMessage(const std::string& name, std::string_view text, const pugi::xml_parse_result& result)
{
    const TextPosition at = positionAt(text, static_cast<std::size_t>(std::max<std::ptrdiff_t>(result.offset, 0)));
    return "Die Datei " + quotedName(name) + " ist kein gültiges XML (Zeile " + std::to_string(at.line) +
           ", Spalte " + std::to_string(at.column) + "): " + germanReason(result.status) + ".";
}

// A file without any line break gets CR LF, the line end of everything around the game.
bool firstLineBreakIsCrLf(std::string_view text)
{
    const std::size_t lineBreak = text.find('\n');
    return lineBreak == std::string_view::npos || (lineBreak > 0 && text[lineBreak - 1] == '\r');
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The parser keeps no text outside the document element: collect the whitespace before each
// top-level node and after the last one. offset_debug() points into the parsed text, which is
// `text` itself because it was handed over as UTF-8 and line ends were left alone.
std::vector<std::string> topLevelGaps(const pugi::xml_document& dom, std::string_view text)
{
    std::vector<std::string> gaps;
    for (pugi::xml_node node : dom.children()) {
        const std::ptrdiff_t offset = node.offset_debug();
        const std::size_t tagStart = offset < 0 ? std::string_view::npos
                                                : text.rfind('<', static_cast<std::size_t>(offset));
        std::size_t gapStart = tagStart == std::string_view::npos ? 0 : tagStart;
        while (gapStart > 0 && isSpace(text[gapStart - 1]))
            --gapStart;
        gaps.emplace_back(tagStart == std::string_view::npos ? std::string_view() : text.substr(gapStart, tagStart - gapStart));
    }
    std::size_t trailing = text.size();
    while (trailing > 0 && isSpace(text[trailing - 1]))
        --trailing;
    gaps.emplace_back(text.substr(trailing));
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

// The serializer writes an element without children as "<a/>". A game file that wrote an empty
// element as "<a></a>" gets an empty text child there, so that the element comes back as written.
void keepEmptyElementPairs(pugi::xml_document& dom, std::string_view text)
{
    std::vector<pugi::xml_node> writtenAsPair;
    dom.find_node([&](pugi::xml_node node) {
        if (node.type() == pugi::node_element && !node.first_child() && node.offset_debug() >= 0 &&
            !isSelfClosing(text, static_cast<std::size_t>(node.offset_debug())))
            writtenAsPair.push_back(node);
        return false;
    });
    for (pugi::xml_node element : writtenAsPair)
        element.append_child(pugi::node_pcdata);
}

class StringWriter : public pugi::xml_writer {
public:
    explicit StringWriter(std::string& out) : out_(out) {}
    void write(const void* data, std::size_t size) override { out_.append(static_cast<const char*>(data), size); }

private:
    std::string& out_;
};

void appendRaw(std::string& out, pugi::xml_node node)
{
    StringWriter writer(out);
    node.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
}

std::string preservedText(const pugi::xml_document& dom, const std::vector<std::string>& gaps, bool crlf)
{
    std::string out;
    std::size_t index = 0;
    for (pugi::xml_node node : dom.children()) {
        // A top-level node added after loading goes on a line of its own.
        out += index + 1 < gaps.size() ? gaps[index] : (index == 0 ? "" : crlf ? "\r\n" : "\n");
        appendRaw(out, node);
        ++index;
    }
    if (!gaps.empty())
        out += gaps.back();
    return out;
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
    std::string bytes;
    try {
        bytes = platform::readFile(file);
    } catch (const platform::FileError& error) {
        throw XmlError(error.what(), file);
    }
    return parse(bytes, layout, file.string());
}

XmlDocument XmlDocument::parse(std::string_view bytes, Layout layout, const std::string& name)
{
    const codec::SourceEncoding source = codec::detect(bytes);
    const std::string text = codec::toUtf8(bytes, source);
    XmlDocument document;
    const pugi::xml_parse_result result =
        document.dom_.load_buffer(text.data(), text.size(), parseFlags(layout), pugi::encoding_utf8);
    if (!result)
        throw XmlError(parseErrorMessage(name, text, result), name);
    document.layout_ = layout;
    document.encoding_ = source.encoding;
    document.bom_ = source.byteOrderMark;
    document.crlf_ = firstLineBreakIsCrLf(text);
    if (layout == Layout::Preserve) {
        document.topLevelGaps_ = topLevelGaps(document.dom_, text);
        keepEmptyElementPairs(document.dom_, text);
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
    const std::string text =
        layout_ == Layout::Preserve ? preservedText(dom_, topLevelGaps_, crlf_) : compactText(dom_, crlf_);
    return codec::fromUtf8(text, {encoding_, bom_});
}

} // namespace xml
