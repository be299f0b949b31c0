// Start-up as the user waits for it: from starting the process to the main
// window shown with an empty page and the event loop idle. Beside it, in the
// same run, a bare Qt main window with a menu, a tool bar and a status bar,
// the floor that any Qt program of this kind pays.
//
// Each iteration starts this same program again as a child ("--child=program"
// runs the real start-up code, "--child=bare" the bare window); the child
// prints "idle" once its window is shown and its event queue has drained,
// and the time to that line is the iteration's time.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QWindow>
#include <cstdio>
#include <cstring>
#include <functional>

#include "canvas/veltranoview.h"
#include "platform/profile.h"
#include "platform/userfolders.h"
#include "shell/mainframe.h"
#include "shell/veltranoapp.h"

namespace {

QString g_self;

// Reports "idle" once the window is on screen and every event queued by
// start-up has run: a zero timer fires only when the queue is empty, and a
// second one makes sure nothing the first round queued is still waiting.
void ReportWhenIdle(const std::function<QWidget*()>& window)
{
    QTimer::singleShot(0, [window] {
        QTimer::singleShot(0, [window] {
            QWidget* w = window();
            if (!w || !w->isVisible() || !w->windowHandle() || !w->windowHandle()->isExposed()) {
                ReportWhenIdle(window);
                return;
            }
            std::puts("idle");
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    });
}

int RunProgram(int argc, char** argv)
{
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Veltrano"));
    QApplication::setOrganizationName(QStringLiteral("Veltrano 9"));
    CVeltranoView::InstallAsPageView();
    CVeltranoApp app;
    if (!app.InitInstance({}, nullptr))
        return 1;
    ReportWhenIdle([&app]() -> QWidget* { return app.MainFrame(); });
    const int result = QApplication::exec();
    app.ExitInstance();
    return result;
}

int RunBare(int argc, char** argv)
{
    QApplication qtApp(argc, argv);
    QMainWindow window;
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    QToolBar* bar = window.addToolBar(QStringLiteral("Standard"));
    for (const char* name : {"New", "Open", "Save", "Print", "Cut", "Copy", "Paste", "Undo", "Redo"}) {
        QAction* action = file->addAction(QString::fromLatin1(name));
        bar->addAction(action);
    }
    window.menuBar()->addMenu(QStringLiteral("&Edit"));
    window.menuBar()->addMenu(QStringLiteral("&Help"));
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    window.resize(1024, 768);
    window.show();
    ReportWhenIdle([&window]() -> QWidget* { return &window; });
    return QApplication::exec();
}

// Starts the child and returns the seconds to its "idle" line, or -1.
double TimeChild(const char* mode, const QString& home)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(userfolders::kHomeVariable), home);
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    child.start(g_self, {QStringLiteral("--child=%1").arg(QString::fromLatin1(mode))});
    bool idle = false;
    while (!idle && child.waitForReadyRead(30000))
        idle = child.readAllStandardOutput().contains("idle");
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    if (!child.waitForFinished(30000))
        child.kill();
    return idle ? seconds : -1;
}

void StartUp(benchmark::State& state, const char* mode)
{
    QTemporaryDir home;   // no recent pages, no settings of the user's
    {
        // An empty page at start, as after "open the last page" with none.
        qputenv(userfolders::kHomeVariable, home.path().toLocal8Bit());
        AppProfile().WriteProfileInt("Settings", "MRUStartup", 1);
    }
    for (auto _ : state) {
        const double seconds = TimeChild(mode, home.path());
        if (seconds < 0) {
            state.SkipWithError("the child never became idle");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_StartProgram(benchmark::State& state) { StartUp(state, "program"); }
BENCHMARK(BM_StartProgram)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StartBareQtWindow(benchmark::State& state) { StartUp(state, "bare"); }
BENCHMARK(BM_StartBareQtWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--child=program") == 0)
            return RunProgram(1, argv);
        if (std::strcmp(argv[i], "--child=bare") == 0)
            return RunBare(1, argv);
    }
    g_self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
