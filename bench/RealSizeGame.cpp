// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/RealSizeGame.h"

#include "model/WorkFolderPaths.h"
#include "platform/Files.h"
#include "platform/ZipArchive.h"
#include "resources/CarriedData.h"
#include "tools/standin/StandinGenerator.h"
#include "tools/standin/WinePrefixWriter.h"

#include <random>
#include <string>

namespace fs = std::filesystem;

RealSizeGame::RealSizeGame()
{
    std::random_device seed;
    root_ = fs::temp_directory_path() / ("trovalis-bench-" + std::to_string(seed()));
    workFolder_ = root_ / "work";
    standin::StandinOptions options;
    options.prefix = root_ / "prefix";
    options.editions = {"AD"};
    options.strings = 30000;
    standin::StandinGenerator(options).run();
    gameFolder_ = standin::WinePrefixWriter(options.prefix).folderFor(options.installLocation);
    const model::WorkFolderPaths work(workFolder_);
    unpack("xml", work.catalogueFolder());
    unpack("ico", work.portraitFolder());
    unpack("Pic", work.pictureFolder());
}

RealSizeGame::~RealSizeGame()
{
    fs::remove_all(root_);
}

// As the start-up does: the carried archive written out, then extracted.
void RealSizeGame::unpack(const char* item, const fs::path& folder) const
{
    const QByteArray archive = resources::carriedItem(QString::fromLatin1(item));
    const fs::path zip = root_ / (std::string(item) + ".zip");
    platform::writeFileAtomic(zip,
                              std::string_view(archive.constData(), static_cast<size_t>(archive.size())));
    platform::extractZip(zip, folder);
}
