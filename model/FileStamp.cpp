#include "model/FileStamp.h"

#include <system_error>

namespace model {

std::optional<FileStamp> FileStamp::of(const std::filesystem::path& file)
{
    std::error_code error;
    FileStamp stamp{std::filesystem::last_write_time(file, error), 0};
    if (!error)
        stamp.size = std::filesystem::file_size(file, error);
    if (error)
        return std::nullopt;
    return stamp;
}

} // namespace model
