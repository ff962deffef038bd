// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/KeptListDocument.h"

#include "platform/Files.h"

#include <exception>

namespace model {

// Reading the file and comparing it byte for byte costs a fraction of parsing it, and, unlike a
// modification time, cannot be fooled by two writes within one tick of the clock.
bool KeptListDocument::holds(const std::filesystem::path& file, Edition edition) const
{
    // Paths are compared as written, so two spellings of one file count as different files and
    // lead to a fresh read.
    if (!kept_ || file != file_ || kept_->edition() != edition)
        return false;
    try {
        return platform::fileHolds(file, bytes_);
    } catch (const std::exception&) {
        // A file that cannot be read counts as changed, so read() tries to load it anew.
        return false;
    }
}

const NuggetListDocument& KeptListDocument::read(const std::filesystem::path& file, Edition edition)
{
    if (!holds(file, edition)) {
        // The old bytes are moved aside before forget() clears them, and only for the same file,
        // so bytesBeforeChange() afterwards shows what another program replaced.
        std::optional<std::string> before;
        if (file == file_ && !bytes_.empty())
            before = std::move(bytes_);
        forget();
        bytesBeforeChange_ = std::move(before);
        NuggetListDocument list = NuggetListDocument::load(file, edition);
        // bytes_, file_ and kept_ are set only after load returned, so a throwing load leaves no
        // list kept.
        bytes_ = list.bytesRead();
        file_ = file;
        kept_.emplace(std::move(list));
    }
    return *kept_;
}

NuggetListDocument KeptListDocument::take(const std::filesystem::path& file, Edition edition)
{
    if (!holds(file, edition)) {
        forget();
        // A list loaded here leaves the keeper empty, so bytesOf() returns nothing for it.
        return NuggetListDocument::load(file, edition);
    }
    NuggetListDocument taken = std::move(*kept_);
    // file_ and bytes_ stay, so bytesOf() still answers for the taken list until the keeper
    // changes again.
    kept_.reset();
    bytesBeforeChange_.reset();
    return taken;
}

std::optional<std::string_view> KeptListDocument::bytesBeforeChange(const std::filesystem::path& file) const
{
    if (!bytesBeforeChange_ || file != file_)
        return std::nullopt;
    return std::string_view(*bytesBeforeChange_);
}

std::optional<std::string_view> KeptListDocument::bytesOf(const std::filesystem::path& file) const
{
    if (file_.empty() || file != file_)
        return std::nullopt;
    return std::string_view(bytes_);
}

void KeptListDocument::keep(const std::filesystem::path& file, NuggetListDocument list,
                            std::string writtenBytes)
{
    kept_.emplace(std::move(list));
    file_ = file;
    bytes_ = std::move(writtenBytes);
    bytesBeforeChange_.reset();
}

void KeptListDocument::forget()
{
    kept_.reset();
    file_.clear();
    bytes_.clear();
    bytesBeforeChange_.reset();
}

} // namespace model
