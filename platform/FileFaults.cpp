/*
 * Keeps one process-wide fault state behind a mutex, so the calls below may come from any thread.
 * Arming with failNth or failFrom resets the step count. Each check() counts one step, appends it
 * to the trace list when one is set, and returns the armed error number once the count reaches the
 * armed step. fired, firedStep and steps read the same state under the same lock.
 */
#include "platform/FileFaults.h"

#include <mutex>

namespace platform {

namespace {

struct FaultState {
    std::mutex mutex;
    long failAt = 0; // 0: unarmed
    bool persistent = false;
    int errorNumber = 0;
    long steps = 0;
    bool fired = false;
    FileStep firedStep = FileStep::Open;
    // Only a pointer is held: the caller keeps the list alive until trace(nullptr) clears it.
    std::vector<FileStep>* trace = nullptr;
};

FaultState& state()
{
    // A function-local static is built on first use, and that start is thread-safe.
    static FaultState faults;
    return faults;
}

} // namespace

namespace {

void arm(long n, int errorNumber, bool persistent)
{
    FaultState& faults = state();
    std::lock_guard lock(faults.mutex);
    faults.failAt = n;
    faults.persistent = persistent;
    faults.errorNumber = errorNumber;
    // Zeroing the count makes N count from this call: failNth(1) strikes the very next step.
    faults.steps = 0;
    faults.fired = false;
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

void FileFaults::disarm()
{
    // Disarming also resets the count, so steps() then counts from here.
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
    FaultState& faults = state();
    std::lock_guard lock(faults.mutex);
    ++faults.steps;
    if (faults.trace)
        faults.trace->push_back(step);
    // With failNth(3): steps 1 and 2 pass, step 3 fails, step 4 passes. With failFrom(3): steps 3,
    // 4, 5 and on all fail.
    if (faults.failAt == 0 || faults.steps < faults.failAt ||
        (faults.steps > faults.failAt && !faults.persistent))
        return 0;
    faults.fired = true;
    faults.firedStep = step;
    return faults.errorNumber;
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
    // Reached only for a value outside the enumerators.
    return "?";
}

} // namespace platform
