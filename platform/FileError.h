// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace platform {

// A file or folder operation that failed. The message is shown to the user as it is: German,
// naming the file and the reason.
class FileError : public std::runtime_error {
public:
    enum class Action { Read, Write, CreateFolder, Delete };

    FileError(const std::filesystem::path& file, Action action, int errorNumber);
    // A refusal of the program's own: `reason` (German) says why instead of the errno text.
    FileError(const std::filesystem::path& file, Action action, int errorNumber, const std::string& reason);

    const std::filesystem::path& file() const { return file_; }
    Action action() const { return action_; }
    int errorNumber() const { return errorNumber_; }

    // The German reason for an errno value; the system's own text where we have none.
    static std::string reason(int errorNumber);

private:
    std::filesystem::path file_;
    Action action_;
    int errorNumber_;
};

} // namespace platform
