// SPDX-License-Identifier: GPL-3.0-or-later
// The program's operations that write several files, each run as a process of its own that is
// killed with SIGKILL just before one of its file steps, for each step in turn (the child kills
// itself there: no timing involved). After each kill the files are whole; the next start
// completes the step a journal names (and tells the player) or finds it never began, and then the
// files fit together and are as the operation's invariant wants them.

#include "model/Edition.h"
#include "model/OwnStringRecord.h"
#include "platform/FileCommit.h"
#include "platform/Files.h"
#include "tests/game/FaultMatrix.h"
#include "tests/game/FolderSnapshot.h"
#include "tests/game/ForeignList.h"
#include "tests/game/OperationProcess.h"
#include "tests/game/ProgramMachine.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;
using gametest::ProgramMachine;

// What a child printed about its run.
struct ChildReport {
    long steps = 0;
    std::vector<long> pumps;
    std::vector<platform::FileStep> trace;
    std::vector<std::string> boxes;
};

ChildReport readReport(const fs::path& output)
{
    ChildReport report;
    std::istringstream lines(platform::readFile(output));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream rest(line.substr(line.find(':') + 1));
        if (line.rfind("steps: ", 0) == 0) {
            rest >> report.steps;
        } else if (line.rfind("pumps:", 0) == 0) {
            for (long pump; rest >> pump;)
                report.pumps.push_back(pump);
        } else if (line.rfind("trace: ", 0) == 0) {
            for (char digit : line.substr(7))
                report.trace.push_back(static_cast<platform::FileStep>(digit - '0'));
        } else if (line.rfind("box: ", 0) == 0) {
            report.boxes.push_back(line.substr(5));
        }
    }
    return report;
}

// The files a journal's recovery may touch: the game's, the lists' and the record of the
// program's own strings, temporary files aside.
Files commitTargets(const Files& all)
{
    Files targets;
    for (const auto& [name, bytes] : all)
        if ((name.rfind("game/", 0) == 0 || name.rfind("work/nuggets/new/", 0) == 0 ||
             name == "work/nuggets/" + std::string(model::OwnStringRecord::FileName)) &&
            !platform::isLeftTemporaryName(fs::path(name).filename().string()))
            targets.emplace(name, bytes);
    return targets;
}

Files gameFiles(const Files& all)
{
    Files game;
    for (const auto& [name, bytes] : all)
        if (name.rfind("game/", 0) == 0)
            game.emplace(name, bytes);
    return game;
}

// The names of the carried pictures and portraits (which gameAndListFiles leaves out): a folder
// half unpacked or half deleted shows here.
std::set<std::string> pictureNames(const StandInMachine& machine)
{
    std::set<std::string> names;
    for (const char* folder : {"nuggets/pic", "nuggets/ico"}) {
        std::error_code error;
        for (fs::recursive_directory_iterator it(machine.workFile(folder), error), end; !error && it != end;
             it.increment(error))
            names.insert(fs::relative(it->path(), machine.workFolder()).generic_string());
    }
    return names;
}

// The files at the moments that an operation's invariant speaks of, with the names of the
// pictures.
struct KillRun {
    Files before;
    Files succeeded;
    Files killed;
    // At the start's first chance to paint: the journal's recovery done, nothing else written.
    Files recovered;
    Files restarted;
    std::set<std::string> picturesBefore;
    std::set<std::string> picturesSucceeded;
    std::set<std::string> picturesRestarted;
};

struct KillFigures {
    long steps = 0;
    long tried = 0;
    long killed = 0;
    long halfWritten = 0;
    // Files there before and after a complete run, but gone after the kill.
    long lost = 0;
    long misfits = 0;
    long orphans = 0;
    long completedAtStart = 0;
    // Runs after which the operation's own invariant does not hold.
    long broken = 0;
};

// One operation on a prepared machine, to be killed at every step; the machine is restarted after
// each kill, and `holds` checks what the operation promises beyond whole files that fit together.
struct KillTrial {
    const char* operation;
    // What `broken` counts, for the figures line.
    const char* invariant;
    // The list the operation works on, or the stand-in of the program's executable.
    fs::path file;
    // True when the operation's invariant holds after the run (failures reported there).
    std::function<bool(const KillRun&)> holds;
    // Bulk runs of alike steps (unpacking an archive, deleting a tree) are killed at their first,
    // middle and last step only.
    bool sampleBulk = false;
};

// Runs the operation in a child process, killed before `killAtStep` (0: a complete run).
ChildReport runChild(StandInMachine& machine, const char* operation, const fs::path& file, long killAtStep,
                     bool& killed)
{
    const fs::path output =
        machine.root.path().parent_path() / (machine.root.path().filename().string() + "-child-output.txt");
    OperationProcess child(operation, machine, file, {killAtStep, output});
    killed = child.killed();
    if (killAtStep == 0) {
        EXPECT_EQ(child.exitCode(), 0) << operation;
    }
    ChildReport report = readReport(output);
    fs::remove(output);
    return report;
}

// Restarts the program after a kill as a player would, noting the files once the journal's
// recovery is done.
void restart(StandInMachine& machine, KillRun& run)
{
    machine.boxes = platform::ScriptedMessageBoxes();
    bool painted = false;
    machine.onPump = [&] {
        if (!painted)
            run.recovered = gametest::gameAndListFiles(machine);
        painted = true;
    };
    EXPECT_TRUE(machine.start());
    machine.onPump = nullptr;
    EXPECT_TRUE(painted);
    run.restarted = gametest::gameAndListFiles(machine);
    run.picturesRestarted = pictureNames(machine);
}

// Counts the faults that no operation may leave into `figures`.
void checkCommon(const StandInMachine& machine, const KillRun& run, KillFigures& figures,
                 const std::string& where)
{
    figures.halfWritten += gametest::countHalfWritten(where, run.before, run.killed, run.succeeded);
    figures.lost += gametest::countLost(where, run.before, run.killed, run.succeeded);
    const std::string fit = gametest::misfit(run.restarted);
    const bool orphan = fit.rfind("no treasure names", 0) == 0;
    figures.orphans += orphan;
    figures.misfits += !fit.empty() && !orphan;
    EXPECT_EQ(fit, "");
    EXPECT_EQ(gametest::leftTemporaries(machine), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(machine.workFile(platform::FileCommit::JournalName)));
    // A step the start completed is told; otherwise the start says nothing.
    const std::vector<platform::MessageBoxRequest>& shown = machine.boxes.shown();
    if (commitTargets(run.killed) != commitTargets(run.recovered)) {
        ++figures.completedAtStart;
        ASSERT_FALSE(shown.empty());
        EXPECT_TRUE(shown.front().text.contains(QString::fromUtf8("abgeschlossen")));
    } else {
        EXPECT_TRUE(shown.empty()) << shown.front().text.toStdString();
    }
}

// Runs the operation once whole, then once killed before each of its steps, each time from the
// machine as it is now, and restarts the program after each kill. Prints the figures and returns
// them; the machine is left as it was.
KillFigures killAtEveryStep(StandInMachine& machine, const KillTrial& trial)
{
    SCOPED_TRACE(trial.operation);
    const gametest::FolderSnapshot snapshot(machine.root.path());
    KillRun run;
    run.before = gametest::gameAndListFiles(machine);
    run.picturesBefore = pictureNames(machine);
    bool killed = false;
    const ChildReport reference = runChild(machine, trial.operation, trial.file, 0, killed);
    run.succeeded = gametest::gameAndListFiles(machine);
    run.picturesSucceeded = pictureNames(machine);
    // The reset's question is the only box a complete run shows.
    for (const std::string& box : reference.boxes)
        EXPECT_EQ(box.rfind("Frage: ", 0), 0u) << box;
    EXPECT_GT(reference.steps, 0);
    EXPECT_EQ(gametest::misfit(run.succeeded), "");
    EXPECT_NE(run.succeeded, run.before);
    const std::set<long> skipped =
        trial.sampleBulk ? gametest::bulkStepsToSkip(reference.pumps, reference.trace) : std::set<long>{};
    KillFigures figures;
    figures.steps = reference.steps;
    for (long step = 1; step <= reference.steps; ++step) {
        if (skipped.count(step))
            continue;
        const std::string where =
            std::string(trial.operation) + " killed before step " + std::to_string(step);
        SCOPED_TRACE(where);
        snapshot.restore();
        runChild(machine, trial.operation, trial.file, step, killed);
        ++figures.tried;
        figures.killed += killed;
        EXPECT_TRUE(killed);
        run.killed = gametest::gameAndListFiles(machine);
        restart(machine, run);
        checkCommon(machine, run, figures, where);
        figures.broken += !trial.holds(run);
    }
    std::cout << "[ kill test ] " << trial.operation << ": " << figures.steps << " steps, " << figures.tried
              << " killed at, " << figures.killed << " killed, " << figures.halfWritten << " half written, "
              << figures.lost << " lost, " << figures.misfits << " not fitting, " << figures.orphans
              << " with own strings no treasure names, " << figures.completedAtStart
              << " completed by the next start, " << figures.broken << " " << trial.invariant << std::endl;
    EXPECT_EQ(figures.killed, figures.tried);
    snapshot.restore();
    return figures;
}

struct KillTotal : KillFigures {
    void add(const KillFigures& figures)
    {
        killed += figures.killed;
        halfWritten += figures.halfWritten;
        lost += figures.lost;
        misfits += figures.misfits;
        orphans += figures.orphans;
        broken += figures.broken;
    }
    void expectNone(const char* operations) const
    {
        std::cout << "[ kill test ] " << operations << ": " << killed << " kills, " << halfWritten
                  << " half written, " << lost << " lost, " << misfits << " misfits, " << orphans
                  << " own strings no treasure names, " << broken << " breaking the operation's invariant"
                  << std::endl;
        EXPECT_EQ(halfWritten, 0);
        EXPECT_EQ(lost, 0);
        EXPECT_EQ(misfits, 0);
        EXPECT_EQ(orphans, 0);
        EXPECT_EQ(broken, 0);
    }
};

// The files an install, a save or the standard list writes, with their bytes ("" for a missing one).
Files operationFiles(const Files& all)
{
    Files files;
    for (const char* name : {"game/data/stringtabley.xml", "game/data/techtreey.xml", "game/data/nuggets.xml",
                             "work/nuggets/new/AD/Fuenfzehn.xml"}) {
        const auto found = all.find(name);
        files[name] = found == all.end() ? "" : found->second;
    }
    return files;
}

// Each file as before or as a complete run left it (an install is two steps: the saves, then the
// copy into the game; a kill between them leaves the first done).
bool eachFileBeforeOrAfter(const KillRun& run)
{
    const Files files = operationFiles(run.restarted);
    const Files old = operationFiles(run.before);
    const Files done = operationFiles(run.succeeded);
    bool holds = true;
    for (const auto& [name, bytes] : files) {
        const bool wholeStep = bytes == old.at(name) || bytes == done.at(name);
        holds = holds && wholeStep;
        EXPECT_TRUE(wholeStep) << name;
    }
    return holds;
}

StandInMachine::Options realSizeAsianTable()
{
    StandInMachine::Options options;
    options.editions = {"AD"};
    options.strings = 30000;
    return options;
}

// The program's windows closed: the children and the restarts are the program from here on.
struct StartedMachine {
    StartedMachine() : program(realSizeAsianTable())
    {
        program.windows.reset();
        list = program.writeList(model::Edition::AD, "Fuenfzehn", 15);
    }
    ProgramMachine program;
    fs::path list;
};

// An install, a save and the standard list on a real-size Asian table (30,000 strings), killed
// before each of their file steps in turn (every read, every write of a temporary file, the
// journal, every rename): no list names a missing string, no own string is left without a
// treasure, data/nuggets.xml is a list, and each file is as before or as a complete run left it.
TEST(InstallKill, AKillAtAnyStepLeavesWholeFilesThatTheNextStartMakesFitTogether)
{
    StartedMachine started;
    StandInMachine& machine = started.program.machine;
    const char* const invariant = "neither as before nor as after";
    KillTotal total;
    total.add(killAtEveryStep(machine, {"install", invariant, started.list, eachFileBeforeOrAfter}));
    total.add(killAtEveryStep(machine, {"save", invariant, started.list, eachFileBeforeOrAfter}));
    bool killed = false;
    runChild(machine, "install", started.list, 0, killed);
    total.add(killAtEveryStep(machine, {"standard", invariant, started.list, eachFileBeforeOrAfter}));
    total.expectNone("install, save, standard");
}

} // namespace

namespace {

// The first start on a fresh installation of all three editions: it unpacks the carried data,
// backs up each string table and the tech tree and changes them, each in a commit of its own.
// Killed before each step (the bulk unpacking and deleting sampled), the next start leaves every
// file exactly as one complete start does.
TEST(InstallKill, AKilledFirstStartIsCompletedByTheNextStart)
{
    StandInMachine machine;
    const auto asOneCompleteStart = [](const KillRun& run) {
        EXPECT_EQ(run.restarted, run.succeeded);
        EXPECT_EQ(run.picturesRestarted, run.picturesSucceeded);
        return run.restarted == run.succeeded && run.picturesRestarted == run.picturesSucceeded;
    };
    KillTotal total;
    total.add(killAtEveryStep(
        machine, {"startup", "not as one complete start leaves them", {}, asOneCompleteStart, true}));
    total.expectNone("startup");
}

// Names of the files that differ between two sets.
std::string differing(const Files& one, const Files& other)
{
    std::set<std::string> names;
    for (const Files* files : {&one, &other})
        for (const auto& entry : *files)
            names.insert(entry.first);
    std::string text;
    for (const std::string& name : names) {
        const auto a = one.find(name);
        const auto b = other.find(name);
        if (a == one.end() || b == other.end() || a->second != b->second)
            text += " " + name;
    }
    return text;
}

// The work folder's files that the start-up makes (the carried data, the manual, the status
// file): everything but the lists and the record of the strings made for them.
Files carriedFiles(const Files& all)
{
    Files carried;
    for (const auto& [name, bytes] : all)
        if (name.rfind("work/", 0) == 0 && name.rfind("work/nuggets/new/", 0) != 0 &&
            name != "work/nuggets/" + std::string(model::OwnStringRecord::FileName))
            carried.emplace(name, bytes);
    return carried;
}

// The reset after a list was installed (own strings in the table, data/nuggets.xml a list),
// killed before each step. Once the next start has recovered the journal, the game files are all
// as before the reset or all restored, never some of each; after that start they are as before
// the reset or as a first start on the restored game makes them, and the carried data is whole.
TEST(InstallKill, AKilledResetLeavesTheGameFilesAllRestoredOrAllAsBefore)
{
    StartedMachine started;
    StandInMachine& machine = started.program.machine;
    const Files firstStartGame = gameFiles(gametest::gameAndListFiles(machine));
    bool killed = false;
    runChild(machine, "install", started.list, 0, killed);
    // The executable that the reset's script removes, outside the machine that is put back.
    const testsupport::TempDir programFolder;
    const fs::path program = programFolder / "trovalis";

    const auto allOrNothing = [&firstStartGame](const KillRun& run) {
        const Files recovered = gameFiles(run.recovered);
        const bool restored = recovered == gameFiles(run.succeeded);
        const bool asBefore = recovered == gameFiles(run.before);
        EXPECT_TRUE(restored || asBefore) << "not restored:" << differing(recovered, gameFiles(run.succeeded))
                                          << "; changed:" << differing(recovered, gameFiles(run.before));
        const Files expected = restored ? firstStartGame : gameFiles(run.before);
        EXPECT_EQ(differing(gameFiles(run.restarted), expected), "");
        EXPECT_EQ(differing(carriedFiles(run.restarted), carriedFiles(run.before)), "");
        EXPECT_EQ(run.picturesRestarted, run.picturesBefore);
        return (restored || asBefore) && gameFiles(run.restarted) == expected &&
               carriedFiles(run.restarted) == carriedFiles(run.before) &&
               run.picturesRestarted == run.picturesBefore;
    };
    KillTotal total;
    total.add(killAtEveryStep(machine, {"reset", "with the game files mixed or the carried data broken",
                                        program, allOrNothing, true}));
    total.expectNone("reset");
}

} // namespace

namespace {

// Once the next start has recovered, the files that a commit may touch are all as before the
// operation or all as a complete run left them, and that start changes none of them itself.
bool allAsBeforeOrAllAsAfter(const KillRun& run)
{
    const Files recovered = commitTargets(run.recovered);
    const bool asBefore = recovered == commitTargets(run.before);
    const bool asAfter = recovered == commitTargets(run.succeeded);
    EXPECT_TRUE(asBefore || asAfter) << "changed:" << differing(recovered, commitTargets(run.before))
                                     << "; not done:" << differing(recovered, commitTargets(run.succeeded));
    EXPECT_EQ(differing(commitTargets(run.restarted), recovered), "");
    return (asBefore || asAfter) && commitTargets(run.restarted) == recovered;
}

// The file operations dialog's list operations, run through the program's windows and killed
// before each of their file steps: "Neu", a list from elsewhere brought in, "Öffnen" on a list
// without entry ids (which writes the ids), and "Löschen" on a list whose treasures have strings
// of the program's own (which leave the string table and the record with it, while those of
// another list stay).
TEST(InstallKill, AKilledListOperationLeavesItsFilesAllAsBeforeOrAllAsAfter)
{
    StandInMachine::Options options;
    options.editions = {"AD"};
    ProgramMachine program(options);
    program.windows.reset();
    StandInMachine& machine = program.machine;
    const model::EditionProfile profile = program.profile(model::Edition::AD);
    for (const char* name : {"Eigene", "Andere"}) {
        const fs::path list = program.writeList(model::Edition::AD, name, 3);
        program.giveOwnStrings(model::Edition::AD, list, 0);
        program.giveOwnStrings(model::Edition::AD, list, 2);
    }
    const fs::path handCopy = profile.ListFolder / "Handkopie.xml";
    platform::writeFileAtomic(handCopy, gametest::ForeignList);
    const fs::path foreign = machine.root / "Downloads" / "Fremde Liste.xml";
    fs::create_directories(foreign.parent_path());
    platform::writeFileAtomic(foreign, gametest::ForeignList);

    struct ListKill {
        const char* operation;
        fs::path file;
    };
    const ListKill kills[] = {{"new", profile.ListFile("Neue Liste")},
                              {"import", foreign},
                              {"open", handCopy},
                              {"delete", profile.ListFile("Eigene")}};
    KillTotal total;
    for (const ListKill& kill : kills)
        total.add(killAtEveryStep(machine, {kill.operation, "neither all as before nor all as after",
                                            kill.file, allAsBeforeOrAllAsAfter}));
    total.expectNone("new, import, open, delete");
}

} // namespace
