// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/TechTreeMerge.h"

#include "platform/Files.h"
#include "tests/support/RealData.h"
#include "tests/support/TempDir.h"
#include "xml/Query.h"
#include "xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The game's tree holds a single Gangsaw with amount 1.20, uses CRLF line ends and has a blank
// line after the declaration, so any rewrite of the game's part would show up in the byte
// comparison.
const std::string kGameTree = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                              "\r\n"
                              "<TechTree version=\"3\">\r\n"
                              "\t<Tech name=\"Gangsaw\" type=\"Normal\">\r\n"
                              "\t\t<Effects>\r\n"
                              "\t\t\t<Effect type=\"Data\" amount=\"1.20\" subtype=\"WorkRate\"/>\r\n"
                              "\t\t</Effects>\r\n"
                              "\t</Tech>\r\n"
                              "</TechTree>\r\n";

// Gangsaw is repeated here with another amount and a second technology is added, so by name
// exactly one technology is missing from the game's tree and the merge should report 1.
const std::string kAdditions = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                               "<TechTree>\r\n"
                               "\t<Tech name=\"Gangsaw\" type=\"Normal\">\r\n"
                               "\t\t<Effects>\r\n"
                               "\t\t\t<Effect type=\"Data\" amount=\"9.99\" subtype=\"WorkRate\"/>\r\n"
                               "\t\t</Effects>\r\n"
                               "\t</Tech>\r\n"
                               "\t<Tech name=\"NuggetCoinCostDown\" type=\"Normal\">\r\n"
                               "\t\t<Effects>\r\n"
                               "\t\t\t<Effect type=\"Data\" amount=\"0.90\" subtype=\"Cost\"/>\r\n"
                               "\t\t</Effects>\r\n"
                               "\t</Tech>\r\n"
                               "</TechTree>\r\n";

// Each test gets a fresh folder holding both files; gameTree is the file that mergeTechTree
// rewrites in place.
class TechTreeMergeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::writeFileAtomic(gameTree, kGameTree);
        platform::writeFileAtomic(additions, kAdditions);
    }

    testsupport::TempDir folder;
    // Members are initialised in declaration order, so folder exists before both paths are built
    // from it; declaring the paths above folder would use it unconstructed.
    std::filesystem::path gameTree = folder / "techtreey.xml";
    std::filesystem::path additions = folder / "additions.xml";
};

TEST_F(TechTreeMergeTest, AddsOnlyTheMissingTechnologiesAndKeepsTheRestByteForByte)
{
    // The result counts the technologies inserted: Gangsaw is already present by name, so only
    // NuggetCoinCostDown counts.
    EXPECT_EQ(model::mergeTechTree(gameTree, additions), 1);

    const std::string merged = platform::readFile(gameTree);
    // Everything before the root's closing tag is the game's own text; the merged file must start
    // with exactly those bytes, which puts the new technology after the game's last one.
    const std::string untouchedPart = kGameTree.substr(0, kGameTree.find("</TechTree>"));
    EXPECT_EQ(merged.substr(0, untouchedPart.size()), untouchedPart);
    EXPECT_NE(merged.find("amount=\"1.20\""), std::string::npos)
        << "the game's own Gangsaw must stay as it was";
    // The duplicate Gangsaw from the additions must neither replace the game's one nor be added
    // beside it.
    EXPECT_EQ(merged.find("9.99"), std::string::npos);
    EXPECT_NE(merged.find("\t<Tech name=\"NuggetCoinCostDown\""), std::string::npos);
    // A technology written at column zero would follow a bare newline; the inserted one must carry
    // the same tab indentation as its siblings.
    EXPECT_EQ(merged.find("\n<Tech "), std::string::npos)
        << "the new technology is indented like its siblings";
}

TEST_F(TechTreeMergeTest, ASecondMergeChangesNothing)
{
    // After the first merge every addition is present by name, so the second merge must insert
    // nothing, return 0 and leave the bytes identical.
    model::mergeTechTree(gameTree, additions);
    const std::string once = platform::readFile(gameTree);

    EXPECT_EQ(model::mergeTechTree(gameTree, additions), 0);
    EXPECT_EQ(platform::readFile(gameTree), once);
}

TEST_F(TechTreeMergeTest, ABrokenGameTreeIsReportedAndLeftAlone)
{
    // The elements are left unclosed, so loading fails with XmlError before anything is written
    // and the broken text stays in the file.
    platform::writeFileAtomic(gameTree, "<TechTree><Tech name=\"x\">");
    EXPECT_THROW(model::mergeTechTree(gameTree, additions), xml::XmlError);
    EXPECT_EQ(platform::readFile(gameTree), "<TechTree><Tech name=\"x\">");
}

TEST(TechTreeMergeRealData, TheCarriedAdditionsJoinTheRealTreeWithoutChangingIt)
{
    // The test is skipped unless the real tree is available; realTree then holds its path.
    TROVALIS_REQUIRE_REALDATA(realTree, "techtreey.xml");
    testsupport::TempDir folder;
    const auto gameTree = folder / "techtreey.xml";
    // The merge runs on a copy, so the real file stays unchanged as the reference for the byte
    // comparisons below.
    platform::copyFile(realTree, gameTree);
    const auto carried = testsupport::sourceDir() / "resources/xml/AD/techtreey.xml";
    const xml::XmlDocument additions = xml::XmlDocument::load(carried, xml::Layout::Compact);
    // Every carried Tech is expected to be new to the real tree, so the merge's count must equal
    // the number of Tech elements in the carried file.
    const auto additionCount = xml::selectAll(additions.root(), "Tech").size();

    EXPECT_EQ(model::mergeTechTree(gameTree, carried), static_cast<int>(additionCount));

    // The game's part stays byte for byte (its single quotes included); the additions go in after
    // its last technology, and what follows that stays as well.
    const std::string real = platform::readFile(realTree);
    const std::string merged = platform::readFile(gameTree);
    // 7 is the length of "</Tech>", so lastTechEnd is the offset just past the game's last
    // technology; the merged file must match the real one up to there.
    const std::size_t lastTechEnd = real.rfind("</Tech>") + 7;
    EXPECT_TRUE(merged.compare(0, lastTechEnd, real, 0, lastTechEnd) == 0) << "the game's part changed";
    // The tail of the real file (from lastTechEnd to its end) must also end the merged file;
    // merged.size() minus the tail's length is where that tail starts in the merged text.
    EXPECT_TRUE(merged.compare(merged.size() - (real.size() - lastTechEnd), std::string::npos, real, lastTechEnd,
                               std::string::npos) == 0)
        << "the end of the file changed";
    // Reloaded as written, each carried name must match exactly one Tech, so no addition is lost
    // or doubled.
    const xml::XmlDocument result = xml::XmlDocument::load(gameTree, xml::Layout::Preserve);
    for (pugi::xml_node tech : additions.root().children("Tech")) {
        const std::string name = tech.attribute("name").value();
        EXPECT_EQ(xml::selectAll(result.root(), "Tech[@name=$name]", {{"name", name}}).size(), 1u) << name;
    }
}

} // namespace
