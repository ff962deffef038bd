#include "app/CarriedDataUnpacking.h"

#include "app/ErrorText.h"
#include "app/StartupEnvironment.h"
#include "app/StartupReport.h"
#include "platform/Files.h"
#include "platform/ZipArchive.h"

#include <stdexcept>
#include <utility>

namespace fs = std::filesystem;

CarriedDataUnpacking::CarriedDataUnpacking(const StartupEnvironment& environment, const StartupReport& report,
                                           model::WorkFolderPaths work)
    : environment_(environment), report_(report), work_(std::move(work))
{
}

bool CarriedDataUnpacking::unpackMissingArchives() const
{
    return unpackArchive(QStringLiteral("Pic"), work_.pictureFolder()) &&
           unpackArchive(QStringLiteral("xml"), work_.catalogueFolder()) &&
           unpackArchive(QStringLiteral("ico"), work_.portraitFolder());
}

// A missing folder is unpacked beside its place and renamed into place only when complete, so
// that a failed start leaves no half-filled folder behind and the next start unpacks again.
bool CarriedDataUnpacking::unpackArchive(const QString& item, const fs::path& target) const
{
    if (platform::pathExists(target))
        return true;
    const std::string folder = target.filename().string();
    const fs::path staging = target.parent_path() / ("." + folder + ".unpacking");
    try {
        platform::deleteTree(staging);
        platform::createFolders(staging);
        environment_.pumpMessages();
        const QByteArray archive = environment_.carriedItem(item);
        if (archive.isEmpty())
            throw std::runtime_error("Die mitgelieferten Daten »" + item.toStdString() +
                                     "« fehlen im Programm.");
        const fs::path archiveFile = staging / (folder + ".zip");
        platform::writeFileAtomic(archiveFile, std::string_view(archive.constData(), archive.size()));
        environment_.pumpMessages();
        platform::extractZip(archiveFile, staging);
        environment_.pumpMessages();
        platform::deleteFile(archiveFile);
        platform::renamePath(staging, target);
        environment_.pumpMessages();
        return true;
    } catch (const std::exception& error) {
        platform::deleteTree(staging);
        report_.error(QStringLiteral("Programmabbruch"), errorTypeAndText(error));
        return false;
    }
}

void CarriedDataUnpacking::writeManual() const
{
    const fs::path manual = work_.manual();
    if (platform::pathExists(manual))
        return;
    try {
        const QByteArray bytes = environment_.carriedItem(QStringLiteral("PDF"));
        platform::writeFileAtomic(manual, std::string_view(bytes.constData(), bytes.size()));
    } catch (const std::exception& error) {
        report_.warnAndGoOn(error);
    }
}
