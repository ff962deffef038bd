// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// Ends the program on SIGTERM or SIGINT once control is back in the event loop, that is after
// the step in progress (a save, an install) has written all its files. `end` gets the signal's
// number; the program's own ends the event loop with 128 + that number.
class TerminationWatch : public QObject {
    Q_OBJECT
public:
    explicit TerminationWatch(std::function<void(int)> end, QObject* parent = nullptr);

    // The exit code of a program that a signal ended: 128 + its number, as a shell reports it.
    static int exitCodeFor(int signalNumber) { return 128 + signalNumber; }
    // The end that the program uses: the event loops exit with exitCodeFor().
    static void exitEventLoops(int signalNumber);

private:
    void signalled();

    std::function<void(int)> end_;
    QSocketNotifier* notifier_ = nullptr;
};
