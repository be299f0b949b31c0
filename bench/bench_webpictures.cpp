// Web pictures, with a time limit of 300 ms for each download:
// - FetchAll: the wait of a page with 1, 6, 12 or 100 pictures on a local
//   server that accepts and never answers. Fetched side by side, eight at
//   once, the page costs one limit per round of eight, and never more than
//   one limit plus the margin of a second: when nothing has come for that
//   long, what is still queued is given up (100: about 1.3 s).
// - FetchAllAnswering: a page of 100 or 300 pictures on a local server that
//   answers each after 50 ms. 300 take longer than the limit and its margin
//   (8 at once: about 1.9 s); "missing" stays 0, as the wait ends only when
//   the server falls silent.
// - FetchAllTrickling: a page of 40 or 100 pictures on a local server that
//   answers each at once and then sends one byte a second, with the
//   program's own limit of 15 s: no picture can come, and the page gives up
//   after one limit and its margin (about 16 s), however many pictures it
//   has; "missing" is all of them.
// - FetchAllHalfASecond: 400 pictures on a server that answers each after
//   0.5 s, with the program's own limit: they all arrive ("missing" 0),
//   eight at once (about 25 s).
// - Shutdown: stopping and joining the workers while 6 downloads wait.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>

#include "../tests/support/silentserver.h"
#include "../tests/support/slowserver.h"
#include "../tests/support/trickleserver.h"
#include "platform/cp1252.h"
#include "render/httpget.h"
#include "render/imageholder.h"
#include "render/webpictures.h"
#include "runbenchmarks.h"

namespace {

silent::SilentServer* g_server = nullptr;
slow::SlowServer* g_answering = nullptr;
int g_next = 0;   // every address is new: what an address gave is remembered

template <typename Server>
std::vector<CString> FreshAddresses(const Server& server, int count)
{
    std::vector<CString> addresses;
    for (int i = 0; i < count; ++i)
        addresses.push_back(fromQString(server.Url(QStringLiteral("/p%1.png").arg(++g_next))));
    return addresses;
}

std::vector<CString> FreshAddresses(int count) { return FreshAddresses(*g_server, count); }

void BM_FetchAll(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    size_t missing = 0;
    for (auto _ : state)
        missing = CImageHolder::FetchPictures(FreshAddresses(count)).size();
    state.counters["missing"] = static_cast<double>(missing);
}
BENCHMARK(BM_FetchAll)->Arg(1)->Arg(6)->Arg(12)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FetchAllAnswering(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    size_t missing = 0;
    for (auto _ : state)
        missing = CImageHolder::FetchPictures(FreshAddresses(*g_answering, count)).size();
    state.counters["missing"] = static_cast<double>(missing);
}
BENCHMARK(BM_FetchAllAnswering)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(2);

trickle::TrickleServer* g_trickling = nullptr;
slow::SlowServer* g_halfSecond = nullptr;

// The program's own download limits while it lives; the short ones of the
// other benchmarks come back after.
class ProgramLimits
{
public:
    ProgramLimits() : m_saved(httpget::DefaultLimits()) { httpget::SetDefaultLimits(httpget::Limits()); }
    ~ProgramLimits() { httpget::SetDefaultLimits(m_saved); }

private:
    httpget::Limits m_saved;
};

template <typename Server>
void FetchAllWithProgramLimits(benchmark::State& state, Server& server)
{
    const ProgramLimits limits;
    const int count = static_cast<int>(state.range(0));
    size_t missing = 0;
    for (auto _ : state)
        missing = CImageHolder::FetchPictures(FreshAddresses(server, count)).size();
    state.counters["missing"] = static_cast<double>(missing);
}

void BM_FetchAllTrickling(benchmark::State& state) { FetchAllWithProgramLimits(state, *g_trickling); }
BENCHMARK(BM_FetchAllTrickling)->Arg(40)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FetchAllHalfASecond(benchmark::State& state) { FetchAllWithProgramLimits(state, *g_halfSecond); }
BENCHMARK(BM_FetchAllHalfASecond)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ShutdownWhileFetching(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const int before = g_server->Count("SILENT");
        for (const CString& address : FreshAddresses(6))
            webpictures::Request(address, nullptr);
        g_server->WaitFor("SILENT", before + 6, 10000);
        state.ResumeTiming();
        webpictures::Shutdown();
    }
    state.counters["workers_left"] = webpictures::WorkerCount();
}
BENCHMARK(BM_ShutdownWhileFetching)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    silent::SilentServer server;
    QString why;
    if (!server.Start(QStringLiteral("http"), &why)) {
        std::fprintf(stderr, "silent server: %s\n", qPrintable(why));
        return 1;
    }
    g_server = &server;
    QTemporaryDir folder;
    QImage dot(4, 3, QImage::Format_RGB32);
    dot.fill(0xFF3366CC);
    slow::SlowServer answering;
    if (!folder.isValid() || !dot.save(folder.filePath("dot.png"), "PNG") ||
        !answering.Start(folder.filePath("dot.png"), 50, &why)) {
        std::fprintf(stderr, "answering server: %s\n", qPrintable(why));
        return 1;
    }
    g_answering = &answering;
    trickle::TrickleServer trickling;
    if (!trickling.Start(100000, 1000, &why)) {
        std::fprintf(stderr, "trickling server: %s\n", qPrintable(why));
        return 1;
    }
    g_trickling = &trickling;
    slow::SlowServer halfSecond;
    if (!halfSecond.Start(folder.filePath("dot.png"), 500, &why)) {
        std::fprintf(stderr, "half-second server: %s\n", qPrintable(why));
        return 1;
    }
    g_halfSecond = &halfSecond;
    httpget::Limits limits = httpget::DefaultLimits();
    limits.totalTimeoutMs = 300;
    httpget::SetDefaultLimits(limits);
    return RunBenchmarks(argc, argv);
}
