// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/FileStepSeam.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace platform {

// A failing device for tests, put into the program's file steps as their seam (FileStepSeam) by
// the first call of any of these. Armed, the Nth step from arming fails with the given error
// number (ENOSPC, EACCES, EIO, ...); unarmed, a step only counts. Tests run one operation per
// arming.
class FileFaults {
public:
    // The Nth step from now (1 = the next one) fails with errorNumber; every other step works.
    static void failNth(long n, int errorNumber);
    // The Nth step from now and every step after it fail: a device that has died.
    static void failFrom(long n, int errorNumber);
    // The Nth step of that kind from now fails (1 = the next one); every other step works.
    static void failNthOf(FileStep kind, long n, int errorNumber);
    // The Nth step of that kind and every step after it (of any kind) fail.
    static void failFromNthOf(FileStep kind, long n, int errorNumber);
    static void disarm();
    // Whether the armed fault has struck since arming.
    static bool fired();
    // The kind of step that the fault struck (meaningful once fired()).
    static FileStep firedStep();
    // Steps asked since the last arming or disarming.
    static long steps();

    // With a list set, every step asked is appended to it (tests learn an operation's steps).
    static void trace(std::vector<FileStep>* steps);
    // Called with the count of every step (from arming) before the step is taken: a test process
    // that is to be killed at a step ends itself there.
    static void onStep(void (*hook)(long step));

    // 0 when the step may go on, otherwise the error number it is to fail with (what the seam
    // answers; tests that stand in for a step of their own ask it too).
    static int check(FileStep step);

    // What a test sees of the commits of several files (platform::FileCommit): every target a
    // commit replaced or deleted is appended to `written`, and every step on the target `failing`
    // fails with `errorNumber`.
    struct FileWatch {
        std::vector<std::filesystem::path> written;
        std::filesystem::path failing;
        int errorNumber = 5; // EIO
    };
    static void watch(FileWatch* files);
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
