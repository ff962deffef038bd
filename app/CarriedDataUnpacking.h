// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/WorkFolderPaths.h"
#include "platform/FileCommit.h"

#include <QString>

#include <filesystem>
#include <functional>
#include <vector>

class StartupProgress;
class StartupReport;
struct StartupEnvironment;

namespace platform {
class ZipReader;
}

// The data the program carries, put into the work folder where it is missing: the three archives
// (pictures, catalogue files, portraits) each into its folder, and the manual. What is there is
// never refreshed, whatever it holds.
class CarriedDataUnpacking {
public:
    CarriedDataUnpacking(const StartupEnvironment& environment, const StartupReport& report,
                         StartupProgress& progress, model::WorkFolderPaths work);

    // False when an archive could not be unpacked: the program must end (the message has been
    // shown then).
    bool unpackMissingArchives() const;
    // A manual that cannot be written is reported; the start goes on.
    void writeManual() const;

private:
    struct CarriedArchive {
        QString item;
        std::filesystem::path target;
    };
    std::vector<CarriedArchive> missingArchives() const;
    void unpack(const std::vector<CarriedArchive>& missing) const;
    std::function<void(const platform::FileCommit::FileSink&)>
    unpacking(const platform::ZipReader& archive, const std::filesystem::path& target) const;

    const StartupEnvironment& environment_;
    const StartupReport& report_;
    StartupProgress& progress_;
    model::WorkFolderPaths work_;
};
