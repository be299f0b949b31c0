/*
 * Works out where settings, data, documents, temporary files and the program's own resources live.
 * Each public function first looks for the home override, directly or through another one, and
 * falls back to the standard user folders. Nearly everything is computed afresh on each call, so a
 * changed environment variable takes effect at once; only the substitute private temp folder is
 * remembered.
 */
#include "platform/userfolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#ifndef VELTRANO_INSTALL_DATADIR
#define VELTRANO_INSTALL_DATADIR "/usr/local/share/veltrano"
#endif
#ifndef VELTRANO_RESOURCE_DIR
#define VELTRANO_RESOURCE_DIR ""
#endif

namespace userfolders {
namespace {

// The re-rooting folder, or empty when the user's real folders apply.
QString HomeOverride()
{
    // cleanPath drops a trailing slash, so the callers can append "/config" and the like directly.
    const QString home = qEnvironmentVariable(kHomeVariable);
    return home.isEmpty() ? QString() : QDir::cleanPath(home);
}

QString Clean(const QString& folder) { return QDir::cleanPath(folder); }

// Works without a QCoreApplication, which tests and tools may not have.
QString ExecutableFolder()
{
    // On Linux this link leads to the running program. When it cannot be resolved, the current
    // folder stands in.
    const QFileInfo exe(QStringLiteral("/proc/self/exe"));
    return exe.canonicalFilePath().isEmpty() ? QDir::currentPath() : QFileInfo(exe.canonicalFilePath()).absolutePath();
}

} // namespace

QString ConfigFolder()
{
    const QString home = HomeOverride();
    if (!home.isEmpty())
        return home + QStringLiteral("/config");
    return Clean(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                 QStringLiteral("/Veltrano"));
}

QString DataFolder()
{
    const QString home = HomeOverride();
    if (!home.isEmpty())
        return home + QStringLiteral("/data");
    return Clean(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                 QStringLiteral("/Veltrano"));
}

QString MyDocumentsFolder()
{
    const QString home = HomeOverride();
    if (!home.isEmpty())
        return home + QStringLiteral("/Documents");
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty())
        docs = QDir::homePath();
    return Clean(docs);
}

QString DefaultDocumentsFolder() { return MyDocumentsFolder() + QStringLiteral("/Veltrano"); }

QString TempFolder()
{
    const QString home = HomeOverride();
    if (!home.isEmpty())
        return home + QStringLiteral("/tmp");
    return Clean(QDir::tempPath());
}

namespace {

// True when the folder is ours alone: a real folder, owned by this user,
// with no permission for the group or others.
bool IsPrivateFolder(const QByteArray& folder)
{
    // lstat does not follow links, so a symbolic link under this name fails the folder test. The
    // mask 077 covers group and others: mode 0700 passes, 0750 leaves 050 and fails.
    struct stat info {};
    return ::lstat(folder.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid()
        && (info.st_mode & 077) == 0;
}

} // namespace

// Tries one fixed name per user, so that processes of the same user share the folder. An empty
// result means no private folder could be made, and callers must check for it.
QString PrivateTempFolder()
{
    const QString temp = TempFolder();
    QDir().mkpath(temp);
    const QString name = QStringLiteral("/veltrano-%1").arg(::geteuid());
    const QByteArray fixed = QFile::encodeName(temp + name);
    // An existing folder is accepted only after the check below, since anybody may have created
    // it.
    if (::mkdir(fixed.constData(), 0700) == 0 || errno == EEXIST) {
        if (IsPrivateFolder(fixed))
            return temp + name;
    }
    // The fixed name is taken by something we must not trust: a folder of
    // this process's own instead, made once per temporary folder.
    static QString madeIn, made;
    // The remembered folder is checked again on each call and given up when the temp folder has
    // changed.
    if (madeIn == temp && IsPrivateFolder(QFile::encodeName(made)))
        return made;
    // mkdtemp overwrites the X's in this buffer with the name it chose and creates the folder with
    // mode 0700.
    QByteArray pattern = QFile::encodeName(temp + name + QStringLiteral("-XXXXXX"));
    if (!::mkdtemp(pattern.data()))
        return QString();
    madeIn = temp;
    made = QFile::decodeName(pattern);
    return made;
}

// Unlike the other folders, the override counts here only if its "program" folder exists.
QString ProgramDataFolder()
{
    const QString home = HomeOverride();
    if (!home.isEmpty() && QFileInfo(home + QStringLiteral("/program")).isDir())
        return home + QStringLiteral("/program");
    const QString exeFolder = ExecutableFolder();
    // Order is priority, as the first existing folder wins. For a program in /opt/app/bin the
    // second entry is /opt/app/share/veltrano.
    const QStringList candidates = {
        Clean(exeFolder + QStringLiteral("/share/veltrano")),
        Clean(exeFolder + QStringLiteral("/../share/veltrano")),
        Clean(QStringLiteral(VELTRANO_INSTALL_DATADIR)),
        QStringLiteral(VELTRANO_RESOURCE_DIR).isEmpty() ? QString() : Clean(QStringLiteral(VELTRANO_RESOURCE_DIR)),
    };
    for (const QString& folder : candidates) {
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    }
    // With no folder found the first candidate is returned anyway, so the result may name a folder
    // that does not exist.
    return candidates.front();
}

} // namespace userfolders
