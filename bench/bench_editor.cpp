// The HTML source editor switching a 5 MB page to its preview tab: the time
// the window's thread spends in the switch itself, the longest time it
// does not get back to its events until the engine has shown the page,
// and the time until the page is shown. A page full of links to places in
// the page (33,000 of them) goes next to one of the same size without, so
// work that grows with the page's links shows. The window's thread is
// meant to stay under 0.2 s for a 5 MB page. The program starts the browser
// engine in the user's first pause; the first benchmark measures that
// start (engine_start_stall_ms) and the switch after it (for a small page
// too, the second benchmark), the third a switch that has to start the
// engine itself (run each of these alone: the engine starts once per
// process). Under an X server (QT_QPA_PLATFORM=xcb) the first switch also
// shows whether the window is made anew for the preview's view. A
// Windows-1250 page shows that making the page's bytes in its own encoding
// stays off the window's thread. Pages of 5 MB go to the engine through the
// preview's server; a page of 1 MB is handed over in memory, which the
// engine takes up to about 2 MB.
//
// A page that reads a 512 MB file beside it (a sparse one) shows that the
// file is read as the engine goes, with the window answering: the time
// until the page has all of it, the longest stall of the window's thread
// meanwhile, and how far the program's resident memory grew, for a page
// handed over in memory (the engine reads its files itself) and for one
// too large for that (the preview's server gives the engine the file).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPlainTextEdit>
#include <QStringEncoder>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineView>

#include <algorithm>
#include <memory>

#include "mainform.h"
#include "previewscheme.h"
#include "runbenchmarks.h"

namespace {

QTemporaryDir* s_site = nullptr;

// About 5 MB of paragraphs; with links, every paragraph holds three links
// to places in the page.
QString PagePath(bool links)
{
    const QString path = s_site->path() + (links ? "/links.html" : "/plain.html");
    if (QFile::exists(path))
        return path;
    QString html = "<!DOCTYPE html>\n<html><head><title>Bench</title></head><body>\n";
    int n = 0;
    while (html.size() < 5 * 1024 * 1024) {
        if (links)
            html += QStringLiteral("<p id=\"p%1\">Odstavec %1 <a href=\"#p%2\">zpět</a> <a href=\"#p%3\">dál</a> "
                                   "<a href=\"#\">nahoru</a> a trochu textu navíc, aby byl řádek delší.</p>\n")
                        .arg(n).arg(std::max(0, n - 1)).arg(n + 1);
        else
            html += QStringLiteral("<p id=\"p%1\">Odstavec %1 s obyčejným textem bez odkazů, jen slova za sebou "
                                   "a ještě trochu textu navíc, aby byl řádek stejně dlouhý jako jinde.</p>\n")
                        .arg(n);
        ++n;
    }
    html += "</body></html>\n";
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(html.toUtf8());
    return path;
}

// A page of a few lines, whose preview costs next to nothing itself: what
// its switches take is what the switch does besides showing the page.
QString SmallPagePath()
{
    const QString path = s_site->path() + "/small.html";
    if (QFile::exists(path))
        return path;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Malá</title></head><body>\n"
               "<h1>Malá stránka</h1>\n<p>Jen pár řádků textu.</p>\n</body></html>\n");
    return path;
}

// The plain page saved in Windows-1250, as older Czech sites are: the
// preview gets the bytes saving writes, made in the page's own encoding.
QString Windows1250PagePath()
{
    const QString path = s_site->path() + "/windows-1250.html";
    if (QFile::exists(path))
        return path;
    QFile plain(PagePath(false));
    plain.open(QIODevice::ReadOnly);
    QString html = QString::fromUtf8(plain.readAll());
    html.replace("<head>", "<head><meta charset=\"windows-1250\">");
    QStringEncoder windows1250("windows-1250");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(windows1250.encode(html));
    return path;
}

// The longest time the window's thread does not get back to its events,
// read off a timer that fires at every turn of the event loop.
class StallWatch
{
public:
    explicit StallWatch(const QElapsedTimer& clock) : m_clock(clock)
    {
        m_ticks.setInterval(1);
        QObject::connect(&m_ticks, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            Count((now - m_last) / 1e9);
            m_last = now;
        });
    }
    // Watches from now on: the thread is free at this moment.
    void Start()
    {
        m_last = m_clock.nsecsElapsed();
        m_ticks.start();
    }
    // Counts a stall measured otherwise.
    void Count(double seconds) { m_longest = std::max(m_longest, seconds); }
    double Longest() const { return m_longest; }

private:
    const QElapsedTimer& m_clock;
    QTimer m_ticks;
    qint64 m_last = 0;
    double m_longest = 0;
};

struct Switch
{
    double callSeconds = 0;     // inside the tab switch
    double longestStall = 0;    // longest time between two turns of the event loop
    double shownSeconds = 0;    // until the engine reported the page loaded
    bool loaded = false;
};

// Switches form to the preview and waits for the page, timing the window's thread.
Switch SwitchToPreview(TfrmHlavni* form)
{
    Switch result;
    QElapsedTimer clock;
    StallWatch stalls(clock);
    QEventLoop loop;
    QMetaObject::Connection done;
    const auto watch = [&] {
        if (!done && form->Browser())
            done = QObject::connect(form->Browser(), &QWebEngineView::loadFinished, &loop, [&](bool ok) {
                result.loaded = ok;
                result.shownSeconds = clock.nsecsElapsed() / 1e9;
                loop.quit();
            });
    };
    watch();
    clock.start();
    form->Pages()->setCurrentIndex(1);
    result.callSeconds = clock.nsecsElapsed() / 1e9;
    stalls.Count(result.callSeconds);
    watch();
    stalls.Start();
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(done);
    result.longestStall = stalls.Longest();
    return result;
}

// What the switches of one benchmark add up to.
struct Totals
{
    double call = 0, shown = 0, longestStall = 0;

    void Add(benchmark::State& state, const Switch& s)
    {
        state.SetIterationTime(s.callSeconds);
        if (!s.loaded)
            state.SkipWithError("the preview did not load");
        longestStall = std::max(longestStall, s.longestStall);
        call += s.callSeconds;
        shown += s.shownSeconds;
    }
    void Report(benchmark::State& state) const
    {
        state.counters["switch_ms"] = benchmark::Counter(call * 1000, benchmark::Counter::kAvgIterations);
        state.counters["shown_ms"] = benchmark::Counter(shown * 1000, benchmark::Counter::kAvgIterations);
        state.counters["longest_stall_ms"] = longestStall * 1000;
    }
};

// Set once the browser engine was started in this process: it starts once
// per process, so only the first benchmark that needs it measures its start.
bool s_engineStarted = false;

// Runs the window's events for the given time and returns the longest time
// the window's thread did not get back to them.
double LongestStallWhileWaiting(int ms)
{
    QElapsedTimer clock;
    StallWatch stalls(clock);
    QEventLoop loop;
    clock.start();
    stalls.Start();
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return stalls.Longest();
}

// The first switch of a new window: the preview's view and the engine's
// page are made too. The process's very first switch also starts the
// browser engine itself, a cost that does not depend on the page, unless
// the window started the engine in a pause of the user's work before.
void FirstSwitch(benchmark::State& state, const QString& page, bool pauseFirst = false)
{
    Totals totals;
    double engineStall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto form = std::make_unique<TfrmHlavni>();
        form->show();
        form->OpenFile(page);
        form->Editor()->appendPlainText("<!-- upraveno -->");
        if (pauseFirst) {
            form->StartEngineWhenIdle(200);
            engineStall = std::max(engineStall, LongestStallWhileWaiting(1500));
            if (!form->EngineStarted())
                state.SkipWithError("the engine did not start in the pause");
        }
        state.ResumeTiming();
        totals.Add(state, SwitchToPreview(form.get()));
        s_engineStarted = true;
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
    totals.Report(state);
    if (pauseFirst)
        state.counters["engine_start_stall_ms"] = engineStall * 1000;
}

// As the program runs: the window starts the engine once the user pauses,
// then the user switches to the preview.
void BM_FirstSwitchOfTheRunAfterAPause(benchmark::State& state)
{
    if (s_engineStarted) {
        state.SkipWithError("the engine was started by an earlier benchmark: run this one alone");
        return;
    }
    FirstSwitch(state, PagePath(true), true);
}
BENCHMARK(BM_FirstSwitchOfTheRunAfterAPause)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The same for a small page: after the pause the first switch only shows
// the view made then, as a later switch does (BM_SwitchToSmallPreviewAgain).
void BM_FirstSwitchOfTheRunToASmallPageAfterAPause(benchmark::State& state)
{
    if (s_engineStarted) {
        state.SkipWithError("the engine was started by an earlier benchmark: run this one alone");
        return;
    }
    FirstSwitch(state, SmallPagePath(), true);
}
BENCHMARK(BM_FirstSwitchOfTheRunToASmallPageAfterAPause)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A switch that comes before the engine was started: the switch starts it.
void BM_FirstSwitchOfTheRunStartsTheEngine(benchmark::State& state)
{
    if (s_engineStarted) {
        state.SkipWithError("the engine was started by an earlier benchmark: run this one alone");
        return;
    }
    FirstSwitch(state, PagePath(true));
}
BENCHMARK(BM_FirstSwitchOfTheRunStartsTheEngine)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FirstSwitchOfAWindowTo5MBPreview(benchmark::State& state)
{
    FirstSwitch(state, PagePath(state.range(0) != 0));
}
BENCHMARK(BM_FirstSwitchOfAWindowTo5MBPreview)->Arg(1)->Arg(0)->ArgName("links")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Back to the source, an edit, and to the preview again.
void SwitchAgain(benchmark::State& state, const QString& page)
{
    auto form = std::make_unique<TfrmHlavni>();
    form->show();
    form->OpenFile(page);
    SwitchToPreview(form.get());
    s_engineStarted = true;
    Totals totals;
    for (auto _ : state) {
        form->Pages()->setCurrentIndex(0);
        form->Editor()->appendPlainText("<!-- upraveno -->");
        totals.Add(state, SwitchToPreview(form.get()));
    }
    totals.Report(state);
}

void BM_SwitchTo5MBPreviewAgain(benchmark::State& state)
{
    SwitchAgain(state, PagePath(state.range(0) != 0));
}
BENCHMARK(BM_SwitchTo5MBPreviewAgain)->Arg(1)->Arg(0)->ArgName("links")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SwitchToSmallPreviewAgain(benchmark::State& state)
{
    SwitchAgain(state, SmallPagePath());
}
BENCHMARK(BM_SwitchToSmallPreviewAgain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// A page of about 1 MB: the engine gets it in memory.
QString OneMegabytePagePath()
{
    const QString path = s_site->path() + "/one.html";
    if (QFile::exists(path))
        return path;
    QFile plain(PagePath(true));
    plain.open(QIODevice::ReadOnly);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(plain.read(1024 * 1024 - 64) + "\n</body></html>\n");
    return path;
}

void BM_SwitchTo1MBPreviewAgain(benchmark::State& state)
{
    SwitchAgain(state, OneMegabytePagePath());
}
BENCHMARK(BM_SwitchTo1MBPreviewAgain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The process's resident memory in KiB.
qint64 ResidentKb()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// The value of script in the page form's preview shows.
QString Evaluate(TfrmHlavni* form, const QString& script)
{
    QString result;
    QEventLoop loop;
    form->Browser()->page()->runJavaScript(script, [&](const QVariant& v) {
        result = v.toString();
        loop.quit();
    });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    return result;
}

void BM_PreviewOfAPageReadingA512MBFile(benchmark::State& state)
{
    const bool inMemory = state.range(0) != 0;
    constexpr qint64 kHuge = 512LL * 1024 * 1024;
    const QString folder = s_site->path() + (inMemory ? "/huge-memory" : "/huge-server");
    QDir().mkpath(folder);
    {
        QFile big(folder + "/big.txt");
        big.open(QIODevice::WriteOnly);
        big.write(QByteArray(4096, 'a'));
        big.resize(kHuge);
    }
    QByteArray page = "<!DOCTYPE html>\n<html><head><title>t</title></head><body>\n"
                      "<script>function read() { var r = new XMLHttpRequest(); r.open('GET', 'big.txt');"
                      " r.responseType = 'arraybuffer'; r.onloadend = function () {"
                      " window.got = r.response ? r.response.byteLength : -1; }; r.send(); }</script>\n<!--\n";
    while (!inMemory && page.size() < 3 * 1024 * 1024)
        page += QByteArray(98, 'x') + "\n";
    page += "-->\n</body></html>\n";
    {
        QFile file(folder + "/page.html");
        file.open(QIODevice::WriteOnly);
        file.write(page);
    }
    double seconds = 0, longestStall = 0, growthMb = 0;
    for (auto _ : state) {
        auto form = std::make_unique<TfrmHlavni>();
        form->show();
        form->OpenFile(folder + "/page.html");
        form->Editor()->appendPlainText("<!-- upraveno -->");
        SwitchToPreview(form.get());
        s_engineStarted = true;
        const qint64 startKb = ResidentKb();
        qint64 peakKb = startKb;
        QElapsedTimer clock;
        StallWatch stalls(clock);
        clock.start();
        Evaluate(form.get(), "read(); 'reading'");
        stalls.Start();
        QString got;
        while (clock.elapsed() < 300000) {
            got = Evaluate(form.get(), "String(window.got)");
            peakKb = std::max(peakKb, ResidentKb());
            if (got != "undefined" && !got.isEmpty())
                break;
            QEventLoop wait;
            QTimer::singleShot(20, &wait, &QEventLoop::quit);
            wait.exec();
        }
        seconds = clock.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        if (got != QString::number(kHuge))
            state.SkipWithError("the page did not get the whole file");
        longestStall = std::max(longestStall, stalls.Longest());
        growthMb = std::max(growthMb, (peakKb - startKb) / 1024.0);
        form.reset();
    }
    state.counters["read_ms"] = seconds * 1000;
    state.counters["longest_stall_ms"] = longestStall * 1000;
    state.counters["memory_growth_mb"] = growthMb;
}
BENCHMARK(BM_PreviewOfAPageReadingA512MBFile)->Arg(1)->Arg(0)->ArgName("in_memory")->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SwitchTo5MBWindows1250PreviewAgain(benchmark::State& state)
{
    SwitchAgain(state, Windows1250PagePath());
}
BENCHMARK(BM_SwitchTo5MBWindows1250PreviewAgain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
    // Settings and preview files in a home of the run's own.
    QTemporaryDir home;
    for (const char* sub : {"config", "tmp"})
        QDir().mkpath(home.path() + '/' + sub);
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + "/config"));
    qputenv("TMPDIR", QFile::encodeName(home.path() + "/tmp"));
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    previewscheme::Register();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QTemporaryDir site;
    s_site = &site;
    return RunBenchmarks(argc, argv);
}
