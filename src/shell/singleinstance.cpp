#include "shell/singleinstance.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QtEndian>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

#include "platform/userfolders.h"

namespace {

constexpr auto kStreamVersion = QDataStream::Qt_6_4;
constexpr char kTaken = '\1';
// Bytes of a frame's length prefix (QDataStream's QByteArray length).
constexpr qsizetype kPrefixBytes = 4;

// A descriptor closed when it goes out of scope.
class CFd
{
public:
    explicit CFd(int fd = -1) : m_fd(fd) {}
    ~CFd() { Reset(); }
    CFd(const CFd&) = delete;
    CFd& operator=(const CFd&) = delete;
    int Get() const { return m_fd; }
    int Release() { return std::exchange(m_fd, -1); }
    void Reset()
    {
        // close() is not retried on EINTR: on Linux the descriptor is gone
        // whatever it returns, and a retry could close a reused number.
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};

// The socket file for a name: the name itself when it is an absolute path,
// otherwise the name in the temporary folder.
QByteArray SocketPath(const QString& name)
{
    if (name.isEmpty() || name.contains(QChar(0)))
        return {};
    const QString path = QDir::isAbsolutePath(name) ? name : QDir::tempPath() + QLatin1Char('/') + name;
    return QFile::encodeName(path);
}

// False when the path does not fit sun_path with its terminating NUL.
bool MakeAddress(const QByteArray& path, sockaddr_un* address, socklen_t* length)
{
    std::memset(address, 0, sizeof *address);
    address->sun_family = AF_UNIX;
    if (path.isEmpty() || static_cast<size_t>(path.size()) >= sizeof address->sun_path)
        return false;
    std::memcpy(address->sun_path, path.constData(), static_cast<size_t>(path.size()));
    *length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + static_cast<size_t>(path.size()) + 1);
    return true;
}

int NewSocket() { return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0); }

// Waits until the descriptor is ready for `events` or the deadline passes;
// a signal only restarts the wait with the time that is left.
bool WaitFor(int fd, short events, const QDeadlineTimer& deadline)
{
    for (;;) {
        pollfd entry{fd, events, 0};
        const qint64 left = deadline.remainingTime();   // -1: no limit
        const int timeout = left < 0 ? -1 : static_cast<int>(qMin<qint64>(left, 1 << 30));
        const int ready = ::poll(&entry, 1, timeout);
        if (ready > 0)
            return true;   // readiness, or an error or hang-up the next call reports
        if (ready == 0 || errno != EINTR)
            return false;
        if (deadline.hasExpired())
            return false;
    }
}

// Connects a non-blocking socket within the deadline. A listener whose queue
// is full refuses with EAGAIN at once; that is retried until the deadline.
bool ConnectWithin(int fd, const sockaddr_un& address, socklen_t length, const QDeadlineTimer& deadline)
{
    for (;;) {
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0)
            return true;
        switch (errno) {
        case EISCONN:
            return true;
        case EAGAIN:
            if (deadline.hasExpired())
                return false;
            ::poll(nullptr, 0, static_cast<int>(qBound(qint64(1), deadline.remainingTime(), qint64(10))));
            continue;
        case EINTR:
        case EINPROGRESS:
        case EALREADY: {
            if (!WaitFor(fd, POLLOUT, deadline))
                return false;
            int error = 0;
            socklen_t size = sizeof error;
            return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
        }
        default:
            return false;
        }
    }
}

// The program at the other end runs as this user: file names are never
// handed to another user's socket that happens to hold the name.
bool PeerIsThisUser(int fd)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

bool SendAll(int fd, const QByteArray& bytes, const QDeadlineTimer& deadline)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL: a peer that went away gives EPIPE, not SIGPIPE.
        const ssize_t n = ::send(fd, bytes.constData() + sent, static_cast<size_t>(bytes.size() - sent), MSG_NOSIGNAL);
        if (n > 0) {
            sent += n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!WaitFor(fd, POLLOUT, deadline))
                return false;
        } else {
            return false;
        }
    }
    return true;
}

// One byte from the peer within the deadline; false on timeout or close.
bool ReceiveByte(int fd, const QDeadlineTimer& deadline, char* byte)
{
    for (;;) {
        const ssize_t n = ::recv(fd, byte, 1, 0);
        if (n == 1)
            return true;
        if (n == 0)
            return false;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return false;
        if (!WaitFor(fd, POLLIN, deadline))
            return false;
    }
}

// True when a program accepts connections on the address (or has so many
// waiting that it refuses for now). Only a refusal or a missing file means
// nobody is there: anything else is left alone.
bool SomeoneAnswers(const sockaddr_un& address, socklen_t length)
{
    const CFd probe(NewSocket());
    if (probe.Get() < 0)
        return true;
    int result;
    do {
        result = ::connect(probe.Get(), reinterpret_cast<const sockaddr*>(&address), length);
    } while (result != 0 && errno == EINTR);
    return !(result != 0 && (errno == ECONNREFUSED || errno == ENOENT));
}

// The list of names a frame's body holds (QDataStream's QStringList: a
// 32-bit count, then each string). Read here rather than with QDataStream's
// list reader, which reserves room for the count it reads before anything
// else: a count of 2^27 would reserve gigabytes. Every string takes at least
// its 4-byte length, so a count the body cannot hold is refused.
std::optional<QStringList> ReadNames(const QByteArray& body)
{
    QDataStream in(body);
    in.setVersion(kStreamVersion);
    quint32 count = 0;
    in >> count;
    if (in.status() != QDataStream::Ok || count > static_cast<quint64>(body.size() - 4) / 4)
        return std::nullopt;
    QStringList files;
    for (quint32 i = 0; i < count; ++i) {
        QString file;
        in >> file;   // read in steps of at most a megabyte, never past the body
        if (in.status() != QDataStream::Ok)
            return std::nullopt;
        files.append(file);
    }
    return files;
}

QByteArray Frame(const QStringList& files)
{
    QByteArray payload;
    {
        QDataStream out(&payload, QIODevice::WriteOnly);
        out.setVersion(kStreamVersion);
        out << files;
    }
    QByteArray frame;
    QDataStream out(&frame, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out << payload;
    return frame;
}

} // namespace

// One accepted connection: its descriptor, its notifier and the bytes of a
// frame not yet complete. A child of the instance, so it goes with it.
class CSingleInstance::Connection : public QObject
{
public:
    Connection(int fd, QObject* parent) : QObject(parent), m_fd(fd), m_notifier(new QSocketNotifier(fd, QSocketNotifier::Read, this)) {}
    ~Connection() override { CloseDescriptor(); }

    // Closes at once; the object (and its notifier) goes later, as this runs
    // inside the notifier's own signal.
    void Close()
    {
        CloseDescriptor();
        deleteLater();
    }

    int m_fd;
    QSocketNotifier* m_notifier;
    QByteArray m_pending;

private:
    void CloseDescriptor()
    {
        if (m_fd < 0)
            return;
        m_notifier->setEnabled(false);   // stops watching before the number can be reused
        ::close(m_fd);
        m_fd = -1;
    }
};

CSingleInstance::CSingleInstance(const QString& serverName, QObject* parent) : QObject(parent), m_name(serverName) {}

CSingleInstance::~CSingleInstance() { StopListening(); }

QString CSingleInstance::DefaultServerName()
{
    const QByteArray key = userfolders::ConfigFolder().toUtf8();
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(12));
    return QStringLiteral("veltrano9-%1-%2").arg(qEnvironmentVariable("USER", QStringLiteral("user")), hash);
}

bool CSingleInstance::SendToRunning(const QStringList& files, int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs < 0 ? QDeadlineTimer::Forever : QDeadlineTimer(timeoutMs));
    sockaddr_un address;
    socklen_t length = 0;
    if (!MakeAddress(SocketPath(m_name), &address, &length))
        return false;
    const CFd socket(NewSocket());
    if (socket.Get() < 0 || !ConnectWithin(socket.Get(), address, length, deadline) || !PeerIsThisUser(socket.Get()))
        return false;
    if (!SendAll(socket.Get(), Frame(files), deadline))
        return false;
    // The running program answers once it has taken the names.
    char answer = 0;
    return ReceiveByte(socket.Get(), deadline, &answer) && answer == kTaken;
}

bool CSingleInstance::Listen()
{
    if (m_listenFd >= 0)
        return true;
    const QByteArray path = SocketPath(m_name);
    sockaddr_un address;
    socklen_t length = 0;
    if (!MakeAddress(path, &address, &length))
        return false;
    CFd socket(NewSocket());
    if (socket.Get() < 0)
        return false;
    const auto bindSocket = [&] { return ::bind(socket.Get(), reinterpret_cast<const sockaddr*>(&address), length) == 0; };
    if (!bindSocket()) {
        if (errno != EADDRINUSE)
            return false;
        // A program that still answers on the name keeps it.
        if (SomeoneAnswers(address, length))
            return false;
        // A socket file left by a program that crashed: nobody answers on it.
        if (::unlink(path.constData()) != 0 && errno != ENOENT)
            return false;
        if (!bindSocket())
            return false;
    }
    // The file is made the user's alone right after bind and before listen:
    // until listen() every connect is refused, so no other user can connect
    // in between. (A umask around bind would change the whole process's
    // umask while other threads may create files.)
    struct stat info;
    if (::chmod(path.constData(), S_IRUSR | S_IWUSR) != 0 || ::lstat(path.constData(), &info) != 0
        || ::listen(socket.Get(), SOMAXCONN) != 0) {
        ::unlink(path.constData());
        return false;
    }
    m_fileDevice = static_cast<quint64>(info.st_dev);
    m_fileInode = static_cast<quint64>(info.st_ino);
    m_listenFd = socket.Release();
    m_listenNotifier = new QSocketNotifier(m_listenFd, QSocketNotifier::Read, this);
    connect(m_listenNotifier, &QSocketNotifier::activated, this, &CSingleInstance::OnNewConnection);
    return true;
}

bool CSingleInstance::IsListening() const { return m_listenFd >= 0; }

void CSingleInstance::StopListening()
{
    if (m_listenFd < 0)
        return;
    delete m_listenNotifier;
    m_listenNotifier = nullptr;
    ::close(m_listenFd);
    m_listenFd = -1;
    // Removes the socket file only while it is still the one this instance made.
    const QByteArray path = SocketPath(m_name);
    struct stat info;
    if (::lstat(path.constData(), &info) == 0 && static_cast<quint64>(info.st_dev) == m_fileDevice
        && static_cast<quint64>(info.st_ino) == m_fileInode)
        ::unlink(path.constData());
}

void CSingleInstance::OnNewConnection()
{
    for (;;) {
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0) {
            auto* connection = new Connection(fd, this);
            connect(connection->m_notifier, &QSocketNotifier::activated, this, [this, connection] { OnReadable(connection); });
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK && m_listenNotifier) {
            // Out of descriptors or memory: the waiting connection stays
            // queued, so pause rather than be woken again at once.
            m_listenNotifier->setEnabled(false);
            QTimer::singleShot(1000, m_listenNotifier, [notifier = m_listenNotifier] { notifier->setEnabled(true); });
        }
        return;
    }
}

void CSingleInstance::OnReadable(Connection* connection)
{
    QList<QStringList> taken;
    bool open = true;
    while (open) {
        char chunk[16384];
        const ssize_t n = ::recv(connection->m_fd, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;   // all read; an incomplete frame waits for the rest
        if (n <= 0) {
            open = false;   // closed by the sender, or failed
            break;
        }
        connection->m_pending.append(chunk, n);
        // Every complete frame in the bytes read so far.
        while (open && connection->m_pending.size() >= kPrefixBytes) {
            const quint32 size = qFromBigEndian<quint32>(connection->m_pending.constData());
            // A length past the limit (or a null or 64-bit-length array) is
            // refused before anything is allocated for it.
            if (size > kMaxFrameBytes) {
                open = false;
                break;
            }
            if (connection->m_pending.size() - kPrefixBytes < static_cast<qsizetype>(size))
                break;
            const std::optional<QStringList> files =
                ReadNames(QByteArray::fromRawData(connection->m_pending.constData() + kPrefixBytes, size));
            connection->m_pending.remove(0, kPrefixBytes + size);
            // A body that is no list of names is not answered: the sender
            // does not take it for delivered.
            if (!files) {
                open = false;
                break;
            }
            // The names count as taken once the answer is on its way; a
            // sender that has already given up starts on its own instead.
            ssize_t answered;
            do {
                answered = ::send(connection->m_fd, &kTaken, 1, MSG_NOSIGNAL);
            } while (answered < 0 && errno == EINTR);
            if (answered == 1)
                taken.append(*files);
            else
                open = false;
        }
    }
    if (!open)
        connection->Close();
    // Nothing of the connection is touched from here on: a slot may run an
    // event loop, or end this instance.
    const QPointer<CSingleInstance> alive(this);
    for (const QStringList& files : std::as_const(taken)) {
        if (!alive)
            return;
        emit filesReceived(files);
    }
}
