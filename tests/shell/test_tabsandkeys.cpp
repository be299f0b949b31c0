#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QTabBar>
#include <QTest>

#include "platform/profile.h"
#include "shell/childframe.h"
#include "shell/commandids.h"
#include "shell/commandrouter.h"
#include "shell/documenttabs.h"
#include "shell/mainframe.h"
#include "shell/pageplaceholderview.h"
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

} // namespace
