#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace model {

// How the model's operations write and delete files: whole or not at all, through the platform
// layer. Tests put failing ones in their place.
struct FileActions {
    // Writes the whole file or leaves it as it was; throws on failure (any exception).
    std::function<void(const std::filesystem::path&, std::string_view)> write;
    // Deletes a file; false when it could not be deleted, or throws (any exception) with the reason.
    std::function<bool(const std::filesystem::path&)> remove;

    // platform::writeFileAtomic and platform::removeFile: both refuse a link or a read-only file
    // with the reason, and removeFile throws with the reason when a deletion fails.
    static FileActions system();
};

} // namespace model
