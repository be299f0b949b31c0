#pragma once
// The main of a benchmark program that needs a GUI application: offscreen
// unless a platform is set, with settings kept in a temporary home folder
// so a run never touches the user's own.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "platform/userfolders.h"
#include "runbenchmarks.h"

inline int RunGuiBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv(userfolders::kHomeVariable, home.path().toLocal8Bit());
    QApplication app(argc, argv);
    return RunBenchmarks(argc, argv);
}

#define VELTRANO_GUI_BENCHMARK_MAIN() \
    int main(int argc, char** argv) { return RunGuiBenchmarks(argc, argv); }
