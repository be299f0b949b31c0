/*
 * Hands out folders numbered by a counter shared across the process, and reads or writes files
 * whole, as raw bytes without newline translation.
 */
#include "kindtestenv.h"

#include <QDir>
#include <QFile>

#include "widgetenv.h"

namespace {
int s_folders = 0;
}

namespace test_support {

QString TempFolder()
{
    // The counter rises first, so the first call gives "/case1/".
    const QString folder = WidgetTestEnvironment::HomePath() + QString("/case%1/").arg(++s_folders);
    QDir().mkpath(folder);
    return folder;
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Opening truncates older content; a short write also returns false.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace test_support
