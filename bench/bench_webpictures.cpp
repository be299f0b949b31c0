// Web pictures against a local server that accepts and never answers:
// - FetchAll: the wait of a page with 1, 6 or 12 such pictures, each with a
//   time limit of 300 ms. Fetched side by side, the page costs about one
//   limit (plus the bound's margin), whatever the count up to the worker
//   count (8); beyond it, the rest is reported at the bound.
// - Shutdown: stopping and joining the workers while 6 downloads wait.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdio>

#include "../tests/support/silentserver.h"
#include "platform/cp1252.h"
#include "render/httpget.h"
#include "render/imageholder.h"
#include "render/webpictures.h"
#include "runbenchmarks.h"

namespace {

silent::SilentServer* g_server = nullptr;
int g_next = 0;   // every address is new: a failed one is remembered

std::vector<CString> FreshAddresses(int count)
{
    std::vector<CString> addresses;
    for (int i = 0; i < count; ++i)
        addresses.push_back(fromQString(g_server->Url(QStringLiteral("/p%1.png").arg(++g_next))));
    return addresses;
}

void BM_FetchAll(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    size_t missing = 0;
    for (auto _ : state)
        missing = CImageHolder::FetchPictures(FreshAddresses(count)).size();
    state.counters["missing"] = static_cast<double>(missing);
}
BENCHMARK(BM_FetchAll)->Arg(1)->Arg(6)->Arg(12)->Unit(benchmark::kMillisecond)->Iterations(3);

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
    httpget::Limits limits = httpget::DefaultLimits();
    limits.totalTimeoutMs = 300;
    httpget::SetDefaultLimits(limits);
    return RunBenchmarks(argc, argv);
}
