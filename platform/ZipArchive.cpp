#include "platform/ZipArchive.h"

#include "platform/Files.h"
#include "platform/ZipReader.h"

namespace platform {

void extractZip(const std::filesystem::path& archiveFile, const std::filesystem::path& target)
{
    // Every entry is checked when the archive is opened, so that a refused archive leaves nothing.
    const ZipReader archive(archiveFile);
    for (const std::filesystem::path& folder : archive.folders())
        createFolders(target / folder);
    for (const ZipReader::File& file : archive.readFiles()) {
        const std::filesystem::path destination = target / file.relativePath;
        createFolders(destination.parent_path());
        writeFileAtomic(destination, file.bytes);
    }
}

} // namespace platform
