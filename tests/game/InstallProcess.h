#pragma once

#include <filesystem>
#include <sys/types.h>

// The install of a list by trovalis_install_child, a process of its own: started, signalled and
// waited for by the tests that need two programs at once or a signal in the middle of an install.
class InstallProcess {
public:
    InstallProcess(const std::filesystem::path& workFolder, const std::filesystem::path& gameFolder,
                   const std::filesystem::path& list);
    ~InstallProcess();
    InstallProcess(const InstallProcess&) = delete;
    InstallProcess& operator=(const InstallProcess&) = delete;

    bool started() const { return pid_ > 0; }
    bool running();
    void signal(int signalNumber);
    // Waits for the end; the exit code, or -1 when it did not exit by itself.
    int exitCode();

private:
    pid_t pid_ = -1;
    int status_ = 0;
    bool ended_ = false;
};
