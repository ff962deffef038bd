// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <exception>

struct StartupEnvironment;

namespace platform {
struct MessageBoxRequest;
}

// How the start-up's steps tell the player: an error that ends the start, a problem that the
// start survives (reported, then the start goes on), or a box of the step's own.
class StartupReport {
public:
    explicit StartupReport(const StartupEnvironment& environment) : environment_(environment) {}

    void error(const QString& caption, const QString& text) const;
    void warn(const QString& text) const;
    void warnAndGoOn(const std::exception& error) const;
    void show(const platform::MessageBoxRequest& box) const;

private:
    const StartupEnvironment& environment_;
};
