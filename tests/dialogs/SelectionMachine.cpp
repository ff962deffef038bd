// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/dialogs/SelectionMachine.h"

#include "platform/Files.h"
#include "platform/ZipArchive.h"
#include "resources/CarriedData.h"
#include "tools/standin/StandinGenerator.h"
#include "tools/standin/WinePrefixWriter.h"

#include <stdexcept>

namespace dialogstest {

// Generates the game under root with the chosen editions, table size and unit data, looks up the
// game folder inside that prefix, then unpacks the catalogues, pictures and portraits into the
// work folder; the folders must exist before profile() is called.
SelectionMachine::SelectionMachine(const Options& options)
{
    standin::StandinOptions standinOptions;
    standinOptions.prefix = root / "prefix";
    standinOptions.editions = options.editions;
    standinOptions.strings = options.strings;
    standinOptions.proto = options.proto;
    standinOptions.protoLacks = options.protoLacks;
    standin::StandinGenerator(standinOptions).run();
    gameFolder_ = standin::WinePrefixWriter(standinOptions.prefix).folderFor(standinOptions.installLocation);

    unpackCarried("xml", model::WorkFolderPaths(workFolder()).catalogueFolder());
    unpackCarried("Pic", pictureFolder());
    unpackCarried("ico", portraitFolder());
}

// Writes the carried archive to a zip file under root, extracts it into folder and deletes the
// zip; throws when the carried item is empty.
void SelectionMachine::unpackCarried(const char* item, const std::filesystem::path& folder) const
{
    const QByteArray archive = resources::carriedItem(QString::fromLatin1(item));
    if (archive.isEmpty())
        throw std::runtime_error(std::string("carried item missing: ") + item);
    const std::filesystem::path zip = root / (std::string(item) + ".zip");
    platform::writeFileAtomic(zip,
                              std::string_view(archive.constData(), static_cast<size_t>(archive.size())));
    platform::extractZip(zip, folder);
    std::filesystem::remove(zip);
}

// Combines the edition code with the work and game folders built by the constructor.
model::EditionProfile SelectionMachine::profile(const std::string& editionCode) const
{
    return model::SelectEdition(editionCode, workFolder(), gameFolder_);
}

} // namespace dialogstest
