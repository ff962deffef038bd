#include "model/GameInstallation.h"

#include "platform/Files.h"

namespace fs = std::filesystem;

namespace model {

namespace {

const char* executableOf(Edition edition)
{
    switch (edition) {
    case Edition::CL:
        return "age3.exe";
    case Edition::WC:
        return "age3x.exe";
    case Edition::AD:
        return "age3y.exe";
    }
    return "";
}

} // namespace

GameFolderContents GameFolderContents::of(const fs::path& folder)
{
    GameFolderContents contents;
    std::error_code error;
    if (folder.empty() || !fs::is_directory(folder, error))
        return contents;
    for (Edition edition : {Edition::CL, Edition::WC, Edition::AD}) {
        if (fs::is_regular_file(platform::resolveCaseBlind(folder, executableOf(edition)), error))
            contents.editions.push_back(edition);
    }
    contents.hasData = fs::is_directory(platform::resolveCaseBlind(folder, "data"), error);
    return contents;
}

std::optional<GameInstallation> GameInstallation::inspect(const fs::path& folder, Origin origin,
                                                          const fs::path& place)
{
    const GameFolderContents contents = GameFolderContents::of(folder);
    if (!contents.holdsGame())
        return std::nullopt;
    return GameInstallation{folder / "", contents.editions, origin, place};
}

} // namespace model
