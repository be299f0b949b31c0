// Publishing speed: a publish folder of 200 files of 20 KB uploaded by the
// publish run (scan, log, connect, one file after the other, clean-up) and
// by the curl command-line program to the same local pyftpdlib server, in
// the same run. Only the upload is timed; refilling the folder is not.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>

#include "../tests/net/localserver.h"
#include "ftpbench.h"
#include "output/publishrun.h"
#include "platform/paths.h"
#include "platform/userfolders.h"

namespace {

constexpr int kFiles = 200;
constexpr int kFileSize = 20 * 1024;
const char* kUser = "bench";
const char* kPassword = "bench-pw";

// The server object is destroyed before the three temporary folders, because members go in reverse
// order of declaration. Keep the folders declared first.
struct Setup {
    QTemporaryDir home;
    QTemporaryDir serverRoot;
    QTemporaryDir source;   // the files, kept; each publish gets a copy
    nettest::LocalServer server;
    QStringList files;
    QString netrc;
    bool ready = false;
};
// Set by main before Prepare, which fills the object through this pointer; main's unique_ptr keeps
// it alive until the benchmarks are done.
Setup* g = nullptr;
std::map<std::string, double> g_seconds;   // mean seconds per publish: "publish", "curl"

bool Prepare()
{
    // Set before any publish run is created, so that the program's home is the temporary folder
    // and not that of the user running the benchmark.
    qputenv(userfolders::kHomeVariable, QFile::encodeName(g->home.path()));
    if (!ftpbench::WriteRandomFiles(g->source.path(), kFiles, kFileSize, g->files))
        return false;
    // Kept in home, apart from the files in source that are uploaded.
    g->netrc = g->home.path() + "/netrc";
    if (!ftpbench::WriteNetrc(g->netrc, kUser, kPassword))
        return false;
    QString error;
    if (!g->server.startFtp(g->serverRoot.path(), kUser, kPassword, &error)) {
        std::fprintf(stderr, "FTP server: %s\n", qPrintable(error));
        return false;
    }
    return true;
}

// A fresh publish folder holding copies of the files; the run removes it.
QString FillPublishFolder(int run)
{
    // The number must be new for each call: QFile::copy does not overwrite an existing file. A
    // copy that fails is not reported here, but shows up as a wrong filesUploaded count after the
    // run.
    const QString folder = g->home.path() + QString("/~publish-%1").arg(run);
    QDir().mkpath(folder);
    for (const QString& path : g->files)
        QFile::copy(path, folder + "/" + QFileInfo(path).fileName());
    return folder;
}

// Takes the summed seconds of all iterations and stores their mean: 1.5 s over 5 iterations gives
// 0.3. main reads the means by key, so the keys here and there must match.
void Record(benchmark::State& state, const char* key, double seconds)
{
    g_seconds[key] = seconds / static_cast<double>(state.iterations());
    state.counters["files"] = kFiles;
}

void BM_PublishRun(benchmark::State& state)
{
    if (!g->ready)
        return state.SkipWithError("no FTP server");
    int run = 0;
    double total = 0;
    for (auto _ : state) {
        const QString local = FillPublishFolder(run);
        // The number is raised only here, after the local folder has used it, so ~publish-0 is
        // sent to pub0, ~publish-1 to pub1.
        const QString remote = QString("pub%1").arg(run++);
        // Made straight on the server's disk, before the clock starts, so the run finds its target
        // folder and creating it costs no measured time.
        QDir(g->serverRoot.path()).mkdir(remote);
        CPublishLocation target;
        target.m_nKind = CPublishLocation::kRemoteFtp;
        target.m_strHost = "127.0.0.1";
        target.m_nPort = g->server.port();
        target.m_strUser = kUser;
        target.m_strPassword = kPassword;
        target.m_strFolder = paths::FromDiskPath(remote);
        target.m_bPassive = TRUE;
        CPublishRun publish(target, paths::FromDiskPath(local));
        publish.SetOptions(PublishRunOptions{});   // logging on, as by default
        CPublishObserver observer;

        // Copying the files and filling in the target are done by now; only Run is between the two
        // clock readings.
        const auto start = std::chrono::steady_clock::now();
        const PublishResult result = publish.Run(observer);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // With UseManualTime the library reports just the times given here, so each completed
        // iteration must set one. The same value goes into total, which keeps the printed means in
        // line with the reported ones.
        state.SetIterationTime(seconds);
        total += seconds;
        // Success alone is not enough: a run that sent fewer than 200 files would look faster than
        // it is. Returning here also keeps its time out of the final comparison.
        if (!result.Succeeded() || result.filesUploaded != kFiles)
            return state.SkipWithError("publish failed");
    }
    Record(state, "publish", total);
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
        // Built before the clock starts, with a new folder number for each iteration.
        const QString url = QString("ftp://127.0.0.1:%1/curl%2/").arg(g->server.port()).arg(run++);
        const auto start = std::chrono::steady_clock::now();
        const bool ok = ftpbench::UploadWithCurl(curl, g->netrc, g->files, url);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
        if (!ok)
            return state.SkipWithError("curl failed");
    }
    Record(state, "curl", total);
}

// Manual time leaves the refilling of the publish folder out of the result. The iteration count is
// fixed, so each benchmark sends the 200 files five times per run.
BENCHMARK(BM_PublishRun)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_PublishCurlTool)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    auto setup = std::make_unique<Setup>();
    g = setup.get();
    // A failure does not end the program: the benchmarks still run, see ready as false and report
    // themselves as skipped.
    g->ready = Prepare();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto own = g_seconds.find("publish");
    const auto tool = g_seconds.find("curl");
    // Printed only when both benchmarks finished. Means of 0.25 and 0.2 give 250.0 ms, 200.0 ms
    // and 1.25; below 1 the publish run is the faster one.
    if (own != g_seconds.end() && tool != g_seconds.end())
        std::printf("publish %.1f ms, curl %.1f ms per %d files of %d KB: %.2f x curl's time\n",
                    own->second * 1000, tool->second * 1000, kFiles, kFileSize / 1024,
                    own->second / tool->second);
    return 0;
}
