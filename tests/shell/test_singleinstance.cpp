#include <atomic>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>
#include <thread>

#include "shell/singleinstance.h"

namespace {

QString UniqueName() { return QStringLiteral("veltrano-test-") + QUuid::createUuid().toString(QUuid::Id128); }

TEST(SingleInstance, LaterStartHandsItsFilesOver)
{
    const QString name = UniqueName();
    CSingleInstance first(name);
    ASSERT_TRUE(first.Listen());
    QSignalSpy received(&first, &CSingleInstance::filesReceived);

    // The later start sends from another thread while this one runs its event loop.
    const QStringList files = {QStringLiteral("/home/u/a page.wzq"), QStringLiteral("/home/u/\u00e9t\u00e9.wzq")};
    std::atomic<bool> handed = false;
    std::atomic<bool> done = false;
    std::thread later([&] {
        handed = CSingleInstance(name).SendToRunning(files, 5000);
        done = true;
    });
    // The sender waits for the answer, which the event loop here writes, so
    // events keep running until the sender has finished.
    EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 8000));
    later.join();
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.first().first().toStringList(), files);
    EXPECT_TRUE(handed);
}

TEST(SingleInstance, NoRunningProgram)
{
    CSingleInstance alone(UniqueName());
    EXPECT_FALSE(alone.SendToRunning({QStringLiteral("/a.wzq")}, 500));
}

TEST(SingleInstance, SecondListenerIsRefusedAndStaleNameIsTakenOver)
{
    const QString name = UniqueName();
    {
        CSingleInstance first(name);
        ASSERT_TRUE(first.Listen());
        CSingleInstance second(name);
        EXPECT_FALSE(second.Listen());   // the first still answers
    }
    // After the first is gone the name is free again.
    {
        CSingleInstance third(name);
        EXPECT_TRUE(third.Listen());
    }
    // A socket file left by a program that crashed does not block the name.
    QFile stale(QDir::tempPath() + QLatin1Char('/') + name);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    CSingleInstance fourth(name);
    EXPECT_TRUE(fourth.Listen());
}

} // namespace
