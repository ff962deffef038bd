// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/SharedList.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace model {

// The file of a shared list (docs/shared-list-format.md): a ZIP archive holding, in this order,
// "mimetype" (stored, the MIME type), "share.xml" (format version, edition, program version and
// the treasures' texts) and "list.xml" (the list file, byte for byte). The game never sees the
// texts part: importing writes the list and the texts each where it belongs.
class SharedListFile {
public:
    // Raised with every change to the format; a reader refuses any higher number.
    static constexpr int FormatVersion = 1;
    static constexpr const char* Extension = ".trovalis";
    static constexpr const char* MimeType = "application/x-trovalis-list";

    // The file's bytes. Throws ModelError.
    static std::string write(const SharedList& list);
    // The shared list in the bytes; `name` (the file) goes into the messages. Throws ModelError
    // (German, naming the file, saying that nothing was brought in) for bytes that are no shared
    // list or a damaged one, and for a format newer than this program reads.
    static SharedList read(std::string_view bytes, const std::string& name);

    // Whether the file is meant as a shared list: its name ends in the extension, or it begins as
    // a ZIP archive does. A plain list file is neither.
    static bool isSharedListFile(const std::filesystem::path& file);
};

} // namespace model
