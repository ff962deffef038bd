// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CachedDocument.h"

#include "model/ModelError.h"

namespace fs = std::filesystem;

namespace model {

CachedDocument::CachedDocument(fs::path file, xml::Layout layout) : file_(std::move(file)), layout_(layout) {}

std::shared_ptr<const xml::XmlDocument> CachedDocument::get() const
{
    // The stamp is taken before parsing: if the file changes during the load, the stored stamp is
    // the older one and the next get() parses again.
    const std::optional<FileStamp> now = FileStamp::of(file_);
    if (!now) {
        document_.reset();
        throw ModelError("Die Datei »" + file_.string() + "« fehlt oder kann nicht gelesen werden.");
    }
    if (document_ && *now == stamp_)
        return document_;

    try {
        document_ = std::make_shared<const xml::XmlDocument>(xml::XmlDocument::load(file_, layout_));
    } catch (const xml::XmlError& failure) {
        // Dropping the copy on failure means a later get() cannot return it under the old,
        // unchanged stamp_.
        document_.reset();
        throw ModelError(failure.what());
    }
    stamp_ = *now;
    return document_;
}

} // namespace model
