// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/WorkFolderPaths.h"

#include "platform/FileCommit.h"
#include "platform/Files.h"

#include <string>
#include <utility>

namespace fs = std::filesystem;

namespace model {

namespace {

// All these are relative to the work folder and are resolved through below(). Every folder the
// program fills lies under ProgramFolder, so removing that one folder removes the lists and the
// carried data together.
const fs::path ProgramFolder = "nuggets";
const fs::path Lists = ProgramFolder / "new";
const fs::path Pictures = ProgramFolder / "pic";
const fs::path Catalogues = ProgramFolder / "xml";
const fs::path Portraits = ProgramFolder / "ico";

} // namespace

fs::path WorkFolderPaths::BelowDocuments(const fs::path& documentsFolder)
{
    // The empty last component adds a trailing separator, so "…/Documents" becomes "…/Documents/My
    // Games/Age of Empires 3/".
    return documentsFolder / "My Games" / "Age of Empires 3" / "";
}

WorkFolderPaths::WorkFolderPaths(fs::path workFolder) : workFolder_(std::move(workFolder)) {}

fs::path WorkFolderPaths::programFolder() const
{
    return below(ProgramFolder);
}

fs::path WorkFolderPaths::listFolder(Edition edition) const
{
    // The edition's code becomes the folder's name: nuggets/new/<code>, with its case matched
    // against an existing folder by below().
    return below(Lists / std::string(FactsOf(edition).code));
}

std::vector<fs::path> WorkFolderPaths::listFolders() const
{
    std::vector<fs::path> folders;
    // The result follows the order of AllEditions, so the i-th path belongs to the i-th edition.
    for (Edition edition : AllEditions)
        folders.push_back(listFolder(edition));
    return folders;
}

fs::path WorkFolderPaths::pictureFolder() const
{
    return below(Pictures);
}

fs::path WorkFolderPaths::catalogueFolder() const
{
    return below(Catalogues);
}

fs::path WorkFolderPaths::portraitFolder() const
{
    return below(Portraits);
}

fs::path WorkFolderPaths::editionCatalogues(Edition edition) const
{
    return below(Catalogues / std::string(FactsOf(edition).code));
}

fs::path WorkFolderPaths::carriedTechTree(Edition edition) const
{
    const EditionFacts& facts = FactsOf(edition);
    // An empty path, not a path to a missing file, marks an edition without a tree, so callers
    // test empty() and not existence.
    if (!facts.hasTechTree())
        return {};
    return below(Catalogues / std::string(facts.code) / std::string(facts.techTree));
}

fs::path WorkFolderPaths::unitDescriptions() const
{
    return below(Catalogues / "UnitDescriptions.xml");
}

fs::path WorkFolderPaths::statusFile() const
{
    return below(Catalogues / "cfgnug.xml");
}

fs::path WorkFolderPaths::manual() const
{
    // The manual and the journal are joined directly to the work folder, not through below(), so
    // their spelling is used exactly as written here.
    return workFolder_ / "Trovalis.pdf";
}

fs::path WorkFolderPaths::commitJournal() const
{
    return workFolder_ / platform::FileCommit::JournalName;
}

fs::path WorkFolderPaths::below(const fs::path& relative) const
{
    return platform::resolveCaseBlind(workFolder_, relative);
}

} // namespace model
