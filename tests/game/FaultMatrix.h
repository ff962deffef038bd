#pragma once

#include "tests/app/StandInMachine.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace gametest {

// One operation of the program on a machine of its own, ready to be run once.
class FaultTrial {
public:
    virtual ~FaultTrial() = default;
    virtual StandInMachine& machine() = 0;
    // The operation, as the player does it (answers to its questions queued).
    virtual void act() = 0;
    // Whether the program takes input again afterwards.
    virtual bool usable() = 0;
};

using TrialFactory = std::function<std::unique_ptr<FaultTrial>()>;

// The figures of one operation run with a failing device at every step it takes.
struct FaultFigures {
    long faultPoints = 0;
    long halfWritten = 0;
    long crashes = 0;
    long withoutGermanMessage = 0;
    long inconsistent = 0;
    long unusable = 0;
};

// Runs the operation once without a fault to count its file steps, then once for every step
// N = 1, 2, ... with the Nth step failing (ENOSPC, EACCES, EIO in turn) until a run is not
// struck. After every run: each game and list file is as before or whole (a complete document),
// no temporary file is left, the files fit together (every own string id a list names is in
// the table, no own string without a treasure, data/nuggets.xml a list file byte for byte or
// absent), a German message was shown for a fault that changed the outcome, and the program takes
// input. Prints the figures and returns them.
FaultFigures runFaultMatrix(const std::string& operation, const TrialFactory& factory);

// Every game file and every file of the work folder except the carried pictures, with its bytes.
std::map<std::string, std::string> gameAndListFiles(const StandInMachine& machine);

} // namespace gametest
