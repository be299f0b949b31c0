#include "platform/userfolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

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
    const QString home = qEnvironmentVariable(kHomeVariable);
    return home.isEmpty() ? QString() : QDir::cleanPath(home);
}

QString Clean(const QString& folder) { return QDir::cleanPath(folder); }

// Works without a QCoreApplication, which tests and tools may not have.
QString ExecutableFolder()
{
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

QString ProgramDataFolder()
{
    const QString home = HomeOverride();
    if (!home.isEmpty() && QFileInfo(home + QStringLiteral("/program")).isDir())
        return home + QStringLiteral("/program");
    const QString exeFolder = ExecutableFolder();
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
    return candidates.front();
}

} // namespace userfolders
