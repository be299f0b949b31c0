/*
 * Finds a shared library by its bare module name and returns the address of one of its entry
 * points. Resolve gets the path from Find, which takes the first folder of SearchFolders that
 * holds the file, then loads it through QLibrary. The folder list is worked out afresh on every
 * call. Failures give a null pointer and, if the caller passed a string, a message.
 */
#include "platform/loadablemodule.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace modules {

namespace {

QString ExecutableFolder()
{
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return exe.isEmpty() ? QString() : QFileInfo(exe).absolutePath();
}

} // namespace

QStringList SearchFolders()
{
    // A set variable replaces the default folders altogether; set but empty, it leaves no folder
    // to search.
    if (qEnvironmentVariableIsSet(kPathVariable))
        return qEnvironmentVariable(kPathVariable).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    QStringList folders;
    const QString exeFolder = ExecutableFolder();
    if (!exeFolder.isEmpty()) {
        folders << exeFolder;
        // The path is tidied as text: /opt/app/bin leads to /opt/app/lib/veltrano.
        folders << QDir::cleanPath(exeFolder + QStringLiteral("/../lib/veltrano"));
    }
    const QString buildFolder = QStringLiteral(VELTRANO_MODULE_BUILD_DIR);
    if (!buildFolder.isEmpty() && !folders.contains(buildFolder))
        folders << buildFolder;
    return folders;
}

QString FileName(const char* name)
{
    return QStringLiteral("lib%1.so").arg(QString::fromUtf8(name));
}

QString Find(const char* name)
{
    const QString file = FileName(name);
    for (const QString& folder : SearchFolders()) {
        const QString path = folder + QLatin1Char('/') + file;
        if (QFileInfo(path).isFile())
            return path;
    }
    return QString();
}

QFunctionPointer Resolve(const char* name, const char* symbol, QString* error)
{
    const QString path = Find(name);
    if (path.isEmpty()) {
        const QStringList folders = SearchFolders();
        if (error)
            *error = QStringLiteral("The module %1 was not found in %2.")
                         .arg(FileName(name), folders.isEmpty() ? QStringLiteral("any folder")
                                                                : folders.join(QStringLiteral(", ")));
        return nullptr;
    }
    // Never unloaded: what the module made (dialogs, players) may outlive
    // the caller's QLibrary, and the engine cannot be unloaded anyway.
    QLibrary library(path);
    // Binding all symbols at load time makes an unresolved one fail in load(), where it can be
    // reported, rather than at a later call.
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library.load()) {
        if (error)
            *error = QStringLiteral("The module %1 cannot be loaded: %2").arg(path, library.errorString());
        return nullptr;
    }
    if (QFunctionPointer function = library.resolve(symbol))
        return function;
    if (error)
        *error = QStringLiteral("The module %1 has no entry point %2.").arg(path, QString::fromLatin1(symbol));
    return nullptr;
}

} // namespace modules
