// SPDX-License-Identifier: GPL-3.0-or-later
// Files that no game or list ever holds, as a hostile or broken file brings them: nested far too
// deep, far too large, a NUL byte inside. Each is refused with a German message that names the
// file (and the place), and nothing works on it with recursion, so that the stack cannot be
// exhausted by the depth of a file.

#include "platform/Files.h"
#include "tests/support/TempDir.h"
#include "xml/Query.h"
#include "xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <pthread.h>
#include <string>

namespace {

namespace fs = std::filesystem;
using xml::Layout;
using xml::XmlDocument;
using xml::XmlError;

// `levels` elements, each inside the one before, in one line after a few lines of lead-in.
std::string nested(std::size_t levels, const std::string& name = "zz")
{
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<nuggets>\r\n<nugget>\r\n";
    for (std::size_t i = 2; i < levels; ++i)
        text += "<" + name + ">";
    for (std::size_t i = 2; i < levels; ++i)
        text += "</" + name + ">";
    return text + "\r\n</nugget>\r\n</nuggets>\r\n";
}

std::string loadError(const fs::path& file, Layout layout)
{
    try {
        XmlDocument::load(file, layout);
    } catch (const XmlError& error) {
        EXPECT_EQ(error.file(), file);
        return error.what();
    }
    return {};
}

// Runs `work` on a thread with a small stack (256 KB): what recurses once per level of a few
// thousand levels overflows it and crashes the test.
void onSmallStack(const std::function<void()>& work)
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 256 * 1024);
    pthread_t thread;
    auto run = [](void* argument) -> void* {
        (*static_cast<const std::function<void()>*>(argument))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&work)), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

TEST(HostileInput, RefusedWithTheFileNamedAndThePlace)
{
    struct Case {
        const char* name;
        std::string bytes;
        Layout layout;
        std::string message; // with FILE for the file's path
    };
    const std::string lines9 = "<a>\n<b/>\n<b/>\n<b/>\n<b/>\n<b/>\n<b/>\n<b/>\n<b/>\n";
    const Case cases[] = {
        {"100,000 levels, as in the report", nested(100000), Layout::Compact,
         "Die Datei »FILE« ist zu tief verschachtelt: ab Zeile 4, Spalte 1017 stehen Elemente mehr als 256 "
         "Ebenen tief, weit tiefer als in jeder Datei des Spiels. Sie wird nicht geöffnet; nichts wurde "
         "geschrieben."},
        {"257 levels", nested(257, "y"), Layout::Preserve,
         "Die Datei »FILE« ist zu tief verschachtelt: ab Zeile 4, Spalte 763 stehen Elemente mehr als 256 "
         "Ebenen tief, weit tiefer als in jeder Datei des Spiels. Sie wird nicht geöffnet; nichts wurde "
         "geschrieben."},
        {"a NUL byte in line 10", lines9 + "<b>ab" + std::string(1, '\0') + "c</b>\n</a>\n", Layout::Preserve,
         "Die Datei »FILE« ist kein gültiges XML (Zeile 10, Spalte 6): Ein Nullzeichen (Byte 0) steht im Text."},
        {"a NUL byte in an attribute, UTF-16",
         std::string("\xFF\xFE<\0a\0 \0x\0=\0\"\0\0\0\"\0/\0>\0", 22), Layout::Compact,
         "Die Datei »FILE« ist kein gültiges XML (Zeile 1, Spalte 7): Ein Nullzeichen (Byte 0) steht im Text."},
        {"an end tag that does not fit, line 7", "<a>\n\n\n\n\n<b>\n</c>\n</a>", Layout::Compact,
         "Die Datei »FILE« ist kein gültiges XML (Zeile 7, Spalte 3): End-Tag passt nicht zum Start-Tag."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        const fs::path file = dir / "Liste mit Ärger.xml";
        platform::writeFileAtomic(file, c.bytes);
        std::string expected = c.message;
        expected.replace(expected.find("FILE"), 4, file.string());
        std::string message;
        onSmallStack([&] { message = loadError(file, c.layout); });
        EXPECT_EQ(message, expected);
    }
}

TEST(HostileInput, TheDeepestAcceptedFileIsLaidOutAndWrittenWithoutRecursion)
{
    const XmlDocument deepest = XmlDocument::parse(nested(256), Layout::Compact, "tief.xml");
    std::string bytes;
    onSmallStack([&] { bytes = deepest.serialize(); });
    // The innermost element stands on a line of its own, one tab per level above it.
    EXPECT_NE(bytes.find("\r\n" + std::string(255, '\t') + "<zz/>\r\n"), std::string::npos);
    EXPECT_EQ(bytes.find(std::string(256, '\t')), std::string::npos);

    // Built in memory far deeper than a file may be: the layout still works level by level.
    XmlDocument built = XmlDocument::parse("<a/>", Layout::Compact);
    pugi::xml_node node = built.root();
    for (int level = 0; level < 4000; ++level)
        node = node.append_child("b");
    onSmallStack([&] { xml::reindent(built.dom()); });
    EXPECT_EQ(node.previous_sibling().value(), "\n" + std::string(4000, '\t'));
}

TEST(HostileInput, AFileFarTooLargeIsRefusedBeforeItIsRead)
{
    testsupport::TempDir dir;
    const fs::path file = dir / "riesig.xml";
    platform::writeFileAtomic(file, "<a/>");
    fs::resize_file(file, XmlDocument::MaximumSize + 1); // sparse: nothing is really written
    EXPECT_EQ(loadError(file, Layout::Preserve),
              "Die Datei »" + file.string() +
                  "« ist mit 65 MB zu groß: gelesen werden höchstens 64 MB, weit mehr als jede Datei des Spiels "
                  "oder eine Liste. Sie wird nicht geöffnet; nichts wurde geschrieben.");
    EXPECT_THROW(XmlDocument::parse(std::string(XmlDocument::MaximumSize + 1, ' '), Layout::Compact), XmlError);
}

} // namespace
