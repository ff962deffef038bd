// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ProcessList.h"

#include "platform/Files.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <sys/stat.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using testsupport::TempDir;

namespace {

// One fake /proc entry: what the process reports.
struct FakeProcess {
    std::string comm;    // without the kernel's newline; empty: no comm file
    std::string exe;     // link target; empty: no link (as for a process of another user)
    std::string cmdline; // NUL-separated arguments
};

void addFakeProcess(const fs::path& procRoot, const std::string& folder, const FakeProcess& process)
{
    const fs::path dir = procRoot / folder;
    fs::create_directories(dir);
    if (!process.comm.empty())
        platform::writeFileAtomic(dir / "comm", process.comm + "\n");
    if (!process.exe.empty())
        fs::create_symlink(process.exe, dir / "exe");
    platform::writeFileAtomic(dir / "cmdline", process.cmdline);
}

using namespace std::string_literals;

// A real child process, killed when the test ends.
class ChildProcess {
public:
    ChildProcess(const fs::path& program, const std::vector<std::string>& arguments)
    {
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        waitForExec(arguments.front());
    }
    ~ChildProcess() { stop(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    void stop()
    {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    // Ends the process but leaves it uncollected, as a zombie, until stop().
    void killLeavingZombie()
    {
        ::kill(pid_, SIGKILL);
        ::siginfo_t info{};
        ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOWAIT);
    }

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

private:
    // The kernel sets argv[0] last while it starts the program: once /proc shows it, comm and
    // the exe link are in place too.
    void waitForExec(const std::string& argv0)
    {
        if (pid_ <= 0)
            return;
        const fs::path cmdline = "/proc/" + std::to_string(pid_) + "/cmdline";
        for (int attempt = 0; attempt < 1000; ++attempt) {
            const std::string text = platform::readFile(cmdline);
            if (text.substr(0, text.find('\0')) == argv0)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        stop();
    }

    pid_t pid_ = -1;
};

const fs::path sleepProgram = "/bin/sleep";

} // namespace

TEST(IsProcessRunning, MatchesWhatTheProcessReports)
{
    struct Case {
        FakeProcess process;
        const char* wanted;
        bool expected;
    };
    const Case cases[] = {
        {{"age3.exe", "", ""}, "age3.exe", true},
        {{"AGE3.exe", "", ""}, "age3.EXE", true},
        {{"wine64-preloade", "/games/AoE3/Age3X.exe", ""}, "age3x.exe", true},
        {{"", "/games/AoE3/age3y.exe (deleted)", ""}, "AGE3Y.EXE", true},
        {{"wine64-preloade", "/usr/lib/wine/wine64-preloader", "C:\\Games\\AoE3\\age3y.exe\0-nosound\0"s},
         "age3y.exe",
         true},
        {{"x", "", "C:\\Games\\AoE3\\AGE3.EXE"}, "c:\\games\\aoe3\\age3.exe", true},
        {{"x", "", "/opt/games/age3.exe"}, "age3.exe", true},
        // Started through a loader: Proton's steam.exe and its script, Wine as Lutris and Bottles
        // run it, the preloader with the wine binary it loads.
        {{"steam.exe", "/home/p/.steam/steam/steamapps/common/Proton 8.0/dist/bin/wine64-preloader",
          "C:\\windows\\system32\\steam.exe\0Z:\\home\\p\\SteamLibrary\\steamapps\\common\\Age Of "
          "Empires 3\\bin\\age3y.exe\0"s},
         "age3y.exe",
         true},
        {{"proton", "/usr/bin/python3.11",
          "python3\0/home/p/.steam/steam/steamapps/common/Proton 8.0/proton\0waitforexitandrun\0/home/p/"
          "SteamLibrary/steamapps/common/Age Of Empires 3/bin/AGE3Y.EXE\0"s},
         "age3y.exe",
         true},
        {{"wine", "/usr/bin/wine", "/usr/bin/wine\0/home/p/Games/aoe3/drive_c/Spiele/age3x.exe\0"s},
         "age3x.exe",
         true},
        {{"wine64-preloade", "/usr/lib/wine/wine64-preloader",
          "/usr/lib/wine/wine64-preloader\0/usr/lib/wine/wine64\0C:\\Games\\AGE3.EXE\0-nosound\0"s},
         "age3.exe",
         true},
        {{"start.exe", "", "C:\\windows\\command\\start.exe\0/unix\0/home/p/Games/aoe3/age3.exe\0"s},
         "age3.exe",
         true},
        // A loader counts by the program it starts, not by that program's own arguments.
        {{"wine", "/usr/bin/wine", "wine\0C:\\windows\\notepad.exe\0age3.exe\0"s}, "age3.exe", false},
        {{"wine", "/usr/bin/wine", "wine\0--version\0"s}, "age3.exe", false},
        {{"python3", "/usr/bin/python3", "python3\0/usr/bin/script\0age3y.exe\0"s}, "age3y.exe", false},
        // Look-alikes and names elsewhere on the command line do not count.
        {{"age3y.exe", "/games/age3y.exe", "age3y.exe"}, "age3.exe", false},
        {{"age3.exe.bak", "/games/age3.exe.bak", "age3.exe.bak"}, "age3.exe", false},
        {{"less", "/usr/bin/less", "less\0age3.exe\0"s}, "age3.exe", false},
        {{"", "", ""}, "age3.exe", false},
    };
    for (const Case& c : cases) {
        TempDir proc;
        addFakeProcess(proc.path(), "1", {"init", "/sbin/init", "/sbin/init\0"s});
        addFakeProcess(proc.path(), "4711", c.process);
        EXPECT_EQ(platform::isProcessRunning(c.wanted, proc.path()), c.expected)
            << c.wanted << " comm=" << c.process.comm << " exe=" << c.process.exe;
    }
}

TEST(IsProcessRunning, IgnoresFoldersThatAreNoProcessesAndEndedProcesses)
{
    TempDir proc;
    addFakeProcess(proc.path(), "77", {"age3.exe", "", ""});
    platform::writeFileAtomic(proc / "77" / "stat", "77 (age3.exe) Z 1 77 77 0 -1");
    addFakeProcess(proc.path(), "sys", {"age3.exe", "/games/age3.exe", "age3.exe"});
    addFakeProcess(proc.path(), "12a", {"age3.exe", "/games/age3.exe", "age3.exe"});
    EXPECT_FALSE(platform::isProcessRunning("age3.exe", proc.path()));
    EXPECT_FALSE(platform::isProcessRunning("age3.exe", proc / "missing"));
}

// Several names in one look: the name of a live process comes back; an ended one named like a
// game does not count, and neither does a name nobody runs.
TEST(FirstRunningProcess, NamesWhichOfSeveralRuns)
{
    TempDir proc;
    addFakeProcess(proc.path(), "10", {"bash", "/usr/bin/bash", "bash"});
    addFakeProcess(proc.path(), "11", {"age3.exe", "", ""});
    platform::writeFileAtomic(proc / "11" / "stat", "11 (age3.exe) Z 1 11 11 0 -1");
    addFakeProcess(proc.path(), "12",
                   {"wine64-preloade", "/usr/lib/wine/wine64-preloader",
                    "/usr/lib/wine/wine64-preloader\0C:\\AoE3\\AGE3Y.EXE\0"s});
    const std::vector<std::string> games{"age3.exe", "age3x.exe", "age3y.exe"};
    EXPECT_EQ(platform::firstRunningProcess(games, proc.path()), std::optional<std::size_t>(2));
    EXPECT_EQ(platform::firstRunningProcess({"age3.exe", "age3x.exe"}, proc.path()), std::nullopt);
}

// A /proc that shows only the one process, so that other programs on the machine (another
// test with its own age3.exe) cannot make the check pass or fail.
fs::path procWithOnly(const TempDir& dir, pid_t pid)
{
    const fs::path root = dir / "proc";
    fs::create_directories(root);
    fs::create_directory_symlink("/proc/" + std::to_string(pid), root / std::to_string(pid));
    return root;
}

// The real processes of these tests are not named like the game: other tests running beside them
// look for the game among the machine's processes before they write its files.
TEST(IsProcessRunning, FindsRealProcesses)
{
    TempDir dir;
    fs::copy_file(sleepProgram, dir / "probe3.exe");
    struct Case {
        fs::path program;
        std::string argv0;
    };
    const Case cases[] = {
        // Found by comm and by the executable's name.
        {dir / "probe3.exe", "sleeper"},
        // Found by argv[0] only, as Wine sets it: comm and exe say "sleep".
        {sleepProgram, "C:\\Games\\AoE3\\PROBE3.EXE"},
    };
    for (const Case& c : cases) {
        ChildProcess game(c.program, {c.argv0, "60"});
        ASSERT_TRUE(game.started()) << c.argv0;
        const fs::path proc = procWithOnly(dir, game.pid());

        EXPECT_TRUE(platform::isProcessRunning("probe3.exe", proc)) << c.argv0;
        EXPECT_TRUE(platform::isProcessRunning("PROBE3.EXE", proc)) << c.argv0;
        EXPECT_FALSE(platform::isProcessRunning("probe3y.exe", proc)) << c.argv0;
        EXPECT_TRUE(platform::isProcessRunning("probe3.exe")) << c.argv0;
        game.killLeavingZombie();
        EXPECT_FALSE(platform::isProcessRunning("probe3.exe", proc)) << c.argv0;
        game.stop();
        EXPECT_FALSE(platform::isProcessRunning("probe3.exe", proc)) << c.argv0;
        fs::remove_all(dir / "proc");
    }
    EXPECT_FALSE(platform::isProcessRunning("trovalis-not-running-" + std::to_string(::getpid()) + ".exe"));
}

// A program started through a loader, for real: /bin/sh stands in for the loader (argv[0] is the
// loader's name) and runs the "game", a script that waits on a pipe without starting anything.
TEST(IsProcessRunning, FindsRealProcessesStartedThroughALoader)
{
    TempDir dir;
    const fs::path fifo = dir / "warten";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path game = dir / "Age Of Empires 3" / "bin" / "probe3y.exe";
    fs::create_directories(game.parent_path());
    platform::writeFileAtomic(game, "read line < '" + fifo.string() + "'\n");
    const std::string loaders[] = {"wine", "/usr/lib/wine/wine64-preloader", "C:\\windows\\system32\\steam.exe"};
    for (const std::string& loader : loaders) {
        ChildProcess process("/bin/sh", {loader, game.string()});
        ASSERT_TRUE(process.started()) << loader;
        const fs::path proc = procWithOnly(dir, process.pid());

        EXPECT_TRUE(platform::isProcessRunning("probe3y.exe", proc)) << loader;
        EXPECT_TRUE(platform::isProcessRunning("PROBE3Y.EXE", proc)) << loader;
        EXPECT_FALSE(platform::isProcessRunning("probe3.exe", proc)) << loader;
        process.stop();
        EXPECT_FALSE(platform::isProcessRunning("probe3y.exe", proc)) << loader;
        fs::remove_all(dir / "proc");
    }
}
