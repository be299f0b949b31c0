#include <atomic>
#include <memory>
#include <optional>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include "shell/singleinstance.h"

namespace {

QString UniqueName() { return QStringLiteral("veltrano-test-") + QUuid::createUuid().toString(QUuid::Id128); }

QByteArray SocketFile(const QString& name) { return QFile::encodeName(QDir::tempPath() + QLatin1Char('/') + name); }

// A plain socket connected to the socket file of a name (-1 when it cannot).
int ConnectRaw(const QByteArray& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A socket bound to the path, listening or not; nothing ever accepts on it.
int BindRaw(const QByteArray& path, bool listening)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        || (listening && ::listen(fd, 0) != 0)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A value as the program's stream writes it.
template <typename T>
QByteArray Streamed(const T& value)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << value;
    return bytes;
}

// The frame a later start sends: a byte array holding the list of names.
QByteArray Frame(const QByteArray& body) { return Streamed(body); }

QByteArray ListBody(const QStringList& files) { return Streamed(files); }

// What the receiver did with a raw connection while events ran: the bytes it
// answered and whether it closed the connection.
struct Outcome {
    QByteArray answer;
    bool closed = false;
};

Outcome WatchRaw(int fd, int waitMs)
{
    Outcome outcome;
    // Waits for the close; the time running out is an outcome too.
    (void)QTest::qWaitFor([&] {
        char buffer[16];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n > 0)
            outcome.answer.append(buffer, n);
        outcome.closed = n == 0;
        return outcome.closed;
    }, waitMs);
    return outcome;
}

int OpenDescriptors() { return static_cast<int>(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size()); }

// Sends from another thread while this one runs the receiver's events; empty
// when the sender has not returned well after its timeout (the thread is then
// left behind, so that the test fails rather than hangs).
std::optional<bool> SendWhileRunning(const QString& name, const QStringList& files, int timeoutMs)
{
    struct State {
        std::atomic<bool> handed = false;
        std::atomic<bool> done = false;
    };
    const auto state = std::make_shared<State>();
    std::thread later([state, name, files, timeoutMs] {
        state->handed = CSingleInstance(name).SendToRunning(files, timeoutMs);
        state->done = true;
    });
    if (!QTest::qWaitFor([&] { return state->done.load(); }, timeoutMs + 5000)) {
        later.detach();
        return std::nullopt;
    }
    later.join();
    return state->handed.load();
}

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
    // What a program that crashed leaves on the name does not block it: a
    // socket file nobody listens on, or any other file.
    for (const bool socketFile : {true, false}) {
        SCOPED_TRACE(socketFile ? "socket file" : "plain file");
        const QByteArray path = SocketFile(name);
        if (socketFile) {
            const int dead = BindRaw(path, false);
            ASSERT_GE(dead, 0);
            ::close(dead);
        } else {
            QFile stale(QString::fromLocal8Bit(path));
            ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        }
        ASSERT_TRUE(QFile::exists(QString::fromLocal8Bit(path)));
        CSingleInstance taker(name);
        ASSERT_TRUE(taker.Listen());
        QSignalSpy received(&taker, &CSingleInstance::filesReceived);
        EXPECT_EQ(true, SendWhileRunning(name, {QStringLiteral("/a.wzq")}, 5000));
        EXPECT_EQ(received.size(), 1);
    }
}

TEST(SingleInstance, LiveSocketOfAnotherProgramIsNotTakenOver)
{
    // A listener that is not this class (as a program built earlier) keeps its name.
    const QString name = UniqueName();
    const QByteArray path = SocketFile(name);
    const int live = BindRaw(path, true);
    ASSERT_GE(live, 0);
    CSingleInstance second(name);
    EXPECT_FALSE(second.Listen());
    struct stat info;
    EXPECT_EQ(::stat(path.constData(), &info), 0);   // its file is still there
    ::close(live);
    ::unlink(path.constData());
}

TEST(SingleInstance, SocketFileIsTheUsersAloneAndNotInherited)
{
    const QString name = UniqueName();
    CSingleInstance first(name);
    ASSERT_TRUE(first.Listen());
    struct stat info;
    ASSERT_EQ(::stat(SocketFile(name).constData(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & (S_IRWXG | S_IRWXO), 0u) << std::oct << info.st_mode;

    // The listening socket and an accepted connection: no socket of this
    // process passes to a program it starts.
    const int client = ConnectRaw(SocketFile(name));
    ASSERT_GE(client, 0);
    QTest::qWait(50);
    const QDir fds(QStringLiteral("/proc/self/fd"));
    int sockets = 0;
    for (const QString& entry : fds.entryList(QDir::Files | QDir::System)) {
        const int fd = entry.toInt();
        struct stat fdInfo;
        const int flags = ::fcntl(fd, F_GETFD);
        if (::fstat(fd, &fdInfo) != 0 || !S_ISSOCK(fdInfo.st_mode) || flags < 0)
            continue;
        ++sockets;
        EXPECT_TRUE(flags & FD_CLOEXEC) << "descriptor " << fd;
    }
    EXPECT_GE(sockets, 3);   // listener, accepted connection, the client
    ::close(client);
}

// A sender that breaks off or sends what is no message leaves the receiver
// running, answering later starts, with no connection left open.
TEST(SingleInstance, BrokenSendersAreDroppedAndLaterOnesGetThrough)
{
    const QString name = UniqueName();
    CSingleInstance first(name);
    ASSERT_TRUE(first.Listen());
    QSignalSpy received(&first, &CSingleInstance::filesReceived);
    ASSERT_EQ(true, SendWhileRunning(name, {QStringLiteral("/warm.wzq")}, 5000));
    const int baseline = OpenDescriptors();

    const QByteArray good = Frame(ListBody({QStringLiteral("/good.wzq")}));
    struct Case {
        const char* what;
        QByteArray bytes;
        bool receiverCloses;   // false: it waits for more, the sender closes
    };
    const Case cases[] = {
        {"huge length", QByteArray::fromHex("7ffffff0") + QByteArray(64, 'x'), true},
        {"64-bit length marker", QByteArray::fromHex("fffffffe00000001000000000000"), true},
        {"null array", QByteArray::fromHex("ffffffff"), true},
        {"body is no list", Frame(QByteArray::fromHex("00000005")), true},
        {"half a frame", good.left(good.size() / 2), false},
        {"half a length", good.left(2), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int fd = ConnectRaw(SocketFile(name));
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::send(fd, c.bytes.constData(), static_cast<size_t>(c.bytes.size()), MSG_NOSIGNAL), c.bytes.size());
        const Outcome outcome = WatchRaw(fd, c.receiverCloses ? 3000 : 200);
        EXPECT_EQ(outcome.closed, c.receiverCloses);
        EXPECT_TRUE(outcome.answer.isEmpty());   // nothing counts as delivered
        ::close(fd);
    }
    // The receiver closes its ends of the connections the senders closed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return OpenDescriptors() == baseline; }, 3000))
        << OpenDescriptors() << " descriptors open, " << baseline << " before";

    // A frame that arrives in parts is taken once it is whole.
    const int fd = ConnectRaw(SocketFile(name));
    ASSERT_GE(fd, 0);
    for (const QByteArray& part : {good.left(3), good.mid(3, 9), good.mid(12)}) {
        ASSERT_EQ(::send(fd, part.constData(), static_cast<size_t>(part.size()), MSG_NOSIGNAL), part.size());
        QTest::qWait(30);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return received.size() == 2; }, 3000));
    char answer = 0;
    EXPECT_EQ(::recv(fd, &answer, 1, 0), 1);
    EXPECT_EQ(answer, 1);
    ::close(fd);

    EXPECT_EQ(true, SendWhileRunning(name, {QStringLiteral("/later.wzq")}, 5000));
    ASSERT_EQ(received.size(), 3);
    EXPECT_EQ(received.at(0).first().toStringList(), QStringList{QStringLiteral("/warm.wzq")});
    EXPECT_EQ(received.at(1).first().toStringList(), QStringList{QStringLiteral("/good.wzq")});
    EXPECT_EQ(received.at(2).first().toStringList(), QStringList{QStringLiteral("/later.wzq")});
}

// A program that takes the connection but never answers, or whose queue is
// full, does not hold the later start past its timeout.
TEST(SingleInstance, SenderGivesUpAtItsTimeout)
{
    for (const bool queueFull : {false, true}) {
        SCOPED_TRACE(queueFull ? "queue full" : "never answers");
        const QString name = UniqueName();
        const QByteArray path = SocketFile(name);
        const int silent = BindRaw(path, true);
        ASSERT_GE(silent, 0);
        std::vector<int> waiting;
        if (queueFull) {
            for (int fd; waiting.size() < 64 && (fd = ConnectRaw(path)) >= 0;)
                waiting.push_back(fd);
            ASSERT_LT(waiting.size(), 64u);
        }
        EXPECT_EQ(SendWhileRunning(name, {QStringLiteral("/a.wzq")}, 300), std::optional<bool>(false));
        for (const int fd : waiting)
            ::close(fd);
        ::close(silent);
        ::unlink(path.constData());
    }
}

// sun_path holds 107 bytes and the terminating NUL: a longer name is
// refused by both ends, never cut short or written past the address.
TEST(SingleInstance, NameLongerThanASocketAddressIsRefused)
{
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + QLatin1Char('/');
    const auto nameOfLength = [&](int length) { return folder + QString(length - static_cast<int>(folder.size()), QLatin1Char('n')); };
    const sockaddr_un address{};
    const int longest = static_cast<int>(sizeof address.sun_path) - 1;
    ASSERT_LT(folder.size(), longest);

    for (const int length : {longest + 1, longest + 60, 4000}) {
        SCOPED_TRACE(length);
        CSingleInstance instance(nameOfLength(length));
        EXPECT_FALSE(instance.Listen());
        EXPECT_FALSE(instance.IsListening());
        EXPECT_FALSE(instance.SendToRunning({QStringLiteral("/a.wzq")}, 300));
    }
    EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System));
    // A relative name too long with the temporary folder in front of it.
    EXPECT_FALSE(CSingleInstance(QString(longest, QLatin1Char('r'))).Listen());

    // The longest name that fits works.
    CSingleInstance fits(nameOfLength(longest));
    ASSERT_TRUE(fits.Listen());
    QSignalSpy received(&fits, &CSingleInstance::filesReceived);
    EXPECT_EQ(true, SendWhileRunning(nameOfLength(longest), {QStringLiteral("/a.wzq")}, 5000));
    EXPECT_EQ(received.size(), 1);
}

} // namespace
