#include "model/Edition.h"
#include "platform/Files.h"
#include "tests/game/FaultMatrix.h"
#include "tests/game/FolderSnapshot.h"
#include "tests/game/ProgramMachine.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <iostream>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using gametest::ProgramMachine;

// One of the program's file operations as a process of its own, killed with SIGKILL just before
// its Nth file step when told (the child kills itself there: no timing involved).
class OperationChild {
public:
    OperationChild(const StandInMachine& machine, const fs::path& list, const std::string& operation,
                   long killAtStep, const fs::path& output)
    {
        const std::string work = machine.workFolder().string();
        const std::string game = machine.gameFolder().string();
        const std::string listFile = list.string();
        char* const argv[] = {const_cast<char*>(TROVALIS_INSTALL_CHILD), const_cast<char*>(work.c_str()),
                              const_cast<char*>(game.c_str()), const_cast<char*>(listFile.c_str()),
                              const_cast<char*>(operation.c_str()), nullptr};
        std::vector<std::string> environment;
        for (char** variable = environ; *variable; ++variable)
            if (std::string(*variable).rfind("TROVALIS_KILL_AT_STEP=", 0) != 0)
                environment.emplace_back(*variable);
        if (killAtStep > 0)
            environment.push_back("TROVALIS_KILL_AT_STEP=" + std::to_string(killAtStep));
        std::vector<char*> envp;
        for (std::string& variable : environment)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = -1;
        if (posix_spawn(&pid, TROVALIS_INSTALL_CHILD, &actions, nullptr, argv, envp.data()) == 0)
            ::waitpid(pid, &status_, 0);
        else
            status_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    bool killed() const { return status_ != -1 && WIFSIGNALED(status_) && WTERMSIG(status_) == SIGKILL; }
    int exitCode() const { return status_ != -1 && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1; }

private:
    int status_ = -1;
};

long stepsPrinted(const fs::path& output)
{
    const std::string text = platform::readFile(output);
    const std::size_t at = text.rfind("steps: ");
    return at == std::string::npos ? 0 : std::stol(text.substr(at + 7));
}

// The files an operation writes, with their bytes ("" for a missing one).
std::map<std::string, std::string> operationFiles(const std::map<std::string, std::string>& all)
{
    std::map<std::string, std::string> files;
    for (const char* name : {"game/data/stringtabley.xml", "game/data/techtreey.xml", "game/data/nuggets.xml",
                             "work/nuggets/new/AD/Fuenfzehn.xml"}) {
        const auto found = all.find(name);
        files[name] = found == all.end() ? "" : found->second;
    }
    return files;
}

struct KillFigures {
    long steps = 0;
    long killed = 0;
    long halfWritten = 0;
    long misfits = 0;
    long orphans = 0;
    long completedAtStart = 0;
    long neitherBeforeNorAfter = 0;
};

struct Operation {
    const char* name;
    // Brings the machine into the state the operation starts from.
    std::function<void(ProgramMachine&, const fs::path& list)> prepare;
};

// Each operation on a real-size Asian table (30,000 strings), killed before each of its file
// steps in turn (every read, every write of a temporary file, the journal, every rename). After
// each kill the files are whole; the next start completes the step a journal names (and tells the
// player) or finds it never began; then each file is as before or as a complete run left it, and
// they fit together: no list names a missing string, no own string is left without a treasure,
// data/nuggets.xml is a list.
TEST(InstallKill, AKillAtAnyStepLeavesWholeFilesThatTheNextStartMakesFitTogether)
{
    StandInMachine::Options options;
    options.editions = {"AD"};
    options.strings = 30000;
    ProgramMachine program(options);
    program.windows.reset();
    StandInMachine& machine = program.machine;
    const fs::path list = program.writeList(model::Edition::AD, "Fuenfzehn", 15);
    const fs::path output = machine.root.path() / "child-output.txt";

    const std::vector<Operation> operations{
        {"install", [](ProgramMachine&, const fs::path&) {}},
        {"save", [](ProgramMachine&, const fs::path&) {}},
        {"standard",
         [](ProgramMachine& program, const fs::path& list) {
             OperationChild install(program.machine, list, "install", 0,
                                    program.machine.root.path() / "child-output.txt");
             ASSERT_EQ(install.exitCode(), 0);
         }},
    };
    KillFigures total;
    for (const Operation& operation : operations) {
        SCOPED_TRACE(operation.name);
        const gametest::FolderSnapshot pristine(machine.root.path());
        operation.prepare(program, list);
        const gametest::FolderSnapshot snapshot(machine.root.path());
        const std::map<std::string, std::string> before = gametest::gameAndListFiles(machine);

        OperationChild reference(machine, list, operation.name, 0, output);
        ASSERT_EQ(reference.exitCode(), 0);
        const long steps = stepsPrinted(output);
        ASSERT_GT(steps, 0);
        const std::map<std::string, std::string> succeeded = gametest::gameAndListFiles(machine);
        ASSERT_EQ(gametest::misfit(succeeded), "");
        ASSERT_NE(operationFiles(succeeded), operationFiles(before));

        KillFigures figures;
        figures.steps = steps;
        for (long step = 1; step <= steps; ++step) {
            SCOPED_TRACE("killed before step " + std::to_string(step));
            snapshot.restore();
            OperationChild child(machine, list, operation.name, step, output);
            figures.killed += child.killed();
            EXPECT_TRUE(child.killed());
            const std::map<std::string, std::string> killed = gametest::gameAndListFiles(machine);
            figures.halfWritten += gametest::countHalfWritten(std::string(operation.name) + " killed at step " +
                                                                  std::to_string(step),
                                                              before, killed, succeeded);

            machine.boxes = platform::ScriptedMessageBoxes();
            EXPECT_TRUE(machine.start());
            const std::map<std::string, std::string> restarted = gametest::gameAndListFiles(machine);
            const std::string fit = gametest::misfit(restarted);
            const bool orphan = fit.rfind("no treasure names", 0) == 0;
            figures.orphans += orphan;
            figures.misfits += !fit.empty() && !orphan;
            EXPECT_EQ(fit, "");
            EXPECT_EQ(gametest::leftTemporaries(machine), std::vector<std::string>{});
            EXPECT_FALSE(fs::exists(machine.workFolder() / "Trovalis-Schreibvorgang.journal"));

            // Each file as before or as a complete run left it (an install is two steps: the saves,
            // then the copy into the game; a kill between them leaves the first done), and the
            // files fit together (checked above).
            const auto files = operationFiles(restarted);
            const auto old = operationFiles(before);
            const auto done = operationFiles(succeeded);
            for (const auto& [name, bytes] : files) {
                const bool wholeStep = bytes == old.at(name) || bytes == done.at(name);
                figures.neitherBeforeNorAfter += !wholeStep;
                EXPECT_TRUE(wholeStep) << name;
            }
            // A step the start completed is told; a step that never began is not.
            if (operationFiles(killed) != files) {
                ++figures.completedAtStart;
                ASSERT_FALSE(machine.boxes.shown().empty());
                EXPECT_TRUE(machine.boxes.shown().front().text.contains(QString::fromUtf8("abgeschlossen")));
            } else {
                EXPECT_TRUE(machine.boxes.shown().empty());
            }
        }
        std::cout << "[ kill test ] " << operation.name << ": " << figures.steps << " steps, " << figures.killed
                  << " killed, " << figures.halfWritten << " half written, " << figures.misfits
                  << " not fitting, " << figures.orphans << " with own strings no treasure names, "
                  << figures.completedAtStart << " completed by the next start, " << figures.neitherBeforeNorAfter
                  << " neither as before nor as after" << std::endl;
        EXPECT_EQ(figures.killed, steps);
        total.killed += figures.killed;
        total.halfWritten += figures.halfWritten;
        total.misfits += figures.misfits;
        total.orphans += figures.orphans;
        total.neitherBeforeNorAfter += figures.neitherBeforeNorAfter;
        pristine.restore();
    }
    std::cout << "[ kill test ] all operations: " << total.killed << " kills, " << total.halfWritten
              << " half written, " << total.misfits << " misfits, " << total.orphans
              << " own strings no treasure names" << std::endl;
    EXPECT_EQ(total.halfWritten, 0);
    EXPECT_EQ(total.misfits, 0);
    EXPECT_EQ(total.orphans, 0);
    EXPECT_EQ(total.neitherBeforeNorAfter, 0);
}

} // namespace
