// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/GamePaths.h"

#include "platform/Files.h"

#include <utility>

namespace fs = std::filesystem;

namespace model {

namespace {

const char* const DataFolderName = "data";
const char* const KeptModListName = "StandardNuggets.xml";

} // namespace

GamePaths::GamePaths(fs::path gameFolder) : gameFolder_(std::move(gameFolder)) {}

fs::path GamePaths::dataFolder() const
{
    // The same case-blind lookup as inData, for the folder alone.
    return platform::resolveCaseBlind(gameFolder_, DataFolderName);
}

fs::path GamePaths::installedList() const
{
    return inData(InstalledListName);
}

fs::path GamePaths::keptModList() const
{
    return inData(KeptModListName);
}

fs::path GamePaths::stringTable(Edition edition) const
{
    return inData(FactsOf(edition).stringTable);
}

fs::path GamePaths::stringTableBackup(Edition edition) const
{
    return inData(FactsOf(edition).stringTableBackup);
}

fs::path GamePaths::techTree(Edition edition) const
{
    const EditionFacts& facts = FactsOf(edition);
    // An edition without a technology tree yields an empty path, not a path to a missing file, so
    // callers must test for empty before reading or writing.
    return facts.hasTechTree() ? inData(facts.techTree) : fs::path();
}

fs::path GamePaths::techTreeBackup(Edition edition) const
{
    const EditionFacts& facts = FactsOf(edition);
    return facts.hasTechTree() ? inData(facts.techTreeBackup) : fs::path();
}

fs::path GamePaths::protoFile(Edition edition) const
{
    return inData(FactsOf(edition).protoFile);
}

fs::path GamePaths::inData(std::string_view name) const
{
    // The relative path "data/<name>" goes to the resolver as a whole, starting from the game
    // folder, rather than being joined to dataFolder(), so the folder's spelling and the file's
    // are looked up in one call.
    return platform::resolveCaseBlind(gameFolder_, fs::path(DataFolderName) / fs::path(name));
}

} // namespace model
