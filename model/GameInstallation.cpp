// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/GameInstallation.h"

#include "model/GamePaths.h"
#include "platform/Files.h"

namespace fs = std::filesystem;

namespace model {

GameFolderContents GameFolderContents::of(const fs::path& folder)
{
    GameFolderContents contents;
    std::error_code error;
    if (folder.empty() || !fs::is_directory(folder, error))
        return contents;
    for (Edition edition : AllEditions) {
        if (fs::is_regular_file(platform::resolveCaseBlind(folder, FactsOf(edition).executable), error))
            contents.editions.insert(edition);
    }
    contents.hasData = fs::is_directory(GamePaths(folder).dataFolder(), error);
    return contents;
}

std::optional<GameInstallation> GameInstallation::inspect(const fs::path& folder, platform::Launcher launcher,
                                                          const fs::path& place)
{
    const GameFolderContents contents = GameFolderContents::of(folder);
    if (!contents.holdsGame())
        return std::nullopt;
    return GameInstallation{folder / "", contents.editions, launcher, place};
}

} // namespace model
