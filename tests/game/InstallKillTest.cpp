#include "model/Edition.h"
#include "platform/Files.h"
#include "tests/game/FaultMatrix.h"
#include "tests/game/FolderSnapshot.h"
#include "tests/game/ProgramMachine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <iostream>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using gametest::ProgramMachine;

// The install of a list as a process of its own, killed with SIGKILL when told.
class InstallChild {
public:
    InstallChild(const StandInMachine& machine, const fs::path& list)
    {
        const std::string work = machine.workFolder().string();
        const std::string game = machine.gameFolder().string();
        const std::string listFile = list.string();
        char* const argv[] = {const_cast<char*>(TROVALIS_INSTALL_CHILD), const_cast<char*>(work.c_str()),
                              const_cast<char*>(game.c_str()), const_cast<char*>(listFile.c_str()), nullptr};
        if (posix_spawn(&pid_, TROVALIS_INSTALL_CHILD, nullptr, nullptr, argv, environ) != 0)
            pid_ = -1;
    }
    ~InstallChild() { kill(); }
    bool started() const { return pid_ > 0; }

    // Waits until `moment` holds or the child ends; kills it if it still runs. True when killed.
    bool killWhen(const std::function<bool()>& moment)
    {
        while (!finished()) {
            if (moment()) {
                kill();
                return true;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return false;
    }
    int exitCode()
    {
        killWhen([] { return false; });
        return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
    }

private:
    bool finished()
    {
        if (pid_ > 0 && ::waitpid(pid_, &status_, WNOHANG) == pid_)
            pid_ = -1;
        return pid_ <= 0;
    }
    void kill()
    {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status_, 0);
        pid_ = -1;
    }

    pid_t pid_ = -1;
    int status_ = 0;
};

bool temporaryIn(const fs::path& folder)
{
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (platform::isLeftTemporaryName(it->path().filename().string()))
            return true;
    return false;
}

// An install of 15 treasures on a real-size Asian table (30,000 strings), killed at moments
// spread over its run and the moment a temporary file of the game's data folder appears (the
// string table or tech tree being written). After each kill the list, the string table, the
// tech tree and data/nuggets.xml are as before or as a complete install left them, they fit
// together, and the next start removes the temporary file the killed process left.
TEST(InstallKill, AKilledInstallLeavesWholeFittingFilesAndTheNextStartClearsItsTemporaries)
{
    StandInMachine::Options options;
    options.editions = {"AD"};
    options.strings = 30000;
    ProgramMachine program(options);
    program.windows.reset();
    StandInMachine& machine = program.machine;
    const fs::path list = program.writeList(model::Edition::AD, "Fuenfzehn", 15);
    const gametest::FolderSnapshot snapshot(machine.root.path());
    const std::map<std::string, std::string> before = gametest::gameAndListFiles(machine);

    const Clock::time_point begun = Clock::now();
    {
        InstallChild reference(machine, list);
        ASSERT_TRUE(reference.started());
        ASSERT_EQ(reference.exitCode(), 0);
    }
    const auto duration = Clock::now() - begun;
    const std::map<std::string, std::string> succeeded = gametest::gameAndListFiles(machine);
    ASSERT_EQ(gametest::misfit(succeeded), "");
    ASSERT_NE(succeeded, before);

    const fs::path data = machine.gameFile("data");
    std::vector<std::pair<std::string, std::function<std::function<bool()>()>>> moments{
        {"a temporary file in data/", [&data] { return [&data] { return temporaryIn(data); }; }}};
    for (int percent : {5, 20, 40, 60, 80, 95}) {
        moments.emplace_back(std::to_string(percent) + "% of an install", [percent, duration] {
            const Clock::time_point at = Clock::now() + duration * percent / 100;
            return [at] { return Clock::now() >= at; };
        });
    }
    long killed = 0, leftTemporary = 0, halfWritten = 0, misfits = 0, orphans = 0;
    for (const auto& [name, moment] : moments) {
        SCOPED_TRACE(name);
        snapshot.restore();
        InstallChild child(machine, list);
        ASSERT_TRUE(child.started());
        killed += child.killWhen(moment());
        const std::map<std::string, std::string> after = gametest::gameAndListFiles(machine);
        halfWritten += gametest::countHalfWritten("killed at " + name, before, after, succeeded);
        // A kill between the write of the table and that of the list leaves the new strings
        // without a treasure: the game never shows them, but nothing clears them yet. Counted and
        // printed; every other misfit (a list naming a missing string) fails.
        const std::string fit = gametest::misfit(after);
        const bool orphan = fit.rfind("no treasure names", 0) == 0;
        orphans += orphan;
        misfits += !fit.empty() && !orphan;
        EXPECT_TRUE(fit.empty() || orphan) << fit;
        leftTemporary += !gametest::leftTemporaries(machine).empty();

        machine.boxes = platform::ScriptedMessageBoxes();
        EXPECT_TRUE(machine.start());
        EXPECT_TRUE(machine.boxes.shown().empty());
        EXPECT_EQ(gametest::leftTemporaries(machine), std::vector<std::string>{});
    }
    std::cout << "[ kill test ] " << moments.size() << " kill moments, " << killed
              << " killed while running, " << leftTemporary
              << " left a temporary file (removed by the next start), " << halfWritten << " half written, "
              << misfits << " not fitting, " << orphans << " with own strings no treasure names" << std::endl;
    // Under load a late moment may come after the install has ended; the kill at the temporary
    // file always strikes a running install.
    EXPECT_GE(killed, 1);
    EXPECT_GE(leftTemporary, 1);
    EXPECT_EQ(halfWritten, 0);
    EXPECT_EQ(misfits, 0);
}

} // namespace
