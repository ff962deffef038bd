// SPDX-License-Identifier: GPL-3.0-or-later
#include "xml/Query.h"
#include "xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using xml::Encoding;
using xml::Layout;
using xml::XmlDocument;

// A small list document, already laid out as the serializer lays out a compact document, so that
// both layouts must give back the very same bytes.
const std::u16string sourceText = u"<?xml version=\"1.0\" encoding=\"@\"?>\r\n"
                                  u"<nuggets>\r\n"
                                  u"\t<nugget org=\"false\" id=\"1\">\r\n"
                                  u"\t\t<name>Münzkosten für Gärtner</name>\r\n"
                                  u"\t</nugget>\r\n"
                                  u"</nuggets>\r\n";

// Puts the encoding name where sourceText has its single '@' marker; only the first '@' would be
// replaced.
std::u16string declaring(const std::u16string& text, const std::u16string& encodingName)
{
    std::u16string result = text;
    result.replace(result.find(u'@'), 1, encodingName);
    return result;
}

// Writes each UTF-16 unit as two bytes after a byte-order mark: FE FF for big endian, FF FE for
// little. For example, ü (0x00FC) gives FC 00 little endian. Units go out unchanged, so surrogate
// pairs pass through as they are.
std::string utf16Bytes(const std::u16string& text, bool bigEndian)
{
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// Only for the Latin-1 and UTF-8 cases below, whose characters all lie below U+0100.
std::string singleByteText(const std::u16string& text)
{
    std::string bytes;
    for (const char16_t unit : text)
        bytes += static_cast<char>(unit);
    return bytes;
}

std::string utf8Bytes(const std::u16string& text)
{
    std::string bytes;
    for (const char16_t unit : text) {
        // Covers only one- and two-byte UTF-8, enough for ü, ä and ö here. For ü (0xFC):
        // 0xC0|(0xFC>>6) is C3, and 0x80|(0xFC&0x3F) is BC.
        if (unit < 0x80) {
            bytes += static_cast<char>(unit);
        } else {
            bytes += static_cast<char>(0xC0 | (unit >> 6));
            bytes += static_cast<char>(0x80 | (unit & 0x3F));
        }
    }
    return bytes;
}

struct EncodingCase {
    const char* label;
    std::string bytes;
    Encoding encoding;
    bool byteOrderMark;
};

// Five copies of one text. UTF-8 comes without and with the EF BB BF mark, UTF-16 in both byte
// orders with their marks, and Latin-1; each declares a matching encoding name.
std::vector<EncodingCase> encodingCases()
{
    return {
        {"Utf8", utf8Bytes(declaring(sourceText, u"utf-8")), Encoding::Utf8, false},
        {"Utf8Bom", "\xEF\xBB\xBF" + utf8Bytes(declaring(sourceText, u"utf-8")), Encoding::Utf8, true},
        {"Utf16LE", utf16Bytes(declaring(sourceText, u"UTF-16"), false), Encoding::Utf16LE, true},
        {"Utf16BE", utf16Bytes(declaring(sourceText, u"UTF-16"), true), Encoding::Utf16BE, true},
        {"Latin1", singleByteText(declaring(sourceText, u"ISO-8859-1")), Encoding::Latin1, false},
    };
}

class EncodingRoundTrip : public testing::TestWithParam<std::tuple<EncodingCase, Layout>> {};

TEST_P(EncodingRoundTrip, ReadsGermanTextAndWritesTheSameBytes)
{
    const auto& [source, layout] = GetParam();
    const XmlDocument document = XmlDocument::parse(source.bytes, layout);

    // Every case is expected to report CR LF, as sourceText has it. serialize must return the
    // input bytes exactly, in Compact too, because sourceText is already in compact form.
    EXPECT_EQ(document.encoding(), source.encoding);
    EXPECT_EQ(document.hasByteOrderMark(), source.byteOrderMark);
    EXPECT_TRUE(document.usesCrLf());
    // The name comes back as UTF-8 whatever the file's encoding.
    EXPECT_EQ(xml::childText(document.root().child("nugget"), "name"), "M\xC3\xBCnzkosten f\xC3\xBCr G\xC3\xA4rtner");
    EXPECT_EQ(document.serialize(), source.bytes);
}

TEST_P(EncodingRoundTrip, WritesAChangedTextInTheFileEncoding)
{
    const auto& [source, layout] = GetParam();
    XmlDocument document = XmlDocument::parse(source.bytes, layout);
    xml::setText(document.root().child("nugget").child("name"), "Gr\xC3\xB6\xC3\x9F" "e");

    const std::string saved = document.serialize();
    std::string expected = source.bytes;
    const std::u16string oldName = u"Münzkosten für Gärtner";
    const std::u16string newName = u"Größe";
    switch (source.encoding) {
    case Encoding::Utf16LE:
    case Encoding::Utf16BE: {
        const bool bigEndian = source.encoding == Encoding::Utf16BE;
        // substr(2) drops the byte-order mark that utf16Bytes puts in front, leaving only the
        // name's own bytes to find.
        const std::string oldBytes = utf16Bytes(oldName, bigEndian).substr(2);
        expected.replace(expected.find(oldBytes), oldBytes.size(), utf16Bytes(newName, bigEndian).substr(2));
        break;
    }
    case Encoding::Latin1:
        // In Latin-1 each character of both names is one byte, so the name is swapped byte for
        // byte.
        expected.replace(expected.find(singleByteText(oldName)), singleByteText(oldName).size(), singleByteText(newName));
        break;
    case Encoding::Utf8:
        expected.replace(expected.find(utf8Bytes(oldName)), utf8Bytes(oldName).size(), utf8Bytes(newName));
        break;
    }
    EXPECT_EQ(saved, expected);
    // Reading the saved bytes again must give the new name in UTF-8.
    EXPECT_EQ(xml::childText(XmlDocument::parse(saved, layout).root().child("nugget"), "name"),
              "Gr\xC3\xB6\xC3\x9F" "e");
}

INSTANTIATE_TEST_SUITE_P(Encodings, EncodingRoundTrip,
                         testing::Combine(testing::ValuesIn(encodingCases()),
                                          testing::Values(Layout::Compact, Layout::Preserve)),
                         [](const auto& info) {
                             // Names join case and layout, for example Utf16BECompact or
                             // Latin1Preserve.
                             return std::string(std::get<0>(info.param).label) +
                                    (std::get<1>(info.param) == Layout::Compact ? "Compact" : "Preserve");
                         });

TEST(Latin1Document, KeepsCharactersBeyondLatin1AsCharacterReferences)
{
    XmlDocument document =
        XmlDocument::parse("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<a>M\xFCnze</a>\r\n", Layout::Compact);
    // € (U+20AC) has no Latin-1 byte, so the expected output writes it as &#8364; (0x20AC is
    // 8364). ü is written as the single byte FC.
    xml::setText(document.root(), "5 \xE2\x82\xAC f\xC3\xBCr M\xC3\xBCnzen"); // "5 € für Münzen"

    const std::string saved = document.serialize();
    EXPECT_EQ(saved, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<a>5 &#8364; f\xFCr M\xFCnzen</a>\r\n");
    EXPECT_STREQ(XmlDocument::parse(saved, Layout::Compact).root().child_value(),
                 "5 \xE2\x82\xAC f\xC3\xBCr M\xC3\xBCnzen");
}

TEST(Utf16Document, KeepsCharactersOutsideTheBasicPlane)
{
    // The FF FE mark from utf16Bytes makes this a little-endian document, and the reread below
    // must report the same.
    XmlDocument document = XmlDocument::parse(utf16Bytes(u"<a>x</a>", false), Layout::Preserve);
    xml::setText(document.root(), "\xF0\x9F\x92\xB0"); // U+1F4B0, a surrogate pair in UTF-16

    // The character is written as a surrogate pair and must come back as the same four UTF-8
    // bytes.
    const XmlDocument reread = XmlDocument::parse(document.serialize(), Layout::Preserve);
    EXPECT_EQ(reread.encoding(), Encoding::Utf16LE);
    EXPECT_STREQ(reread.root().child_value(), "\xF0\x9F\x92\xB0");
}

} // namespace
