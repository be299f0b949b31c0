// Publishing speed: 200 files of 20 KB sent to a local pyftpdlib server by
// FtpSession (as publishing does it: folder, temporary name, rename) and by
// the curl command-line program over one connection, in the same run.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>

#include "../tests/net/localserver.h"
#include "ftpbench.h"
#include "net/ftpsession.h"

namespace {

// The curl benchmark and the FtpSession benchmark send the same list of files, so the ratio
// printed at the end compares equal work.
constexpr int kFiles = 200;
constexpr int kFileSize = 20 * 1024;
const char* kUser = "bench";
const char* kPassword = "bench-pw";

// Members are destroyed in reverse order, so the server object goes before the folder it serves.
// Keep server declared after serverRoot.
struct Setup {
    QTemporaryDir serverRoot;
    QTemporaryDir local;
    nettest::LocalServer server;
    QStringList files;
    QString netrc;
    bool ready = false;
};
// Points to the object main owns. The benchmarks use it unchecked, so main must set it before
// Prepare and before any benchmark runs.
Setup* g = nullptr;
std::map<std::string, double> g_seconds;  // mean seconds per publish: "own", "curl"

// Stops at the first step that fails. The result becomes g->ready, and a false there makes both
// benchmarks skip instead of ending the program.
bool Prepare()
{
    if (!ftpbench::WriteRandomFiles(g->local.path(), kFiles, kFileSize, g->files))
        return false;
    g->netrc = g->local.path() + "/netrc";
    if (!ftpbench::WriteNetrc(g->netrc, kUser, kPassword))
        return false;
    QString error;
    if (!g->server.startFtp(g->serverRoot.path(), kUser, kPassword, &error)) {
        std::fprintf(stderr, "FTP server: %s\n", qPrintable(error));
        return false;
    }
    return true;
}

// Call it after the timing loop, when state.iterations() holds the finished count: 2.0 s over 5
// iterations stores 0.4. A second call with the same key replaces the first mean.
void Record(benchmark::State& state, const char* key, double seconds)
{
    g_seconds[key] = seconds / static_cast<double>(state.iterations());
    state.counters["files"] = kFiles;
}

void BM_PublishFtpSession(benchmark::State& state)
{
    if (!g->ready)
        return state.SkipWithError("no FTP server");
    int run = 0;
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        net::FtpSession session;
        // Connecting and logging in are inside the timed span. Once a step fails, the && chain
        // skips the remaining steps, but the session is still closed.
        bool ok = session.connect("127.0.0.1", g->server.port(), kUser, kPassword, true, 30).ok();
        const std::string folder = "own" + std::to_string(run++);
        ok = ok && session.makeDirectory(folder).ok() && session.changeDirectory(folder).ok();
        for (const QString& path : g->files)
            ok = ok && session.upload(path, QFileInfo(path).fileName().toStdString()).ok();
        session.close();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Returning before Record leaves "own" out of the map, so main prints no comparison from a
        // failed run.
        if (!ok)
            return state.SkipWithError("upload failed");
    }
    Record(state, "own", total);
}

void BM_PublishCurlTool(benchmark::State& state)
{
    if (!g->ready)
        return state.SkipWithError("no FTP server");
    const QString curl = QStandardPaths::findExecutable("curl");
    if (curl.isEmpty())
        return state.SkipWithError("curl not installed");
    int run = 0;
    double total = 0;
    for (auto _ : state) {
        // A folder per iteration, curl0, curl1 and so on. The address carries no login; the netrc
        // file is handed over for that.
        const QString url = QString("ftp://127.0.0.1:%1/curl%2/").arg(g->server.port()).arg(run++);
        const auto start = std::chrono::steady_clock::now();
        const bool ok = ftpbench::UploadWithCurl(curl, g->netrc, g->files, url);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!ok)
            return state.SkipWithError("curl failed");
    }
    Record(state, "curl", total);
}

// Wall-clock time is needed because much of the work is waiting for the server or done in the curl
// process, which this thread's CPU time would miss.
BENCHMARK(BM_PublishFtpSession)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_PublishCurlTool)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    auto setup = std::make_unique<Setup>();
    g = setup.get();
    g->ready = Prepare();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto own = g_seconds.find("own");
    const auto tool = g_seconds.find("curl");
    // Both means are needed for the ratio; a filter or a skipped benchmark leaves one out. Means
    // of 0.3 and 0.2 print 300.0 ms, 200.0 ms and 1.50.
    if (own != g_seconds.end() && tool != g_seconds.end())
        std::printf("FtpSession %.1f ms, curl %.1f ms per %d files: %.2f x curl's time\n",
                    own->second * 1000, tool->second * 1000, kFiles, own->second / tool->second);
    return 0;
}
