#pragma once

#include <string_view>
#include <vector>

namespace platform {

// The single steps of the file operations; each can fail on its own, as on a real device.
enum class FileStep { Open, Write, Sync, Close, Rename, Read, Remove, CreateFolder };

// A failing device for tests. Every step of every file operation of the program asks here
// before it touches the disk. Armed, the Nth step from arming fails with the given error number
// (ENOSPC, EACCES, EIO, ...); unarmed, a step only counts. Tests run one operation per arming.
class FileFaults {
public:
    // The Nth step from now (1 = the next one) fails with errorNumber; every other step works.
    static void failNth(long n, int errorNumber);
    // The Nth step from now and every step after it fail: a device that has died.
    static void failFrom(long n, int errorNumber);
    static void disarm();
    // Whether the armed fault has struck since arming.
    static bool fired();
    // The kind of step that the fault struck (meaningful once fired()).
    static FileStep firedStep();
    // Steps asked since the last arming or disarming.
    static long steps();

    // With a list set, every step asked is appended to it (tests learn an operation's steps).
    static void trace(std::vector<FileStep>* steps);

    // 0 when the step may go on, otherwise the error number it is to fail with.
    static int check(FileStep step);
    static std::string_view name(FileStep step);
};

// Arms the fault for a scope and disarms it at the end, however the scope ends.
class ScopedFileFault {
public:
    ScopedFileFault(long n, int errorNumber) { FileFaults::failNth(n, errorNumber); }
    ~ScopedFileFault() { FileFaults::disarm(); }
    ScopedFileFault(const ScopedFileFault&) = delete;
    ScopedFileFault& operator=(const ScopedFileFault&) = delete;
};

} // namespace platform
