#pragma once
// What the two FTP upload benchmarks share: the same random files, the
// account in a netrc file, and the curl program's upload of those files as
// the yardstick.
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <random>

namespace ftpbench {

// Writes count files of size random bytes into folder (the same bytes on
// every run) and appends their paths to files.
inline bool WriteRandomFiles(const QString& folder, int count, int size, QStringList& files)
{
    std::mt19937 random(1);
    for (int i = 0; i < count; ++i) {
        QByteArray data(size, '\0');
        for (auto& b : data)
            b = static_cast<char>(random());
        const QString path = folder + QString("/file%1.bin").arg(i, 3, 10, QChar('0'));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
            return false;
        files << path;
    }
    return true;
}

// curl reads the account from a netrc file, so no password is on its command line.
inline bool WriteNetrc(const QString& path, const QString& user, const QString& password)
{
    QFile rc(path);
    if (!rc.open(QIODevice::WriteOnly))
        return false;
    rc.write(QString("machine 127.0.0.1 login %1 password %2\n").arg(user, password).toUtf8());
    return true;
}

// Uploads every file into url (created when missing) with the curl program.
inline bool UploadWithCurl(const QString& curl, const QString& netrc, const QStringList& files, const QString& url)
{
    const QString glob = "{" + files.join(',') + "}";
    QProcess p;
    p.start(curl, {"-s", "-S", "--netrc-file", netrc, "--ftp-create-dirs", "-T", glob, url});
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace ftpbench
