/*
 * Implements the helpers behind the publishing tests: repeatable test data, file access, a log
 * reader, a redirected home folder and publish targets on the local machine. The fixture starts an
 * FTP server on its temporary folder before each test, and its targets take their port from that
 * server, so they are usable only after SetUp has succeeded.
 */
#include "publishtest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTcpServer>
#include <random>

#include "platform/userfolders.h"
#include "support/requiretool.h"

namespace publishtest {

QByteArray RandomBytes(int size, unsigned seed)
{
    // The same seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(seed);
    QByteArray data(size, '\0');
    for (char& b : data)
        b = static_cast<char>(random());
    return data;
}

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so callers cannot tell the two apart.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::vector<std::string> LogMessages(const QString& logPath)
{
    static const QRegularExpression layout(
        QStringLiteral("^\\d{2}/\\d{2}/\\d{4}  \\d{2}:\\d{2}:\\d{2}\\.\\d{3}  (.*)$"),
        QRegularExpression::DotMatchesEverythingOption);
    std::vector<std::string> messages;
    // Lines end in CR LF; a message may hold bare LFs of its own.
    for (const QByteArray& line : ReadBytes(logPath).split('\r')) {
        QByteArray text = line.startsWith('\n') ? line.mid(1) : line;
        if (text.isEmpty())
            continue;
        const QRegularExpressionMatch m = layout.match(QString::fromLatin1(text));
        messages.push_back(m.hasMatch() ? m.captured(1).toStdString() : "<bad line> " + text.toStdString());
    }
    return messages;
}

ScopedHome::ScopedHome() : m_previous(qgetenv(userfolders::kHomeVariable))
{
    qputenv(userfolders::kHomeVariable, QFile::encodeName(m_dir.path()));
}

ScopedHome::~ScopedHome()
{
    // An empty former value is treated as unset. The temporary folder is a member, so it is
    // removed only after the variable has been restored.
    if (m_previous.isEmpty())
        qunsetenv(userfolders::kHomeVariable);
    else
        qputenv(userfolders::kHomeVariable, m_previous);
}

void FtpServerTest::SetUp()
{
    QString error;
    if (m_server.startFtp(m_root.path(), kUser, kPassword, &error))
        return;
    SKIP_OR_FAIL_IN_CI("no local FTP server: " + error.toStdString());
}

CPublishLocation LocalTarget(int port, const char* folder)
{
    CPublishLocation target;
    target.m_nKind = CPublishLocation::kRemoteFtp;
    target.m_strHost = "127.0.0.1";
    target.m_nPort = port;
    target.m_strUser = kUser;
    target.m_strPassword = kPassword;
    target.m_strFolder = folder;
    target.m_bPassive = TRUE;
    return target;
}

CPublishLocation FtpServerTest::Target(const char* folder) const { return LocalTarget(m_server.port(), folder); }

int FtpServerTest::ClosedPort()
{
    QTcpServer probe;
    // Port 0 lets the system pick a free port. The number is read before close, as a closed server
    // no longer reports it.
    probe.listen(QHostAddress::LocalHost, 0);
    const int port = probe.serverPort();
    probe.close();
    return port;
}

} // namespace publishtest
