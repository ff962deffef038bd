// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/SharedListFile.h"

#include "model/ModelError.h"
#include "platform/ZipArchive.h"
#include "xml/XmlDocument.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

namespace model {

namespace {

// These are the member names inside the archive. The writer and the reader share them, and the
// reader looks up each one by exact name.
constexpr const char* MimeTypeMember = "mimetype";
constexpr const char* TextsMember = "share.xml";
constexpr const char* ListMember = "list.xml";
// This is the document element of the texts part, and reading checks it before anything else.
constexpr const char* RootElement = "trovalis-share";

std::string inQuotes(const std::string& text)
{
    return "»" + text + "«";
}

// This builds the error for an unreadable file but does not throw it; callers throw what it
// returns. Every such message ends by saying that nothing was brought in.
ModelError damaged(const std::string& name, const std::string& detail)
{
    return ModelError("Die Datei " + inQuotes(name) + " ist keine lesbare geteilte Schatzliste (" + detail +
                      "); es wurde nichts übernommen.");
}

std::string textsXml(const SharedList& list)
{
    // The document is built with pugixml, so entry ids and texts with markup characters are
    // escaped. The declaration says UTF-8 to match the encoding used when saving below.
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = document.append_child(RootElement);
    // This is the writer's own format number, which readHeader later compares with the reader's.
    root.append_attribute("format") = SharedListFile::FormatVersion;
    root.append_attribute("edition") = std::string(EditionCode(list.edition)).c_str();
    root.append_attribute("program") = list.programVersion.c_str();
    pugi::xml_node texts = root.append_child("texts");
    // Treasures are written in the order of list.texts, and readTexts keeps that order.
    for (const SharedTexts& treasure : list.texts) {
        pugi::xml_node element = texts.append_child("treasure");
        element.append_attribute("id") = treasure.entryId.c_str();
        element.append_child("rollover").text() = treasure.rollover.c_str();
        element.append_child("apply").text() = treasure.apply.c_str();
    }
    std::ostringstream out;
    document.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
    return out.str();
}

// The result points into `members`, so it is valid only while that vector lives. It is nullptr
// when no member has exactly that name, and the first match wins when several do.
const std::string* memberBytes(const std::vector<platform::ZipMember>& members, const char* name)
{
    const auto found =
        std::find_if(members.begin(), members.end(),
                     [name](const platform::ZipMember& member) { return member.name == name; });
    return found == members.end() ? nullptr : &found->bytes;
}

std::vector<platform::ZipMember> unpacked(std::string_view bytes, const std::string& name)
{
    try {
        // Passes the XML reader's size limit. Any unpacking failure becomes a damaged-file error
        // with the failure's text as detail.
        return platform::unpackZip(bytes, name, xml::XmlDocument::MaximumSize);
    } catch (const std::exception& failure) {
        throw damaged(name, failure.what());
    }
}

std::optional<int> formatNumber(std::string_view text)
{
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Only a whole positive decimal counts: "1" gives 1, while "", "0", "1a", " 1", "+1" and
    // numbers too large for int give nothing.
    if (error != std::errc() || end != text.data() + text.size() || number < 1)
        return std::nullopt;
    return number;
}

// The format version, edition and program of the texts part; a newer format is refused before
// anything else of it is read.
void readHeader(pugi::xml_node root, const std::string& name, SharedList& list)
{
    if (std::string_view(root.name()) != RootElement)
        throw damaged(name, "der Textteil hat nicht das Element " + inQuotes(RootElement));
    // The program version is read before the version check, so the newer-format message can name
    // the program that wrote the file.
    list.programVersion = root.attribute("program").value();
    const std::optional<int> format = formatNumber(root.attribute("format").value());
    if (!format)
        throw damaged(name, "der Textteil nennt keine Formatversion");
    // A newer format is refused with its own message, not as damage, because the file may be sound
    // but too new. For example, format 2 is refused against FormatVersion 1.
    if (*format > SharedListFile::FormatVersion)
        throw ModelError("Die Datei " + inQuotes(name) + " wurde von Trovalis " +
                         inQuotes(list.programVersion) + " im Format " + std::to_string(*format) +
                         " geschrieben; diese Version von Trovalis "
                         "liest nur das Format " +
                         std::to_string(SharedListFile::FormatVersion) +
                         ". Bitte aktualisieren Sie Trovalis; es wurde nichts übernommen.");
    // The edition is checked after the format, so a newer file with an unknown edition still
    // reports its version.
    const std::optional<Edition> edition = EditionFromCode(root.attribute("edition").value());
    if (!edition)
        throw damaged(name, "der Textteil nennt keine Version des Spiels, die Trovalis kennt");
    list.edition = *edition;
}

std::vector<SharedTexts> readTexts(pugi::xml_node root, const std::string& name)
{
    std::vector<SharedTexts> texts;
    std::set<std::string> seen;
    // A missing texts element yields no treasures rather than an error.
    for (pugi::xml_node treasure : root.child("texts").children("treasure")) {
        const pugi::xml_node rollover = treasure.child("rollover");
        const pugi::xml_node apply = treasure.child("apply");
        // The entry is built before the check. text().get() of a missing node gives an empty
        // string, so only testing the nodes themselves separates an absent element from an empty
        // text.
        SharedTexts entry{treasure.attribute("id").value(), rollover.text().get(), apply.text().get()};
        if (entry.entryId.empty() || !rollover || !apply)
            throw damaged(name, "ein Schatz des Textteils ist unvollständig");
        // Each id may appear only once, because the importer ties each text to a single treasure
        // by it.
        if (!seen.insert(entry.entryId).second)
            throw damaged(name, "der Textteil nennt den Schatz " + inQuotes(entry.entryId) + " zweimal");
        texts.push_back(std::move(entry));
    }
    return texts;
}

} // namespace

std::string SharedListFile::write(const SharedList& list)
{
    try {
        // The members are passed in the order the format fixes. Mimetype comes first and is the
        // only one with the flag set, then the texts part, then the list bytes unchanged.
        return platform::packZip({
            {MimeTypeMember, MimeType, true},
            {TextsMember, textsXml(list), false},
            {ListMember, list.listBytes, false},
        });
    } catch (const std::exception& failure) {
        // A packing failure surfaces as a ModelError with the same text.
        throw ModelError(failure.what());
    }
}

SharedList SharedListFile::read(std::string_view bytes, const std::string& name)
{
    const std::vector<platform::ZipMember> members = unpacked(bytes, name);
    const std::string* mimeType = memberBytes(members, MimeTypeMember);
    // The MIME type is checked before the parts, so an unrelated ZIP archive is refused as not a
    // shared list rather than as one with missing parts.
    if (!mimeType || *mimeType != MimeType)
        throw damaged(name, "das Archiv ist keine geteilte Trovalis-Liste");
    const std::string* textsPart = memberBytes(members, TextsMember);
    const std::string* listPart = memberBytes(members, ListMember);
    if (!textsPart || !listPart)
        throw damaged(name, std::string("es fehlt ") + inQuotes(!textsPart ? TextsMember : ListMember));

    SharedList list;
    try {
        const xml::XmlDocument texts =
            xml::XmlDocument::parse(*textsPart, xml::Layout::Preserve, name + "/" + TextsMember);
        readHeader(texts.root(), name, list);
        list.texts = readTexts(texts.root(), name);
    } catch (const xml::XmlError& failure) {
        throw damaged(name, failure.what());
    }
    // The list part stays unparsed here. The importer parses it for the edition read above.
    list.listBytes = *listPart;
    return list;
}

bool SharedListFile::isSharedListFile(const std::filesystem::path& file)
{
    // The extension is compared without regard to case, so "Liste.TROVALIS" also counts.
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == Extension)
        return true;
    // Otherwise the first four bytes decide, since a ZIP local file header begins with
    // "PK\x03\x04". A file shorter than four bytes, or one that cannot be opened, fails the read
    // and counts as no shared list.
    std::array<char, 4> start{};
    std::ifstream in(file, std::ios::binary);
    return in.read(start.data(), start.size()) &&
           std::string_view(start.data(), start.size()) == "PK\x03\x04";
}

} // namespace model
