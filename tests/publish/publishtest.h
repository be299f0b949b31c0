#pragma once
// Shared pieces of the publishing tests: a private home folder, a pyftpdlib
// server on 127.0.0.1 with one account, a recording observer and file helpers.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <string>
#include <vector>

#include "../net/localserver.h"
#include "output/publishlocation.h"
#include "output/publishrun.h"

namespace publishtest {

inline constexpr const char* kUser = "alice";
// Distinctive, so a search of logs, settings and output cannot miss it.
inline constexpr const char* kPassword = "Zq7-secret-Pw!93";

QByteArray RandomBytes(int size, unsigned seed);
bool WriteBytes(const QString& path, const QByteArray& bytes);
QByteArray ReadBytes(const QString& path);
// The messages of the log file's lines, timestamps removed; each line must
// have the log's layout, else the message is "<bad line> ..." so a test sees it.
std::vector<std::string> LogMessages(const QString& logPath);

// Every user folder below a fresh temporary folder while the object lives.
class ScopedHome
{
public:
    ScopedHome();
    ~ScopedHome();
    QString Path(const QString& relative) const { return m_dir.path() + "/" + relative; }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
};

// The test account on a server of the test's own at port, in passive mode.
CPublishLocation LocalTarget(int port, const char* folder = "");

// Records what a run reports; cancels when the predicate says so.
class RecordingObserver : public CPublishObserver
{
public:
    void OnStatus(const CString& text, bool show) override { statuses.push_back(text.str()); }
    void OnProgress(int percent) override { progress.push_back(percent); }
    void OnLogLine(const CString& message) override { lines.push_back(message.str()); }
    void KeepAlive() override { ++keepAlives; }
    bool IsCancelled() override
    {
        if (!cancelled && cancelWhen && cancelWhen(*this))
            cancelled = true;
        return cancelled;
    }

    std::vector<std::string> statuses;
    std::vector<int> progress;
    std::vector<std::string> lines;
    int keepAlives = 0;
    bool cancelled = false;
    std::function<bool(const RecordingObserver&)> cancelWhen;
};

// A pyftpdlib server whose root is a temporary folder, for one test.
class FtpServerTest : public ::testing::Test
{
protected:
    void SetUp() override;
    QString ServerPath(const QString& relative) const { return m_root.path() + "/" + relative; }
    CPublishLocation Target(const char* folder = "") const;
    // A port on 127.0.0.1 where nothing listens.
    static int ClosedPort();

    ScopedHome m_home;
    QTemporaryDir m_root;
    nettest::LocalServer m_server;
};

} // namespace publishtest
