// Tools: insertion through the factory, moving, resizing by handle, the
// clamp at 0, snapping, container membership, and the undo step of each.
#include <QTest>

#include "canvas/canvassettings.h"
#include "canvas/drawtool.h"
#include "canvas/objectfactory.h"
#include "canvas_fixture.h"
#include "objects/text/webhtml.h"
#include "shell/commandrouter.h"

namespace {

// Adds nothing of its own; the derived name gives these tests their own gtest suite. gtest builds
// a new fixture object for each test, so objects left by one test are not in the document of the
// next.
class ToolTest : public CanvasTest
{
};

TEST_F(ToolTest, DragInsertBuildsTheKindInAnyDirectionAsOneUndoStep)
{
    // Down-right, and up-left (the object refuses mirrored rectangles while
    // growing; the release gives it the dragged box).
    const std::pair<CPoint, CPoint> drags[] = {{CPoint(20, 30), CPoint(120, 90)}, {CPoint(120, 90), CPoint(20, 30)}};
    // With this setting on, command 5013 only makes the insert tool current and waits for a drag.
    // InsertWithoutDragCascadesAndRestartsPastX500 does not switch it on and gets an object
    // straight from the command.
    Settings().m_bEnableDragDrop = TRUE;
    for (const auto& [from, to] : drags) {
        view->OnCommand(5013);
        EXPECT_EQ(CDrawTool::CurrentTool(), 5013);
        // Read after the tool is chosen, so that the later comparison counts the drag alone.
        const int steps = doc.GetUndoCount();
        const int count = doc.GetObjectCount();
        Drag(from, to);
        ASSERT_EQ(doc.GetObjectCount(), count + 1);
        // A new object goes to the end of the list, so the old count is its index: 0 in the first
        // pass, 1 in the second.
        CWebBase* obj = doc.GetObjects().GetAt(count);
        EXPECT_TRUE(obj->IsKindOf(RUNTIME_CLASS(CWebHtml)));
        EXPECT_EQ(obj->GetRect(), CRect(20, 30, 120, 90));
        EXPECT_EQ(view->Selection(), std::vector<CWebBase*>{obj});
        EXPECT_EQ(CDrawTool::CurrentTool(), CDrawTool::kSelectTool);
        EXPECT_EQ(doc.GetUndoCount(), steps + 1);
    }
    // Takes back the second drag only, so one of the two objects remains. After undo and redo the
    // object is fetched from the document again instead of through an older pointer.
    view->OnEditUndo();
    EXPECT_EQ(doc.GetObjectCount(), 1);
    view->OnEditRedo();
    ASSERT_EQ(doc.GetObjectCount(), 2);
    EXPECT_EQ(doc.GetObjects().GetAt(1)->GetRect(), CRect(20, 30, 120, 90));
}

TEST_F(ToolTest, ClickWithInsertToolCreatesNothingAndSelectsLikeTheSelectTool)
{
    CWebBase* existing = AddHtml(CRect(200, 200, 260, 260));
    Settings().m_bEnableDragDrop = TRUE;
    view->OnCommand(5013);
    // The point lies inside the existing object (200 to 260 on both axes). A press and release
    // without movement gives no box to insert, so it has to act as a plain selecting click.
    Click(CPoint(210, 210));
    EXPECT_EQ(doc.GetObjectCount(), 1);
    EXPECT_EQ(view->Selection(), std::vector<CWebBase*>{existing});
}

TEST_F(ToolTest, InsertWithoutDragCascadesAndRestartsPastX500)
{
    Settings().m_nHorzSpace = 24;
    Settings().m_nVertSpace = 24;
    view->OnCommand(5013);
    view->OnCommand(5013);
    ASSERT_EQ(doc.GetObjectCount(), 2);
    EXPECT_EQ(doc.GetObjects().GetAt(0)->GetRect(), CRect(34, 34, 184, 184));
    EXPECT_EQ(doc.GetObjects().GetAt(1)->GetRect(), CRect(58, 58, 208, 208));
    // From x 490 the next step reaches 514: back to (24, 24).
    for (int i = 0; i < 20; ++i)
        view->OnCommand(5013);
    // Object i starts at 34 + 24 * i until the restart, so index 19 is at 34 + 456 = 490. The two
    // inserts above and the twenty of the loop make 22 objects, so both indexes exist.
    EXPECT_EQ(doc.GetObjects().GetAt(19)->GetRect().TopLeft(), CPoint(490, 490));
    EXPECT_EQ(doc.GetObjects().GetAt(20)->GetRect().TopLeft(), CPoint(24, 24));
    EXPECT_EQ(CDrawTool::CurrentTool(), CDrawTool::kSelectTool);
}

TEST_F(ToolTest, InsertCommandsWithoutAKindAreDisabledAndBuildNothing)
{
    // 5045 and 5012 have no kind in this test program; 5013 does.
    CCmdUI html(5013), logo(5045), select(5000);
    view->OnUpdateCommand(html);
    view->OnUpdateCommand(logo);
    view->OnUpdateCommand(select);
    EXPECT_TRUE(html.m_enabled);
    EXPECT_FALSE(logo.m_enabled);
    // 5000 is checked because the select tool is current here: asking for the state of 5013 does
    // not choose it.
    EXPECT_TRUE(select.m_enabled && select.m_checked);
    // Driven anyway, it builds nothing and leaves the selection's size alone.
    CWebBase* selected = AddHtml(CRect(10, 10, 60, 60));
    view->Select(selected);
    // This call goes round the disabled command, so the insertion itself has to cope with an id
    // that has no kind. The selected object is there to show that a failed insertion does not go
    // on to place or size whatever happens to be selected.
    view->InsertObjectAtNextPoint(5045);
    EXPECT_EQ(doc.GetObjectCount(), 1);
    EXPECT_EQ(selected->GetRect(), CRect(10, 10, 60, 60));
}

TEST_F(ToolTest, FinisherThatCancelsRemovesTheObject)
{
    // A kind whose step after insertion is cancelled (a file dialog, say).
    ObjectKind kind{5045, RUNTIME_CLASS(CWebHtml),
                    [](const CRect& r, CVeltranoDoc*) -> CWebBase* { return new CWebHtml(r); },
                    [](CWebBase*, CVeltranoView*) { return false; }};
    // The last member runs once the object has been built. Its false return has to take back the
    // whole insertion: the list, the selection and the undo count must end as they were before the
    // command.
    objectfactory::Register(kind);
    const int steps = doc.GetUndoCount();
    view->OnCommand(5045);
    EXPECT_EQ(doc.GetObjectCount(), 0);
    EXPECT_TRUE(view->Selection().empty());
    EXPECT_EQ(doc.GetUndoCount(), steps);
    // The registry outlives this test, and InsertCommandsWithoutAKindAreDisabledAndBuildNothing
    // depends on 5045 having no kind. Registering the id again with null members replaces the
    // entry, and Find then gives nullptr.
    objectfactory::Register(ObjectKind{5045, nullptr, nullptr, nullptr});
    EXPECT_EQ(objectfactory::Find(5045), nullptr);
}

TEST_F(ToolTest, MoveThroughRealMouseEventsIsOneUndoStep)
{
    CWebBase* obj = AddHtml(CRect(50, 50, 150, 100));
    // Undo goes back to an earlier snapshot, so one that holds the object at its starting place
    // has to exist before the move.
    doc.TakeSnapshot();
    view->show();
    const int steps = doc.GetUndoCount();
    QWidget* vp = view->viewport();
    QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(60, 60));
    // Sends moves at x = 61, 64 and so on up to 88, because 91 is past the limit; the separate
    // move below reaches the end point. However many moves arrive, the undo count may grow by one
    // only.
    for (int x = 61; x <= 90; x += 3)
        QTest::mouseMove(vp, QPoint(x, 60 + (x - 60) / 2));
    QTest::mouseMove(vp, QPoint(90, 75));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(90, 75));
    // The mouse went from (60, 60) to (90, 75), so both corners shift by (30, 15).
    EXPECT_EQ(obj->GetRect(), CRect(80, 65, 180, 115));
    EXPECT_EQ(doc.GetUndoCount(), steps + 1);
    view->OnEditUndo();
    EXPECT_EQ(doc.GetObjects().GetAt(0)->GetRect(), CRect(50, 50, 150, 100));
    view->OnEditRedo();
    EXPECT_EQ(doc.GetObjects().GetAt(0)->GetRect(), CRect(80, 65, 180, 115));
}

TEST_F(ToolTest, ResizeByEachHandleIsOneUndoStepEach)
{
    // Which edges follow the mouse for each handle (1 top-left, clockwise).
    struct Case { int handle; bool left, top, right, bottom; };
    const Case cases[] = {
        {1, true, true, false, false}, {2, false, true, false, false}, {3, false, true, true, false},
        {4, false, false, true, false}, {5, false, false, true, true}, {6, false, false, false, true},
        {7, true, false, false, true}, {8, true, false, false, false},
    };
    const CRect start(100, 100, 200, 200);
    CWebBase* obj = AddHtml(start);
    CRect beforeLast, last;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handle);
        // Each handle starts from the same rectangle, whatever the previous one left. The undo
        // count is read after this reset and the selection, so neither can be mistaken for the
        // step of the drag.
        obj->SetRectDirect(start);
        view->Select(obj);
        const CPoint h = obj->GetHandlePoint(c.handle);
        // The two offsets differ, so swapped axes would show. Handle 2 moves just the top edge,
        // for instance: the top follows the 20 and the 10 across is ignored.
        const CPoint to = h + CSize(10, 20);
        const int steps = doc.GetUndoCount();
        view->HandleLButtonDown(0, h);
        // The press alone has to enter the sizing state with the right handle; after the release
        // it would be too late to look.
        EXPECT_EQ(CDrawTool::GetDragState(), CDrawTool::Size);
        EXPECT_EQ(CDrawTool::GetDragHandle(), c.handle);
        view->HandleMouseMove(0, to);
        view->HandleLButtonUp(0, to);
        // The moved edges go to the mouse point; the others stay.
        const CRect expected(c.left ? to.x : start.left, c.top ? to.y : start.top, c.right ? to.x : start.right,
                             c.bottom ? to.y : start.bottom);
        EXPECT_EQ(obj->GetRect(), expected);
        EXPECT_EQ(doc.GetUndoCount(), steps + 1);
        // Keeps the results of the last two passes: after the loop beforeLast belongs to handle 7
        // and last to handle 8. Undo therefore shows the rectangle of handle 7, not the start
        // rectangle that SetRectDirect put back before the final drag.
        beforeLast = last;
        last = obj->GetRect();
    }
    // Undo goes back to the snapshot of the previous resize, redo forward.
    view->OnEditUndo();
    EXPECT_EQ(doc.GetObjects().GetAt(0)->GetRect(), beforeLast);
    view->OnEditRedo();
    EXPECT_EQ(doc.GetObjects().GetAt(0)->GetRect(), last);
}

TEST_F(ToolTest, DragStopsTheWholeSelectionAtZero)
{
    CWebBase* a = AddHtml(CRect(5, 40, 55, 90));
    CWebBase* b = AddHtml(CRect(100, 8, 150, 58));
    view->Select(a);
    view->Select(b, true);
    // The press hits a, which is already selected, so both objects stay selected and move
    // together. Each axis is limited by the object nearest to 0: a allows 5 to the left and b
    // allows 8 up, so both move by (-5, -8). Clamping them one by one would change the distance
    // between them.
    Drag(CPoint(20, 50), CPoint(0, 30));   // (-20, -20)
    EXPECT_EQ(a->GetRect(), CRect(0, 32, 50, 82));
    EXPECT_EQ(b->GetRect(), CRect(95, 0, 145, 50));
}

TEST_F(ToolTest, SnappedDragLandsOnTheGrid)
{
    Settings().m_bSnapToGrid = TRUE;
    Settings().m_nHorzSpace = 24;
    Settings().m_nVertSpace = 20;
    CWebBase* obj = AddHtml(CRect(30, 30, 80, 70));
    // Without snapping, the last target would put the object at (51, 25), which is on neither grid
    // line. The checks ask for multiples of 24 and 20 and an unchanged size, and leave open which
    // grid line is taken.
    for (CPoint to : {CPoint(47, 43), CPoint(130, 99), CPoint(61, 35)}) {
        Drag(CPoint(40, 40), to);
        const CRect r = obj->GetRect();
        SCOPED_TRACE(testing::Message() << r.left << "," << r.top);
        EXPECT_EQ(r.left % 24, 0);
        EXPECT_EQ(r.top % 20, 0);
        EXPECT_EQ(r.Size(), CSize(50, 40));
        // Puts the object back under (40, 40), where the next drag presses.
        obj->SetRectDirect(CRect(30, 30, 80, 70));
    }
}

TEST_F(ToolTest, MovingIntoContainersFollowsStrictContainment)
{
    CTestContainer* left = AddContainer(CRect(0, 0, 200, 200));
    CTestContainer* right = AddContainer(CRect(300, 0, 500, 200));
    CWebBase* obj = AddHtml(CRect(250, 50, 290, 90));
    view->Select(obj);

    // The link is held on both sides, as the parent id in the object and as the child list in the
    // container. Each drag below checks both, since a change to one side alone would leave them
    // contradicting each other.
    Drag(CPoint(260, 60), CPoint(60, 60));   // to (50, 50): inside the left one
    EXPECT_EQ(obj->GetParentId(), left->GetId());
    EXPECT_EQ(left->children, std::vector<int>{obj->GetId()});
    EXPECT_FALSE(left->highlight);   // cleared at the release

    Drag(CPoint(60, 60), CPoint(360, 60));   // into the right one: leaves the left list
    EXPECT_EQ(obj->GetParentId(), right->GetId());
    EXPECT_TRUE(left->children.empty());
    EXPECT_EQ(right->children, std::vector<int>{obj->GetId()});

    // Touching the container's edge is not inside it.
    Drag(CPoint(360, 60), CPoint(310, 60));   // left edge at 300 == container left
    EXPECT_EQ(obj->GetRect().left, 300);
    // -1 means no parent. The object spans 300 to 340 and would fit with its left edge on the
    // border, but containment is strict, so it leaves the container.
    EXPECT_EQ(obj->GetParentId(), -1);
    EXPECT_TRUE(right->children.empty());
}

TEST_F(ToolTest, HighlightShowsTheContainerUnderADrag)
{
    CTestContainer* form = AddContainer(CRect(0, 0, 200, 200));
    CWebBase* obj = AddHtml(CRect(250, 50, 290, 90));
    view->Select(obj);
    // Press, move and release are sent one by one because the highlight exists only while the
    // button is down.
    view->HandleLButtonDown(0, CPoint(260, 60));
    view->HandleMouseMove(0, CPoint(60, 60));
    EXPECT_TRUE(form->highlight);
    view->HandleLButtonUp(0, CPoint(60, 60));
    EXPECT_FALSE(form->highlight);
}

TEST_F(ToolTest, EscapeDuringInsertReturnsToTheSelectTool)
{
    Settings().m_bEnableDragDrop = TRUE;
    view->OnCommand(5013);
    // Drops the chosen insert tool before any mouse press. The current tool is asked of the class
    // and not of the view, so it has to be put back explicitly.
    view->OnCommand(32768);
    EXPECT_EQ(CDrawTool::CurrentTool(), CDrawTool::kSelectTool);
}

} // namespace
