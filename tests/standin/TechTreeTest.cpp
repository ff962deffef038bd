// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/standin/GeneratedTable.h"
#include "tests/standin/StandinRun.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cstdlib>
#include <set>
#include <string>

namespace standintest {
namespace {

class StandinTechTree : public testing::Test {
protected:
    void SetUp() override
    {
        // The data file exists only after generate() has run, so generation has to come before the
        // read.
        run_.generate();
        bytes_ = GeneratedTable::readBytes(run_.dataFile("techtreey.xml"));
        // Parsing from the raw bytes (not from the file) lets the encoding test below inspect
        // exactly what was parsed. ASSERT_TRUE in SetUp ends the test when parsing fails, before
        // any test body runs.
        ASSERT_TRUE(tree_.load_buffer(bytes_.data(), bytes_.size(), pugi::parse_default, pugi::encoding_auto));
        // A name that occurs twice collapses into one set entry. The second test relies on this:
        // it compares the set's size with the count of Tech elements.
        for (const pugi::xml_node tech : tree_.document_element().children("Tech"))
            names_.insert(tech.attribute("name").value());
    }

    StandinRun run_;
    std::string bytes_;
    pugi::xml_document tree_;
    std::set<std::string> names_;
};

TEST_F(StandinTechTree, HoldsTheCatalogueTechsThatTheGameHasAndNoTreasureOnes)
{
    EXPECT_STREQ(tree_.document_element().name(), "TechTree");
    // Each name has to match exactly one Tech element, not merely one or more. The name is spliced
    // into a single-quoted XPath literal.
    for (const char* name : {"ypTreasureMap", "Gangsaw", "GillNets"})
        EXPECT_EQ(tree_.select_nodes(("//Tech[@name='" + std::string(name) + "']").c_str()).size(), 1u) << name;
    // The game lacks these; the editor adds them at its first start.
    for (const char* name : {"NuggetCavalrySpeedUp", "NuggetCoinCostDown", "SetTheAge1"})
        EXPECT_EQ(names_.count(name), 0u) << name;
    // A floor on distinct names, so that a tree holding little more than the named techs still
    // fails.
    EXPECT_GE(names_.size(), 40u);
}

TEST_F(StandinTechTree, NamesAreUniqueAndEveryDataEffectCarriesItsAmountSecond)
{
    // Counts every Tech element, duplicates included, for the comparison with the set of distinct
    // names at the end.
    std::size_t techs = 0;
    for (const pugi::xml_node tech : tree_.document_element().children("Tech")) {
        ++techs;
        const pugi::xml_node effects = tech.child("Effects");
        ASSERT_TRUE(effects) << tech.attribute("name").value();
        // The editor reads attribute 1 of the first Effect as the technology's factor.
        const pugi::xml_node first = effects.child("Effect");
        ASSERT_TRUE(first) << tech.attribute("name").value();
        for (const pugi::xml_node effect : effects.children("Effect")) {
            // Only Data effects are checked, plus the first Effect of each tech whatever its type,
            // since the editor reads its factor.
            if (std::string(effect.attribute("type").value()) != "Data" && effect != first)
                continue;
            // Attribute order matters here: the second attribute in document order has to be named
            // amount, not just present somewhere.
            const pugi::xml_attribute second = effect.first_attribute().next_attribute();
            ASSERT_STREQ(second.name(), "amount") << tech.attribute("name").value();
            char* end = nullptr;
            // strtod leaves end just past the parsed number, so a value such as "1.5x" leaves end
            // on 'x' and fails the next check.
            const double amount = std::strtod(second.value(), &end);
            EXPECT_EQ(*end, '\0') << second.value();
            EXPECT_GT(amount, 0.0);
        }
    }
    // Equal counts mean that no name repeats. For example, 45 Tech elements but 44 distinct names
    // would fail here.
    EXPECT_EQ(names_.size(), techs);
}

TEST_F(StandinTechTree, IsUtf8WithoutByteOrderMarkAndWithCrLf)
{
    // rfind with position 0 returns 0 only when bytes_ starts with this declaration. Any bytes
    // before it, such as a byte order mark, fail the check, and the declaration itself has to end
    // in CRLF.
    EXPECT_EQ(bytes_.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n", 0), 0u);
    std::size_t lines = 0;
    // Walks every LF in the file. Each one has to follow a CR, so a single bare LF anywhere fails.
    for (std::size_t at = bytes_.find('\n'); at != std::string::npos; at = bytes_.find('\n', at + 1)) {
        ++lines;
        // ASSERT stops at the first bare LF instead of reporting one failure per line.
        ASSERT_EQ(bytes_[at - 1], '\r') << "at byte " << at;
    }
    // More than 100 line breaks shows that the file is laid out in lines, not written as one long
    // line.
    EXPECT_GT(lines, 100u);
}

// A plain TEST rather than the fixture, because it generates with options other than the defaults.
TEST(StandinTechTreeSize, StringsOptionGivesARealGameSizedTree)
{
    StandinRun run;
    // Starts from the run's own options and overrides only editions and strings.
    auto options = run.options();
    options.editions = {"AD"};
    options.strings = 30000;
    run.generate(options);
    const std::string bytes = GeneratedTable::readBytes(run.dataFile("techtreey.xml"));
    pugi::xml_document tree;
    ASSERT_TRUE(tree.load_buffer(bytes.data(), bytes.size()));
    // The real tree: about 2,900 technologies in 3.1 MB.
    const std::size_t techs = tree.select_nodes("/TechTree/Tech").size();
    // The bounds bracket the real tree's count, about 2,900, with room on both sides.
    EXPECT_GE(techs, 2500u);
    EXPECT_LE(techs, 3500u);
    // Byte bounds around the real file's size of 3.1 MB.
    EXPECT_GE(bytes.size(), 2'000'000u);
    EXPECT_LE(bytes.size(), 5'000'000u);
}

} // namespace
} // namespace standintest
