// The real program started as the desktop would start it.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include "desktopentry.h"
#include "editor_env.h"

using namespace editortest;

TEST(EditorProgram, InstalledProgramStartsWithAFileAndOffersItselfForHtmlFiles)
{
    const QString home = NewFolder("program");
    // The program as installed under a prefix: bin/ and share/icons/.
    const QString program = home + "/prefix/bin/karnhtmlcode";
    const QString icon = home + "/prefix/share/icons/hicolor/scalable/apps/karnhtmlcode.svg";
    ASSERT_TRUE(WriteBytes(icon, ReadBytes(KARNHTMLCODE_ICON)));
    ASSERT_TRUE(WriteBytes(program, ReadBytes(KARNHTMLCODE_PATH)));
    ASSERT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString page = home + "/page.html";
    ASSERT_TRUE(WriteBytes(page, "<p>x</p>\r\n"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    env.insert("XDG_CONFIG_HOME", home + "/config");
    env.insert("XDG_DATA_HOME", home + "/data");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess running;
    running.setProcessEnvironment(env);
    running.start(program, {page});
    ASSERT_TRUE(running.waitForStarted(10000));

    const QString entry = home + "/data/applications/karnhtmlcode.desktop";
    EXPECT_TRUE(WaitFor([&] { return QFileInfo::exists(entry); }, 20000));
    EXPECT_EQ(ReadBytes(entry), desktopentry::Text(program, icon));
    // Still running: the file opened without an error box ending anything.
    EXPECT_EQ(running.state(), QProcess::Running);
    running.kill();
    running.waitForFinished(10000);
}
