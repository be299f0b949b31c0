/*
 * Points the home variable at a temporary folder while a ScopedOutputHome lives, and gives tests
 * file helpers that share one path conversion.
 */
#include "outputtest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/userfolders.h"

ScopedOutputHome::ScopedOutputHome() : m_previous(qgetenv(userfolders::kHomeVariable))
{
    qputenv(userfolders::kHomeVariable, QFile::encodeName(m_dir.path()));
}

ScopedOutputHome::~ScopedOutputHome()
{
    // An empty earlier value is treated as unset, so the variable is removed.
    if (m_previous.isEmpty())
        qunsetenv(userfolders::kHomeVariable);
    else
        qputenv(userfolders::kHomeVariable, m_previous);
}

CString ScopedOutputHome::Path(const char* relative) const
{
    return fromQString(m_dir.path()) + "/" + relative;
}

QByteArray ReadFileBytes(const CString& path)
{
    QFile file(paths::ToDiskPath(path));
    // A file that cannot be opened reads as empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFileBytes(const CString& path, const QByteArray& bytes)
{
    const QString disk = paths::ToDiskPath(path);
    // Opening for writing does not create missing parent folders.
    QDir().mkpath(QFileInfo(disk).absolutePath());
    QFile file(disk);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

bool FileExists(const CString& path)
{
    return QFileInfo::exists(paths::ToDiskPath(path));
}
