// SetRect rules, handles, hit testing, cursors, containers and Clone.
#include <gtest/gtest.h>

#include "fakes.h"
#include "model/veltranodoc.h"
#include "model/webbase.h"

namespace {

// Exercises an object's rectangle in page coordinates: which changes are accepted, how its eight
// handles are placed and dragged, what a click hits, and how containers, cloning and snippet
// editing behave. Edits flow through SetRect, which either refuses and touches nothing or updates
// the object, the view and the document together. Container tests link objects by id inside a
// document, which is how a parent is found. The rectangle below, 100 wide and 50 high, is the
// common starting place.
const CRect kStart(10, 20, 110, 70);

} // namespace

TEST(SetRect, RefusedRectanglesChangeNothing)
{
    struct Case { const char* what; CRect rect; bool locked; bool nullView; };
    // The last three rows use rectangles that are well formed, so the refusal comes from the
    // unchanged value, the lock or the missing view and not from the numbers.
    const Case cases[] = {
        {"left and right both 0", CRect(0, 5, 0, 50), false, false},
        {"negative left", CRect(-1, 5, 50, 50), false, false},
        {"negative bottom", CRect(1, -9, 50, -1), false, false},
        {"inverted horizontally", CRect(60, 5, 50, 50), false, false},
        {"empty height", CRect(1, 5, 50, 5), false, false},
        {"same rectangle", kStart, false, false},
        {"locked object", CRect(0, 0, 5, 5), true, false},
        {"no view", CRect(0, 0, 5, 5), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CVeltranoDoc doc;
        auto* obj = new CWebBase(kStart);
        doc.AddObject(obj);
        obj->SetLocked(c.locked);
        // The setup above may have marked the document as changed; clearing the flag here makes
        // the later check speak for SetRect alone.
        doc.SetModifiedFlag(FALSE);
        FakeView view;
        obj->SetRect(c.rect, c.nullView ? nullptr : &view);
        EXPECT_EQ(obj->GetRect(), kStart);
        // A refused edit must not mark the document as modified, or the user would be asked to
        // save nothing.
        EXPECT_EQ(doc.IsModified(), FALSE);
        EXPECT_EQ(doc.GetGeometryChanged(), FALSE);
        EXPECT_EQ(view.invalidations, 0);
        EXPECT_EQ(view.objectsChanged, 0);
    }
}

TEST(SetRect, AcceptedRectangleNotifiesViewAndDocument)
{
    CVeltranoDoc doc;
    auto* obj = new CWebBase(kStart);
    doc.AddObject(obj);
    doc.SetModifiedFlag(FALSE);
    FakeView view;
    // This is the smallest accepted size. A left or top edge of 0 is fine as long as the right
    // edge is not 0 too.
    obj->SetRect(CRect(0, 0, 1, 1), &view);
    EXPECT_EQ(obj->GetRect(), CRect(0, 0, 1, 1));
    EXPECT_EQ(view.invalidations, 2);   // old place and new place
    EXPECT_EQ(view.objectsChanged, 1);
    EXPECT_EQ(doc.IsModified(), TRUE);
    EXPECT_EQ(doc.GetGeometryChanged(), TRUE);
}

TEST(MoveHandleTo, EachHandleMovesItsEdges)
{
    struct Case { int handle; CRect expect; };
    const CPoint to(30, 40);
    // Handles run clockwise from the top left corner: odd numbers are corners and move two edges,
    // even numbers are sides and move one. Handle 3 takes top 40 and right 30, giving (10, 40, 30,
    // 70). The unknown numbers 0 and 99 behave like handle 1.
    const Case cases[] = {
        {1, CRect(30, 40, 110, 70)}, {2, CRect(10, 40, 110, 70)}, {3, CRect(10, 40, 30, 70)},
        {4, CRect(10, 20, 30, 70)},  {5, CRect(10, 20, 30, 40)},  {6, CRect(10, 20, 110, 40)},
        {7, CRect(30, 20, 110, 40)}, {8, CRect(30, 20, 110, 70)}, {0, CRect(30, 40, 110, 70)},
        {99, CRect(30, 40, 110, 70)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handle);
        CWebBase obj(kStart);
        // A view is required even though its counters are not read, since SetRect refuses to work
        // without one.
        FakeView view;
        obj.MoveHandleTo(c.handle, to, &view);
        EXPECT_EQ(obj.GetRect(), c.expect);
    }
}

TEST(MoveHandleTo, DragPastTheOppositeEdgeIsRefusedBySetRect)
{
    CWebBase obj(kStart);
    FakeView view;
    // The drag would give (10, 10, 5, 70), and a right edge left of the left edge is refused.
    obj.MoveHandleTo(3, CPoint(5, 10), &view);   // right edge left of the left edge
    EXPECT_EQ(obj.GetRect(), kStart);
}

TEST(Handles, PointsAroundTheNormalisedRectangle)
{
    // Handles sit 3 pixels outside the rectangle: 10 - 3 = 7 on the left, 110 + 3 = 113 on the
    // right, and the middle of 10 and 110 is 60.
    const CPoint expect[] = {{7, 17}, {60, 17}, {113, 17}, {113, 45},
                             {113, 73}, {60, 73}, {7, 73}, {7, 45}};
    // The second rectangle is the same area stored mirrored. Numbering follows the normalised
    // shape, so both must give equal points.
    for (const CRect& r : {kStart, CRect(110, 70, 10, 20)}) {
        CWebBase obj(r);
        for (int h = 1; h <= 8; ++h) {
            SCOPED_TRACE(h);
            EXPECT_EQ(obj.GetHandlePoint(h), expect[h - 1]);
        }
        EXPECT_EQ(obj.GetHandlePoint(0), expect[0]);
        // The square reaches 3 pixels either way from (113, 73). It begins exactly at the body's
        // corner (110, 70) and does not overlap the body, whose right and bottom edges are
        // excluded.
        EXPECT_EQ(obj.GetHandleRect(5), CRect(110, 70, 116, 76));
    }
}

TEST(HitTest, BodyExcludesRightAndBottomEdges)
{
    struct Case { CPoint p; int expect; };
    // Points (109, 69) and (110, 30) lie on either side of the right edge, so an off-by-one in the
    // comparison fails one of them.
    const Case cases[] = {{{10, 20}, 1}, {{109, 69}, 1}, {{110, 30}, 0}, {{50, 70}, 0}, {{9, 30}, 0}};
    for (const CRect& r : {kStart, CRect(110, 70, 10, 20)}) {
        CWebBase obj(r);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
            EXPECT_EQ(obj.HitTest(c.p, nullptr, FALSE), c.expect);
        }
    }
}

TEST(HitTest, HandlesOnAMirroredRectangle)
{
    // Handle 3 dragged past the left edge: stored right < left.
    CWebBase obj(CRect(110, 20, 10, 70));
    // Handle squares: left/top inclusive, right/bottom exclusive.
    EXPECT_EQ(obj.HitTest(CPoint(4, 14), nullptr, TRUE), 1);
    EXPECT_EQ(obj.HitTest(CPoint(10, 20), nullptr, TRUE), 0);   // (x+3, y+3) is outside
    EXPECT_EQ(obj.HitTest(CPoint(115, 14), nullptr, TRUE), 3);
    EXPECT_EQ(obj.HitTest(CPoint(60, 72), nullptr, TRUE), 6);
    EXPECT_EQ(obj.HitTest(CPoint(50, 40), nullptr, TRUE), 0);   // body not tested with handles
    // The result 1 means the body when the last argument is FALSE and handle 1 when it is TRUE, so
    // callers must read it together with that flag.
    EXPECT_EQ(obj.HitTest(CPoint(50, 40), nullptr, FALSE), 1);
}

TEST(HandleCursor, MirroringSwapsCorners)
{
    // Qt's forward diagonal cursor points along top left to bottom right, the backward one along
    // top right to bottom left.
    const Qt::CursorShape NW = Qt::SizeFDiagCursor, NE = Qt::SizeBDiagCursor;
    const Qt::CursorShape NS = Qt::SizeVerCursor, WE = Qt::SizeHorCursor;
    struct Case { const char* what; CRect rect; Qt::CursorShape expect[8]; };
    // Mirroring along one axis swaps the two diagonals, and mirroring along both swaps them back.
    // Side handles keep their cursor in all four cases.
    const Case cases[] = {
        {"normal", CRect(0, 0, 10, 10), {NW, NS, NE, WE, NW, NS, NE, WE}},
        {"mirrored horizontally", CRect(10, 0, 0, 10), {NE, NS, NW, WE, NE, NS, NW, WE}},
        {"mirrored vertically", CRect(0, 10, 10, 0), {NE, NS, NW, WE, NE, NS, NW, WE}},
        {"mirrored both ways", CRect(10, 10, 0, 0), {NW, NS, NE, WE, NW, NS, NE, WE}},
    };
    for (const Case& c : cases) {
        CWebBase obj(c.rect);
        for (int h = 1; h <= 8; ++h) {
            SCOPED_TRACE(testing::Message() << c.what << " handle " << h);
            EXPECT_EQ(obj.GetHandleCursor(h), c.expect[h - 1]);
        }
        // An unknown handle number gets the top left cursor, however the rectangle is mirrored.
        EXPECT_EQ(obj.GetHandleCursor(42), NW);
    }
}

namespace {

// A container that records which child it was asked to drop.
class Container : public CWebBase
{
public:
    using CWebBase::CWebBase;
    // Records the id and does nothing else, so a test can see exactly which calls arrived.
    void RemoveChild(int id) override { removed.push_back(id); }
    // Writes the field directly and leaves the inherit flag alone, which lets a test set a colour
    // that is not yet in effect.
    void SetOwnBack(COLORREF c) { m_crBackColor = c; }
    std::vector<int> removed;
};

} // namespace

TEST(Containers, InvisibleContainerHidesItsChildren)
{
    CVeltranoDoc doc;
    auto* layer = new Container(CRect(0, 0, 200, 200));
    doc.AddObject(layer);
    auto* child = new CWebBase(CRect(10, 10, 50, 50));
    doc.AddObject(child);
    // The link is an id and not a pointer, so both objects must be in the same document for the
    // lookup to succeed.
    child->SetParentId(layer->GetId());

    EXPECT_TRUE(child->IsVisible());
    layer->SetVisibleFlag(FALSE);
    EXPECT_FALSE(child->IsVisible());
    EXPECT_FALSE(child->Intersects(CRect(20, 20, 30, 30)));
    EXPECT_EQ(child->HitTest(CPoint(20, 20), nullptr, FALSE), 0);
    // (7, 7) is the centre of the child's first handle, so handles are unreachable as well as the
    // body while the container is hidden.
    EXPECT_EQ(child->HitTest(CPoint(7, 7), nullptr, TRUE), 0);

    // An unknown parent id leaves the object's own flag to decide.
    child->SetParentId(77);
    EXPECT_TRUE(child->IsVisible());
}

TEST(Containers, ParentLoopFromADamagedFileEnds)
{
    CVeltranoDoc doc;
    auto* a = new CWebBase(CRect(0, 0, 10, 10));
    auto* b = new CWebBase(CRect(0, 0, 10, 10));
    doc.AddObject(a);
    doc.AddObject(b);
    a->SetParentId(b->GetId());
    // The two objects are now each other's parent. A walk up the chain without a limit would not
    // return.
    b->SetParentId(a->GetId());
    EXPECT_TRUE(a->IsVisible());
    // After giving up on the loop, the colour falls back to the page's.
    EXPECT_EQ(a->GetBackColor(), doc.GetPageBackColor());
}

TEST(Containers, BackColorInheritsUpTheChain)
{
    CVeltranoDoc doc;
    auto* outer = new Container(CRect(0, 0, 300, 300));
    auto* inner = new Container(CRect(0, 0, 200, 200));
    auto* leaf = new CWebBase(CRect(0, 0, 10, 10));
    doc.AddObject(outer);
    doc.AddObject(inner);
    doc.AddObject(leaf);
    // The chain runs from leaf to inner to outer to the page, and each object starts out
    // inheriting.
    inner->SetParentId(outer->GetId());
    leaf->SetParentId(inner->GetId());

    // The settings are changed in a local variable and take effect when passed back through
    // SetSettings.
    CPageSettings settings = doc.GetSettings();
    settings.m_crBackground = 0x00AA00;
    doc.SetSettings(settings);
    EXPECT_EQ(leaf->GetBackColor(), 0x00AA00u);
    outer->SetOwnBack(0x123456);
    EXPECT_EQ(leaf->GetBackColor(), 0x00AA00u);   // outer still inherits
    outer->SetInheritBackColor(FALSE);
    // The inner container still inherits, so the search passes through it and stops at outer, the
    // first object with a colour of its own.
    EXPECT_EQ(leaf->GetBackColor(), 0x123456u);
    leaf->SetInheritBackColor(FALSE);
    EXPECT_EQ(leaf->GetBackColor(), leaf->GetOwnBackColor());
    // No document: the default page colour.
    CWebBase loose(CRect(0, 0, 1, 1));
    EXPECT_EQ(loose.GetParentBackColor(), 0xFFFFFFu);
}

TEST(Containers, DeleteDetachesFromTheContainer)
{
    CVeltranoDoc doc;
    auto* form = new Container(CRect(0, 0, 200, 200));
    doc.AddObject(form);
    auto* child = new CWebBase(CRect(10, 10, 50, 50));
    doc.AddObject(child);
    child->SetParentId(form->GetId());
    // The id is copied first, so the check below does not have to touch the child after Delete.
    const int childId = child->GetId();
    ASSERT_TRUE(doc.RemoveObject(child));
    // Delete follows removal from the document and must still reach the container. Comparing the
    // whole vector also proves that it was told once and not twice.
    child->Delete();
    EXPECT_EQ(form->removed, std::vector<int>{childId});
}

TEST(Intersects, NormalisesBothRectangles)
{
    CWebBase obj(CRect(50, 50, 10, 10));
    EXPECT_TRUE(obj.Intersects(CRect(45, 45, 60, 60)));
    EXPECT_TRUE(obj.Intersects(CRect(60, 60, 45, 45)));
    // The normalised object ends at x = 50, where this rectangle begins. Their heights overlap, so
    // the excluded edge alone decides.
    EXPECT_FALSE(obj.Intersects(CRect(50, 0, 70, 70)));   // touches the right edge only
    obj.SetVisibleFlag(FALSE);
    EXPECT_FALSE(obj.Intersects(CRect(20, 20, 30, 30)));
}

TEST(Clone, CopiesOnlyTheListedFields)
{
    CVeltranoDoc doc;
    auto* obj = new CWebBase(CRect(5, 6, 50, 60));
    doc.AddObject(obj);
    obj->SetHorzAlign(2);
    obj->SetVertAlign(1);
    obj->SetHtmlBefore("b");
    obj->SetHtmlInside("i");
    obj->SetHtmlAfter("a");
    obj->SetVisibleFlag(FALSE);
    obj->SetInheritBackColor(FALSE);
    obj->SetLocked(TRUE);
    obj->SetGroupId(3);
    obj->GetEvents().Add(CEventEx());

    // Without a document nothing else holds the clone, so the caller owns it and the unique_ptr
    // frees it.
    std::unique_ptr<CWebBase> loose(obj->Clone(nullptr));
    EXPECT_EQ(loose->GetRect(), obj->GetRect());
    EXPECT_EQ(loose->GetHorzAlign(), 2);
    EXPECT_EQ(loose->GetVertAlign(), 1);
    EXPECT_EQ(loose->GetHtmlBefore(), "b");
    EXPECT_EQ(loose->GetHtmlInside(), "i");
    EXPECT_EQ(loose->GetHtmlAfter(), "a");
    EXPECT_EQ(loose->GetName(), obj->GetName());
    EXPECT_EQ(loose->GetVisibleFlag(), FALSE);
    // The source has this flag set to FALSE, so TRUE shows that the clone keeps the default. The
    // lock, the group and the events below are left at their defaults in the same way.
    EXPECT_EQ(loose->GetInheritBackColor(), TRUE);
    EXPECT_EQ(loose->IsLocked(), FALSE);
    EXPECT_EQ(loose->GetGroupId(), -1);
    EXPECT_TRUE(loose->GetEvents().IsEmpty());
    EXPECT_EQ(loose->GetDocument(), nullptr);

    CWebBase* added = obj->Clone(&doc);
    EXPECT_EQ(added->GetDocument(), &doc);
    EXPECT_NE(added->GetId(), obj->GetId());
    // A clone placed in a document gets a fresh id and name, because parents and scripts find
    // objects by these. The loose clone above kept the original name.
    EXPECT_NE(added->GetName(), obj->GetName());
    // Original and added clone make two; the loose one was not registered.
    EXPECT_EQ(doc.GetObjectCount(), 2);
}

namespace {

class FakeHtmlEditor : public CObjectHtmlEditor
{
public:
    bool EditObjectHtml(const CString& generated, CString& before, CString& inside, CString& after) override
    {
        shown = generated;
        shownBefore = before;
        // The snippets are overwritten even when the edit is about to be refused, which puts the
        // burden of discarding them on the caller.
        before = "B2";
        inside = "I2";
        after = "A2";
        return accept;
    }
    bool accept = true;
    CString shown, shownBefore;
};

class HtmlObject : public CWebBase
{
public:
    CString GetHTML(BOOL bare, BOOL preview) override
    {
        // Puts both arguments into the text, so the test can tell how the HTML was requested.
        return CString::Formatted("<p bare=%d preview=%d>", bare, preview);
    }
};

} // namespace

TEST(EditObjectHTML, OkCopiesSnippetsBackCancelKeepsThem)
{
    FakeHtmlEditor editor;
    // The editor is registered globally and not per object, so it stays in place until it is
    // replaced.
    SetObjectHtmlEditor(&editor);
    HtmlObject obj;
    obj.SetHtmlBefore("B1");
    editor.accept = false;
    obj.EditObjectHTML();
    // The editor is shown the object's HTML in its bare form and not as a preview.
    EXPECT_EQ(editor.shown, "<p bare=1 preview=0>");
    EXPECT_EQ(editor.shownBefore, "B1");
    // The fake has already written B2 to its arguments, so keeping B1 proves that the object hands
    // out copies and stores them after acceptance.
    EXPECT_EQ(obj.GetHtmlBefore(), "B1");
    editor.accept = true;
    obj.EditObjectHTML();
    EXPECT_EQ(obj.GetHtmlBefore(), "B2");
    EXPECT_EQ(obj.GetHtmlInside(), "I2");
    EXPECT_EQ(obj.GetHtmlAfter(), "A2");
    // The editor is a local variable; leaving it registered would give later tests a dangling
    // pointer.
    SetObjectHtmlEditor(nullptr);
}
