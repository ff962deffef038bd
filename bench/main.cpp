// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/MemoryReuse.h"

#include <QApplication>

#include <benchmark/benchmark.h>

// Some benchmarks drive real windows: they need the application object, on the offscreen platform
// unless told otherwise.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the program does (app/main.cpp): the figures are those of the program as it runs.
    platform::keepFreedMemoryForReuse();
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
