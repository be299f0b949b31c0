#include "previewcopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QUrl>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace previewcopy {

namespace {

// The folder is the user's own when it is a real folder (not a link), owned
// by the user and closed to everyone else.
bool OwnPrivateFolder(const QString& folder)
{
    const QByteArray name = QFile::encodeName(folder);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return false;
    return (info.st_mode & 077) == 0 || ::chmod(name.constData(), 0700) == 0;
}

} // namespace

QString PreviewPath()
{
    const QString folder = QDir::tempPath() + QStringLiteral("/karnhtmlcode-%1").arg(::getuid());
    if (OwnPrivateFolder(folder))
        return folder + QStringLiteral("/temp.html");
    // Someone else holds the name: a file of a name no one can guess.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/karnhtmlcode-XXXXXX.html"));
    file.setAutoRemove(false);
    return file.open() ? file.fileName() : QString();
}

QByteArray Html(const QString& text, const QString& editedFile)
{
    QString html = text;
    static const QRegularExpression ownBase(QStringLiteral("<base[\\s/>]"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (!editedFile.isEmpty() && !html.contains(ownBase)) {
        const QString folder = QFileInfo(editedFile).absolutePath();
        QString href = QString::fromLatin1(QUrl::fromLocalFile(folder + QLatin1Char('/')).toEncoded());
        href.replace(QLatin1Char('&'), QStringLiteral("&amp;")).replace(QLatin1Char('"'), QStringLiteral("&quot;"));
        const QString base = QStringLiteral("<base href=\"%1\">").arg(href);
        // Inside the head when there is one; never before the document type,
        // which would change how the page is laid out.
        static const QRegularExpression places[] = {
            QRegularExpression(QStringLiteral("<head(\\s[^>]*)?>"), QRegularExpression::CaseInsensitiveOption),
            QRegularExpression(QStringLiteral("<html(\\s[^>]*)?>"), QRegularExpression::CaseInsensitiveOption),
            QRegularExpression(QStringLiteral("<!doctype[^>]*>"), QRegularExpression::CaseInsensitiveOption),
        };
        qsizetype at = 0;
        for (const QRegularExpression& place : places) {
            const auto match = place.match(html);
            if (match.hasMatch()) {
                at = match.capturedEnd();
                break;
            }
        }
        html.insert(at, base);
    }
    return QByteArray("\xEF\xBB\xBF") + html.toUtf8();
}

bool Write(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
        if (error)
            *error = out.errorString();
        return false;
    }
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!out.commit()) {
        if (error)
            *error = out.errorString();
        return false;
    }
    return true;
}

} // namespace previewcopy
