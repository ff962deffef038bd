// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TerminationWatch.h"

#include "platform/TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

TerminationWatch::TerminationWatch(std::function<void(int)> end, QObject* parent)
    : QObject(parent), end_(std::move(end))
{
    // A negative descriptor means nothing is watched: notifier_ stays null and signalled() is
    // never connected.
    const int descriptor = platform::TerminationSignals::install();
    if (descriptor < 0)
        return;
    notifier_ = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationWatch::signalled);
}

void TerminationWatch::exitEventLoops(int signalNumber)
{
    QCoreApplication::exit(exitCodeFor(signalNumber));
}

void TerminationWatch::signalled()
{
    // The descriptor is emptied first so that the notifier, which fires while data waits, is not
    // set off again by the same bytes; a zero from received() means no signal was recorded.
    platform::TerminationSignals::drain();
    const int signalNumber = platform::TerminationSignals::received();
    if (signalNumber != 0 && end_)
        end_(signalNumber);
}
