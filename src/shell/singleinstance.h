#pragma once
// One running program per user: a later start hands the files it was given
// to the running one through a local socket and ends. This takes the place
// of the shell's open requests.
//
// The socket is a Unix stream socket file: the name itself when it is an
// absolute path, otherwise the name in the temporary folder
// (QDir::tempPath()). Built on plain sockets and Qt Core's socket notifier,
// so the program needs no network library at start.
//
// Message: a QDataStream (Qt 6.4 format) QByteArray frame (32-bit big-endian
// length, then the bytes) holding a QDataStream-serialised QStringList of
// absolute paths; the receiver answers one byte 1 once it has taken them.
#include <QObject>
#include <QStringList>

class QSocketNotifier;

class CSingleInstance : public QObject
{
    Q_OBJECT
public:
    // The default name is per user and per settings folder, so that tests
    // with their own VELTRANO_HOME never reach the user's program.
    explicit CSingleInstance(const QString& serverName = DefaultServerName(), QObject* parent = nullptr);
    ~CSingleInstance() override;

    static QString DefaultServerName();

    // Hands the files to a running instance; true when one took them. Never
    // waits longer than timeoutMs in all (a negative timeout waits without
    // limit).
    bool SendToRunning(const QStringList& files, int timeoutMs = 3000) const;
    // Starts answering later starts; false when the name cannot be taken
    // (another instance answers on it, or the name does not fit a socket
    // address).
    bool Listen();
    bool IsListening() const;

    // The longest frame body a receiver accepts; a longer length prefix closes
    // the connection before anything is allocated for it.
    static constexpr quint32 kMaxFrameBytes = 16u << 20;

signals:
    void filesReceived(const QStringList& files);

private:
    class Connection;

    void OnNewConnection();
    void OnReadable(Connection* connection);
    void StopListening();

    QString m_name;
    int m_listenFd = -1;
    QSocketNotifier* m_listenNotifier = nullptr;
    // The socket file this instance created, so that it removes only its own.
    quint64 m_fileDevice = 0;
    quint64 m_fileInode = 0;
};
