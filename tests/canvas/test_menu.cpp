// The snippet library's menu item: the canvas adds "Ready-to-use Java
// Scripts..." to the popup that offers Symbol... while the program's data
// folder holds js.dat.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include "canvas/veltranoview.h"
#include "canvas_fixture.h"
#include "platform/profile.h"
#include "platform/userfolders.h"
#include "shell/appsettings.h"
#include "shell/childframe.h"
#include "shell/commandids.h"
#include "shell/commandrouter.h"
#include "shell/mainframe.h"
#include "shell/pageviewapi.h"
#include "shell/veltranoapp.h"

namespace {

// Each test starts a whole application against a temporary home folder, so js.dat can come and go
// without touching a real data folder. The order is SetLibrary, OpenPage, then Prepare on a menu:
// the menu's content is checked after aboutToShow, not straight after the file changes.
class SnippetLibraryItem : public testing::Test
{
protected:
    SnippetLibraryItem() : m_previousHome(qgetenv(userfolders::kHomeVariable))
    {
        // The data folder moves to <home>/program once that folder exists.
        qputenv(userfolders::kHomeVariable, m_home.path().toLocal8Bit());
        QDir(m_home.path()).mkpath(QStringLiteral("program"));
        AppProfile().WriteProfileInt(kSettingsSection, "ShowNewPage", 0);
        // Set before a document is opened, since OpenPage expects the new frame's view to be a
        // CVeltranoView. The destructor resets the factory so that it doesn't reach later tests in
        // the same process.
        CVeltranoView::InstallAsPageView();
    }
    ~SnippetLibraryItem() override
    {
        // There may be no main frame when a test stops before InitInstance has made one.
        if (CMainFrame* frame = m_app.MainFrame())
            frame->close();
        SetPageViewFactory(nullptr);
        qputenv(userfolders::kHomeVariable, m_previousHome);
    }

    QString LibraryPath() const { return userfolders::ProgramDataFolder() + QStringLiteral("/js.dat"); }

    void SetLibrary(bool present)
    {
        // A guard: if the data folder is not the temporary one, the assertion leaves this method
        // before a js.dat elsewhere is written or removed.
        ASSERT_EQ(userfolders::ProgramDataFolder(), m_home.path() + QStringLiteral("/program"));
        QFile file(LibraryPath());
        if (present) {
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("snippets");
        } else {
            file.remove();
        }
    }

    // Returns void because the ASSERT macros need it. A failure here ends only this method; the
    // calling test goes on to its next line.
    void OpenPage()
    {
        ASSERT_TRUE(m_app.InitInstance({}));
        CChildFrame* frame = m_app.OpenNewDocument();
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(dynamic_cast<CVeltranoView*>(frame->GetView()), nullptr);
    }

    CCommandRouter* Router() { return m_app.MainFrame()->Router(); }

    // The main window's menu that offers Symbol...
    QMenu* SymbolMenu()
    {
        // The menu is found by the action it holds, not by title or position, and the first match
        // wins. Null means that no menu offers the action, so callers assert on the result.
        for (QMenu* menu : m_app.MainFrame()->findChildren<QMenu*>())
            if (menu->actions().contains(Router()->Action(cmd::Symbol)))
                return menu;
        return nullptr;
    }

    // What the menu does just before it opens.
    static void Prepare(QMenu* menu) { emit menu->aboutToShow(); }

    // Counts instead of testing for presence, so that an item added twice would show as 2.
    static int Count(QMenu* menu, QAction* action) { return static_cast<int>(menu->actions().count(action)); }

    QTemporaryDir m_home;
    QByteArray m_previousHome;
    RecordingUi m_ui;
    CVeltranoApp m_app;
};

TEST_F(SnippetLibraryItem, AppendedAfterASeparatorWhileTheLibraryIsThere)
{
    SetLibrary(false);
    OpenPage();
    QMenu* menu = SymbolMenu();
    ASSERT_NE(menu, nullptr);
    const int before = static_cast<int>(menu->actions().size());
    QAction* item = Router()->Action(cmd::JavaScripts);
    EXPECT_EQ(Count(menu, item), 0);

    SetLibrary(true);
    Prepare(menu);
    const QList<QAction*> actions = menu->actions();
    // Two more entries: with 9 actions before, the separator would be at index 9 and the item at
    // index 10.
    ASSERT_EQ(actions.size(), before + 2);
    EXPECT_TRUE(actions[before]->isSeparator());
    EXPECT_EQ(actions[before + 1], item);
    EXPECT_EQ(item->objectName(), QStringLiteral("id_5029"));
    EXPECT_EQ(item->text(), QStringLiteral("Ready-to-use &Java Scripts..."));
    EXPECT_TRUE(item->isVisible());

    // Opened again, and again after the library went and came back: once,
    // after one separator.
    Prepare(menu);
    SetLibrary(false);
    Prepare(menu);
    EXPECT_EQ(menu->actions().size(), before);
    SetLibrary(true);
    Prepare(menu);
    Prepare(menu);
    // The lists compare action pointers, so both the item and the separator must be the same
    // objects as after the first opening, in the same places.
    EXPECT_EQ(menu->actions(), actions);
}

TEST_F(SnippetLibraryItem, AbsentWithoutTheLibraryAndGoneWhenItIs)
{
    SetLibrary(false);
    OpenPage();
    QMenu* menu = SymbolMenu();
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> original = menu->actions();
    QAction* item = Router()->Action(cmd::JavaScripts);

    Prepare(menu);
    EXPECT_EQ(menu->actions(), original);

    SetLibrary(true);
    Prepare(menu);
    EXPECT_EQ(Count(menu, item), 1);

    SetLibrary(false);
    Prepare(menu);
    // Comparing the full list also catches a separator left behind, which counting the item would
    // miss.
    EXPECT_EQ(menu->actions(), original) << "the item and its separator are taken away";
}

TEST_F(SnippetLibraryItem, OnlyThePopupThatOffersSymbol)
{
    SetLibrary(true);
    OpenPage();
    QMenu other;
    other.addAction(Router()->Action(cmd::Bold));
    // This popup is built by hand and does not belong to the main window, so it is handed to the
    // router before aboutToShow is emitted.
    Router()->WatchMenu(&other);
    Prepare(&other);
    ASSERT_EQ(other.actions().size(), 1);

    // A second popup that offers Symbol... gets the item too.
    QMenu second;
    second.addAction(Router()->Action(cmd::Symbol));
    Router()->WatchMenu(&second);
    Prepare(&second);
    // Symbol, the separator and the item make three.
    ASSERT_EQ(second.actions().size(), 3);
    EXPECT_EQ(second.actions().last(), Router()->Action(cmd::JavaScripts));
    EXPECT_EQ(other.actions().size(), 1);
}

} // namespace
