// Start-up as the user waits for it: from starting the `veltrano` program to
// its main window on screen with the start-up dialog shown and no page, and
// the event loop idle; beside it two floors, each a program linking Qt
// Widgets only: a bare Qt main window with a menu, a tool bar and a status
// bar (bench/barewindow.cpp), what any Qt program of this kind pays, and the
// program's own first window without any of its logic (the same menus, bars,
// fields, page area and start-up dialog, bench/inventorywindow.cpp), what a
// window of that size pays.
//
// Each iteration starts the program as a child process (offscreen unless
// QT_QPA_PLATFORM is set, e.g. to xcb under an X server) with
// VELTRANO_REPORT_IDLE set; the child prints "idle" once its windows are
// shown and its event queue has drained (src/app/idlereport.h). The time to
// that line is the iteration's time; then the child's resident memory
// (VmRSS) and the CPU time all its threads used so far (from the kernel's
// scheduler statistics, steadier than the wall-clock time on a busy machine)
// are read and the child is ended. Counters: rss_MB, the resident memory
// when idle; cpu_ms, the CPU time to idle; heavy_libs, how many of the
// libraries only some commands need (the browser engine's, Qt Quick's,
// QML's, Qt Multimedia's, libcurl, libgsf and our modules) the idle child
// maps. At the end the program's time, CPU time and memory are printed as
// multiples of each floor's, and the second floor's of the first (medians).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/userfolders.h"

namespace {

struct Sample
{
    double seconds = -1;
    double rssMB = 0;
    double cpuSeconds = 0;
    int heavyLibraries = 0;
};

std::map<std::string, std::vector<Sample>> g_samples;

QByteArray ProcFile(qint64 pid, const char* name)
{
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QString::fromLatin1(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The CPU time every thread of the process has run, in seconds: the first
// field of each thread's schedstat is its time on a CPU in nanoseconds.
double CpuSeconds(qint64 pid)
{
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    double total = 0;
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(tasks + QLatin1Char('/') + task + QStringLiteral("/schedstat"));
        if (file.open(QIODevice::ReadOnly))
            total += file.readAll().split(' ').value(0).toDouble() / 1e9;
    }
    return total;
}

Sample RunChild(const QString& program, const QString& home)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(userfolders::kHomeVariable), home);
    env.insert(QStringLiteral("VELTRANO_REPORT_IDLE"), QStringLiteral("1"));
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    Sample sample;
    QElapsedTimer clock;
    clock.start();
    child.start(program, {});
    bool idle = false;
    QByteArray out;
    while (!idle && child.waitForReadyRead(30000)) {
        out += child.readAllStandardOutput();
        idle = out.contains("idle");
    }
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    if (idle) {
        sample.seconds = seconds;
        sample.cpuSeconds = CpuSeconds(child.processId());
        const QRegularExpressionMatch rss =
            QRegularExpression(QStringLiteral("VmRSS:\\s+(\\d+) kB")).match(QString::fromLatin1(ProcFile(child.processId(), "status")));
        sample.rssMB = rss.hasMatch() ? rss.captured(1).toDouble() / 1024.0 : 0;
        const QString maps = QString::fromLatin1(ProcFile(child.processId(), "maps"));
        QStringList heavy;
        const QRegularExpression library(
            QStringLiteral("libQt6(WebEngine|Quick|Qml|Multimedia)[A-Za-z]*|libqt6keychain|libcurl|libgsf|libveltrano_[a-z]+"));
        for (auto it = library.globalMatch(maps); it.hasNext();)
            heavy << it.next().captured(0);
        heavy.removeDuplicates();
        sample.heavyLibraries = static_cast<int>(heavy.size());
    }
    child.kill();
    child.waitForFinished(30000);
    return sample;
}

void StartUp(benchmark::State& state, const char* name, const char* program)
{
    QTemporaryDir home;   // no recent pages, no settings of the user's
    const QString path = QString::fromUtf8(program);
    // One start first, untimed: the first start in a new home makes its
    // folders, and the files are in the cache from then on for both.
    if (RunChild(path, home.path()).seconds < 0) {
        state.SkipWithError("the child never became idle");
        return;
    }
    std::vector<Sample>& samples = g_samples[name];
    for (auto _ : state) {
        const Sample sample = RunChild(path, home.path());
        if (sample.seconds < 0) {
            state.SkipWithError("the child never became idle");
            return;
        }
        state.SetIterationTime(sample.seconds);
        samples.push_back(sample);
    }
    double rss = 0, cpu = 0;
    int heavy = 0;
    for (const Sample& s : samples) {
        rss += s.rssMB;
        cpu += s.cpuSeconds;
        heavy = std::max(heavy, s.heavyLibraries);
    }
    state.counters["rss_MB"] = rss / static_cast<double>(samples.size());
    state.counters["cpu_ms"] = cpu * 1000 / static_cast<double>(samples.size());
    state.counters["heavy_libs"] = heavy;
}

void BM_StartProgram(benchmark::State& state) { StartUp(state, "program", VELTRANO_PROGRAM); }
BENCHMARK(BM_StartProgram)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_StartBareQtWindow(benchmark::State& state) { StartUp(state, "bare", BARE_WINDOW_PROGRAM); }
BENCHMARK(BM_StartBareQtWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_StartInventoryWindow(benchmark::State& state) { StartUp(state, "inventory", INVENTORY_WINDOW_PROGRAM); }
BENCHMARK(BM_StartInventoryWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The medians of one program's samples: time, CPU time, memory.
struct Medians
{
    double seconds, cpuSeconds, rssMB;
};

Medians MediansOf(const std::vector<Sample>& samples)
{
    std::vector<double> times, cpu, memory;
    for (const Sample& s : samples) {
        times.push_back(s.seconds);
        cpu.push_back(s.cpuSeconds);
        memory.push_back(s.rssMB);
    }
    return {Median(times), Median(cpu), Median(memory)};
}

void PrintRatio(const char* name, const char* floorName, const char* floorLabel)
{
    const auto& samples = g_samples[name];
    const auto& floor = g_samples[floorName];
    if (samples.empty() || floor.empty())
        return;
    const Medians a = MediansOf(samples), b = MediansOf(floor);
    std::printf("\n%s against the %s (medians):\n", name, floorLabel);
    std::printf("  start to idle: %.1f ms against %.1f ms: %.2f x\n", a.seconds * 1000, b.seconds * 1000,
                a.seconds / b.seconds);
    std::printf("  CPU time to idle: %.1f ms against %.1f ms: %.2f x\n", a.cpuSeconds * 1000, b.cpuSeconds * 1000,
                a.cpuSeconds / b.cpuSeconds);
    std::printf("  resident memory when idle: %.1f MB against %.1f MB: %.2f x\n", a.rssMB, b.rssMB, a.rssMB / b.rssMB);
}

void PrintRatios()
{
    PrintRatio("program", "bare", "bare window");
    PrintRatio("program", "inventory", "same window without the program's logic");
    PrintRatio("inventory", "bare", "bare window");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);   // QProcess wants one
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintRatios();
    return 0;
}
