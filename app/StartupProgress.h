// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

struct StartupEnvironment;

// The first start's long work shown step by step on the splash window: each file unpacked, each
// edition whose game files get their backups. Nothing is shown while no step is expected, as at
// every later start.
class StartupProgress {
public:
    explicit StartupProgress(const StartupEnvironment& environment) : environment_(environment) {}

    void expect(int steps) { total_ += steps; }
    // One more step is under way: `doing` says what, in German.
    void step(const QString& doing);
    void finish();

private:
    const StartupEnvironment& environment_;
    int done_ = 0;
    int total_ = 0;
};
