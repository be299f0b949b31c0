// The scroll range of a shown view follows every edit that changes how far
// the page's objects reach, by the time the command returns and with no
// further event handled: inserts from the menu and by dragging the tool,
// cut, paste, undo, redo, a sheet's OK, keys, the mouse and delete. (The
// program's application comes from test_cancelled_steps.cpp's environment.)
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

#include "canvas/canvassettings.h"
#include "canvas/clipboard.h"
#include "canvas/drawtool.h"
#include "canvas/veltranoview.h"
#include "model/veltranodoc.h"
#include "objects/tables/webtable.h"
#include "objects/text/webhtml.h"
#include "shell/appsettings.h"
#include "shell/commandids.h"
#include "support/answeringui.h"

namespace {

using test_support::AcceptNumbers;

// A new page in a shown view of 600 x 400. Public: the cases below act on it.
class ScrollExtent : public testing::Test
{
public:
    void NewPage(bool fixedPageSize)
    {
        view.reset();
        doc = std::make_unique<CVeltranoDoc>();
        ASSERT_TRUE(doc->OnNewDocument());
        CanvasSettings() = CAppSettings();
        CanvasSettings().m_bFixedPageSize = fixedPageSize;
        CanvasSettings().m_bSnapToGrid = FALSE;
        CDrawTool::ResetState();
        view = std::make_unique<CVeltranoView>(doc.get());
        view->resize(600, 400);
        view->OnInitialUpdate();
        view->show();
    }
    ~ScrollExtent() override
    {
        view.reset();
        doc.reset();
        CDrawTool::ResetState();
    }

    // An object of the custom HTML kind at r, as one finished edit.
    CWebBase* Place(const CRect& r)
    {
        auto* obj = new CWebHtml(r);
        doc->AddObject(obj);
        doc->RecordEdit();
        return obj;
    }
    CWebTable* Table(int columns, int rows)
    {
        auto* table = new CWebTable(CRect(10, 10, 160, 160));
        doc->AddObject(table);
        table->SetView(view.get());
        table->SetLayout(columns, rows, 1, 0, 1);
        doc->RecordEdit();
        return table;
    }

    // The scroll bars' maxima the page needs: the page and every object,
    // reached with the margin of a page's extent, less what the window shows.
    QSize Needed() const
    {
        CSize reach = doc->GetPageSize();
        for (const auto& obj : doc->GetObjects()) {
            const CRect r = obj->GetNormalizedRect();
            reach.cx = std::max(reach.cx, r.right);
            reach.cy = std::max(reach.cy, r.bottom);
        }
        const CSize extent = CVeltranoView::ScrollSizeFor(reach);
        const QSize shown = view->viewport()->size();
        return {std::max(0, extent.cx - shown.width()), std::max(0, extent.cy - shown.height())};
    }
    static QByteArray ClipboardBlock()
    {
        const QMimeData* data = QApplication::clipboard()->mimeData();
        return data ? data->data(QString::fromLatin1(webpagedata::kMimeType)) : QByteArray();
    }
    QSize Range() const { return {view->horizontalScrollBar()->maximum(), view->verticalScrollBar()->maximum()}; }

    test_support::AnsweringUi ui;
    std::unique_ptr<CVeltranoDoc> doc;
    std::unique_ptr<CVeltranoView> view;
};

TEST_F(ScrollExtent, TheRangeFollowsEachEditBeforeTheCommandReturns)
{
    const CRect far(1500, 1200, 1600, 1250);
    struct Case
    {
        const char* what;
        std::function<void(ScrollExtent&)> prepare;
        std::function<void(ScrollExtent&)> act;
        bool grows;   // false: the range shrinks
    };
    const Case cases[] = {
        {"Insert Table of 200 x 200 from the menu", nullptr,
         [](ScrollExtent& t) {
             t.ui.answer = AcceptNumbers({{"columns", 200}, {"rows", 200}});
             ASSERT_TRUE(t.view->OnCommand(5021));
         },
         true},
        {"Insert Table of 200 x 200 by dragging its tool", nullptr,
         [](ScrollExtent& t) {
             CanvasSettings().m_bEnableDragDrop = TRUE;
             t.ui.answer = AcceptNumbers({{"columns", 200}, {"rows", 200}});
             ASSERT_TRUE(t.view->OnCommand(5021));
             QWidget* vp = t.view->viewport();
             QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(40, 40));
             QTest::mouseMove(vp, QPoint(140, 120));
             QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(240, 200));
         },
         true},
        {"Table Properties' OK with a wider padding",
         [](ScrollExtent& t) { t.view->Select(t.Table(30, 30)); },
         [](ScrollExtent& t) {
             t.ui.answer = AcceptNumbers({{"id_1417", 40}});
             ASSERT_TRUE(t.view->OnCommand(cmd::TableProperties));
         },
         true},
        {"Cut of an object beyond the page", [far](ScrollExtent& t) { t.view->Select(t.Place(far)); },
         [](ScrollExtent& t) { ASSERT_TRUE(t.view->OnCommand(cmd::Cut)); }, false},
        {"Delete of an object beyond the page", [far](ScrollExtent& t) { t.view->Select(t.Place(far)); },
         [](ScrollExtent& t) { ASSERT_TRUE(t.view->OnCommand(cmd::Delete)); }, false},
        {"Paste of an object beyond the page",
         [far](ScrollExtent& t) {
             t.view->Select(t.Place(far));
             t.view->OnEditCut();
         },
         [](ScrollExtent& t) { ASSERT_TRUE(t.view->PasteBlock(t.ClipboardBlock(), CPoint(0, 0))); }, true},
        {"Undo of an object placed beyond the page", [far](ScrollExtent& t) { t.Place(far); },
         [](ScrollExtent& t) { ASSERT_TRUE(t.view->OnCommand(cmd::Undo)); }, false},
        {"Redo of it",
         [far](ScrollExtent& t) {
             t.Place(far);
             t.view->OnEditUndo();
         },
         [](ScrollExtent& t) { ASSERT_TRUE(t.view->OnCommand(cmd::Redo)); }, true},
        {"Right arrow moving an object past the page's edge",
         [](ScrollExtent& t) { t.view->Select(t.Place(CRect(700, 100, 1300, 150))); },
         [](ScrollExtent& t) { QTest::keyClick(t.view.get(), Qt::Key_Right); }, true},
        {"Ctrl+Down making an object taller past the page's edge",
         [](ScrollExtent& t) { t.view->Select(t.Place(CRect(100, 500, 200, 900))); },
         [](ScrollExtent& t) { QTest::keyClick(t.view.get(), Qt::Key_Down, Qt::ControlModifier); }, true},
        {"the mouse dragging an object past the window's corner",
         [](ScrollExtent& t) { t.view->Select(t.Place(CRect(300, 200, 780, 580))); },
         [](ScrollExtent& t) {
             QWidget* vp = t.view->viewport();
             QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(320, 220));
             QTest::mouseMove(vp, QPoint(450, 300));
             QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(580, 380));
         },
         true},
    };
    for (const bool fixed : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (fixed ? ", fixed page size" : ", page grows to its objects"));
            NewPage(fixed);
            if (c.prepare)
                c.prepare(*this);
            // What the preparation left pending is settled; the edit itself
            // gets no event loop.
            QApplication::processEvents();
            ASSERT_EQ(Range(), Needed()) << "before";
            const QSize before = Range();

            c.act(*this);

            const QSize after = Range();
            EXPECT_EQ(after, Needed());
            if (c.grows)
                EXPECT_TRUE(after.width() > before.width() || after.height() > before.height());
            else
                EXPECT_TRUE(after.width() < before.width() || after.height() < before.height());
        }
    }
}

// The table the user saw without scroll bars: right after Insert Table both
// bars are shown and reach its far corner.
TEST_F(ScrollExtent, ALargeTableInsertedFromTheMenuShowsBothScrollBars)
{
    NewPage(false);
    ui.answer = AcceptNumbers({{"columns", 200}, {"rows", 200}});
    ASSERT_TRUE(view->OnCommand(5021));
    ASSERT_EQ(doc->GetObjectCount(), 1);
    const CRect table = doc->GetObjects().GetAt(0)->GetNormalizedRect();
    ASSERT_GT(table.right, 3000);
    ASSERT_GT(table.bottom, 2000);
    EXPECT_TRUE(view->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(view->verticalScrollBar()->isVisible());
    EXPECT_GE(view->horizontalScrollBar()->maximum() + view->viewport()->width(), table.right);
    EXPECT_GE(view->verticalScrollBar()->maximum() + view->viewport()->height(), table.bottom);
}

} // namespace
