// Cancel against a server that accepts and then stops answering, at each
// step of a publish: the run ends as cancelled at once, long before the
// connection's time-out would have ended it. Cancel against a server that
// answers slowly: the partly sent file still goes.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>

#include "net/ftpsession.h"
#include "output/publishrun.h"
#include "platform/paths.h"
#include "publishtest.h"
#include "support/delayproxy.h"
#include "support/requiretool.h"
#include "support/silenttest.h"

using namespace publishtest;

namespace {

struct SilentStep
{
    const char* name;
    const char* silentAt;   // the FTP command the server stops answering at
};

// Publishes a file of 4 MB to the silent server with the time-out given,
// cancelling once the run waits on the server, and logs to logPath.
PublishResult PublishAndCancel(silent::SilentServer& server, const ScopedHome& home, int timeoutSeconds,
                               const QString& logPath, RecordingObserver& observer)
{
    const QString folder = home.Path("tmp/~publish-cancel");
    EXPECT_TRUE(WriteBytes(folder + "/big.bin", RandomBytes(4 * 1024 * 1024, 7)));
    PublishRunOptions options;
    options.timeoutSeconds = timeoutSeconds;
    options.logPath = logPath;
    observer.cancelWhen = [&server](const RecordingObserver&) { return server.Count("SILENT") > 0; };
    CPublishRun run(LocalTarget(server.Port()), paths::FromDiskPath(folder));
    run.SetOptions(options);
    return run.Run(observer);
}

class PublishCancelTest : public ::testing::TestWithParam<SilentStep>
{
protected:
    ScopedHome m_home;
};

} // namespace

TEST_P(PublishCancelTest, CancelEndsTheRunWhileTheServerIsSilent)
{
    const SilentStep& step = GetParam();
    silent::SilentServer server;
    START_SILENT_SERVER_OR_SKIP(server, QString::fromLatin1(step.silentAt));

    // The user cancels once the run waits on the silent server.
    RecordingObserver observer;
    const QString logPath = m_home.Path("publish.log");
    QElapsedTimer clock;
    clock.start();
    const PublishResult result = PublishAndCancel(server, m_home, 60, logPath, observer);

    EXPECT_TRUE(observer.cancelled) << "the run never waited on the silent server";
    EXPECT_EQ(result.failureMessage.str(), "Canceled by user.");
    EXPECT_EQ(result.filesUploaded, 0);
    // Generous on purpose: only a run that ignored the cancel and waited for
    // the 60 s time-out comes near it.
    EXPECT_LT(clock.elapsed(), 10000);
    const std::vector<std::string> log = LogMessages(logPath);
    ASSERT_GE(log.size(), 5u);
    const std::vector<std::string> tail(log.end() - 5, log.end());
    const std::vector<std::string> expected = {"Canceled by user.", "Closing FTP connection...",
                                               "Removing temporary files...", "Publish failed!",
                                               "*** END OF VELTRANO PUBLISH ***"};
    EXPECT_EQ(tail, expected);
}

INSTANTIATE_TEST_SUITE_P(Steps, PublishCancelTest,
                         ::testing::Values(SilentStep{"Connecting", "greeting"}, SilentStep{"LoggingIn", "USER"},
                                           SilentStep{"Passive", "EPSV"}, SilentStep{"Sending", "STOR"},
                                           // Removing the partly sent file needs a new connection,
                                           // which the server never greets.
                                           SilentStep{"SendingThenCleaningUp", "STOR,greeting"}),
                         [](const ::testing::TestParamInfo<SilentStep>& info) { return std::string(info.param.name); });

// A removal that the server never answers (it does not greet the new
// connection) ends after the time-out of silence, while the server is
// still there: nothing is left running.
TEST(PublishCancelSilence, TheRemovalEndsAfterTheTimeOutOfSilence)
{
    ScopedHome home;
    silent::SilentServer server;
    START_SILENT_SERVER_OR_SKIP(server, QStringLiteral("STOR,greeting"));
    RecordingObserver observer;
    EXPECT_EQ(PublishAndCancel(server, home, 2, home.Path("publish.log"), observer).failureMessage.str(),
              "Canceled by user.");
    EXPECT_FALSE(net::FtpSession::waitForRemovals(std::chrono::milliseconds(0)));
    EXPECT_TRUE(net::FtpSession::waitForRemovals(std::chrono::seconds(30)));
}

// Behind a link that delays each way by 100 ms, every step of removing the
// partly sent file (a new connection, the login, the folder, the delete)
// waits for the server: the run answers the cancel without waiting for that,
// and the file still goes, however long the server takes to answer.
TEST_F(FtpServerTest, CancelBehindASlowLinkStillRemovesThePartlySentFile)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    delayproxy::DelayProxy proxy;
    QString why;
    if (!proxy.Start(m_server.port(), 100, &why))
        SKIP_OR_FAIL_IN_CI("no delaying proxy: " << why.toStdString());
    ASSERT_TRUE(QDir().mkpath(ServerPath("site")));
    const QString folder = m_home.Path("tmp/~publish-slow");
    ASSERT_TRUE(WriteBytes(folder + "/big.bin", RandomBytes(8 * 1024 * 1024, 3)));
    CPublishLocation target = Target("site");
    target.m_nPort = proxy.Port();
    PublishRunOptions options;
    options.logPath = m_home.Path("publish.log");

    // The user cancels once the server holds part of the file.
    RecordingObserver observer;
    bool partOnServer = false;
    observer.cancelWhen = [&](const RecordingObserver& o) {
        partOnServer = QDir(ServerPath("site")).entryList(QDir::Files).join(' ').endsWith(".part");
        return partOnServer && !o.progress.empty() && o.progress.back() >= 25;
    };
    CPublishRun run(target, paths::FromDiskPath(folder));
    run.SetOptions(options);
    const PublishResult result = run.Run(observer);

    ASSERT_TRUE(observer.cancelled) << "the run ended before the cancel";
    EXPECT_TRUE(partOnServer);
    EXPECT_EQ(result.failureMessage.str(), "Canceled by user.");
    EXPECT_FALSE(net::FtpSession::waitForRemovals(std::chrono::milliseconds(0)))
        << "the cancel was answered only after the slow removal";
    EXPECT_TRUE(net::FtpSession::waitForRemovals(std::chrono::seconds(60)));
    EXPECT_EQ(QDir(ServerPath("site")).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString(), "");
}

// A server that takes one connection from an address at a time (as vsftpd's
// max_per_ip=1 does) turns the removal's login away with 421 while the
// cancelled connection is still closing (here: counted for a second after
// it closed): the removal asks again until it gets in, and the partly sent
// file goes.
TEST(PublishCancelOneConnection, TheRemovalTriesAgainWhileTheServerHasTooManyConnections)
{
    ScopedHome home;
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    nettest::LocalServer server;
    QString why;
    if (!server.startFtp(root.path(), kUser, kPassword, &why, 1, 1000))
        SKIP_OR_FAIL_IN_CI("no local FTP server: " << why.toStdString());
    const QString folder = home.Path("tmp/~publish-one");
    PublishRunOptions options;
    options.timeoutSeconds = 20;
    options.logPath = home.Path("publish.log");

    // Three cancels in a row: each left the file behind before.
    for (int attempt = 0; attempt < 3; ++attempt) {
        SCOPED_TRACE(attempt);
        ASSERT_TRUE(WriteBytes(folder + "/big.bin", RandomBytes(8 * 1024 * 1024, 5)));
        // The user cancels once the server holds part of the file.
        RecordingObserver observer;
        observer.cancelWhen = [&](const RecordingObserver& o) {
            return !o.progress.empty() && o.progress.back() >= 10 &&
                   QDir(root.path()).entryList(QDir::Files).join(' ').endsWith(".part");
        };
        CPublishRun run(LocalTarget(server.port()), paths::FromDiskPath(folder));
        run.SetOptions(options);
        const PublishResult result = run.Run(observer);
        ASSERT_TRUE(observer.cancelled) << "the run ended before the cancel";
        EXPECT_EQ(result.failureMessage.str(), "Canceled by user.");
        EXPECT_TRUE(net::FtpSession::waitForRemovals(std::chrono::seconds(30)));
        EXPECT_EQ(QDir(root.path()).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString(), "");
    }
}
