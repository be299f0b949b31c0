/*
 * Builds a MIME package and a desktop entry as byte strings and stores them under the user's data
 * folder. Both use the same MIME type, which links the file pattern to the program. Each file is
 * written independently, and its path is reported only if its content is in place.
 */
#include "shell/filetypes.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#include "platform/userfolders.h"

namespace {

constexpr const char* kMimeType = "application/x-veltrano-page";

// True means the file now holds exactly this text, whether it was written or already matched. A
// missing or unreadable file counts as changed.
bool WriteIfChanged(const QString& path, const QByteArray& text)
{
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == text)
        return true;
    existing.close();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // QSaveFile writes to a temporary file and replaces the target in commit(), so a failed write
    // leaves the old file whole; commit() also reports earlier write errors.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text);
    return file.commit();
}

// Desktop entries quote an argument holding blanks or special characters.
QString DesktopExecArgument(const QString& path)
{
    static const QString special = QStringLiteral(" \t\"'\\><~|&;$*?#()`");
    bool needsQuotes = false;
    for (const QChar ch : path)
        needsQuotes = needsQuotes || special.contains(ch);
    if (!needsQuotes)
        return path;
    QString quoted = path;
    // Backslashes go first, or those added for the other characters would be multiplied too.
    // Values are unescaped twice, as a string and then as a quoted argument, so one backslash
    // becomes four and a '$' gets two in front.
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\\\\\"));
    quoted.replace(QLatin1Char('"'), QStringLiteral("\\\\\""));
    quoted.replace(QLatin1Char('`'), QStringLiteral("\\\\`"));
    quoted.replace(QLatin1Char('$'), QStringLiteral("\\\\$"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

QString GenericDataFolder()
{
    // An empty variable counts as unset.
    if (!qEnvironmentVariable(userfolders::kHomeVariable).isEmpty())
        return userfolders::DataFolder();
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

FileTypeRegistration RegisterPageFileType(const QString& programPath)
{
    const QString data = GenericDataFolder();
    FileTypeRegistration result;

    const QByteArray mime = QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"") + kMimeType + QByteArrayLiteral("\">\n"
        "    <comment>Veltrano Document</comment>\n"
        "    <glob pattern=\"*.wzq\"/>\n"
        "  </mime-type>\n"
        "</mime-info>\n");
    const QString mimePath = data + QStringLiteral("/mime/packages/veltrano-page.xml");
    if (WriteIfChanged(mimePath, mime))
        result.mimeFile = mimePath;

    // The %F stays outside the quoted program path, as a field code the desktop replaces with the
    // chosen files.
    const QByteArray desktop = QByteArrayLiteral(
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=Veltrano\n"
        "Comment=Veltrano Document\n"
        "Exec=") + DesktopExecArgument(programPath).toUtf8() + QByteArrayLiteral(" %F\n"
        "MimeType=") + kMimeType + QByteArrayLiteral(";\n"
        "Categories=Development;WebDevelopment;\n"
        "Terminal=false\n");
    const QString desktopPath = data + QStringLiteral("/applications/veltrano.desktop");
    if (WriteIfChanged(desktopPath, desktop))
        result.desktopFile = desktopPath;
    return result;
}
