// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CarriedDataUnpacking.h"

#include "app/ErrorText.h"
#include "app/StartupEnvironment.h"
#include "app/StartupProgress.h"
#include "app/StartupReport.h"
#include "platform/Files.h"
#include "platform/ZipReader.h"
#include "platform/gui/QtText.h"

#include <memory>
#include <stdexcept>
#include <utility>

namespace fs = std::filesystem;

CarriedDataUnpacking::CarriedDataUnpacking(const StartupEnvironment& environment, const StartupReport& report,
                                           StartupProgress& progress, model::WorkFolderPaths work)
    : environment_(environment), report_(report), progress_(progress), work_(std::move(work))
{
}

// The carried archives, each with its folder, in the order they are unpacked.
std::vector<CarriedDataUnpacking::CarriedArchive> CarriedDataUnpacking::missingArchives() const
{
    std::vector<CarriedArchive> missing;
    for (CarriedArchive archive : {CarriedArchive{QStringLiteral("Pic"), work_.pictureFolder()},
                                   CarriedArchive{QStringLiteral("xml"), work_.catalogueFolder()},
                                   CarriedArchive{QStringLiteral("ico"), work_.portraitFolder()}}) {
        if (!platform::pathExists(archive.target))
            missing.push_back(std::move(archive));
    }
    return missing;
}

// The missing folders are read from the carried archives and written in one commit: each appears
// whole or not at all, so that a failed start leaves no half-filled folder behind and the next
// start unpacks again.
bool CarriedDataUnpacking::unpackMissingArchives() const
{
    const std::vector<CarriedArchive> missing = missingArchives();
    if (missing.empty())
        return true;
    try {
        unpack(missing);
        return true;
    } catch (const std::exception& error) {
        report_.error(QStringLiteral("Programmabbruch"), errorTypeAndText(error));
        return false;
    }
}

void CarriedDataUnpacking::unpack(const std::vector<CarriedArchive>& missing) const
{
    environment_.pumpMessages();
    // The readers read the archives' bytes where they lie.
    std::vector<QByteArray> archives;
    archives.reserve(missing.size());
    std::vector<std::unique_ptr<platform::ZipReader>> readers;
    for (const CarriedArchive& archive : missing) {
        archives.push_back(environment_.carriedItem(archive.item));
        if (archives.back().isEmpty())
            throw std::runtime_error("Die mitgelieferten Daten »" + archive.item.toStdString() +
                                     "« fehlen im Programm.");
        readers.push_back(std::make_unique<platform::ZipReader>(
            std::string_view(archives.back().constData(), archives.back().size()),
            archive.item.toStdString()));
        progress_.expect(static_cast<int>(readers.back()->fileCount()));
    }
    platform::FileCommit commit;
    for (std::size_t index = 0; index < missing.size(); ++index)
        commit.createFolder(missing[index].target, unpacking(*readers[index], missing[index].target),
                            readers[index]->folders());
    environment_.pumpMessages();
    commit.run();
    environment_.pumpMessages();
}

// The files of one archive as the commit writes them, each one as it is unpacked: the archive is
// never held unpacked as a whole. The player sees which file it is.
std::function<void(const platform::FileCommit::FileSink&)>
CarriedDataUnpacking::unpacking(const platform::ZipReader& archive, const fs::path& target) const
{
    const QString shownFolder =
        platform::qtPath(target.lexically_relative(work_.workFolder())) + QLatin1Char('/');
    return [this, &archive, shownFolder](const platform::FileCommit::FileSink& sink) {
        archive.readEach([&](const fs::path& path, std::string_view bytes) {
            progress_.step(QStringLiteral("Entpacken: ") + shownFolder + platform::qtPath(path));
            sink(path, bytes);
        });
    };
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
