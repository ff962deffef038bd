// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <filesystem>
#include <optional>
#include <string>

// One edition's string table as read at the start, and its new bytes where string 38180 is to get
// the text that treasures without information point to. Reading and preparing are apart, so that
// the preparing can run on a thread of its own while the carried data is unpacked.
struct PreparedStringTable {
    std::filesystem::path file;
    std::filesystem::path backup;
    std::string bytes;
    std::optional<std::string> changed;
    bool hasNoInformationString = false;
    // Reading or parsing it failed; rethrown where the table is written.
    std::exception_ptr failure;

    static PreparedStringTable read(std::filesystem::path file, std::filesystem::path backup);
    // Looks at the bytes only: no file, no message, nothing but this table.
    void prepare();
};
