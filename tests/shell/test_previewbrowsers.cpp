// Preview from the main window: the browser menu's items start the browser
// they name, and a browser that does not start is reported together with
// the place the page was written to.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QThread>
#include <functional>

#include "output/preview.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "shell/appsettings.h"
#include "shell/commandids.h"
#include "shell/commandrouter.h"
#include "shell/mainframe.h"
#include "shell/veltranoapp.h"
#include "shell_env.h"

namespace {

using shell_test::FakeShellUi;
using shell_test::TempHome;

bool WriteScript(const QString& path, const QByteArray& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return false;
    file.close();
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Puts PATH back however the test ends.
class ScopedPath
{
public:
    explicit ScopedPath(const QString& only) : m_saved(qgetenv("PATH")) { qputenv("PATH", QFile::encodeName(only)); }
    ~ScopedPath() { qputenv("PATH", m_saved); }

private:
    QByteArray m_saved;
};

QByteArray WaitForFile(const QString& path)
{
    QDeadlineTimer deadline(10000);
    while (!QFile::exists(path) && !deadline.hasExpired())
        QThread::msleep(20);
    QThread::msleep(50);   // the script may still be writing
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class PreviewBrowsers : public testing::Test
{
protected:
    void SetUp() override
    {
        AppProfile().WriteProfileInt(kSettingsSection, "ShowNewPage", 0);
        ASSERT_TRUE(m_app.InitInstance({}));
        m_frame = m_app.MainFrame();
        ASSERT_NE(m_app.OpenNewDocument(), nullptr);
    }
    void TearDown() override
    {
        if (m_frame)
            m_frame->close();
    }

    // The visible item of the browser menu with this text, as the user sees it.
    QAction* MenuItem(const QString& text)
    {
        QMenu* menu = m_frame->BrowserMenu();
        m_frame->PrepareBrowserMenu(menu);
        for (QAction* action : menu->actions())
            if (action->isVisible() && action->text() == text)
                return action;
        return nullptr;
    }
    QString PreviewFile() const { return paths::ToDiskPath(GetPreviewFolder()) + QStringLiteral("/preview.html"); }

    TempHome m_home;
    FakeShellUi m_ui;
    CVeltranoApp m_app;
    CMainFrame* m_frame = nullptr;
};

// Entries too long for the list come before the good browser; its menu item
// starts it with the preview page as its one argument, and nothing is said.
TEST_F(PreviewBrowsers, TheChosenItemStartsThatBrowser)
{
    const QString record = m_home.Path() + QStringLiteral("/started.txt");
    const QString good = m_home.Path() + QStringLiteral("/good browser");
    ASSERT_TRUE(WriteScript(good, "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + record.toUtf8() + "'\n"));
    ProfileStore& store = AppProfile();
    store.WriteProfileString("Browsers", "Long command", CString('x', 300));
    store.WriteProfileString("Browsers", CString('n', 300), "/usr/bin/false");
    store.WriteProfileString("Browsers", "Good", fromQString(good));

    QAction* item = MenuItem(QStringLiteral("Good"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item, m_frame->Router()->Action(cmd::PreviewBrowser1)) << "the skipped entries take no item";
    item->trigger();
    EXPECT_EQ(QString::fromUtf8(WaitForFile(record)), QStringLiteral("1|") + PreviewFile());
    EXPECT_TRUE(m_ui.messages.isEmpty()) << m_ui.messages.join('\n').toStdString();
}

// With no browser that takes the page, the message says where the page is,
// by its full path, so the user can open it by hand.
TEST_F(PreviewBrowsers, NoBrowserStartedSaysWhereThePageIs)
{
    // The desktop's opener fails, as it does when no browser is installed.
    const QString bin = m_home.Path() + QStringLiteral("/bin");
    ASSERT_TRUE(QDir().mkpath(bin));
    ASSERT_TRUE(WriteScript(bin + QStringLiteral("/xdg-open"), "#!/bin/sh\nexit 3\n"));
    const ScopedPath onlyBin(bin);
    AppProfile().WriteProfileString("Browsers", "Gone", fromQString(m_home.Path() + QStringLiteral("/no browser")));

    struct Case
    {
        const char* what;
        std::function<void()> choose;
        const char* says;
    };
    const Case cases[] = {
        {"default browser", [&] { m_frame->Router()->Action(cmd::PreviewDefault)->trigger(); },
         "The default browser could not be started"},
        {"listed browser", [&] { MenuItem(QStringLiteral("Gone"))->trigger(); }, "could not be started"},
    };
    for (const Case& c : cases) {
        m_ui.messages.clear();
        c.choose();
        ASSERT_EQ(m_ui.messages.size(), 1) << c.what;
        EXPECT_TRUE(m_ui.messages[0].contains(c.says)) << m_ui.messages[0].toStdString();
        EXPECT_TRUE(m_ui.messages[0].contains("The page was written to " + PreviewFile() + "."))
            << m_ui.messages[0].toStdString();
        EXPECT_TRUE(QFile::exists(PreviewFile())) << c.what;
    }
}

} // namespace
