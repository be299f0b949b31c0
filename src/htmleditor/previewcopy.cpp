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

QString PreviewFolder()
{
    return QDir::tempPath() + QStringLiteral("/karnhtmlcode-%1").arg(::getuid());
}

// The folder is the user's own when it is a real folder (not a link), owned
// by the user and closed to everyone else. Made (or closed) when make is set.
bool OwnPrivateFolder(const QString& folder, bool make)
{
    const QByteArray name = QFile::encodeName(folder);
    if (make && ::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return false;
    return (info.st_mode & 077) == 0 || (make && ::chmod(name.constData(), 0700) == 0);
}

QString AttributeText(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&amp;"))
        .replace(QLatin1Char('"'), QStringLiteral("&quot;"))
        .replace(QLatin1Char('\''), QStringLiteral("&#39;"));
}

// The start tag's text with its first href pointed at pageHref when the
// address is a place in the same page ("#dole") or the page itself (empty).
QString SamePageHrefAt(const QString& tag, const QString& pageHref)
{
    static const QRegularExpression attribute(
        QStringLiteral("([^\\s\"'>/=]+)(\\s*=\\s*(\"[^\"]*\"|'[^']*'|[^\\s>]*))?"));
    // Past "<a" or "<area": the attributes only.
    qsizetype from = tag.indexOf(QRegularExpression(QStringLiteral("[\\s/>]")));
    for (auto it = attribute.globalMatch(tag, from); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(1).compare(QLatin1String("href"), Qt::CaseInsensitive) != 0)
            continue;
        // Only the first href counts, as in the browser.
        QString raw = m.captured(3);
        QChar quote = QLatin1Char('"');
        if (raw.startsWith(QLatin1Char('"')) || raw.startsWith(QLatin1Char('\''))) {
            quote = raw.front();
            raw = raw.mid(1, raw.size() - 2);
        }
        if (!raw.isEmpty() && !raw.startsWith(QLatin1Char('#')))
            return tag;
        const QString value = QStringLiteral("=") + quote + AttributeText(pageHref) + raw + quote;
        QString result = tag;
        if (m.capturedLength(2) > 0)
            result.replace(m.capturedStart(2), m.capturedLength(2), value);
        else
            result.insert(m.capturedEnd(1), value);
        return result;
    }
    return tag;
}

// The base address that finds pictures beside the edited file would also
// take a link to a place in the same page into that folder: such links of
// the copy point at the copy itself, so they stay in the page. Comments and
// the elements whose content is text, not tags (scripts, style sheets, text
// areas, the title), are left as they are.
QString PointSamePageLinksAt(const QString& html, const QString& pageHref)
{
    static const QRegularExpression pieces(
        QStringLiteral("<!--.*?-->|<(script|style|textarea|title)(?=[\\s/>]).*?</\\1\\s*>|"
                       "<(?:a|area)(?=[\\s/>])(?:[^>\"']|\"[^\"]*\"|'[^']*')*>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QString result;
    qsizetype done = 0;
    for (auto it = pieces.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString piece = m.captured(0);
        result += QStringView(html).mid(done, m.capturedStart(0) - done);
        const bool link = !piece.startsWith(QLatin1String("<!--")) && m.capturedLength(1) == 0;
        result += link ? SamePageHrefAt(piece, pageHref) : piece;
        done = m.capturedEnd(0);
    }
    result += QStringView(html).mid(done);
    return result;
}

} // namespace

QString PreviewPath()
{
    const QString folder = PreviewFolder();
    if (OwnPrivateFolder(folder, true))
        return folder + QStringLiteral("/temp.html");
    // Someone else holds the name: a file of a name no one can guess.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/karnhtmlcode-XXXXXX.html"));
    file.setAutoRemove(false);
    return file.open() ? file.fileName() : QString();
}

QString EarlierPreviewPath()
{
    const QString folder = PreviewFolder();
    return OwnPrivateFolder(folder, false) ? folder + QStringLiteral("/temp.html") : QString();
}

QByteArray Html(const QString& text, const QString& editedFile, const QString& previewPath)
{
    QString html = text;
    static const QRegularExpression ownBase(QStringLiteral("<base[\\s/>]"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (!editedFile.isEmpty() && !html.contains(ownBase)) {
        if (!previewPath.isEmpty())
            html = PointSamePageLinksAt(html, QString::fromLatin1(QUrl::fromLocalFile(previewPath).toEncoded()));
        const QString folder = QFileInfo(editedFile).absolutePath();
        const QString href = QString::fromLatin1(QUrl::fromLocalFile(folder + QLatin1Char('/')).toEncoded());
        const QString base = QStringLiteral("<base href=\"%1\">").arg(AttributeText(href));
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
