// The editor as a new user meets it in the running program: the ruler's
// handle resizes the page as an edit, objects past the page stay within
// scrolling reach, the desktop's standard keys run their commands, and the
// caption and tab mark a page with unsaved changes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <map>

#include "canvas/canvassettings.h"
#include "canvas/veltranoview.h"
#include "model/veltranodoc.h"
#include "model/webbase.h"
#include "program_env.h"
#include "shell/childframe.h"
#include "shell/commandids.h"
#include "shell/commandrouter.h"
#include "shell/documenttabs.h"
#include "shell/mainframe.h"
#include "shell/rulersplitter.h"
#include "shell/rulerview.h"

using namespace program_test;

namespace {

constexpr int kText = 5002;

class Editor : public ProgramTest
{
protected:
    CChildFrame* Page() const { return frame->ActivePageFrame(); }
    // Drags the handle of a ruler by delta pixels along its axis.
    static void DragHandle(CRulerView* ruler, int delta)
    {
        const int along = ruler->Origin() + ruler->Geometry().PageEdge();
        const QPoint from = ruler->IsHorizontal() ? QPoint(along, 8) : QPoint(8, along);
        const QPoint step = ruler->IsHorizontal() ? QPoint(delta / 2, 0) : QPoint(0, delta / 2);
        const QPoint to = ruler->IsHorizontal() ? QPoint(along + delta, 8) : QPoint(8, along + delta);
        QTest::mousePress(ruler, Qt::LeftButton, {}, from);
        QTest::mouseMove(ruler, from + step);
        QTest::mouseMove(ruler, to);
        QTest::mouseRelease(ruler, Qt::LeftButton, {}, to);
    }
};

TEST_F(Editor, ResizingThePageWithARulerIsAnEditOfItsOwn)
{
    Page()->ShowRulers(true);
    view->SetPageSize(CSize(400, 300));
    Doc()->TakeSnapshot();
    Doc()->SetModifiedFlag(FALSE);
    Settle(50);
    const int steps = Doc()->GetUndoCount();

    struct Case
    {
        const char* ruler;
        int delta;
        CSize size;
    };
    const Case cases[] = {
        {"horizontalRuler", 40, CSize(440, 300)},
        {"verticalRuler", 30, CSize(440, 330)},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ruler);
        auto* ruler = Page()->findChild<CRulerView*>(QString::fromLatin1(c.ruler));
        ASSERT_NE(ruler, nullptr);
        DragHandle(ruler, c.delta);
        Settle();
        EXPECT_EQ(Doc()->GetPageSize(), c.size);
        EXPECT_TRUE(Doc()->IsModified());
        EXPECT_EQ(Doc()->GetUndoCount(), steps + ++n) << "one drag, one step however often the mouse moved";
    }

    // Undo takes the page back to its size, the rulers with it.
    ASSERT_TRUE(frame->Router()->Execute(cmd::Undo));
    Settle();
    EXPECT_EQ(Doc()->GetPageSize(), CSize(440, 300));
    EXPECT_EQ(Page()->Splitter()->VerticalRuler()->PageSize().cy, 300);
    ASSERT_TRUE(frame->Router()->Execute(cmd::Undo));
    EXPECT_EQ(Doc()->GetPageSize(), CSize(400, 300));

    // File > Close asks about the change; Cancel keeps the page open.
    ui.messageAnswer = QMessageBox::Cancel;
    ui.messages.clear();
    ASSERT_TRUE(frame->Router()->Execute(cmd::Close));
    Settle();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages.front().startsWith(QStringLiteral("Save changes to"))) << ui.messages.front().toStdString();
    EXPECT_EQ(frame->PageFrames().size(), 1u);
}

TEST_F(Editor, ObjectsPastTheLockedPageCanBeScrolledTo)
{
    ASSERT_TRUE(CanvasSettings().m_bFixedPageSize) << "the page size is locked by default";
    view->SetPageSize(CSize(400, 300));
    Settle();
    QScrollBar* bar = view->verticalScrollBar();
    const int pageOnly = bar->maximum();

    // A text taller than the room below it, as a new object can be.
    CWebBase* text = Add(kText, CRect(20, 250, 200, 1250));
    ASSERT_NE(text, nullptr);
    Settle();
    EXPECT_EQ(Doc()->GetPageSize(), CSize(400, 300)) << "the page keeps its size";
    bar->setValue(bar->maximum());
    Settle();
    const CRect shown = view->PageToClient(text->GetNormalizedRect());
    EXPECT_LE(shown.bottom, view->viewport()->height()) << "the bottom of the text can be scrolled into view";

    // Moved back onto the page, the range is the page's again; undo brings
    // the object, and the range, back.
    view->Select(text);
    text->SetRect(CRect(20, 20, 200, 120), view);
    Settle();
    EXPECT_EQ(bar->maximum(), pageOnly);
    Doc()->TakeSnapshot();
    ASSERT_TRUE(frame->Router()->Execute(cmd::Undo));
    Settle();
    EXPECT_GT(bar->maximum(), pageOnly);

    // Scroll sizes stay within int even for an object at the coordinate limit.
    auto* far = Add(kText, CRect(20, 20, 200, 120));
    ASSERT_NE(far, nullptr);
    far->SetRectDirect(CRect(0, 2147483000, 10, 2147483647));
    view->OnObjectsChanged();
    Settle();
    EXPECT_EQ(view->GetScrollSize().cy, 2147483647);
}

TEST_F(Editor, TheDesktopsKeysRunTheirCommandsAndNoKeyIsShared)
{
    // Every key is bound to one action only, the page window's own menu
    // included: a shared key runs neither.
    std::map<QKeySequence, const QAction*> owners;
    for (const QAction* action : frame->findChildren<QAction*>())
        for (const QKeySequence& key : action->shortcuts()) {
            const auto [it, fresh] = owners.emplace(key, action);
            EXPECT_TRUE(fresh) << key.toString().toStdString() << ": " << it->second->text().toStdString() << " ("
                               << it->second->parent()->metaObject()->className() << ") and "
                               << action->text().toStdString() << " ("
                               << action->parent()->metaObject()->className() << ")";
        }

    struct Case
    {
        int command;
        QKeySequence key;
    };
    const Case cases[] = {
        {cmd::Redo, QKeySequence(Qt::CTRL | Qt::Key_Y)},
        {cmd::Redo, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
        {cmd::Undo, QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {cmd::Undo, QKeySequence(Qt::ALT | Qt::Key_Backspace)},
        {cmd::NewFromTemplate, QKeySequence(Qt::CTRL | Qt::Key_F)},   // the program's own key stays
        {cmd::SaveAsTemplate, QKeySequence(Qt::CTRL | Qt::Key_T)},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(frame->Router()->Action(c.command)->shortcuts().contains(c.key)) << c.key.toString().toStdString();
    // The platform's own lists are bound whole, unless the program gave a key
    // to another command.
    const std::pair<int, QKeySequence::StandardKey> standard[] = {
        {cmd::Undo, QKeySequence::Undo},   {cmd::Redo, QKeySequence::Redo}, {cmd::Cut, QKeySequence::Cut},
        {cmd::Copy, QKeySequence::Copy},   {cmd::Paste, QKeySequence::Paste}, {cmd::Close, QKeySequence::Close},
        {cmd::Save, QKeySequence::Save},   {cmd::Open, QKeySequence::Open},
        {cmd::SelectAll, QKeySequence::SelectAll},
    };
    for (const auto& [command, key] : standard)
        for (const QKeySequence& bound : QKeySequence::keyBindings(key))
            EXPECT_TRUE(frame->Router()->Action(command)->shortcuts().contains(bound))
                << bound.toString().toStdString();

    // On the page: undo an insertion with Ctrl+Z, redo it with either key.
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    view->setFocus();
    ASSERT_NE(Add(kText, CRect(20, 20, 200, 80)), nullptr);
    const QKeySequence redoKeys[] = {QKeySequence(Qt::CTRL | Qt::Key_Y),
                                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)};
    for (const QKeySequence& redo : redoKeys) {
        SCOPED_TRACE(redo.toString().toStdString());
        frame->OnIdle();   // as the idle timer does: the commands' states
        QTest::keySequence(view, QKeySequence(Qt::CTRL | Qt::Key_Z));
        Settle();
        EXPECT_EQ(Doc()->GetObjectCount(), 0);
        frame->OnIdle();
        QTest::keySequence(view, redo);
        Settle();
        EXPECT_EQ(Doc()->GetObjectCount(), 1);
    }

    // Each of the desktop's close keys closes the page, through File > Close.
    ui.messageAnswer = QMessageBox::No;
    for (const QKeySequence& close : QKeySequence::keyBindings(QKeySequence::Close)) {
        SCOPED_TRACE(close.toString().toStdString());
        ASSERT_TRUE(frame->Router()->Execute(cmd::NewBlankPage));
        Settle();
        const size_t open = frame->PageFrames().size();
        frame->OnIdle();
        QTest::keySequence(frame->GetActivePageView()->Widget(), close);
        Settle();
        EXPECT_EQ(frame->PageFrames().size(), open - 1);
    }
}

TEST_F(Editor, UnsavedChangesShowInTheCaptionAndTheTab)
{
    QTabBar* tabs = frame->DocumentTabs()->TabBar();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 1);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_FALSE(Page()->isWindowModified());
    EXPECT_FALSE(tabs->tabText(0).contains(QLatin1Char('*')));

    // An edit marks the page; saving (the flag cleared) unmarks it.
    view->InsertObjectAtNextPoint(kText);
    Settle();
    ASSERT_EQ(Doc()->GetObjectCount(), 1);
    EXPECT_TRUE(Page()->isWindowModified());
    EXPECT_TRUE(frame->isWindowModified());
    EXPECT_TRUE(tabs->tabText(0).trimmed().endsWith(QLatin1Char('*'))) << tabs->tabText(0).toStdString();
    EXPECT_TRUE(frame->windowTitle().endsWith(QStringLiteral("[*]")));

    Doc()->SetModifiedFlag(FALSE);
    Settle();
    EXPECT_FALSE(Page()->isWindowModified());
    EXPECT_FALSE(frame->isWindowModified());
    EXPECT_FALSE(tabs->tabText(0).contains(QLatin1Char('*'))) << tabs->tabText(0).toStdString();
    EXPECT_FALSE(Page()->DisplayTitle().contains(QStringLiteral("[*]")));
}

} // namespace
