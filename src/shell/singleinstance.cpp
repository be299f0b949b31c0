#include "shell/singleinstance.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

#include "platform/userfolders.h"

namespace {

constexpr auto kStreamVersion = QDataStream::Qt_6_4;

} // namespace

CSingleInstance::CSingleInstance(const QString& serverName, QObject* parent) : QObject(parent), m_name(serverName) {}

CSingleInstance::~CSingleInstance() = default;

QString CSingleInstance::DefaultServerName()
{
    const QByteArray key = userfolders::ConfigFolder().toUtf8();
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(12));
    return QStringLiteral("veltrano9-%1-%2").arg(qEnvironmentVariable("USER", QStringLiteral("user")), hash);
}

bool CSingleInstance::SendToRunning(const QStringList& files, int timeoutMs) const
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    QByteArray payload;
    {
        QDataStream out(&payload, QIODevice::WriteOnly);
        out.setVersion(kStreamVersion);
        out << files;
    }
    QDataStream framing(&socket);
    framing.setVersion(kStreamVersion);
    framing << payload;
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    // The running program answers once it has taken the names.
    if (!socket.waitForReadyRead(timeoutMs))
        return false;
    return socket.read(1) == QByteArray(1, '\1');
}

bool CSingleInstance::Listen()
{
    if (m_server)
        return m_server->isListening();
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &CSingleInstance::OnNewConnection);
    // Listening with access options replaces an existing socket file, so a
    // program that still answers on the name is asked first.
    QLocalSocket probe;
    probe.connectToServer(m_name);
    if (probe.waitForConnected(500))
        return false;
    // A socket file left by a program that crashed: no one answers on it.
    QLocalServer::removeServer(m_name);
    return m_server->listen(m_name);
}

bool CSingleInstance::IsListening() const { return m_server && m_server->isListening(); }

void CSingleInstance::OnNewConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            QDataStream in(socket);
            in.setVersion(kStreamVersion);
            in.startTransaction();
            QByteArray payload;
            in >> payload;
            if (!in.commitTransaction())
                return;   // wait for the rest
            QDataStream body(payload);
            body.setVersion(kStreamVersion);
            QStringList files;
            body >> files;
            socket->write(QByteArray(1, '\1'));
            socket->flush();
            if (body.status() == QDataStream::Ok)
                emit filesReceived(files);
        });
    }
}
