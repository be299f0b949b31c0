// The real program started as the desktop would start it.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include "desktopentry.h"
#include "editor_env.h"

using namespace editortest;

TEST(EditorProgram, StartsWithAFileAndOffersItselfForHtmlFiles)
{
    const QString home = NewFolder("program");
    const QString page = home + "/page.html";
    ASSERT_TRUE(WriteBytes(page, "<p>x</p>\r\n"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    env.insert("XDG_CONFIG_HOME", home + "/config");
    env.insert("XDG_DATA_HOME", home + "/data");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(KARNHTMLCODE_PATH, {page});
    ASSERT_TRUE(program.waitForStarted(10000));

    const QString entry = home + "/data/applications/karnhtmlcode.desktop";
    EXPECT_TRUE(WaitFor([&] { return QFileInfo::exists(entry); }, 20000));
    EXPECT_EQ(ReadBytes(entry), desktopentry::Text(QFileInfo(KARNHTMLCODE_PATH).absoluteFilePath()));
    // Still running: the file opened without an error box ending anything.
    EXPECT_EQ(program.state(), QProcess::Running);
    program.kill();
    program.waitForFinished(10000);
}
