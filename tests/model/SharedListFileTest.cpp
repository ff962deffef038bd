// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/SharedListFile.h"

#include "model/ModelError.h"
#include "platform/ZipArchive.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;
using model::SharedListFile;

const std::string ListBytes =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<nuggets>\r\n\t<nugget org=\"false\" "
    "id=\"7\" str=\"B\" sec=\"true\"/>\r\n</nuggets>\r\n";

// Builds a texts part from an XML declaration, a trovalis-share root carrying rootAttributes
// exactly as given, and a texts element holding the treasures markup as given. Passing broken
// attributes or treasures lets each refusal case spoil one piece while the rest stays well formed.
std::string textsPart(const std::string& rootAttributes, const std::string& treasures)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<trovalis-share " + rootAttributes + ">\n<texts>\n" +
           treasures + "</texts>\n</trovalis-share>\n";
}

// Header attributes that read accepts: format 1, a known edition and a program version. The
// refusal cases change or drop one of them at a time.
const std::string GoodHeader = R"(format="1" edition="WC" program="1.0.0")";
// One complete treasure with an id, a rollover and an apply text. Putting it in twice makes the
// case of one id found twice.
const std::string GoodTreasure =
    R"(<treasure id="7"><rollover>Biber</rollover><apply>%1s fand Biber</apply></treasure>)";

// Packs three entries in the order mimetype, share.xml, list.xml. The third field is true only for
// the mimetype entry, as in the cases below that call packZip directly.
std::string archive(const std::string& mimeType, const std::string& texts, const std::string& list)
{
    return platform::packZip(
        {{"mimetype", mimeType, true}, {"share.xml", texts, false}, {"list.xml", list, false}});
}

// Returns the message of the ModelError that read throws, or the marker "(read)" when reading
// succeeds. Exceptions of any other type are not caught here, so they fail the test.
std::string refusal(const std::string& bytes)
{
    try {
        // The read result is dropped: this helper only cares whether read throws and with what
        // message.
        SharedListFile::read(bytes, "Freund.trovalis");
    } catch (const model::ModelError& error) {
        return error.what();
    }
    return "(read)";
}

// The list keeps every byte, and each text comes back exactly as written: umlauts, markup
// characters, a line end and spaces at both ends, an empty text.
TEST(SharedListFile, WhatIsWrittenIsReadBackExactly)
{
    model::SharedList list;
    list.edition = model::Edition::AD;
    list.programVersion = "1.0.0";
    list.listBytes = ListBytes;
    // The first text mixes umlauts, angle brackets, an ampersand, double quotes and a CR LF. The
    // second has spaces at both ends and an empty apply text, so escaping and any trimming would
    // both show up in the comparison.
    list.texts = {
        {"454295242683912", "Ein Bär mit <80> Holz & \"mehr\"", "%1s fand den Bär\r\nund das Holz"},
        {"454295242683913", "  Leerzeichen  ", ""},
    };
    // Round trip through archive bytes only, with no file on disk. It is read under a different
    // file name than any used elsewhere.
    const model::SharedList back = SharedListFile::read(SharedListFile::write(list), "Liste.trovalis");
    EXPECT_EQ(back.edition, model::Edition::AD);
    EXPECT_EQ(back.programVersion, "1.0.0");
    // ListBytes uses CR LF line ends and a tab, so any rewriting of the list part's layout would
    // make this comparison fail.
    EXPECT_EQ(back.listBytes, ListBytes);
    // Comparing the whole vectors also checks the order of the texts and that the long ids come
    // back unchanged as text.
    EXPECT_EQ(back.texts, list.texts);
}

TEST(SharedListFile, NewerDamagedAndForeignFilesAreRefusedWithAGermanMessage)
{
    // Each case holds a label for the trace, the bytes to read, and a fragment that the message
    // must contain.
    const struct {
        const char* what;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"a newer format",
         archive(SharedListFile::MimeType, textsPart(R"(format="2" edition="WC" program="2.0.0")", ""),
                 ListBytes),
         "im Format 2 geschrieben; diese Version von Trovalis liest nur das Format 1"},
        {"no archive", ListBytes, "keine lesbare geteilte Schatzliste"},
        {"a cut archive",
         archive(SharedListFile::MimeType, textsPart(GoodHeader, GoodTreasure), ListBytes).substr(0, 80),
         "keine lesbare geteilte Schatzliste"},
        {"another kind of archive", archive("application/epub+zip", textsPart(GoodHeader, ""), ListBytes),
         "keine geteilte Trovalis-Liste"},
        {"no texts part",
         platform::packZip({{"mimetype", SharedListFile::MimeType, true}, {"list.xml", ListBytes}}),
         "es fehlt »share.xml«"},
        {"no list",
         platform::packZip(
             {{"mimetype", SharedListFile::MimeType, true}, {"share.xml", textsPart(GoodHeader, "")}}),
         "es fehlt »list.xml«"},
        {"a texts part that is no XML",
         archive(SharedListFile::MimeType, "<trovalis-share format=\"1\"", ListBytes),
         "keine lesbare geteilte Schatzliste"},
        {"another root", archive(SharedListFile::MimeType, "<nuggets/>", ListBytes), "»trovalis-share«"},
        {"no format", archive(SharedListFile::MimeType, textsPart(R"(edition="WC")", ""), ListBytes),
         "Formatversion"},
        {"an unknown edition",
         archive(SharedListFile::MimeType, textsPart(R"(format="1" edition="XX")", ""), ListBytes),
         "keine Version des Spiels"},
        {"a treasure without id",
         archive(SharedListFile::MimeType, textsPart(GoodHeader, "<treasure><rollover/><apply/></treasure>"),
                 ListBytes),
         "unvollständig"},
        {"a treasure without its apply text",
         archive(SharedListFile::MimeType,
                 textsPart(GoodHeader, R"(<treasure id="7"><rollover/></treasure>)"), ListBytes),
         "unvollständig"},
        {"one treasure twice",
         archive(SharedListFile::MimeType, textsPart(GoodHeader, GoodTreasure + GoodTreasure), ListBytes),
         "»7« zweimal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string message = refusal(c.bytes);
        // Every refusal must name the file in »« quotes, contain its case's reason, and contain
        // "nichts übernommen". The three are checked separately, so the rest of the wording is
        // free.
        EXPECT_NE(message.find("»Freund.trovalis«"), std::string::npos) << message;
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
        EXPECT_NE(message.find("nichts übernommen"), std::string::npos) << message;
    }
    // Control case: built from the unchanged good header and treasure, the archive reads without
    // error. Each refusal above therefore comes from the one piece its case changed.
    EXPECT_EQ(refusal(archive(SharedListFile::MimeType, textsPart(GoodHeader, GoodTreasure), ListBytes)),
              "(read)");
}

// A shared list is told by its name or its first bytes; a plain list file by neither.
TEST(SharedListFile, IsToldByItsExtensionOrItsFirstBytes)
{
    testsupport::TempDir dir;
    const std::string zip = archive(SharedListFile::MimeType, textsPart(GoodHeader, ""), ListBytes);
    // Liste.TROVALIS holds bytes that are no archive and still counts as shared, because an
    // upper-case extension is enough. Liste.zip is recognised by its archive bytes. A plain list
    // or an empty file counts as neither.
    const struct {
        const char* name;
        std::string bytes;
        bool shared;
    } cases[] = {
        {"Liste.trovalis", zip, true}, {"Liste.TROVALIS", "beschädigt", true},
        {"Liste.zip", zip, true},      {"Liste.xml", ListBytes, false},
        {"leer.xml", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Binary mode keeps the bytes unchanged. The temporary stream is closed at the end of this
        // statement, before isSharedListFile looks at the file.
        std::ofstream(dir / c.name, std::ios::binary) << c.bytes;
        EXPECT_EQ(SharedListFile::isSharedListFile(dir / c.name), c.shared);
    }
}

} // namespace
