// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Files.h"
#include "tests/support/TempDir.h"
#include "xml/Query.h"
#include "xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using xml::Layout;
using xml::XmlDocument;
using xml::XmlError;

// A list file already in the form that compact output takes: declaration, CR LF line ends and tab
// indentation.
const std::string listFile = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                             "<nuggets>\r\n"
                             "\t<nugget org=\"false\" id=\"7\" str=\"\" sec=\"false\">\r\n"
                             "\t\t<name>Schatz 1</name>\r\n"
                             "\t</nugget>\r\n"
                             "</nuggets>\r\n";

// Loads `bytes`, expects XmlError and gives its message.
std::string parseError(const std::string& bytes, const std::string& name = "liste.xml")
{
    try {
        XmlDocument::parse(bytes, Layout::Compact, name);
    } catch (const XmlError& error) {
        // The error carries the name passed to parse, even though no file on disk is involved.
        EXPECT_EQ(error.file(), std::filesystem::path(name));
        return error.what();
    }
    // ADD_FAILURE does not stop the test, so the remaining cases in the calling loop still run.
    ADD_FAILURE() << "no XmlError for: " << bytes;
    return {};
}

// Saving writes exactly the bytes that serialize gives, and loading them back sees the changed
// attribute.
TEST(LoadSave, SaveWritesTheFileAndLoadReadsItBack)
{
    testsupport::TempDir folder;
    XmlDocument document = XmlDocument::parse(listFile, Layout::Compact);
    document.root().child("nugget").attribute("sec").set_value("true");
    document.save(folder / "Liste.xml");

    const XmlDocument reread = XmlDocument::load(folder / "Liste.xml", Layout::Compact);
    EXPECT_STREQ(reread.root().child("nugget").attribute("sec").value(), "true");
    EXPECT_EQ(platform::readFile(folder / "Liste.xml"), document.serialize());
}

// Move construction and move assignment must carry the byte order mark, the layout and the
// line-end style along with the tree.
TEST(LoadSave, MovedDocumentKeepsItsContentAndFormat)
{
    XmlDocument loaded = XmlDocument::parse("\xEF\xBB\xBF<a>\n\t<b>1</b>\n</a>", Layout::Preserve);
    XmlDocument moved(std::move(loaded));
    XmlDocument assigned;
    assigned = std::move(moved);

    EXPECT_TRUE(assigned.hasByteOrderMark());
    EXPECT_EQ(assigned.layout(), Layout::Preserve);
    // The source uses only LF line ends, so the output must not switch to CR LF.
    EXPECT_FALSE(assigned.usesCrLf());
    xml::setText(assigned.root().child("b"), "2");
    EXPECT_EQ(assigned.serialize(), "\xEF\xBB\xBF<a>\n\t<b>2</b>\n</a>");
}

TEST(LoadSave, MissingFileNamesTheFile)
{
    testsupport::TempDir folder;
    const auto file = folder / "fehlt.xml";
    try {
        XmlDocument::load(file, Layout::Preserve);
        FAIL() << "a missing file loaded";
    } catch (const XmlError& error) {
        EXPECT_EQ(error.file(), file);
        EXPECT_EQ(std::string(error.what()), "Die Datei »" + file.string() + "« konnte nicht gelesen werden: Datei nicht gefunden");
    }
}

// The column counts characters, not bytes. The line is two tabs, then "<name>" (columns 3 to 8),
// then G r ö ß e (9 to 13), then "</" (14 and 15). So the tag name "nam" starts at column 16.
// Counting bytes, where ö and ß take two each, would give 18.
TEST(LoadSave, MalformedFileNamesFileLineAndColumn)
{
    testsupport::TempDir folder;
    const auto file = folder / "kaputt.xml";
    platform::writeFileAtomic(file, "<?xml version=\"1.0\"?>\r\n<nuggets>\r\n\t<nugget>\r\n\t\t<name>Gr\xC3\xB6\xC3\x9F" "e</nam>\r\n");
    try {
        XmlDocument::load(file, Layout::Compact);
        FAIL() << "a malformed file loaded";
    } catch (const XmlError& error) {
        EXPECT_EQ(error.file(), file);
        EXPECT_EQ(std::string(error.what()), "Die Datei »" + file.string() +
                                                 "« ist kein gültiges XML (Zeile 4, Spalte 16): End-Tag passt nicht zum Start-Tag.");
    }
}

TEST(LoadSave, BrokenTextGivesXmlErrorWithThePlace)
{
    const struct {
        const char* bytes;
        const char* message;
    } cases[] = {
        {"", "Die Datei »liste.xml« ist kein gültiges XML (Zeile 1, Spalte 1): Kein Wurzelelement."},
        {"   \r\n", "Die Datei »liste.xml« ist kein gültiges XML (Zeile 2, Spalte 1): Kein Wurzelelement."},
        {"<a>\n<b x=\"1></b>\n</a>", "Die Datei »liste.xml« ist kein gültiges XML (Zeile 2, Spalte 7): Fehlerhaftes Attribut."},
        {"<a>\n</a>\n<b/>", "Die Datei »liste.xml« ist kein gültiges XML (Zeile 3, Spalte 1): Mehr als ein Wurzelelement."},
        {"<a>\n<!-- x </a>", "Die Datei »liste.xml« ist kein gültiges XML (Zeile 2, Spalte 5): Fehlerhafter Kommentar."},
        {"Kein XML", "Die Datei »liste.xml« ist kein gültiges XML (Zeile 1, Spalte 1): Text außerhalb des Wurzelelements."},
        {"<a/>\r\n\tRest", "Die Datei »liste.xml« ist kein gültiges XML (Zeile 2, Spalte 2): Text außerhalb des Wurzelelements."},
        {"<a/><?xml version=\"1.0\"?>",
         "Die Datei »liste.xml« ist kein gültiges XML (Zeile 1, Spalte 5): Die XML-Deklaration steht nicht am Anfang."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseError(c.bytes), c.message) << "for: " << c.bytes;
}

// A save that fails must throw XmlError, leave what was at the target in place, and leave no other
// file behind.
TEST(LoadSave, FailedSaveLeavesTheOldFileAndSaysWhy)
{
    testsupport::TempDir folder;
    const XmlDocument document = XmlDocument::parse(listFile, Layout::Compact);

    // A folder of the file's name cannot be replaced by the file.
    std::filesystem::create_directory(folder / "Liste.xml");
    EXPECT_THROW(document.save(folder / "Liste.xml"), XmlError);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "Liste.xml"));

    // A missing folder: the message names the file.
    const auto unreachable = folder / "fehlt" / "Liste.xml";
    try {
        document.save(unreachable);
        FAIL() << "saved into a missing folder";
    } catch (const XmlError& error) {
        EXPECT_EQ(error.file(), unreachable);
        EXPECT_NE(std::string(error.what()).find("»" + unreachable.string() + "«"), std::string::npos) << error.what();
    }
    // Only the directory named Liste.xml may remain; a second entry would be a temporary file left
    // over from one of the failed saves.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), std::filesystem::directory_iterator()), 1)
        << "a temporary file was left behind";
}

} // namespace
