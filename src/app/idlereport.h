#pragma once
// The readiness signal the start-up benchmark waits for: with the
// environment variable VELTRANO_REPORT_IDLE set, a program prints "idle" on
// its standard output once every visible window is on screen and the events
// queued by its start have run, and goes on running; set to "exit", it
// ends there instead (for timing a whole start with perf stat or time).
// Header-only and Qt
// Widgets only, so the benchmark's bare Qt window uses the same test.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>

namespace idlereport {

inline constexpr const char* kVariable = "VELTRANO_REPORT_IDLE";

inline bool AllWindowsExposed()
{
    bool any = false;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!widget->isVisible())
            continue;
        if (!widget->windowHandle() || !widget->windowHandle()->isExposed())
            return false;
        any = true;
    }
    return any;
}

// A zero timer fires only once the queue is empty; a second one makes sure
// nothing the first round queued is still waiting.
inline void ReportWhenIdle()
{
    QTimer::singleShot(0, [] {
        QTimer::singleShot(0, [] {
            if (!AllWindowsExposed()) {
                QTimer::singleShot(1, &ReportWhenIdle);
                return;
            }
            std::puts("idle");
            std::fflush(stdout);
            if (qEnvironmentVariable(kVariable) == QLatin1String("exit"))
                QApplication::exit(0);
        });
    });
}

// Starts the watch when the variable is set.
inline void ReportWhenIdleIfAsked()
{
    if (qEnvironmentVariableIsSet(kVariable))
        ReportWhenIdle();
}

} // namespace idlereport
