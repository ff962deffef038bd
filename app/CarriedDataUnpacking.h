#pragma once

#include "model/WorkFolderPaths.h"

#include <QString>

#include <filesystem>

class StartupReport;
struct StartupEnvironment;

// The data the program carries, put into the work folder where it is missing: the three archives
// (pictures, catalogue files, portraits) each into its folder, and the manual. What is there is
// never refreshed, whatever it holds.
class CarriedDataUnpacking {
public:
    CarriedDataUnpacking(const StartupEnvironment& environment, const StartupReport& report,
                         model::WorkFolderPaths work);

    // False when an archive could not be unpacked: the program must end (the message has been
    // shown then).
    bool unpackMissingArchives() const;
    // A manual that cannot be written is reported; the start goes on.
    void writeManual() const;

private:
    bool unpackArchive(const QString& item, const std::filesystem::path& target) const;

    const StartupEnvironment& environment_;
    const StartupReport& report_;
    model::WorkFolderPaths work_;
};
