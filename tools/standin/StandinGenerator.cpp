// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/standin/StandinGenerator.h"

#include "tools/standin/EditionCatalogue.h"
#include "tools/standin/EditionTable.h"
#include "tools/standin/FileWriter.h"
#include "tools/standin/GermanTexts.h"
#include "tools/standin/ProtoBuilder.h"
#include "tools/standin/SeededRandom.h"
#include "tools/standin/StringTableBuilder.h"
#include "tools/standin/TechCatalogue.h"
#include "tools/standin/TechTreeBuilder.h"
#include "tools/standin/StandinLayout.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace standin {

namespace {

// The game's id for the no-information text, pinned to GermanTexts::noInfoText before anything
// else.
constexpr long noInfoStringId = 38180;

// One fixed seed per file, so that leaving out an edition changes nothing in the others.
std::uint64_t seedFor(const std::string& name)
{
    // Each byte of the name is xored in and then multiplied, so the seed depends only on the file
    // name, not on which editions run or in what order.
    std::uint64_t seed = 1469598103934665603ULL;
    for (const char c : name)
        seed = (seed ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    return seed;
}

// Pins every fixed id that the catalogue's treasures and units name; an id of 0 or below means the
// entry has no such string. The origin text names the file that refers to the id. This runs before
// ProtoBuilder asks the table for free ids.
void requireCatalogueStrings(StringTableBuilder& table, const EditionCatalogue& catalogue, const GermanTexts& texts,
                             const std::string& code)
{
    table.require(noInfoStringId, GermanTexts::noInfoText(), "the no-information text");
    for (const CatalogueTreasure& treasure : catalogue.treasures()) {
        if (treasure.rolloverId > 0)
            table.require(treasure.rolloverId, texts.treasureRollover(treasure), code + "Nuggets.xml");
        if (treasure.applyId > 0)
            table.require(treasure.applyId, texts.treasureApply(treasure), code + "Nuggets.xml");
    }
    for (std::size_t i = 0; i < catalogue.units().size(); ++i) {
        const CatalogueUnit& unit = catalogue.units()[i];
        // Passing the catalogue index varies the sentence among units of one category.
        if (unit.rolloverId > 0)
            table.require(unit.rolloverId, texts.unitDescription(unit, i), code + "Units.xml");
    }
}

std::string placeholderExecutable(const std::string& name)
{
    // "MZ" is how every Windows program starts; the rest says what this file is.
    return "MZ\nTrovalis stand-in for " + name + ": not a program.\n";
}

} // namespace

StandinGenerator::StandinGenerator(StandinOptions options) : options_(std::move(options)) {}

// Never below 40: 250 strings give 40, 1000 give 100.
std::size_t StandinGenerator::techFillerCount(std::size_t strings)
{
    return std::max<std::size_t>(40, strings / 10);
}

std::size_t StandinGenerator::protoFillerCount(std::size_t strings)
{
    return std::max<std::size_t>(40, strings / 10);
}

std::filesystem::path StandinGenerator::run() const
{
    // The layout writes its surroundings and returns the game folder; data is created here for
    // every layout.
    const std::filesystem::path gameFolder =
        prepareLayout(options_.layout, options_.prefix, options_.installLocation, options_.wow64Only);
    std::filesystem::create_directories(gameFolder / "data");
    // Editions are written in the order the options give them.
    for (const std::string& code : options_.editions)
        writeEdition(code, gameFolder);
    // The tech tree is written once, after all editions, and only when AD is chosen.
    if (std::find(options_.editions.begin(), options_.editions.end(), "AD") != options_.editions.end())
        writeTechTree(gameFolder);
    return gameFolder;
}

void StandinGenerator::writeEdition(const std::string& code, const std::filesystem::path& gameFolder) const
{
    const EditionTable& edition = EditionTable::forCode(code);
    const EditionCatalogue catalogue = EditionCatalogue::load(options_.resources, code);
    std::optional<TechCatalogue> techs;
    // Only AD loads technologies; texts keeps a pointer into this optional, which lives to the end
    // of the method.
    if (code == "AD")
        techs = TechCatalogue::load(options_.resources);
    const GermanTexts texts(catalogue, techs ? &*techs : nullptr);

    StringTableBuilder table(edition);
    requireCatalogueStrings(table, catalogue, texts, code);
    // The unit data must render before the table does, because it adds its names and descriptions
    // to the table.
    if (options_.proto) {
        SeededRandom random(seedFor(edition.protoFile));
        const std::string xml = ProtoBuilder(catalogue, texts, options_.protoLacks)
                                    .render(table, protoFillerCount(options_.strings), random);
        FileWriter::write(gameFolder / "data" / edition.protoFile, TextEncoding::utf8CrLf().encode(xml));
    }
    // Its own seed, so whether unit data is written does not change the table's bytes.
    SeededRandom random(seedFor(edition.tableFile));
    // The table takes the edition's encoding, while unit data is always UTF-8 with CRLF line ends.
    FileWriter::write(gameFolder / "data" / edition.tableFile,
                      edition.encoding.encode(table.render(options_.strings, random)));
    FileWriter::write(gameFolder / edition.executable, placeholderExecutable(edition.executable));
}

void StandinGenerator::writeTechTree(const std::filesystem::path& gameFolder) const
{
    // Loaded again here, independent of the copy writeEdition loads for its texts.
    const TechCatalogue techs = TechCatalogue::load(options_.resources);
    SeededRandom random(seedFor("techtreey.xml"));
    const std::string xml = TechTreeBuilder(techs).render(techFillerCount(options_.strings), random);
    FileWriter::write(gameFolder / "data" / "techtreey.xml", TextEncoding::utf8CrLf().encode(xml));
}

} // namespace standin
