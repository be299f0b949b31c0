// Publishing speed: 200 files of 20 KB sent to a local pyftpdlib server by
// FtpSession (as publishing does it: folder, temporary name, rename) and by
// the curl command-line program over one connection, in the same run.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>
#include <random>

#include "../tests/net/localserver.h"
#include "net/ftpsession.h"

namespace {

constexpr int kFiles = 200;
constexpr int kFileSize = 20 * 1024;
const char* kUser = "bench";
const char* kPassword = "bench-pw";

struct Setup {
    QTemporaryDir serverRoot;
    QTemporaryDir local;
    nettest::LocalServer server;
    QStringList files;
    QString netrc;
    bool ready = false;
};
Setup* g = nullptr;
std::map<std::string, double> g_seconds;  // mean seconds per publish: "own", "curl"

bool Prepare()
{
    std::mt19937 random(1);
    for (int i = 0; i < kFiles; ++i) {
        QByteArray data(kFileSize, '\0');
        for (auto& b : data)
            b = static_cast<char>(random());
        const QString path = g->local.path() + QString("/file%1.bin").arg(i, 3, 10, QChar('0'));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
            return false;
        g->files << path;
    }
    // curl reads the account from a netrc file, so no password is on its command line.
    g->netrc = g->local.path() + "/netrc";
    QFile rc(g->netrc);
    if (!rc.open(QIODevice::WriteOnly))
        return false;
    rc.write(QString("machine 127.0.0.1 login %1 password %2\n").arg(kUser, kPassword).toUtf8());
    rc.close();
    QString error;
    if (!g->server.startFtp(g->serverRoot.path(), kUser, kPassword, &error)) {
        std::fprintf(stderr, "FTP server: %s\n", qPrintable(error));
        return false;
    }
    return true;
}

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
        bool ok = session.connect("127.0.0.1", g->server.port(), kUser, kPassword, true, 30).ok();
        const std::string folder = "own" + std::to_string(run++);
        ok = ok && session.makeDirectory(folder).ok() && session.changeDirectory(folder).ok();
        for (const QString& path : g->files)
            ok = ok && session.upload(path, QFileInfo(path).fileName().toStdString()).ok();
        session.close();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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
    QStringList names;
    for (const QString& path : g->files)
        names << path;
    const QString glob = "{" + names.join(',') + "}";
    int run = 0;
    double total = 0;
    for (auto _ : state) {
        const QString url = QString("ftp://127.0.0.1:%1/curl%2/").arg(g->server.port()).arg(run++);
        const auto start = std::chrono::steady_clock::now();
        QProcess p;
        p.start(curl, {"-s", "-S", "--netrc-file", g->netrc, "--ftp-create-dirs", "-T", glob, url});
        const bool ok = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!ok)
            return state.SkipWithError("curl failed");
    }
    Record(state, "curl", total);
}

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
    if (own != g_seconds.end() && tool != g_seconds.end())
        std::printf("FtpSession %.1f ms, curl %.1f ms per %d files: %.2f x curl's time\n",
                    own->second * 1000, tool->second * 1000, kFiles, own->second / tool->second);
    return 0;
}
