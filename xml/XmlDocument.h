// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <pugixml.hpp>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace xml {

// How a file's whitespace between elements is treated.
enum class Layout {
    // List documents and catalogues: whitespace-only text between elements is dropped on load.
    Compact,
    // The game's own files (string tables, tech tree): every byte of layout is kept, CR LF
    // included, so that a save changes only the elements that were changed.
    Preserve,
};

enum class Encoding { Utf8, Utf16LE, Utf16BE, Latin1 };

// A file that cannot be read, parsed or written. what() is a German sentence that names the
// file and, for a parse error, the place (line and column).
class XmlError : public std::runtime_error {
public:
    XmlError(const std::string& message, std::filesystem::path file)
        : std::runtime_error(message), file_(std::move(file))
    {}
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
};

// One XML file in memory: the DOM and everything needed to write it back as it was read
// (encoding, byte-order mark, line ends, the bytes between the declaration and the root).
class XmlDocument {
public:
    XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;
    ~XmlDocument();

    // Far beyond any file of the game or any list (the real ones are a few levels deep and a few
    // megabytes large), and what a hostile file is refused with before anything works on it.
    static constexpr std::size_t MaximumDepth = 256;
    static constexpr std::size_t MaximumSize = 64u * 1024 * 1024;

    // Throws XmlError for a missing, unreadable or malformed file (also: text or a second element
    // beside the document element, a NUL character, more than MaximumDepth levels of elements,
    // more than MaximumSize bytes).
    static XmlDocument load(const std::filesystem::path& file, Layout layout);
    // The bytes of a file that load() would parse; throws XmlError for a missing or unreadable
    // file and for one larger than MaximumSize (refused before it is read).
    static std::string readBytes(const std::filesystem::path& file);
    // The same for bytes in memory; `name` stands for the file in messages.
    static XmlDocument parse(std::string_view bytes, Layout layout, const std::string& name = "XML");
    // The same for text that codec::toUtf8() already made of bytes in `encoding`: a caller that
    // keeps the text itself (to splice changes into it) has megabytes converted only once.
    static XmlDocument parseUtf8(const std::string& text, Encoding encoding, bool byteOrderMark, Layout layout,
                                 const std::string& name);

    // Writes the whole file atomically (temporary file beside it, then rename), in the encoding,
    // with the byte-order mark, declaration and line ends that it was read with. Throws XmlError;
    // on failure the old file is left as it was.
    void save(const std::filesystem::path& file) const;
    // The bytes that save() would write.
    std::string serialize() const;

    pugi::xml_document& dom() { return dom_; }
    const pugi::xml_document& dom() const { return dom_; }
    // The document element.
    pugi::xml_node root() const { return dom_.document_element(); }

    Layout layout() const { return layout_; }
    Encoding encoding() const { return encoding_; }
    bool hasByteOrderMark() const { return bom_; }
    bool usesCrLf() const { return crlf_; }

private:
    pugi::xml_document dom_;
    Layout layout_ = Layout::Compact;
    Encoding encoding_ = Encoding::Utf8;
    bool bom_ = false;
    bool crlf_ = true; // the game's files and the program's own use CR LF
    // Layout::Preserve: the whitespace before each node at the top of the document as read (the
    // blank line after the declaration), then what follows the last one. Kept out of the DOM.
    std::vector<std::string> topLevelGaps_;
    // The size of the text read, to size the text written.
    std::size_t sourceSize_ = 0;
};

// The node as pugixml writes it without any layout of its own (UTF-8), appended to `out`.
void appendRaw(std::string& out, pugi::xml_node node);

} // namespace xml
