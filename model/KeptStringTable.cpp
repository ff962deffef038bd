// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/KeptStringTable.h"

#include "platform/Files.h"

#include <exception>

namespace model {

namespace {

// Whether the file can be read and holds these bytes.
bool fileStillHolds(const std::filesystem::path& file, std::string_view bytes)
{
    try {
        return platform::fileHolds(file, bytes);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

// Reading the file and comparing it byte for byte costs a fraction of parsing it, and, unlike a
// modification time, cannot be fooled by two writes within one tick of the clock.
std::optional<StringTable> KeptStringTable::take(const std::filesystem::path& file, Edition edition)
{
    std::optional<StringTable> taken = std::move(kept_);
    kept_.reset();
    if (!taken || taken->file() != file || taken->edition() != edition)
        return std::nullopt;
    if (!fileStillHolds(file, taken->originalBytes()))
        return std::nullopt;
    return taken;
}

void KeptStringTable::keep(StringTable table, std::string writtenBytes)
{
    table.wasWritten(std::move(writtenBytes));
    kept_.emplace(std::move(table));
}

} // namespace model
