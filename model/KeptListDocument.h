// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/Edition.h"
#include "model/NuggetListDocument.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace model {

// The open list, parsed once and kept while its file holds the bytes it was read with or last
// written with: a row click, a save and the refill after it take it instead of parsing a list of
// thousands of treasures again, and a save splices its change into what the last one wrote. A
// file whose bytes are no longer those is read anew. One keeper lives as long as the session; it
// holds at most one list.
class KeptListDocument {
public:
    // The list of that file and edition, read now where the kept one is not of that file or the
    // file changed since. Valid until the next call. Throws ModelError as NuggetListDocument::load.
    const NuggetListDocument& read(const std::filesystem::path& file, Edition edition);
    // The same, handed over for changing: the keeper holds no document afterwards, but still
    // knows the bytes it was read or written with (bytesOf()) until the next keep().
    NuggetListDocument take(const std::filesystem::path& file, Edition edition);
    // The bytes of the file the kept (or last taken) list was read or written with; nothing for
    // another file or when the keeper knows none.
    std::optional<std::string_view> bytesOf(const std::filesystem::path& file) const;
    // What the keeper knew of the file before its last read found it changed (another program
    // wrote it); nothing where the last read found it as kept, or after a keep() or take().
    std::optional<std::string_view> bytesBeforeChange(const std::filesystem::path& file) const;
    // Keeps a list whose bytes were just written whole to its file.
    void keep(const std::filesystem::path& file, NuggetListDocument list, std::string writtenBytes);
    // Drops what is kept.
    void forget();

private:
    bool holds(const std::filesystem::path& file, Edition edition) const;

    std::optional<NuggetListDocument> kept_;
    std::filesystem::path file_;
    // What the file held when the list was read or written.
    std::string bytes_;
    // What it held before the last read found it changed.
    std::optional<std::string> bytesBeforeChange_;
};

} // namespace model
