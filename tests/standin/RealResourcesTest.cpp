// SPDX-License-Identifier: GPL-3.0-or-later
// The generator against the committed catalogues and, where present, the real game files.
#include "tests/standin/GeneratedTable.h"
#include "tests/standin/StandinRun.h"
#include "tests/support/RealData.h"
#include "tools/standin/EditionTable.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cctype>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace standintest {
namespace {

// The catalogues committed to the source tree, one subfolder per edition code.
fs::path committedCatalogues() { return testsupport::sourceDir() / "resources" / "xml"; }

// The catalogue file of that name, matched case-blind as the program does.
fs::path catalogueFile(const fs::path& folder, const std::string& name)
{
    // Takes the string by value and lowercases the copy, going through unsigned char so that
    // non-ASCII bytes do not reach tolower as negative values.
    auto lower = [](std::string text) {
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    // Returns the first directory entry whose name matches case-blind; if none matches it returns
    // folder/name unchanged, so the caller's exists or load_file check fails on that path.
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (lower(entry.path().filename().string()) == lower(name))
            return entry.path();
    }
    return folder / name;
}

// The ids, read here with XPath on the attributes and elements themselves, independently of the
// generator's reader.
std::set<long> committedIds(const std::string& code)
{
    // Id 38180 is always included along with the ids the catalogues name.
    std::set<long> ids{38180};
    const fs::path folder = committedCatalogues() / code;
    pugi::xml_document units;
    pugi::xml_document nuggets;
    EXPECT_TRUE(units.load_file(catalogueFile(folder, code + "Units.xml").c_str()));
    EXPECT_TRUE(nuggets.load_file(catalogueFile(folder, code + "Nuggets.xml").c_str()));
    // Every rollover attribute anywhere in the units file, whatever element carries it.
    for (const pugi::xpath_node& node : units.select_nodes("//@rollover"))
        ids.insert(node.attribute().as_int());
    // The nugget ids are element text, taken from both element names.
    for (const pugi::xpath_node& node : nuggets.select_nodes("//rolloverstringid | //applystringid"))
        ids.insert(node.node().text().as_int());
    // as_int gives 0 for empty or non-numeric text, so 0 is removed rather than treated as an id.
    ids.erase(0);
    return ids;
}

// True only if every edition folder holds both its Units and its Nuggets catalogue and AD also
// holds ADTechNuggets.xml; is_directory is checked first because directory_iterator in
// catalogueFile throws on a missing folder.
bool haveCommittedCatalogues()
{
    for (const char* code : {"CL", "WC", "AD"}) {
        const fs::path folder = committedCatalogues() / code;
        if (!fs::is_directory(folder) || !fs::exists(catalogueFile(folder, std::string(code) + "Units.xml"))
            || !fs::exists(catalogueFile(folder, std::string(code) + "Nuggets.xml")))
            return false;
    }
    return fs::exists(catalogueFile(committedCatalogues() / "AD", "ADTechNuggets.xml"));
}

// Expands to an unbraced if statement, so it must be used as a statement of its own; GTEST_SKIP
// leaves the test body.
#define REQUIRE_COMMITTED_CATALOGUES()                                                                               \
    if (!haveCommittedCatalogues())                                                                                  \
    GTEST_SKIP() << "the catalogues below resources/xml are not committed yet"

// With the committed catalogues as input, every id they name must appear in its edition's table
// with a non-empty text.
TEST(StandinWithCommittedCatalogues, EveryIdTheyNameHoldsAText)
{
    REQUIRE_COMMITTED_CATALOGUES();
    StandinRun run;
    auto options = run.options();
    options.resources = committedCatalogues();
    run.generate(options);
    for (const standin::EditionTable& edition : standin::EditionTable::all()) {
        SCOPED_TRACE(edition.code);
        const GeneratedTable table(run.dataFile(edition.tableFile));
        const std::set<long> ids = committedIds(edition.code);
        // More than 20 ids shows that the catalogues were really read.
        EXPECT_GT(ids.size(), 20u);
        for (const long id : ids) {
            const GeneratedTable::Entry* entry = table.find(id);
            ASSERT_NE(entry, nullptr) << "missing id " << id;
            EXPECT_FALSE(entry->text.empty()) << id;
        }
        // The last entry is the edition's threshold id, as StringTableTest also requires for the
        // fixture catalogues.
        EXPECT_EQ(table.entries().back().id, edition.ownStringThreshold);
    }
}

// For each tech in ADTechNuggets.xml, the generated tree must hold it exactly once if the real
// tree has it, and not at all if the real tree lacks it.
TEST(StandinWithCommittedCatalogues, TechTreeHoldsExactlyTheCatalogueTechsOfTheRealTree)
{
    REQUIRE_COMMITTED_CATALOGUES();
    // The macro declares realTreeFile for the real techtreey.xml that is used below.
    TROVALIS_REQUIRE_REALDATA(realTreeFile, "techtreey.xml");
    pugi::xml_document realTree;
    ASSERT_TRUE(realTree.load_file(realTreeFile.c_str()));
    StandinRun run;
    auto options = run.options();
    options.resources = committedCatalogues();
    options.editions = {"AD"};
    run.generate(options);
    pugi::xml_document standinTree;
    ASSERT_TRUE(standinTree.load_file(run.dataFile("techtreey.xml").c_str()));
    pugi::xml_document catalogue;
    ASSERT_TRUE(catalogue.load_file(catalogueFile(committedCatalogues() / "AD", "ADTechNuggets.xml").c_str()));

    for (const pugi::xml_node tech : catalogue.document_element().children("tech")) {
        const std::string name = tech.attribute("tename").value();
        // The tech name is bound as an XPath variable instead of being pasted into the query text,
        // so quotes in a name cannot change the query.
        pugi::xpath_variable_set variables;
        variables.set("name", name.c_str());
        const pugi::xpath_query query("//Tech[@name = $name]", &variables);
        EXPECT_EQ(query.evaluate_node_set(standinTree).size(), query.evaluate_node_set(realTree).empty() ? 0u : 1u)
            << name;
    }
}

// Asking for as many strings as the real table holds must give the same number of entries and a
// file size within 30 percent of the real one.
TEST(StandinWithCommittedCatalogues, RealSizedTableComesCloseToTheRealOne)
{
    REQUIRE_COMMITTED_CATALOGUES();
    TROVALIS_REQUIRE_REALDATA(realTableFile, "stringtabley.xml");
    const GeneratedTable real(realTableFile);
    StandinRun run;
    auto options = run.options();
    options.resources = committedCatalogues();
    options.editions = {"AD"};
    options.strings = real.entries().size();
    run.generate(options);
    const GeneratedTable standin(run.dataFile("stringtabley.xml"));
    EXPECT_EQ(standin.entries().size(), real.entries().size());
    const double ratio = static_cast<double>(standin.bytes().size()) / static_cast<double>(real.bytes().size());
    EXPECT_GT(ratio, 0.7);
    EXPECT_LT(ratio, 1.3);
}

} // namespace
} // namespace standintest
