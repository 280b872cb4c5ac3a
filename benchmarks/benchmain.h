#pragma once

#include <QGuiApplication>

#include <benchmark/benchmark.h>

// The main function of every benchmark program: no window is shown, and the offscreen
// platform gives the fonts without a display.
inline int RunBenchmarks(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
