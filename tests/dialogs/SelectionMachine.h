// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/EditionProfile.h"
#include "model/WorkFolderPaths.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <string>
#include <vector>

namespace dialogstest {

// What the selection dialogs read, in a temporary folder of its own: a stand-in game (string
// tables) and a work folder with the carried catalogues, pictures and portraits unpacked as the
// first start does.
class SelectionMachine {
public:
    struct Options {
        std::vector<std::string> editions{"CL", "WC", "AD"};
        // Each string table padded to this many strings (0: small tables).
        std::size_t strings = 0;
        // The game's unit data of each edition, and proto names it leaves out.
        bool proto = true;
        std::vector<std::string> protoLacks;
    };

    SelectionMachine() : SelectionMachine(Options{}) {}
    explicit SelectionMachine(const Options& options);

    model::EditionProfile profile(const std::string& editionCode) const;

    std::filesystem::path workFolder() const { return root / "work"; }
    std::filesystem::path gameFolder() const { return gameFolder_; }
    std::filesystem::path pictureFolder() const { return model::WorkFolderPaths(workFolder()).pictureFolder(); }
    std::filesystem::path portraitFolder() const { return model::WorkFolderPaths(workFolder()).portraitFolder(); }

    testsupport::TempDir root;

private:
    void unpackCarried(const char* item, const std::filesystem::path& folder) const;

    std::filesystem::path gameFolder_;
};

} // namespace dialogstest
