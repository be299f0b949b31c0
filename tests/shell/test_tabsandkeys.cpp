#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QTabBar>
#include <QTest>
#include <QToolTip>

#include "model/veltranodoc.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "shell/childframe.h"
#include "shell/commandids.h"
#include "shell/commandrouter.h"
#include "shell/documenttabs.h"
#include "shell/mainframe.h"
#include "shell/pageplaceholderview.h"
#include "shell/recentfilelist.h"
#include "shell/veltranoapp.h"
#include "shell_env.h"

namespace {

using shell_test::FakeShellUi;
using shell_test::TempHome;

// A page view that says whether it is editing text in place.
class EditingView : public CPagePlaceholderView
{
public:
    using CPagePlaceholderView::CPagePlaceholderView;
    bool IsTextEditing() const override { return editing; }
    static inline bool editing = false;
};

class TabsAndKeys : public testing::Test
{
protected:
    void SetUp() override
    {
        EditingView::editing = false;
        SetPageViewFactory([](CVeltranoDoc* doc, CChildFrame* frame) { return new EditingView(doc, frame); });
        AppProfile().WriteProfileInt(kSettingsSection, "ShowNewPage", 0);
        ASSERT_TRUE(m_app.InitInstance({}));
        m_frame = m_app.MainFrame();
    }
    void TearDown() override
    {
        m_frame->close();
        SetPageViewFactory(nullptr);
    }
    QTabBar* TabBar() const { return m_frame->DocumentTabs()->TabBar(); }
    // Closes an open menu and leaves the menu bar's keyboard mode the way a user does.
    void ResetMenuBar()
    {
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        if (m_frame->menuBar()->activeAction())
            QTest::keyClick(m_frame->menuBar(), Qt::Key_Escape);
        QApplication::processEvents();
        ASSERT_EQ(m_frame->menuBar()->activeAction(), nullptr);
    }

    TempHome m_home;
    FakeShellUi m_ui;
    CVeltranoApp m_app;
    CMainFrame* m_frame = nullptr;
};

TEST_F(TabsAndKeys, TabBarOnlyWithPagesAndNotDuringPrintPreview)
{
    ASSERT_NE(TabBar(), nullptr);
    EXPECT_TRUE(TabBar()->isHidden());
    m_frame->Router()->Execute(cmd::NewBlankPage);
    EXPECT_FALSE(TabBar()->isHidden());
    EXPECT_EQ(TabBar()->count(), 1);

    // A page's print preview hides the tabs until it goes.
    {
        QPrintPreviewDialog preview(m_frame->GetActivePageView()->Widget());
        preview.show();
        EXPECT_TRUE(m_frame->DocumentTabs()->InPrintPreview());
        EXPECT_TRUE(TabBar()->isHidden());
        preview.hide();
        EXPECT_FALSE(TabBar()->isHidden());
    }
    // A print preview of another window leaves the tabs alone.
    {
        QPrintPreviewDialog other;
        other.show();
        EXPECT_FALSE(TabBar()->isHidden());
    }

    m_frame->ActivePageFrame()->close();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(m_frame->PageFrames().empty());
    EXPECT_TRUE(TabBar()->isHidden());
}

TEST_F(TabsAndKeys, MenuBarTakesNoKeysWhileTextIsEdited)
{
    m_frame->Router()->Execute(cmd::NewBlankPage);
    QWidget* view = m_frame->GetActivePageView()->Widget();
    m_frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame));
    view->setFocus();
    QMenuBar* menuBar = m_frame->menuBar();

    struct Case
    {
        bool editing;
        Qt::Key key;
        bool menuBarActive;   // the menu bar took the key: keyboard mode or an open menu
    };
    const Case cases[] = {
        {false, Qt::Key_Alt, true}, {true, Qt::Key_Alt, false}, {false, Qt::Key_Alt, true},   // Alt alone
        {false, Qt::Key_F, true},   {true, Qt::Key_F, false},   {false, Qt::Key_F, true},     // Alt+F opens File
    };
    for (const Case& c : cases) {
        EditingView::editing = c.editing;
        view->setFocus();
        QTest::keyClick(view, c.key, Qt::AltModifier);
        QApplication::processEvents();
        const bool active = menuBar->activeAction() != nullptr || QApplication::activePopupWidget() != nullptr;
        EXPECT_EQ(active, c.menuBarActive) << "editing " << c.editing << " key " << c.key;
        ResetMenuBar();
    }

    // The accelerators still run while text is edited.
    EditingView::editing = true;
    view->setFocus();
    QTest::keyClick(view, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(m_frame->PageFrames().size(), 2u);
    EXPECT_FALSE(menuBar->activeAction());
}

// A name of 246 characters, as a user once gave a page.
QString LongName(const QString& start)
{
    return start + QString(246 - start.size() - 4, QLatin1Char('x')) + QStringLiteral(".wzq");
}

TEST_F(TabsAndKeys, TabsShortenLongPageNamesAndShowTheWholeNameAsTheirTip)
{
    m_frame->Router()->Execute(cmd::NewBlankPage);
    CVeltranoDoc* doc = m_frame->ActivePageFrame()->GetDocument();
    const int room = TabBar()->fontMetrics().averageCharWidth() * kTabNameChars;
    const QString ellipsis(QChar(0x2026));

    struct Case
    {
        QString title;
        bool modified;
        QString tab;   // empty: shortened
    };
    const Case cases[] = {
        {QStringLiteral("a"), false, QStringLiteral("a    ")},
        {QStringLiteral("a"), true, QStringLiteral("a    *")},
        {LongName(QStringLiteral("holiday-")), false, QString()},
        {LongName(QStringLiteral("holiday-")), true, QString()},
        {QStringLiteral("index.wzq"), false, QStringLiteral("index.wzq")},
    };
    for (const Case& c : cases) {
        doc->SetTitle(fromQString(c.title));
        doc->SetModifiedFlag(c.modified);
        const QString tab = TabBar()->tabText(0);
        EXPECT_EQ(TabBar()->tabToolTip(0), c.title);
        if (!c.tab.isEmpty()) {
            EXPECT_EQ(tab, c.tab);
            continue;
        }
        EXPECT_TRUE(tab.startsWith(QStringLiteral("holiday-"))) << tab.toStdString();
        EXPECT_TRUE(tab.endsWith(c.modified ? QStringLiteral(".wzq*") : QStringLiteral(".wzq"))) << tab.toStdString();
        EXPECT_TRUE(tab.contains(ellipsis));
        EXPECT_LE(TabBar()->fontMetrics().horizontalAdvance(tab), room + TabBar()->fontMetrics().averageCharWidth());
        // The tab itself, not just its text: far from the whole bar.
        EXPECT_LT(TabBar()->tabRect(0).width(), room + 80);
    }

    // A second page keeps its own tab and tip, also after the tabs swap places.
    m_frame->Router()->Execute(cmd::NewBlankPage);
    m_frame->ActivePageFrame()->GetDocument()->SetTitle("second.wzq");
    TabBar()->moveTab(1, 0);
    doc->SetTitle(fromQString(LongName(QStringLiteral("moved-"))));
    EXPECT_EQ(TabBar()->tabText(0), QStringLiteral("second.wzq"));
    EXPECT_TRUE(TabBar()->tabText(1).startsWith(QStringLiteral("moved-")));
    EXPECT_EQ(TabBar()->tabToolTip(1), LongName(QStringLiteral("moved-")));
    for (CChildFrame* frame : m_frame->PageFrames())
        frame->SetSkipSavePrompt(true);
}

// Opens a menu of the menu bar, as a click does, and returns it.
QMenu* OpenMenu(CMainFrame* frame, const char* name)
{
    auto* menu = frame->findChild<QMenu*>(name);
    EXPECT_NE(menu, nullptr) << name;
    if (!menu)
        return nullptr;
    menu->popup(frame->mapToGlobal(QPoint(10, 10)));
    QTest::qWait(20);
    return menu;
}

// The name a numbered menu item shows: without "&1 " and with "&&" as one '&'.
QString ItemName(const QAction* item)
{
    return item->text().mid(3).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

// The tip a menu shows when the mouse rests on the item.
QString MenuTip(QMenu* menu, QAction* item)
{
    // A tip hides after a moment, not at once.
    QToolTip::hideText();
    QTest::qWait(400);
    const QPoint at = menu->actionGeometry(item).center();
    QHelpEvent help(QEvent::ToolTip, at, menu->mapToGlobal(at));
    QApplication::sendEvent(menu, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

TEST_F(TabsAndKeys, WindowMenuAndRecentFilesShortenLongNames)
{
    const QString longName = LongName(QStringLiteral("Tom & Jerry "));
    m_frame->Router()->Execute(cmd::NewBlankPage);
    m_frame->ActivePageFrame()->GetDocument()->SetTitle(fromQString(longName));
    m_frame->Router()->Execute(cmd::NewBlankPage);
    m_frame->ActivePageFrame()->GetDocument()->SetTitle("R&D.wzq");
    const QString longPath = QStringLiteral("/home/user/Documents/Veltrano/") + longName;
    m_app.RecentFiles().Add(paths::FromDiskPath(longPath));

    QMenu* window = OpenMenu(m_frame, "menuWindow");
    ASSERT_NE(window, nullptr);
    QList<QAction*> pages;
    for (QAction* action : window->actions())
        if (action->property("pageWindow").toBool())
            pages << action;
    ASSERT_EQ(pages.size(), 2);
    const QFontMetrics metrics = window->fontMetrics();
    const int room = metrics.averageCharWidth() * kMenuNameChars;
    EXPECT_TRUE(pages[0]->text().startsWith(QStringLiteral("&1 Tom && Jerry "))) << pages[0]->text().toStdString();
    EXPECT_LE(metrics.horizontalAdvance(ItemName(pages[0])), room);
    EXPECT_EQ(pages[0]->statusTip(), longName);
    EXPECT_EQ(pages[1]->text(), QStringLiteral("&2 R&&D.wzq"));
    // The menu stays far narrower than the name would make it.
    EXPECT_LT(window->sizeHint().width(), room + 200);
    EXPECT_GT(metrics.horizontalAdvance(longName), 3 * (room + 200));
    EXPECT_EQ(MenuTip(window, pages[0]), longName);
    EXPECT_EQ(MenuTip(window, window->actions().first()), QString()) << "no tip for the other items";
    window->close();

    QMenu* file = OpenMenu(m_frame, "menuFile");
    ASSERT_NE(file, nullptr);
    QAction* recent = m_frame->Router()->Action(cmd::RecentFile1);
    ASSERT_TRUE(recent->isVisible());
    EXPECT_TRUE(recent->text().startsWith(QStringLiteral("&1 /home/user/"))) << recent->text().toStdString();
    EXPECT_TRUE(recent->text().endsWith(QStringLiteral("xx.wzq")));
    EXPECT_LE(metrics.horizontalAdvance(ItemName(recent)), room);
    EXPECT_EQ(recent->statusTip(), longPath);
    EXPECT_EQ(MenuTip(file, recent), longPath);
    file->close();
    for (CChildFrame* frame : m_frame->PageFrames())
        frame->SetSkipSavePrompt(true);
}

// Pages saved as "kůň.wzq" (letters Windows-1252 cannot hold, kept as
// references) and "a&b.wzq", read back from their files: the caption, the
// tab and its tip, the Window menu and the recent files show each name as
// it is on disk, a '&' as a '&' and not as a shortcut mark.
TEST_F(TabsAndKeys, PageNamesShowTheirLettersAndAmpersands)
{
    const QStringList names{QStringLiteral("kůň.wzq"), QStringLiteral("a&b.wzq")};
    QStringList paths;
    for (const QString& name : names) {
        paths << m_home.Path() + QLatin1Char('/') + name;
        m_frame->Router()->Execute(cmd::NewBlankPage);
        m_ui.fileAnswers.push_back(paths.back());
        ASSERT_TRUE(m_app.SaveDocument(m_frame->ActivePageFrame(), true));
        m_frame->ActivePageFrame()->SetSkipSavePrompt(true);
        m_frame->ActivePageFrame()->close();
        QApplication::processEvents();
    }
    ASSERT_TRUE(m_frame->PageFrames().empty());
    for (const QString& path : paths)
        ASSERT_NE(m_app.OpenDocumentFile(path), nullptr) << path.toStdString();

    const std::vector<CChildFrame*> frames = m_frame->PageFrames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0]->GetDocument()->GetTitle(), CString("k&#367;&#328;.wzq")) << "kept as references";
    const QStringList tabs{QStringLiteral("kůň.wzq"), QStringLiteral("a&&b.wzq")};
    for (int i = 0; i < 2; ++i) {
        m_frame->ActivatePageFrame(frames[static_cast<size_t>(i)]);
        QApplication::processEvents();
        EXPECT_EQ(m_frame->windowTitle(), QStringLiteral("Veltrano - ") + names[i] + QStringLiteral("[*]"));
        EXPECT_EQ(TabBar()->tabText(i), tabs[i]);
        EXPECT_EQ(TabBar()->tabToolTip(i), names[i]);
    }

    QMenu* window = OpenMenu(m_frame, "menuWindow");
    ASSERT_NE(window, nullptr);
    QStringList pages;
    for (QAction* action : window->actions())
        if (action->property("pageWindow").toBool())
            pages << action->text();
    EXPECT_EQ(pages, (QStringList{QStringLiteral("&1 kůň.wzq"), QStringLiteral("&2 a&&b.wzq")}));
    window->close();

    QMenu* file = OpenMenu(m_frame, "menuFile");
    ASSERT_NE(file, nullptr);
    // The last page opened comes first.
    for (int i = 0; i < 2; ++i) {
        QAction* recent = m_frame->Router()->Action(cmd::RecentFile1 + i);
        const QString& path = paths[1 - i];
        EXPECT_EQ(recent->text(), QStringLiteral("&%1 ").arg(i + 1) + QString(path).replace('&', "&&"));
        EXPECT_EQ(recent->statusTip(), path);
    }
    file->close();
    for (CChildFrame* frame : m_frame->PageFrames())
        frame->SetSkipSavePrompt(true);
}

} // namespace
