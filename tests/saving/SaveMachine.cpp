// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/saving/SaveMachine.h"

#include "model/EntryIdSource.h"
#include "model/ListComposition.h"
#include "model/NuggetListDocument.h"
#include "model/GamePaths.h"
#include "model/TechTreeMerge.h"
#include "model/WorkFolderPaths.h"
#include "tests/support/RealData.h"
#include "tools/standin/StandinGenerator.h"
#include "tools/standin/WinePrefixWriter.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace savingtest {

SaveMachine::SaveMachine()
{
    standin::StandinOptions options;
    options.prefix = root / "prefix";
    standin::StandinGenerator(options).run();
    gameFolder_ = standin::WinePrefixWriter(options.prefix).folderFor(options.installLocation);

    const fs::path carried = testsupport::sourceDir() / "resources" / "xml";
    const model::WorkFolderPaths work(workFolder());
    fs::create_directories(work.programFolder());
    fs::copy(carried, work.catalogueFolder(), fs::copy_options::recursive);
    for (const fs::path& folder : work.listFolders())
        fs::create_directories(folder);
    // As the first start does: the technologies the treasures grant join the game's tree.
    model::mergeTechTree(model::GamePaths(gameFolder_).techTree(model::Edition::AD),
                         work.carriedTechTree(model::Edition::AD));
}

// Built anew on each call from the work and game folders; no profile is cached.
model::EditionProfile SaveMachine::profile(model::Edition edition) const
{
    return model::SelectEdition(edition, workFolder(), gameFolder_);
}

// Any list file of that name is replaced by an empty one before every treasure is added with
// TransferMode::All. Each call uses its own EntryIdSource. The progress callback ignores the time
// it is given.
fs::path SaveMachine::createFullList(model::Edition edition, const std::string& listName) const
{
    const model::EditionProfile editionProfile = profile(edition);
    model::NuggetListDocument::CreateEmptyListFile(editionProfile, listName,
                                                   model::ExistingListFile::Replace);
    model::EntryIdSource ids;
    model::ListComposition(editionProfile, listName, ids, [](std::chrono::milliseconds) {
    }).AddNuggetsToList(model::TransferMode::All);
    return editionProfile.ListFile(listName);
}

std::vector<std::string> SaveMachine::entryIds(const model::EditionProfile& profile, const fs::path& list)
{
    std::vector<std::string> ids;
    for (const model::NuggetRow& row : model::NuggetListDocument::load(list, *profile.edition).listRows())
        ids.push_back(row.key);
    return ids;
}

// Binary mode keeps line endings such as \r\n byte for byte.
std::string readBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates, then writes the bytes unchanged in binary mode.
void writeBytes(const fs::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The count is recorded before answering, so askedCounts grows on every draw. Answers are returned
// as queued, unrelated to count: queue {2} with draws of 5 then 3 returns 2 then 0, and
// askedCounts is {5, 3}.
int QueuedRandom::NextIndex(int count)
{
    askedCounts_.push_back(count);
    if (answers_.empty())
        return 0;
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
}

} // namespace savingtest
