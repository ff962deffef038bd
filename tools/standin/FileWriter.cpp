// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/standin/FileWriter.h"

#include <fstream>
#include <stdexcept>

namespace standin {

void FileWriter::write(const std::filesystem::path& file, const std::string& bytes)
{
    std::error_code error;
    // A folder that cannot be made is not reported here; the open then fails and the check after
    // closing throws.
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing before the check lets a failed flush count too.
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

} // namespace standin
