/*
 * Writes a desktop entry that offers the program as an application for HTML files. Install asks
 * InstalledIcon whether the program sits in an installed tree, builds the contents with Text,
 * whose Exec line goes through ExecArgument, and writes only when the result differs from what is
 * on disk. An empty string answers both for a program that is not installed and for a failed
 * write.
 */
#include "desktopentry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace desktopentry {

namespace {

// The program path as one argument of the Exec key: quoted when it holds a
// reserved character, with the escapes the entry format asks for.
QString ExecArgument(const QString& path)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString escaped = path;
    // Exec reads % as the start of a field code such as the %f that Text appends, so a literal one
    // is doubled: /opt/50%/x becomes /opt/50%%/x, unquoted because % is not in the reserved set.
    escaped.replace(QLatin1Char('%'), QStringLiteral("%%"));
    bool quote = false;
    for (const QChar c : path)
        quote = quote || reserved.contains(c);
    if (!quote)
        return escaped;
    QString inner;
    for (const QChar c : escaped) {
        // Inside quotes these four take a backslash; a backslash in a
        // string value is itself written twice.
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$'))
            inner += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\\'))
            inner += QStringLiteral("\\\\\\");
        inner += c;
    }
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

} // namespace

QString InstalledIcon(const QString& programPath)
{
    const QFileInfo program(programPath);
    // A program in /usr/bin looks under /usr/share/icons, as cleanPath() folds the "bin/.." step.
    const QString icon = QDir::cleanPath(program.absolutePath() +
                                         QStringLiteral("/../share/icons/hicolor/scalable/apps/karnhtmlcode.svg"));
    return QFileInfo(icon).isFile() ? icon : QString();
}

QByteArray Text(const QString& programPath, const QString& iconPath)
{
    return QByteArrayLiteral("[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=Karn HTML Code\n"
                             "Comment=HTML dokument\n"
                             "Exec=") +
           ExecArgument(programPath).toUtf8() +
           QByteArrayLiteral(" %f\n"
                             "Icon=") +
           iconPath.toUtf8() +
           QByteArrayLiteral("\n"
                             "MimeType=text/html;application/xhtml+xml;\n"
                             "Categories=Development;WebDevelopment;TextEditor;\n"
                             "Terminal=false\n");
}

QString Install(const QString& programPath)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                           QStringLiteral("/applications");
    const QString path = folder + QStringLiteral("/karnhtmlcode.desktop");
    const QString icon = InstalledIcon(programPath);
    if (icon.isEmpty())
        return {};
    const QByteArray text = Text(QFileInfo(programPath).absoluteFilePath(), icon);
    // Comparing the whole text also catches a program that has moved, since its path is part of
    // the entry.
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == text)
        return path;
    existing.close();
    if (!QDir().mkpath(folder))
        return {};
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the entry only in commit(), so a short
    // write or a failure leaves the old entry as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        return {};
    return path;
}

} // namespace desktopentry
