#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The fsync() and rename() calls of the process, in order, while a log is open. fsync() is noted
// with the path its descriptor names (a folder's path for a folder).
namespace durability {

struct SystemCall {
    enum class Kind { Fsync, Rename } kind;
    std::filesystem::path path; // fsync: the file or folder; rename: the target
    std::filesystem::path from; // rename: the source
};

class SystemCallLog {
public:
    SystemCallLog();
    ~SystemCallLog();
    SystemCallLog(const SystemCallLog&) = delete;
    SystemCallLog& operator=(const SystemCallLog&) = delete;

    std::vector<SystemCall> calls() const;

    // Every rename of a temporary file onto `target` was preceded by an fsync of that temporary
    // file and followed by an fsync of the target's folder. "" when so, else what is missing.
    std::string orderProblem(const std::filesystem::path& target) const;
    // The targets that some rename replaced.
    std::vector<std::filesystem::path> renamedTargets() const;
};

} // namespace durability
