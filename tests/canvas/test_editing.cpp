// Editing commands: delete and undo, copy and paste between documents, the
// guarded reading of foreign clipboard blocks, stacking, alignment, spacing,
// centring and groups.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include "canvas/clipboard.h"
#include "canvas/drawtool.h"
#include "canvas_fixture.h"
#include "objects/text/webhtml.h"
#include "platform/archive.h"
#include "shell/commandids.h"

namespace {

using Objects = std::vector<CWebBase*>;

// Html() casts without a check, so pass it only objects known to be CWebHtml, such as those
// AddHtml makes and their pasted copies.
class EditingTest : public CanvasTest
{
protected:
    CString Html(const CWebBase* obj) { return static_cast<const CWebHtml*>(obj)->GetCustomHtml(); }
};

TEST_F(EditingTest, DeleteAndUndoRestoresTheObjects)
{
    CWebBase* a = AddHtml(CRect(10, 10, 60, 60));
    AddHtml(CRect(100, 10, 150, 60));
    // AddHtml puts objects straight into the document and records nothing, so this snapshot is the
    // state with two objects that the undo returns to.
    doc.TakeSnapshot();
    view->Select(a);
    view->OnEditClear();
    EXPECT_EQ(doc.GetObjectCount(), 1);
    EXPECT_TRUE(view->Selection().empty());
    view->OnEditUndo();
    EXPECT_EQ(doc.GetObjectCount(), 2);
    view->OnEditRedo();
    EXPECT_EQ(doc.GetObjectCount(), 1);
}

// Adding an object without a snapshot gives the user nothing to undo. The handler is also called
// directly, because a disabled command does not prove that the handler itself leaves the page
// alone.
TEST_F(EditingTest, UndoRightAfterOpeningDoesNothing)
{
    AddHtml(CRect(10, 10, 60, 60));
    CCmdUI undo(cmd::Undo);
    view->OnUpdateCommand(undo);
    EXPECT_FALSE(undo.m_enabled);
    view->OnEditUndo();
    EXPECT_EQ(doc.GetObjectCount(), 1);
}

// One copied block is pasted three times into a second document that already holds an object: at
// the stored places, at a given point, and through the clipboard command. The object count goes 1,
// 3, 5, 7, and the undo takes it back to 5.
TEST_F(EditingTest, CopyPasteBetweenTwoDocuments)
{
    CWebBase* a = AddHtml(CRect(40, 60, 140, 110));
    static_cast<CWebHtml*>(a)->SetCustomHtml("<b>one</b>");
    CWebBase* b = AddHtml(CRect(200, 80, 260, 130));
    view->Select(a);
    view->Select(b, true);
    view->OnEditCopy();
    // The bytes are taken from the clipboard once, so that both direct pastes read exactly what
    // the copy wrote.
    const QByteArray block = QApplication::clipboard()->mimeData()->data(webpagedata::kMimeType);
    ASSERT_FALSE(block.isEmpty());

    CVeltranoDoc other;
    CVeltranoView otherView(&other);
    otherView.OnInitialUpdate();
    AddHtml(CRect(0, 0, 10, 10), &other);   // takes the first id and name

    // At (0, 0) the stored places stay.
    ASSERT_TRUE(otherView.PasteBlock(block, CPoint(0, 0)));
    ASSERT_EQ(other.GetObjectCount(), 3);
    CWebBase* pa = other.GetObjects().GetAt(1);
    EXPECT_EQ(pa->GetRect(), CRect(40, 60, 140, 110));
    EXPECT_EQ(Html(pa), CString("<b>one</b>"));
    // The object already in the target was given its id and name first, so a paste that kept the
    // source's values could clash with it.
    EXPECT_NE(pa->GetId(), other.GetObjects().GetAt(0)->GetId());
    EXPECT_NE(pa->GetName(), other.GetObjects().GetAt(0)->GetName());
    EXPECT_EQ(otherView.Selection().size(), 2u);
    EXPECT_EQ(pa->GetDocument(), &other);

    // At a point the arrangement keeps its shape with its top-left there.
    ASSERT_TRUE(otherView.PasteBlock(block, CPoint(300, 200)));
    // The copied pair has its top-left at (40, 60), so pasting at (300, 200) moves both objects by
    // (260, 140): the second goes from (200, 80) to (460, 220).
    EXPECT_EQ(other.GetObjects().GetAt(3)->GetRect(), CRect(300, 200, 400, 250));
    EXPECT_EQ(other.GetObjects().GetAt(4)->GetRect(), CRect(460, 220, 520, 270));

    // The paste through the clipboard command, with one undo step.
    const int steps = other.GetUndoCount();
    EXPECT_TRUE(otherView.OnEditPaste());
    EXPECT_EQ(other.GetObjectCount(), 7);
    // Two objects arrive but one step is recorded, so a single undo removes them both.
    EXPECT_EQ(other.GetUndoCount(), steps + 1);
    otherView.OnEditUndo();
    EXPECT_EQ(other.GetObjectCount(), 5);
}

// Only the form is selected, yet its child must be copied too. Pasting at (400, 400) moves the
// form from (10, 10) by 390 each way, and the child moves with it from (50, 50) to (440, 440).
TEST_F(EditingTest, CopyOfAContainerBringsItsChildren)
{
    CTestContainer* form = AddContainer(CRect(10, 10, 300, 300));
    CWebBase* child = AddHtml(CRect(50, 50, 100, 100));
    form->AddChild(child->GetId());
    // Membership is kept on both sides, as the id in the form's list and as the child's parent id,
    // so a test that links objects by hand must set both.
    child->SetParentId(form->GetId());
    child->SetGroupId(4);
    view->Select(form);
    view->OnEditCopy();
    const QByteArray block = QApplication::clipboard()->mimeData()->data(webpagedata::kMimeType);

    ASSERT_TRUE(view->PasteBlock(block, CPoint(400, 400)));
    ASSERT_EQ(doc.GetObjectCount(), 4);
    auto* pastedForm = dynamic_cast<CTestContainer*>(doc.GetObjects().GetAt(2));
    CWebBase* pastedChild = doc.GetObjects().GetAt(3);
    ASSERT_NE(pastedForm, nullptr);
    EXPECT_EQ(pastedForm->GetRect(), CRect(400, 400, 690, 690));
    EXPECT_EQ(pastedChild->GetRect(), CRect(440, 440, 490, 490));
    // Membership is rebuilt from the geometry; groups are not kept.
    EXPECT_EQ(pastedForm->children, std::vector<int>{pastedChild->GetId()});
    EXPECT_EQ(pastedChild->GetParentId(), pastedForm->GetId());
    EXPECT_EQ(pastedChild->GetGroupId(), -1);
    // The source form keeps its own child alone: the copy has a new id and is listed in the pasted
    // form.
    EXPECT_EQ(form->children, std::vector<int>{child->GetId()});
    EXPECT_EQ(view->Selection(), Objects{pastedForm});
}

// --- foreign "WebPage Data" blocks ---

QByteArray Bytes(const std::vector<uint8_t>& v) { return QByteArray(reinterpret_cast<const char*>(v.data()), v.size()); }

// A block whose one object is of the named class, with no record after it.
QByteArray BlockOfClass(const char* name)
{
    // An entry count of 1, the archive's mark for a new class, a schema of 0 and the length of the
    // name. The length fills a single byte, so the name must be shorter than 256 characters.
    std::vector<uint8_t> b = {1, 0, 0xFF, 0xFF, 0, 0, static_cast<uint8_t>(strlen(name)), 0};
    b.insert(b.end(), name, name + strlen(name));
    // Zeros follow the name so that the block does not simply end there. For "CEvil" that makes 8
    // + 5 + 64 = 77 bytes.
    b.resize(b.size() + 64, 0);
    return Bytes(b);
}

// Each bad block must be refused with an error text and leave both the object count and the undo
// count as they were. The valid block is pasted at the end to show that the refusals come from the
// damage and not from the view's state.
TEST_F(EditingTest, HostileClipboardBlocksPasteNothing)
{
    CWebBase* source = AddHtml(CRect(10, 10, 60, 60));
    const QByteArray valid = webpagedata::Write({source}, &doc);
    // This object lives on the stack and is never added to the document; it is only written into a
    // block, with a right edge far beyond any page.
    CWebHtml far(CRect(0, 0, 2000000000, 10));
    const QByteArray farAway = webpagedata::Write({&far}, &doc);
    // Two entries: the object, then a back reference to it (index 2).
    QByteArray backRef = valid;
    // Byte 0 is the low byte of the entry count, which was 1. The archive numbers what it stores
    // from 1, class first, so the object after it has index 2.
    backRef[0] = 2;
    backRef.append(char(2)).append(char(0));

    const std::pair<const char*, QByteArray> cases[] = {
        {"empty", QByteArray()},
        {"truncated", valid.left(valid.size() - 3)},
        {"count only", valid.left(2)},
        {"huge count", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F})},
        {"zero objects", Bytes({0, 0})},
        {"null entry", Bytes({1, 0, 0, 0})},
        {"document class", BlockOfClass("CVeltranoDoc")},
        {"plain base", BlockOfClass("CWebBase")},
        {"unknown class", BlockOfClass("CEvil")},
        {"back reference", backRef},
        {"outside the page range", farAway},
    };
    const int objects = doc.GetObjectCount();
    const int steps = doc.GetUndoCount();
    for (const auto& [name, block] : cases) {
        SCOPED_TRACE(name);
        CString error;
        EXPECT_FALSE(view->PasteBlock(block, CPoint(5, 5), &error));
        EXPECT_FALSE(error.IsEmpty());
        EXPECT_EQ(doc.GetObjectCount(), objects);
        EXPECT_EQ(doc.GetUndoCount(), steps);
    }
    // The unchanged block still pastes.
    EXPECT_TRUE(view->PasteBlock(valid, CPoint(5, 5)));
}

// Overwrites one byte at a time with three values. Damage may still leave a readable block, so the
// test does not say which ones paste; it demands that the result, the error text and the object
// count agree. A value equal to the original byte leaves the block valid.
TEST_F(EditingTest, EveryDamagedByteEitherPastesOrIsRefused)
{
    CWebBase* source = AddHtml(CRect(10, 10, 60, 60));
    static_cast<CWebHtml*>(source)->SetCustomHtml("x");
    const QByteArray valid = webpagedata::Write({source}, &doc);
    for (int i = 0; i < valid.size(); ++i) {
        for (char v : {char(0), char(0x7F), char(0xFF)}) {
            QByteArray block = valid;
            block[i] = v;
            // A new document for each block keeps one paste from affecting the next, so the count
            // afterwards is exactly 0 or 1.
            CVeltranoDoc scratch;
            CVeltranoView scratchView(&scratch);
            CString error;
            const bool pasted = scratchView.PasteBlock(block, CPoint(0, 0), &error);
            EXPECT_EQ(pasted, error.IsEmpty()) << i;
            EXPECT_EQ(scratch.GetObjectCount(), pasted ? 1 : 0) << i;
        }
    }
}

TEST_F(EditingTest, PasteCommandReportsARefusedBlock)
{
    // The clipboard takes ownership of the data in setMimeData, so the test must not delete it.
    auto* data = new QMimeData;
    data->setData(webpagedata::kMimeType, BlockOfClass("CVeltranoDoc"));
    QApplication::clipboard()->setMimeData(data);
    EXPECT_FALSE(view->OnEditPaste());
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].endsWith(QStringLiteral("Nothing was pasted.")));
    EXPECT_EQ(doc.GetObjectCount(), 0);
}

// --- stacking ---

TEST_F(EditingTest, StackingCommandsMoveTheFirstSelectedObject)
{
    // Entry i of the order is the original index of the object expected at position i, counted
    // from the bottom. Moving object 0 to the front of three gives 1, 2, 0.
    struct Case { int command; int selected; std::vector<int> order; };
    const Case cases[] = {
        {cmd::MoveToFront, 0, {1, 2, 0}},
        {cmd::MoveToBack, 2, {2, 0, 1}},
        {cmd::MoveForward, 0, {1, 0, 2}},
        {cmd::MoveBack, 2, {0, 2, 1}},
        {cmd::MoveForward, 2, {0, 1, 2}},   // already the topmost
        {cmd::MoveBack, 0, {0, 1, 2}},      // already the bottom
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // A new document for each case, so every case starts from the order 0, 1, 2. It is
        // declared before its view and therefore outlives it.
        CVeltranoDoc d;
        CVeltranoView v(&d);
        Objects objs;
        for (int i = 0; i < 3; ++i)
            objs.push_back(AddHtml(CRect(10 * i, 0, 10 * i + 50, 50), &d));
        v.Select(objs[c.selected]);
        v.OnCommand(c.command);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(d.GetObjects().GetAt(i), objs[c.order[i]]) << i;
    }
}

// The form's child list starts as a, b. Bringing a to the front must reorder that list as well,
// giving b, a.
TEST_F(EditingTest, StackingInsideAContainerFollowsInItsChildList)
{
    CTestContainer* form = AddContainer(CRect(0, 0, 300, 300));
    CWebBase* a = AddHtml(CRect(10, 10, 50, 50));
    CWebBase* b = AddHtml(CRect(60, 10, 100, 50));
    for (CWebBase* o : {a, b}) {
        form->AddChild(o->GetId());
        o->SetParentId(form->GetId());
    }
    view->Select(a);
    view->OnMoveToFront();
    EXPECT_EQ(form->children, (std::vector<int>{b->GetId(), a->GetId()}));
}

// --- alignment, spacing, centring ---

TEST_F(EditingTest, AlignToTheLastSelectedObject)
{
    // The object is 50 x 30 and the reference spans 100 to 200 across and 50 to 150 down. Aligning
    // right gives a left edge of 200 - 50 = 150; centring across puts 25 on each side of 150, so
    // 125 to 175. The size commands keep the top-left corner: 10 + 100 = 110.
    struct Case { int command; CRect expected; };
    const Case cases[] = {
        {cmd::AlignLeft, {100, 10, 150, 40}},   {cmd::AlignRight, {150, 10, 200, 40}},
        {cmd::AlignTop, {10, 50, 60, 80}},      {cmd::AlignBottom, {10, 120, 60, 150}},
        {cmd::SameWidth, {10, 10, 110, 40}},    {cmd::SameHeight, {10, 10, 60, 110}},
        {cmd::SameBoth, {10, 10, 110, 110}},    {cmd::AlignHorzCenter, {125, 10, 175, 40}},
        {cmd::AlignVertCenter, {10, 85, 60, 115}},
    };
    CWebBase* a = AddHtml(CRect(10, 10, 60, 40));
    CWebBase* ref = AddHtml(CRect(100, 50, 200, 150));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Each case moves or resizes the object, so it is put back first. The reference must be
        // selected last, since the last selected object is the one the others follow.
        a->SetRectDirect(CRect(10, 10, 60, 40));
        view->Select(a);
        view->Select(ref, true);
        const int steps = doc.GetUndoCount();
        view->OnCommand(c.command);
        EXPECT_EQ(a->GetRect(), c.expected);
        EXPECT_EQ(ref->GetRect(), CRect(100, 50, 200, 150));
        EXPECT_EQ(doc.GetUndoCount(), steps + 1);
    }
}

// The reference's middle is at 350, so the free object, 20 wide, goes to 340 to 360. The locked
// one stays where it is although it is part of the same selection.
TEST_F(EditingTest, AlignLeavesLockedObjectsInPlace)
{
    CWebBase* locked = AddHtml(CRect(10, 10, 60, 40));
    CWebBase* free = AddHtml(CRect(20, 100, 40, 120));
    CWebBase* ref = AddHtml(CRect(300, 50, 400, 150));
    locked->SetLocked(TRUE);
    view->Select(locked);
    view->Select(free, true);
    view->Select(ref, true);
    view->OnAlign(cmd::AlignHorzCenter);
    EXPECT_EQ(locked->GetRect(), CRect(10, 10, 60, 40));
    EXPECT_EQ(free->GetRect(), CRect(340, 100, 360, 120));
}

TEST_F(EditingTest, SpaceEvenlyAndCentreInPage)
{
    Settings().m_nHorzSpace = 24;
    Settings().m_nVertSpace = 10;
    CWebBase* right = AddHtml(CRect(100, 0, 150, 20));
    CWebBase* left = AddHtml(CRect(10, 0, 30, 20));
    // The right-hand object is selected first on purpose: spacing across goes by position and not
    // by selection order. The left one stays, and the other starts at 30 + 24 = 54.
    view->Select(right);
    view->Select(left, true);
    view->OnCommand(cmd::SpaceAcross);
    EXPECT_EQ(left->GetRect(), CRect(10, 0, 30, 20));
    EXPECT_EQ(right->GetRect(), CRect(54, 0, 104, 20));

    // Both tops are 0, so the object selected first stays in place and the other starts at its
    // bottom edge plus the gap, 20 + 10 = 30.
    view->OnCommand(cmd::SpaceDown);   // equal tops keep their selection order
    EXPECT_EQ(right->GetRect(), CRect(54, 0, 104, 20));
    EXPECT_EQ(left->GetRect(), CRect(10, 30, 30, 50));

    // Page 800 x 600: the selection's box goes to the middle.
    right->SetRectDirect(CRect(100, 100, 200, 150));
    left->SetRectDirect(CRect(150, 160, 300, 200));
    // The box round both objects is 200 x 100 with its corner at (100, 100). Its top goes to (600
    // - 100) / 2 = 250, so both objects move down by 150; across, its left goes to (800 - 200) / 2
    // = 300, a move of 200. The gaps between them stay.
    view->OnCommand(cmd::CenterInPageVert);
    EXPECT_EQ(right->GetRect(), CRect(100, 250, 200, 300));
    EXPECT_EQ(left->GetRect(), CRect(150, 310, 300, 350));
    view->OnCommand(cmd::CenterInPageHorz);
    EXPECT_EQ(right->GetRect(), CRect(300, 250, 400, 300));
    EXPECT_EQ(left->GetRect(), CRect(350, 310, 500, 350));
}

TEST_F(EditingTest, GroupAndUngroup)
{
    CWebBase* a = AddHtml(CRect(10, 10, 60, 60));
    CWebBase* b = AddHtml(CRect(100, 10, 150, 60));
    CWebBase* other = AddHtml(CRect(200, 10, 250, 60));
    // Taking group 0 by hand makes the command find another number; -1 means no group.
    other->SetGroupId(0);
    view->Select(a);
    view->Select(b, true);
    view->OnCommand(cmd::Group);
    EXPECT_EQ(a->GetGroupId(), 1);   // 0 is taken
    EXPECT_EQ(b->GetGroupId(), 1);
    // Selecting one member brings in the rest of its group, with the object asked for first in the
    // selection.
    view->Select(b);
    EXPECT_EQ(view->Selection(), (Objects{b, a}));
    CCmdUI ungroup(cmd::Ungroup);
    view->OnUpdateCommand(ungroup);
    EXPECT_TRUE(ungroup.m_enabled);
    view->OnCommand(cmd::Ungroup);
    EXPECT_EQ(a->GetGroupId(), -1);
    EXPECT_EQ(b->GetGroupId(), -1);
}

// The text names what the command would do next, so it changes once the object is locked. Each
// query uses a new CCmdUI, so the second text cannot be left over from the first.
TEST_F(EditingTest, LockCommandTextFollowsTheFirstSelectedObject)
{
    CWebBase* a = AddHtml(CRect(10, 10, 60, 60));
    view->Select(a);
    CCmdUI before(cmd::Lock);
    view->OnUpdateCommand(before);
    EXPECT_EQ(before.m_text, QStringLiteral("&Lock"));
    view->OnCommand(cmd::Lock);
    CCmdUI after(cmd::Lock);
    view->OnUpdateCommand(after);
    EXPECT_EQ(after.m_text, QStringLiteral("Un&lock"));
}

} // namespace
