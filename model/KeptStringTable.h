// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/Edition.h"
#include "model/StringTable.h"

#include <filesystem>
#include <optional>
#include <string>

namespace model {

// The game's string table as the program last wrote it, kept parsed while the file on disk is
// still that version: the next save or install takes it instead of parsing several megabytes
// again. A file whose bytes are no longer those written is parsed anew. One keeper lives as long
// as the session that saves; it holds at most one table.
class KeptStringTable {
public:
    // The kept table of that file and edition while the file holds the bytes written; nothing
    // otherwise. The table is handed over: the keeper holds nothing afterwards.
    std::optional<StringTable> take(const std::filesystem::path& file, Edition edition);
    // Keeps a table whose bytes were just written whole to its file.
    void keep(StringTable table, std::string writtenBytes);
    // Drops what is kept.
    void forget() { kept_.reset(); }

private:
    std::optional<StringTable> kept_;
};

} // namespace model
