/*
 * Checks the rulers in three layers. RulerGeometry is plain arithmetic: it places ticks, the page
 * edge and the drag handle from page size, zoom and scroll. CRulerSplitterWnd decides whether the
 * rulers are visible and passes the mouse mark on to them. The last test sends mouse events to the
 * ruler of a real frame and follows a drag through to the document, its modified flag and its undo
 * list.
 */
#include <gtest/gtest.h>

#include <QGridLayout>
#include <QTest>

#include "model/veltranodoc.h"
#include "shell/childframe.h"
#include "shell/pageviewapi.h"
#include "shell/rulergeometry.h"
#include "shell/rulersplitter.h"
#include "shell/rulerview.h"

namespace {

// Drops the positions, so that a whole run of tick numbers can be compared in one expectation.
std::vector<int> Values(const std::vector<RulerTick>& ticks)
{
    std::vector<int> values;
    for (const RulerTick& t : ticks)
        values.push_back(t.value);
    return values;
}

TEST(RulerGeometry, PageOf800Unscrolled)
{
    RulerGeometry g;
    g.pageSize = 800;
    // Ticks begin one step in, not at 0, and include the page edge: 800 / 100 gives 8, 800 / 10
    // gives 80 and 800 / 5 gives 160.
    const auto hundreds = g.Ticks(100);
    EXPECT_EQ(Values(hundreds), (std::vector<int>{100, 200, 300, 400, 500, 600, 700, 800}));
    EXPECT_EQ(hundreds.front().position, 100);
    EXPECT_EQ(hundreds.back().position, 800);
    EXPECT_EQ(g.Ticks(10).size(), 80u);
    EXPECT_EQ(g.Ticks(5).size(), 160u);
    EXPECT_EQ(g.PageEdge(), 800);
    // The handle is 7 pixels wide and centred on the edge, 800 - 3 to 800 + 3. QRect::right() is
    // the last pixel inside, so 803 still hits and 804 does not.
    const QRect handle = g.HandleRect(true);
    EXPECT_EQ(handle.left(), 797);
    EXPECT_EQ(handle.right(), 803);
    EXPECT_EQ(handle.top(), 1);
    EXPECT_TRUE(g.HitsHandle(797));
    EXPECT_TRUE(g.HitsHandle(803));
    EXPECT_FALSE(g.HitsHandle(796));
    EXPECT_FALSE(g.HitsHandle(804));
}

TEST(RulerGeometry, ScrolledAndZoomed)
{
    RulerGeometry g;
    g.pageSize = 800;
    g.scroll = 250;
    const auto ticks = g.Ticks(100);
    // The first visible number is 300 at x 50.
    auto firstVisible = std::find_if(ticks.begin(), ticks.end(), [](const RulerTick& t) { return t.position >= 0; });
    ASSERT_NE(firstVisible, ticks.end());
    EXPECT_EQ(firstVisible->value, 300);
    EXPECT_EQ(firstVisible->position, 50);
    EXPECT_EQ(g.PageEdge(), 550);
    // False asks for the vertical ruler's handle, which is measured along y: 550 - 3 = 547.
    EXPECT_EQ(g.HandleRect(false).top(), 547);

    RulerGeometry half;
    half.pageSize = 800;
    half.zoom = 0.5f;
    EXPECT_EQ(half.PageEdge(), 400);
    EXPECT_EQ(Values(half.Ticks(100)), (std::vector<int>{100, 200, 300, 400}));
    // Index 1 is the number 200, drawn at 200 * 0.5 = 100.
    EXPECT_EQ(half.Ticks(100)[1].position, 100);
}

TEST(RulerSplitter, ShowHideAndZoomedPages)
{
    CRulerSplitterWnd splitter;
    EXPECT_FALSE(splitter.RulersShown());
    EXPECT_EQ(splitter.Gap(), CRulerSplitterWnd::kGapHidden);
    splitter.ShowRulers(true, true);
    // Wanted records the user's choice and Shown the present state; the two part company below
    // when the zoom changes.
    EXPECT_TRUE(splitter.RulersWanted());
    EXPECT_EQ(splitter.Gap(), CRulerSplitterWnd::kGapShown);
    EXPECT_EQ(splitter.HorizontalRuler()->maximumHeight(), RulerGeometry::kThickness);
    // A zoomed-out page hides them for now; the wish stays and returns them.
    splitter.UpdateRulers(0, 0, 0, 0, 0, 800, 600, 0.5f, nullptr);
    EXPECT_FALSE(splitter.RulersShown());
    EXPECT_TRUE(splitter.RulersWanted());
    // Going back to full zoom is enough; ShowRulers is not called again.
    splitter.UpdateRulers(0, 0, 0, 0, 0, 800, 600, 1.0f, nullptr);
    EXPECT_TRUE(splitter.RulersShown());
    // The mark moves with the mouse, ignores points beyond the page, and a repaint drops it.
    splitter.UpdateRulers(3, 0, 0, 120, 40, 800, 600, 1.0f, nullptr);
    EXPECT_EQ(splitter.HorizontalRuler()->MarkPosition(), 120);
    EXPECT_EQ(splitter.VerticalRuler()->MarkPosition(), 40);
    // Here x 900 lies beyond the page width of 800, so the mark stays at 120 from the call before.
    splitter.UpdateRulers(3, 0, 0, 900, 40, 800, 600, 1.0f, nullptr);
    EXPECT_EQ(splitter.HorizontalRuler()->MarkPosition(), 120);
    splitter.UpdateRulers(2, 10, 0, 0, 0, 800, 600, 1.0f, nullptr);
    EXPECT_EQ(splitter.HorizontalRuler()->MarkPosition(), 0);
}

TEST(ChildFrame, DraggingTheHandleResizesThePageAsOneEdit)
{
    auto doc = std::make_unique<CVeltranoDoc>();
    // The frame takes the document over, so this plain pointer is kept for the checks and must not
    // be used once the frame is gone.
    CVeltranoDoc* page = doc.get();
    CChildFrame frame(std::move(doc));
    frame.resize(1000, 700);
    frame.show();
    frame.GetView()->OnInitialUpdate();
    page->TakeSnapshot();
    ASSERT_EQ(page->GetPageSize().cx, 800);
    // Counted after the snapshot, so that the drag alone has to account for the one extra step.
    const int steps = page->GetUndoCount();
    CRulerView* ruler = frame.Splitter()->HorizontalRuler();
    ASSERT_TRUE(frame.Splitter()->RulersShown());

    const int edge = ruler->Geometry().PageEdge();
    ASSERT_EQ(edge, 800);
    QTest::mousePress(ruler, Qt::LeftButton, {}, QPoint(edge, 8));
    EXPECT_TRUE(ruler->IsDragging());
    QTest::mouseMove(ruler, QPoint(edge + 20, 8));
    // Both moves count from the press, not from each other: 800 + 40 gives 840, where adding them
    // up would give 860.
    QTest::mouseMove(ruler, QPoint(edge + 40, 8));
    EXPECT_EQ(page->GetPageSize().cx, 840) << "the page follows the handle";
    EXPECT_FALSE(page->IsModified()) << "the edit is made at the release";
    QTest::mouseRelease(ruler, Qt::LeftButton, {}, QPoint(edge + 40, 8));
    EXPECT_FALSE(ruler->IsDragging());
    EXPECT_EQ(page->GetPageSize().cx, 840);
    EXPECT_EQ(page->GetPageSize().cy, 600);
    EXPECT_TRUE(page->IsModified());
    EXPECT_TRUE(frame.isWindowModified());
    EXPECT_EQ(page->GetUndoCount(), steps + 1) << "one undo step for the drag";
    // A single undo must take back the whole drag, which also puts the page at 800 again for the
    // next one.
    ASSERT_TRUE(page->Undo());
    EXPECT_EQ(page->GetPageSize().cx, 800);

    // A drag far to the left keeps a page of one pixel.
    QTest::mousePress(ruler, Qt::LeftButton, {}, QPoint(ruler->Geometry().PageEdge(), 8));
    // Followed literally, this would give a width of -2000, so the lower bound has to step in.
    QTest::mouseMove(ruler, QPoint(-2000, 8));
    QTest::mouseRelease(ruler, Qt::LeftButton, {}, QPoint(-2000, 8));
    EXPECT_EQ(page->GetPageSize().cx, 1);

    // A press and release that changes nothing is no edit; a press away from
    // the handle does nothing.
    page->SetModifiedFlag(FALSE);
    const int before = page->GetUndoCount();
    // The page is now 1 pixel wide, so its handle lies around x 1 and this press does grab it. The
    // size stays the same, hence no undo step.
    QTest::mousePress(ruler, Qt::LeftButton, {}, QPoint(1, 8));
    QTest::mouseRelease(ruler, Qt::LeftButton, {}, QPoint(1, 8));
    EXPECT_FALSE(page->IsModified());
    EXPECT_EQ(page->GetUndoCount(), before);
    // The handle now ends at x 4, so 300 is well away from it.
    QTest::mousePress(ruler, Qt::LeftButton, {}, QPoint(300, 8));
    EXPECT_FALSE(ruler->IsDragging());
}

} // namespace
