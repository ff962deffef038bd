// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/FileStamp.h"
#include "xml/XmlDocument.h"

#include <filesystem>
#include <memory>

namespace model {

// A read-only file parsed once and kept while it stays the same: every get() compares the file's
// modification time and size with those of the parsed copy and parses again when either changed.
// The dialogs look things up per click; the string table alone is several megabytes.
class CachedDocument {
public:
    CachedDocument(std::filesystem::path file, xml::Layout layout);

    // The parsed file. Throws ModelError (German) when it is missing or malformed. The pointer
    // stays valid after a later reload.
    std::shared_ptr<const xml::XmlDocument> get() const;

    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    xml::Layout layout_;
    mutable std::shared_ptr<const xml::XmlDocument> document_;
    mutable FileStamp stamp_;
};

} // namespace model
