// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/ModelError.h"

#include <filesystem>

namespace model {

// A list file that another program changed since the program read it: nothing was written. The
// player decides what becomes of it (read it anew, or keep the program's version under a new
// name).
class ListChangedOnDisk : public ModelError {
public:
    ListChangedOnDisk(const std::string& message, std::filesystem::path listFile)
        : ModelError(message), listFile_(std::move(listFile))
    {
    }

    const std::filesystem::path& listFile() const { return listFile_; }

private:
    std::filesystem::path listFile_;
};

} // namespace model
