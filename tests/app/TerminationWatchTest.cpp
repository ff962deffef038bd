// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TerminationWatch.h"

#include "platform/Files.h"
#include "platform/TerminationSignals.h"
#include "tests/support/TempDir.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A signal in the middle of a step (here: between two writes of a save) lets the step finish;
// the program ends when control is back in the event loop.
TEST(TerminationWatch, ASignalEndsTheProgramOnlyAfterTheStepInProgress)
{
    for (const int signalNumber : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signalNumber);
        platform::TerminationSignals::reset();
        int ended = 0;
        TerminationWatch watch([&ended](int number) { ended = number; });
        testsupport::TempDir dir;

        platform::writeFileAtomic(dir / "Stringtabelle.xml", "<table/>");
        std::raise(signalNumber);
        platform::writeFileAtomic(dir / "Liste.xml", "<list/>");
        EXPECT_EQ(ended, 0) << "the step was cut short";
        EXPECT_EQ(platform::readFile(dir / "Liste.xml"), "<list/>");

        QEventLoop loop;
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (ended != 0)
                loop.quit();
        });
        poll.start(5);
        loop.exec();
        EXPECT_EQ(ended, signalNumber);
        EXPECT_EQ(TerminationWatch::exitCodeFor(signalNumber), 128 + signalNumber);
    }
    platform::TerminationSignals::reset();
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
}

} // namespace
