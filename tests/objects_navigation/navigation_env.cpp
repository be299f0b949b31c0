#include "navigation_env.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "widgetenv.h"

namespace {

// The browser engine wants shared contexts before the application exists;
// the attribute does no harm to the programs without it.
const bool kSharedContexts = [] {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return true;
}();
const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new WidgetTestEnvironment("test_navigation"));
int s_folders = 0;

} // namespace

namespace nav_test {

QString TempFolder()
{
    const QString folder = WidgetTestEnvironment::HomePath() + QString("/case%1/").arg(++s_folders);
    QDir().mkpath(folder);
    return folder;
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace nav_test
