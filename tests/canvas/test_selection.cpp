// Selection rules: clicks with Shift, the rubber band, groups, containers and
// their children, Tab order and the arrow keys.
#include <QTest>

#include "canvas/canvassettings.h"
#include "canvas/drawtool.h"
#include "canvas_fixture.h"

namespace {

using Objects = std::vector<CWebBase*>;

// The fixture adds nothing to the inherited view, doc and helpers. The tests compare
// view->Selection() as an ordered list, so an expected value fixes the order of the objects as
// well as which ones are selected.
class SelectionTest : public CanvasTest
{
};

TEST_F(SelectionTest, ShiftClickAddsAndRemoves)
{
    CWebBase* a = AddHtml(CRect(10, 10, 60, 60));
    CWebBase* b = AddHtml(CRect(100, 10, 150, 60));
    Click(CPoint(20, 20));
    // With Shift the click puts b behind a. The same click on an object that is already selected
    // takes that one out and leaves the rest, so b remains below.
    Click(CPoint(110, 20), kMkShift);
    EXPECT_EQ(view->Selection(), (Objects{a, b}));
    Click(CPoint(20, 20), kMkShift);
    EXPECT_EQ(view->Selection(), Objects{b});
    Click(CPoint(300, 300));   // the empty page clears
    EXPECT_TRUE(view->Selection().empty());
}

TEST_F(SelectionTest, RubberBandSelectsWhatItTouches)
{
    CWebBase* a = AddHtml(CRect(10, 10, 60, 60));
    CWebBase* b = AddHtml(CRect(100, 10, 150, 60));
    AddHtml(CRect(300, 300, 350, 350));
    // Touching is enough: the band ends at x 120, inside b (100 to 150), and at y 30, halfway down
    // both objects. The third object starts at 300 and stays out.
    Drag(CPoint(5, 5), CPoint(120, 30));
    EXPECT_EQ(view->Selection(), (Objects{a, b}));
    EXPECT_EQ(CDrawTool::GetDragState(), CDrawTool::NetSelect);

    // The band also works on a scrolled page: it is taken in page coordinates.
    doc.SetPageSize(CSize(2000, 2000));
    view->SetPageSize(CSize(2000, 2000));
    // Scrolled by 250, the client points (290, 40) and (310, 60) are the page points (290, 290)
    // and (310, 310), which take in the corner of the object at 300. Read as page coordinates, the
    // same band would touch nothing.
    view->ScrollTo(0, 250);
    Drag(CPoint(290, 40), CPoint(310, 60));
    ASSERT_EQ(view->Selection().size(), 1u);
    EXPECT_EQ(view->Selection().front()->GetRect(), CRect(300, 300, 350, 350));
}

TEST_F(SelectionTest, RubberBandOverAContainerEndsWithTheContainerAlone)
{
    CTestContainer* form = AddContainer(CRect(10, 10, 300, 300));
    CWebBase* child = AddHtml(CRect(50, 50, 100, 100));
    // The relation is held on both sides, as a child id in the container and a parent id in the
    // child, so both have to be set.
    form->AddChild(child->GetId());
    child->SetParentId(form->GetId());

    Drag(CPoint(0, 0), CPoint(120, 120));
    EXPECT_EQ(view->Selection(), Objects{form});

    // With Ctrl the containers are not selected again: the band picks the contents.
    Drag(CPoint(0, 0), CPoint(120, 120), kMkControl);
    EXPECT_EQ(view->Selection(), Objects{child});
    // ... and the object under the band's first corner is left out.
    CWebBase* other = AddHtml(CRect(400, 80, 450, 130));
    view->Select(nullptr);
    // The band starts at (60, 60), inside both the child and the form, and ends inside other. The
    // form drops out as a container and the child as the object under the first corner, so only
    // other is left.
    Drag(CPoint(60, 60), CPoint(420, 120), kMkControl);
    EXPECT_EQ(view->Selection(), Objects{other});
}

TEST_F(SelectionTest, ContainerAndChildAreNeverSelectedTogether)
{
    CTestContainer* form = AddContainer(CRect(10, 10, 300, 300));
    CWebBase* child = AddHtml(CRect(50, 50, 100, 100));
    form->AddChild(child->GetId());
    child->SetParentId(form->GetId());
    view->Select(form);
    // With true as second argument, Select adds to the selection. The later pick wins in both
    // directions: adding the child drops its container, and adding the container drops the child.
    view->Select(child, true);
    EXPECT_EQ(view->Selection(), Objects{child});
    view->Select(form, true);
    EXPECT_EQ(view->Selection(), Objects{form});
}

TEST_F(SelectionTest, GroupIsSelectedWholeInDocumentOrderAfterTheMember)
{
    CWebBase* a = AddHtml(CRect(10, 10, 60, 60));
    CWebBase* b = AddHtml(CRect(100, 10, 150, 60));
    CWebBase* c = AddHtml(CRect(200, 10, 250, 60));
    AddHtml(CRect(300, 10, 350, 60));
    c->SetVisibleFlag(FALSE);   // groups bring hidden members too
    // Group 0 counts as a real group, so 0 must not be read as "not grouped". The fourth object
    // gets no group id and has to stay out of the selection.
    for (CWebBase* o : {a, b, c})
        o->SetGroupId(0);
    view->Select(b);
    // The member that was picked leads, and the others follow in document order: b, then a and c,
    // not a, b, c.
    EXPECT_EQ(view->Selection(), (Objects{b, a, c}));
}

TEST_F(SelectionTest, TabWrapsAroundThePage)
{
    CWebBase* a = AddHtml(CRect(10, 10, 60, 60));
    AddHtml(CRect(100, 10, 150, 60));
    CWebBase* c = AddHtml(CRect(200, 10, 250, 60));
    // With nothing selected, the step forward lands on the first object. The argument true goes
    // backwards, so from a it wraps to c; forward would have given the object at 100.
    view->SelectNextObject(false);
    EXPECT_EQ(view->Selection(), Objects{a});
    view->SelectNextObject(true);
    EXPECT_EQ(view->Selection(), Objects{c});
    QTest::keyClick(view.get(), Qt::Key_Tab);
    EXPECT_EQ(view->Selection(), Objects{a});
}

TEST_F(SelectionTest, ArrowKeysMoveResizeAndClampAsOneUndoStepEach)
{
    CWebBase* a = AddHtml(CRect(0, 50, 50, 100));
    CWebBase* b = AddHtml(CRect(100, 50, 150, 100));
    view->Select(a);
    view->Select(b, true);
    const int steps = doc.GetUndoCount();

    // One object at the edge holds back the whole selection: b has room on its left but stays,
    // which keeps the distance between the two. The key still counts as an undo step, one of the
    // three checked below.
    QTest::keyClick(view.get(), Qt::Key_Left);   // a at 0: nothing moves left
    EXPECT_EQ(a->GetRect(), CRect(0, 50, 50, 100));
    EXPECT_EQ(b->GetRect(), CRect(100, 50, 150, 100));
    QTest::keyClick(view.get(), Qt::Key_Down);
    EXPECT_EQ(a->GetRect(), CRect(0, 51, 50, 101));
    EXPECT_EQ(b->GetRect(), CRect(100, 51, 150, 101));
    QTest::keyClick(view.get(), Qt::Key_Right, Qt::ControlModifier);   // widens
    EXPECT_EQ(a->GetRect(), CRect(0, 51, 51, 101));
    EXPECT_EQ(doc.GetUndoCount(), steps + 3);

    view->OnEditUndo();
    // After undo and redo the object is read from the document's list, so the check doesn't depend
    // on the pointer a still being the live object.
    EXPECT_EQ(doc.GetObjects().GetAt(0)->GetRect(), CRect(0, 51, 50, 101));
    view->OnEditRedo();
    EXPECT_EQ(doc.GetObjects().GetAt(0)->GetRect(), CRect(0, 51, 51, 101));
}

TEST_F(SelectionTest, ArrowKeysWithSnapStepByTheGrid)
{
    Settings().m_bSnapToGrid = TRUE;
    Settings().m_nHorzSpace = 24;
    Settings().m_nVertSpace = 24;
    struct Case { int dx; int ctrl; CRect expected; };
    const Case cases[] = {
        {1, 0, {48, 24, 98, 74}},    // Right from 24: 48
        {-1, 0, {0, 24, 50, 74}},    // Left from 24: 0
        {1, 1, {48, 24, 99, 74}},    // Ctrl+Right widens and shifts to the grid
    };
    CWebBase* obj = AddHtml(CRect(24, 24, 74, 74));
    for (const Case& c : cases) {
        // Each case starts again from 24, a grid line, so no result feeds the next case.
        obj->SetRectDirect(CRect(24, 24, 74, 74));
        view->Select(obj);
        // The third argument is true to move and false to resize. A move keeps the width of 50, so
        // a left edge at 48 gives 98 on the right; the resize first makes it 51 wide, which gives
        // 99.
        view->MoveSelectionBy(c.dx, 0, c.ctrl == 0);
        EXPECT_EQ(obj->GetRect(), c.expected) << c.dx << " " << c.ctrl;
    }
}

TEST_F(SelectionTest, CtrlArrowLeavesGroupedObjectsAlone)
{
    CWebBase* a = AddHtml(CRect(10, 10, 60, 60));
    CWebBase* b = AddHtml(CRect(100, 10, 150, 60));
    a->SetGroupId(3);
    b->SetGroupId(3);
    // Selecting a brings b along through the group. The resize then leaves a as it was, while the
    // plain move shifts both by 1.
    view->Select(a);
    view->MoveSelectionBy(1, 0, false);
    EXPECT_EQ(a->GetRect(), CRect(10, 10, 60, 60));
    view->MoveSelectionBy(1, 0, true);
    EXPECT_EQ(a->GetRect(), CRect(11, 10, 61, 60));
    EXPECT_EQ(b->GetRect(), CRect(101, 10, 151, 60));
}

TEST_F(SelectionTest, LockedObjectKeepsItsPlaceAndShowsTheLockedCursor)
{
    CWebBase* obj = AddHtml(CRect(10, 10, 60, 60));
    view->Select(obj);
    view->OnLock();
    EXPECT_TRUE(obj->IsLocked());
    // The drag starts inside the object and would carry it 60 each way if it weren't locked.
    Drag(CPoint(20, 20), CPoint(80, 80));
    EXPECT_EQ(obj->GetRect(), CRect(10, 10, 60, 60));
    view->HandleMouseMove(0, CPoint(30, 30));
    // Qt reports BitmapCursor for a cursor made from an image, so this tells the locked cursor
    // from the standard shapes but doesn't check which picture it shows.
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::BitmapCursor);
}

} // namespace
