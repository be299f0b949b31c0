// Leaving while web pictures are still downloading: the workers are stopped
// and joined, no thread is left behind, and a program that ends right after
// its first request ends cleanly.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTimer>
#include <cstdlib>

#include "platform/cp1252.h"
#include "render/webpictures.h"
#include "support/silenttest.h"

namespace {

constexpr const char* kChildAddress = "VELTRANO_EXIT_CHILD_ADDRESS";

// The tests start with a server that answers nothing.
class WebPictureExit : public testing::Test
{
protected:
    void SetUp() override
    {
        START_SILENT_SERVER_OR_SKIP(server, QStringLiteral("http"));
    }
    silent::SilentServer server;
};

} // namespace

// Run by the test below in a process of its own: asks for a picture, and
// quits the way the application does, at once.
TEST(WebPictureExitChild, DISABLED_RequestsAndQuits)
{
    const char* address = std::getenv(kChildAddress);
    if (!address)
        FAIL() << "runs only as the child of WebPictureExit.AProgramEndingAtItsFirstRequestEndsCleanly";
    int argc = 1;
    char name[] = "child";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    webpictures::Request(CString(address), nullptr);
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    app.exec();
    std::exit(webpictures::WorkerCount() == 0 ? 0 : 3);
}

TEST_F(WebPictureExit, AProgramEndingAtItsFirstRequestEndsCleanly)
{
    // A secure address: the worker is setting up TLS when the program ends.
    const QString address = QStringLiteral("https://127.0.0.1:%1/exit.png").arg(server.Port());
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE(i);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kChildAddress, address);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral("/proc/self/exe"), {QStringLiteral("--gtest_filter=WebPictureExitChild.DISABLED_RequestsAndQuits"),
                                                       QStringLiteral("--gtest_also_run_disabled_tests")});
        ASSERT_TRUE(child.waitForFinished(60000));
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), 0);
    }
}

// Stopping in the middle of downloads, again and again in one process: every
// worker ends and is joined, and the next request starts afresh.
TEST_F(WebPictureExit, ShutdownStopsAndJoinsEveryWorker)
{
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        const CString first = fromQString(server.Url(QStringLiteral("/a-%1.png").arg(i)));
        const CString second = fromQString(server.Url(QStringLiteral("/b-%1.png").arg(i)));
        const int waiting = server.Count("SILENT");
        EXPECT_EQ(webpictures::Request(first, nullptr), webpictures::State::Fetching);
        EXPECT_EQ(webpictures::Request(second, nullptr), webpictures::State::Fetching);
        // Every other time the stop comes at once, else while both wait.
        if (i % 2) {
            ASSERT_TRUE(server.WaitFor("SILENT", waiting + 2, 10000)) << "both transfers are waiting";
        }
        EXPECT_GT(webpictures::WorkerCount(), 0);
        EXPECT_TRUE(webpictures::Shutdown());
        EXPECT_EQ(webpictures::WorkerCount(), 0);
        // What was cut off counts as failed, not as still coming.
        EXPECT_FALSE(webpictures::IsFetching(first));
        EXPECT_FALSE(webpictures::IsFetching(second));
    }
}
