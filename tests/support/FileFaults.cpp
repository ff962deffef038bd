// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/FileFaults.h"

#include <cerrno>
#include <mutex>
#include <optional>

namespace platform {

namespace {

// One state shared by the whole process. Every public call and every seam callback locks its mutex
// before touching a field.
struct FaultState {
    std::mutex mutex;
    long failAt = 0; // 0: unarmed
    bool persistent = false;
    int errorNumber = 0;
    // Counts every step checked since the last arming, whatever its kind. kindSteps counts only
    // steps that match kind.
    long steps = 0;
    bool fired = false;
    // The step that last returned the error. It is not cleared by arming, so it is read only after
    // fired() is true.
    FileStep firedStep = FileStep::Open;
    std::vector<FileStep>* trace = nullptr;
    // failNthOf: only steps of this kind count towards failAt.
    std::optional<FileStep> kind;
    long kindSteps = 0;
    // Called with the step count under the lock, before the fault decision for that step.
    void (*hook)(long) = nullptr;
    FileFaults::FileWatch* watch = nullptr;
};

int checkStep(FileStep step);
int checkFile(FileStep step, const std::filesystem::path& file);
void noteWrite(const std::filesystem::path& file);

// The program's file steps ask the test device once it is put in.
class FaultSeam final : public FileStepSeam {
public:
    int check(FileStep step, const std::filesystem::path* target) override
    {
        return target ? checkFile(step, *target) : checkStep(step);
    }
    void wrote(const std::filesystem::path& file) override { noteWrite(file); }
};

// Returns the state without installing the seam. The seam's own callbacks use it, because they can
// only run once the seam is in.
FaultState& stateOnly()
{
    static FaultState faults;
    return faults;
}

// Every entry point puts the seam in: a test that arms, traces or watches has it in place.
FaultState& state()
{
    static FaultSeam seam;
    // A function-local static is initialised once and thread-safely, so the first call of state()
    // installs the seam exactly once.
    static const bool installed = (installFileStepSeam(&seam), true);
    (void)installed;
    return stateOnly();
}

} // namespace

namespace {

// Resets the counters, the fired flag and the kind filter. The kind variants set kind afterwards,
// in a second locked section.
void arm(long n, int errorNumber, bool persistent)
{
    FaultState& faults = state();
    std::lock_guard lock(faults.mutex);
    faults.failAt = n;
    faults.persistent = persistent;
    faults.errorNumber = errorNumber;
    faults.steps = 0;
    faults.fired = false;
    // Clearing kind means that a plain failNth after failNthOf counts steps of every kind again.
    faults.kind.reset();
    faults.kindSteps = 0;
}

} // namespace

void FileFaults::failNth(long n, int errorNumber)
{
    arm(n, errorNumber, false);
}

void FileFaults::failFrom(long n, int errorNumber)
{
    arm(n, errorNumber, true);
}

void FileFaults::failNthOf(FileStep kind, long n, int errorNumber)
{
    arm(n, errorNumber, false);
    FaultState& faults = state();
    std::lock_guard lock(faults.mutex);
    faults.kind = kind;
}

void FileFaults::failFromNthOf(FileStep kind, long n, int errorNumber)
{
    arm(n, errorNumber, true);
    FaultState& faults = state();
    std::lock_guard lock(faults.mutex);
    faults.kind = kind;
}

void FileFaults::onStep(void (*hook)(long step))
{
    FaultState& faults = state();
    std::lock_guard lock(faults.mutex);
    faults.hook = hook;
}

void FileFaults::disarm()
{
    // n = 0 leaves failAt unarmed. The counters also reset, so steps() counts from the disarming.
    failNth(0, 0);
}

bool FileFaults::fired()
{
    FaultState& faults = state();
    std::lock_guard lock(faults.mutex);
    return faults.fired;
}

FileStep FileFaults::firedStep()
{
    FaultState& faults = state();
    std::lock_guard lock(faults.mutex);
    return faults.firedStep;
}

long FileFaults::steps()
{
    FaultState& faults = state();
    std::lock_guard lock(faults.mutex);
    return faults.steps;
}

int FileFaults::check(FileStep step)
{
    return checkStep(step);
}

namespace {

int checkStep(FileStep step)
{
    FaultState& faults = stateOnly();
    std::lock_guard lock(faults.mutex);
    // Every step is counted, handed to the hook and traced, even when unarmed or of another kind
    // than the filter.
    ++faults.steps;
    if (faults.hook)
        faults.hook(faults.steps);
    if (faults.trace)
        faults.trace->push_back(step);
    long counted = faults.steps;
    // Once a persistent kind fault has fired, counted is pinned at failAt, so the check below
    // fails every later step of any kind.
    if (faults.kind && faults.persistent && faults.fired) {
        counted = faults.failAt; // a dead device fails every step after the first fault
    } else if (faults.kind) {
        if (*faults.kind != step)
            return 0;
        // For example, with failNthOf(Write, 2), an Open passes uncounted, the first Write gets
        // kindSteps 1 and passes, the second gets 2 and fails, and a third (3, not persistent)
        // passes.
        counted = ++faults.kindSteps;
    }
    // Unarmed or before failAt, the step passes. At failAt it fails, and past it it fails only
    // when persistent. For example, failFrom(3): steps 1 and 2 pass, and steps 3 and every later
    // step fail.
    if (faults.failAt == 0 || counted < faults.failAt || (counted > faults.failAt && !faults.persistent))
        return 0;
    faults.fired = true;
    faults.firedStep = step;
    return faults.errorNumber;
}

int checkFile(FileStep step, const std::filesystem::path& file)
{
    // checkStep takes and releases the lock itself. The lock is taken again only afterwards, since
    // std::mutex cannot be locked twice by one thread.
    const int errorNumber = checkStep(step);
    FaultState& faults = stateOnly();
    std::lock_guard lock(faults.mutex);
    // The watch adds a failure only when the counted fault did not already give one. An empty
    // failing path switches this check off.
    if (errorNumber == 0 && faults.watch && !faults.watch->failing.empty() && faults.watch->failing == file)
        return faults.watch->errorNumber;
    return errorNumber;
}

void noteWrite(const std::filesystem::path& file)
{
    FaultState& faults = stateOnly();
    std::lock_guard lock(faults.mutex);
    if (faults.watch)
        faults.watch->written.push_back(file);
}

} // namespace

void FileFaults::watch(FileWatch* files)
{
    FaultState& faults = state();
    std::lock_guard lock(faults.mutex);
    faults.watch = files;
}

void FileFaults::trace(std::vector<FileStep>* steps)
{
    FaultState& faults = state();
    std::lock_guard lock(faults.mutex);
    faults.trace = steps;
}

std::string_view FileFaults::name(FileStep step)
{
    switch (step) {
    case FileStep::Open:
        return "open";
    case FileStep::Write:
        return "write";
    case FileStep::Sync:
        return "fsync";
    case FileStep::Close:
        return "close";
    case FileStep::Rename:
        return "rename";
    case FileStep::Read:
        return "read";
    case FileStep::Remove:
        return "remove";
    case FileStep::CreateFolder:
        return "create folder";
    }
    // Reached only for a value outside the enumerators listed.
    return "?";
}

} // namespace platform
