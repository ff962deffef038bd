#include "model/FileActions.h"

#include "platform/Files.h"

namespace model {

FileActions FileActions::system()
{
    return {[](const std::filesystem::path& file, std::string_view bytes) {
                platform::writeFileAtomic(file, bytes);
            },
            [](const std::filesystem::path& file) {
                platform::removeFile(file);
                return true;
            }};
}

} // namespace model
