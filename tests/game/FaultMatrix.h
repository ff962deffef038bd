// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/app/StandInMachine.h"
#include "tests/support/FileFaults.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace gametest {

// One operation of the program on a machine of its own, prepared once and run many times.
class FaultTrial {
public:
    virtual ~FaultTrial() = default;
    virtual StandInMachine& machine() = 0;
    // Puts the starting state back (the files as prepared, the windows anew); no fault is armed.
    virtual void begin() = 0;
    // The operation, as the player does it (answers to its questions queued).
    virtual void act() = 0;
    // Whether the program takes input again afterwards.
    virtual bool usable() = 0;
};

// How the fault points are chosen.
enum class FaultSampling {
    // Every file step of the operation fails once.
    EveryStep,
    // As EveryStep, except for the bulk runs of steps on hundreds of small files that are alike:
    // a long run between two pumps of the start-up's message loop (unpacking a carried archive
    // into a staging folder that one rename puts into place) and a long run of removals (a
    // folder tree deleted file by file). Each fails only at its first, middle and last step:
    // its other steps repeat these on the next file, and trying them all would make the
    // matrix run for many minutes.
    BulkSampled,
};

// The steps of an operation's bulk runs that BulkSampled leaves out: all but the first, middle and
// last of each. `pumps` are the step counts at which the start-up let the window paint, `trace`
// the kind of every step.
std::set<long> bulkStepsToSkip(const std::vector<long>& pumps, const std::vector<platform::FileStep>& trace);

// The figures of one operation run with a failing device at every step it takes.
struct FaultFigures {
    long faultPoints = 0;
    long halfWritten = 0;
    // Files that were there before and are there after a run without a fault, but gone after the
    // run with one.
    long lost = 0;
    long crashes = 0;
    long withoutGermanMessage = 0;
    long inconsistent = 0;
    long unusable = 0;
};

// Runs the operation once without a fault to learn its result, then once for every step
// N = 1, 2, ... with the Nth step failing (ENOSPC, EACCES, EIO in turn) until a run is not
// struck. After every run: each game and list file is as before or whole (a complete document),
// none that both the start and the result hold is gone, no temporary file is left, the files fit
// together (see misfit()), a German message was shown for a fault that changed the outcome, and
// the program takes input. Prints the figures and returns them.
FaultFigures runFaultMatrix(const std::string& operation, FaultTrial& trial,
                            FaultSampling sampling = FaultSampling::EveryStep);

// The figures of every operation run so far in this process, and a line that prints them.
const FaultFigures& faultMatrixTotal();
void printFaultMatrixTotal();

// Every game file and every file of the work folder except the carried pictures, with its bytes.
std::map<std::string, std::string> gameAndListFiles(const StandInMachine& machine);

// Empty when the files fit together, otherwise what does not fit: every own string id a list
// names is in its table, every own string of a table is named by a treasure, every pair the
// record of own strings (work/nuggets/ownstrings.xml) holds is named by its very treasure and
// stands in its table, and data/nuggets.xml is a list file byte for byte or absent.
std::string misfit(const std::map<std::string, std::string>& files);
// Counts (and reports as failures at `where`) the files that `before` and `succeeded` hold and
// `after` lacks.
long countLost(const std::string& where, const std::map<std::string, std::string>& before,
               const std::map<std::string, std::string>& after,
               const std::map<std::string, std::string>& succeeded);
// The temporary files of atomic writes found in the game and work folders.
std::vector<std::string> leftTemporaries(const StandInMachine& machine);
// Counts (and reports as failures at `where`) the files of `after` that are neither as before,
// nor as the successful result, nor whole.
long countHalfWritten(const std::string& where, const std::map<std::string, std::string>& before,
                      const std::map<std::string, std::string>& after,
                      const std::map<std::string, std::string>& succeeded);

} // namespace gametest
