#include "previewcopy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QTemporaryFile>

#include <atomic>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace previewcopy {

namespace {

const QString kFileName = QStringLiteral("temp.html");

QString UserFolder()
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

QString LockPath(const QString& userFolder, const QString& editor)
{
    return userFolder + QLatin1Char('/') + editor + QStringLiteral(".lock");
}

// Removes an editor's file and its folder; only the file this program
// writes there, so nothing else placed in the folder is lost.
bool RemoveEditorFolder(const QString& folder)
{
    QFile::remove(folder + QLatin1Char('/') + kFileName);
    return QDir().rmdir(folder) || !QFileInfo::exists(folder);
}

} // namespace

QString NewEditorName()
{
    static std::atomic<int> count{0};
    return QStringLiteral("%1-%2").arg(QCoreApplication::applicationPid()).arg(++count);
}

PreviewFile::PreviewFile(const QString& editorName) : m_name(editorName) {}

PreviewFile::~PreviewFile() = default;

QString PreviewFile::Path()
{
    if (!m_path.isEmpty())
        return m_path;
    const QString user = UserFolder();
    if (OwnPrivateFolder(user, true)) {
        auto lock = std::make_unique<QLockFile>(LockPath(user, m_name));
        const QString folder = user + QLatin1Char('/') + m_name;
        if (lock->tryLock(0) && (QDir().mkdir(folder) || QFileInfo(folder).isDir())) {
            m_lock = std::move(lock);
            m_path = folder + QLatin1Char('/') + kFileName;
            return m_path;
        }
    }
    // Someone else holds the name: a file of a name no one can guess.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/karnhtmlcode-XXXXXX.html"));
    file.setAutoRemove(false);
    if (file.open())
        m_path = file.fileName();
    return m_path;
}

bool PreviewFile::Remove()
{
    if (m_path.isEmpty())
        return true;
    if (!m_lock)
        return QFile::remove(m_path) || !QFileInfo::exists(m_path);
    return RemoveEditorFolder(QFileInfo(m_path).absolutePath());
}

void RemoveAbandoned()
{
    const QString user = UserFolder();
    if (!OwnPrivateFolder(user, false))
        return;
    // The one file that every run of earlier versions wrote.
    QFile::remove(user + QLatin1Char('/') + kFileName);
    const QDir folder(user);
    for (const QString& editor : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // A lock that can be taken is held by no running editor; QLockFile
        // takes over a lock whose program has ended.
        QLockFile lock(LockPath(user, editor));
        if (!lock.tryLock(0))
            continue;
        RemoveEditorFolder(user + QLatin1Char('/') + editor);
    }
}

bool IsPreviewFile(const QString& path)
{
    const QFileInfo file(path);
    const QString folder = file.absolutePath();
    const QString user = UserFolder();
    if (file.fileName() == kFileName && QFileInfo(folder).absolutePath() == user)
        return true;
    // The file of a name no one can guess (PreviewFile::Path).
    return folder == QDir::tempPath() && file.fileName().startsWith(QStringLiteral("karnhtmlcode-")) &&
           file.suffix() == QStringLiteral("html");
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
