/*
 * Registers the widget environment during static initialisation, before the tests run, and puts
 * test files on disk.
 */
#include "applet_env.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/paths.h"
#include "widgetenv.h"

namespace {

const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new WidgetTestEnvironment("test_objects_applet"));

} // namespace

namespace applet_test {

CString WriteFile(const QString& folder, const char* name, const QByteArray& bytes)
{
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(QString::fromLatin1(name)));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << file.fileName().toStdString();
    // The file closes as it goes out of scope, so callers can read the bytes at once.
    file.write(bytes);
    return paths::FromDiskPath(file.fileName());
}

} // namespace applet_test
