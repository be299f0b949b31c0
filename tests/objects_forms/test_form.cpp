// The form container: child list and stacking, moving with its children,
// deletion, drawing, form HTML with hidden fields and children, the
// validation function in the head, its record.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "forms_env.h"
#include "model/veltranodoc.h"
#include "objects/forms/webbutton.h"
#include "objects/forms/webeditbox.h"
#include "objects/forms/webform.h"
#include "output/htmlgenerator.h"

using namespace forms_test;

namespace {

// Gives the tests a fresh document and helpers that place forms and children in it, so that each
// test works on linked objects like those of a real page. gtest builds a new fixture for each
// test, so ids and default names such as Form1 start over, and the expected HTML can spell them
// out. Tests about a lone form, such as the list order and the record, build a CWebForm on the
// stack and leave the document out.
class FormTest : public testing::Test
{
protected:
    CWebForm* AddForm(const CRect& r)
    {
        auto* form = new CWebForm(r);
        doc.AddObject(form);
        return form;
    }
    // Links both ways: the form lists the child's id, and the child carries the form's id as its
    // parent. The document has to take the object first, because the ids used for the link are
    // read after AddObject. Returning T* lets a caller go on with the concrete type, for example
    // to set validation on an edit box.
    template <typename T>
    T* AddChild(CWebForm* form, T* obj)
    {
        doc.AddObject(obj);
        form->AddChild(obj->GetId());
        obj->SetParentId(form->GetId());
        return obj;
    }
    CWebButton* AddButton(CWebForm* form, const CRect& r)
    {
        return AddChild(form, new CWebButton(r, CWebButton::PushButton));
    }
    CVeltranoDoc doc;
    FakeView view;
};

TEST_F(FormTest, ChildListAndStacking)
{
    CWebForm form(CRect(0, 0, 100, 100));
    form.AddChild(1);
    form.AddChild(2);
    form.AddChild(1);
    EXPECT_EQ(form.GetChildIds(), (std::vector<int>{1, 2})) << "no id twice";
    // Removing an id that isn't in the list leaves the list as it was.
    form.RemoveChild(7);
    EXPECT_EQ(form.GetChildIds(), (std::vector<int>{1, 2}));
    form.AddChild(3);

    // The list runs from back to front, and each row starts from {1, 2, 3}. SendBackward(3) swaps
    // 3 with its neighbour 2 and gives {1, 3, 2}, while BringToFront(1) moves 1 past both others
    // and gives {2, 3, 1}. A step beyond either end and an unknown id such as 9 change nothing.
    struct Case { void (CWebForm::*op)(int); int id; std::vector<int> result; } cases[] = {
        {&CWebForm::SendBackward, 3, {1, 3, 2}}, {&CWebForm::BringForward, 1, {2, 1, 3}},
        {&CWebForm::BringForward, 3, {1, 2, 3}}, {&CWebForm::SendBackward, 1, {1, 2, 3}},
        {&CWebForm::BringToFront, 1, {2, 3, 1}}, {&CWebForm::SendToBack, 3, {3, 1, 2}},
        {&CWebForm::BringToFront, 9, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        // Starts each row from the same list, so one operation's result can't leak into the next.
        form.ClearChildren();
        for (int id : {1, 2, 3})
            form.AddChild(id);
        (form.*c.op)(c.id);
        EXPECT_EQ(form.GetChildIds(), c.result) << c.id;
    }
}

TEST_F(FormTest, ChildrenMoveWithTheFormAndKeepItLarge)
{
    CWebForm* form = AddForm(CRect(100, 100, 400, 300));
    CWebButton* button = AddButton(form, CRect(150, 150, 225, 174));

    // The size stays 300 by 200 and the corner shifts by (10, 20), which counts as a move, so the
    // button's left goes from 150 to 160 and its top from 150 to 170.
    form->SetRect(CRect(110, 120, 410, 320), &view);
    EXPECT_EQ(form->GetRect(), CRect(110, 120, 410, 320));
    EXPECT_EQ(button->GetRect(), CRect(160, 170, 235, 194)) << "moving the form moves the child";

    // Only the top changes, from 120 to 60. The size differs, so this is a resize and the children
    // keep their page positions.
    form->SetRect(CRect(110, 60, 410, 320), &view);
    EXPECT_EQ(button->GetRect(), CRect(160, 170, 235, 194)) << "dragging the top edge leaves it";
    EXPECT_EQ(form->GetRect(), CRect(110, 60, 410, 320));

    // The requested right of 200 and bottom of 150 would cut through the button, so they are
    // pushed out to its edges, 235 and 194.
    form->SetRect(CRect(110, 60, 200, 150), &view);
    EXPECT_EQ(form->GetRect(), CRect(110, 60, 235, 194)) << "never smaller than its children";

    form->SetLocked(TRUE);
    // A locked form ignores the new rectangle. The last check of this test confirms it for the
    // form too, as it still expects the rectangle from before the lock.
    form->SetRect(CRect(0, 0, 300, 300), &view);
    EXPECT_EQ(button->GetRect(), CRect(160, 170, 235, 194));
    form->SetLocked(FALSE);
    form->SetRect(CRect(-5, 0, 300, 300), &view);
    EXPECT_EQ(form->GetRect(), CRect(110, 60, 235, 194)) << "a negative coordinate is refused";
}

TEST_F(FormTest, DeletingTheFormDeletesItsChildren)
{
    CWebForm* form = AddForm(CRect(0, 0, 300, 300));
    AddButton(form, CRect(10, 10, 85, 34));
    AddButton(form, CRect(10, 50, 85, 74));
    form->AddChild(77);   // no such object: dropped without harm
    auto* outside = new CWebButton(CRect(400, 10, 475, 34), CWebButton::PushButton);
    doc.AddObject(outside);
    // The form leaves the document first and is still alive for Delete, which needs its child ids
    // to find the buttons. Only the button outside the form may remain.
    doc.RemoveObject(form);
    form->Delete();
    ASSERT_EQ(doc.GetObjectCount(), 1);
    EXPECT_EQ(doc.GetObjects().GetHead(), outside);
}

TEST_F(FormTest, HtmlWithHiddenFieldsAndPositionedChildren)
{
    CWebForm* form = AddForm(CRect(20, 30, 320, 230));
    form->SetFormName("order");
    form->SetAction("send.php");
    CStringArray hidden;
    // A hidden field is one string with name and value split by a bar. The second entry has a
    // quote in its name and angle brackets in its value, to show that both halves are escaped.
    hidden.Add("id|42");
    hidden.Add("q\"x|<v>");
    form->SetHiddenFields(hidden);
    CWebButton* button = AddButton(form, CRect(40, 60, 115, 84));
    button->SetHorzAlign(0);
    // The z-index counter is static and outlives a test. Without the reset, the z-index:0 expected
    // below would depend on which tests ran before.
    CHTMLGenerator::ResetZIndex();
    const CString html = form->GetHTML(FALSE, FALSE);
    const CString start = "<form name=\"order\" method=\"POST\" action=\"send.php\" enctype=\"text/plain\" "
                          "id=\"Form1\">\r\n"
                          "<input type=\"hidden\" name=\"id\" value=\"42\">\r\n"
                          "<input type=\"hidden\" name=\"q&quot;x\" value=\"&lt;v&gt;\">\r\n";
    EXPECT_EQ(html.Left(start.GetLength()), start);
    // Page position minus the form's corner: 40 - 20 = 20 and 60 - 30 = 30. The size of 75 by 24
    // is unchanged.
    EXPECT_GE(html.Find("left:20px;top:30px;width:75px;height:24px;z-index:0\">"), 0)
        << "the child stands relative to the form: " << html.str();
    EXPECT_EQ(html.Right(11), "\r\n</form>\r\n");

    // An empty encoding type drops the enctype attribute altogether, and method 1 turns the
    // default POST into GET.
    form->SetEncType("");
    form->SetMethod(1);
    CEventEx submit;
    submit.m_strEvent = "onSubmit";
    submit.m_nAction = static_cast<int>(EventAction::Javascript);
    submit.m_strScript = "go()";
    form->GetEvents().Add(submit);
    const CString events = form->GetHTML(TRUE, FALSE);
    // Find returning 0 means the HTML begins with this tag, not merely that it contains it.
    EXPECT_EQ(events.Find("<form name=\"order\" method=\"GET\" action=\"send.php\" id=\"Form1\" "), 0);
    EXPECT_GE(events.Find("id=\"Form1\" onsubmit=\"go();"), 0) << "without validation the form writes its own events";
    EXPECT_EQ(form->GetHeadCode(), "");

    // One required edit box is enough to switch the form to validation: its tag then calls
    // ValidateForm1, and GetHeadCode, empty until now, returns that function with the box's own
    // script as its body.
    auto* box = AddChild(form, new CWebEditbox(CRect(40, 100, 120, 126)));
    box->Validation().m_required = 1;
    const CString validating = form->GetHTML(TRUE, FALSE);
    EXPECT_GE(validating.Find("id=\"Form1\" onsubmit=\"return ValidateForm1(this)\">\r\n"), 0);
    EXPECT_LT(validating.Find("go()"), 0) << "and none of its own events once a child validates";
    EXPECT_EQ(form->GetHeadCode(), "<script language=\"JavaScript\" type=\"text/javascript\">\r\n<!--\r\n"
                                   "function ValidateForm1(theForm)\r\n{\r\n" +
                                       box->GetValidationScript() + "return true;\r\n}\r\n//-->\r\n</script>\r\n");
}

TEST_F(FormTest, EveryFormOnAPageHasItsOwnValidationFunction)
{
    CWebForm* first = AddForm(CRect(0, 0, 300, 100));
    CWebForm* second = AddForm(CRect(0, 200, 300, 300));
    for (CWebForm* form : {first, second}) {
        const CRect r = form->GetRect();
        auto* box = AddChild(form, new CWebEditbox(CRect(r.left + 10, r.top + 10, r.left + 90, r.top + 36)));
        box->Validation().m_required = 1;
        box->SetName("Same");   // identical lines in both forms
    }
    // Makes sure the two forms really produce identical lines. The functions on the page can then
    // differ only by the form's name, which is what keeps them apart.
    EXPECT_EQ(first->GetValidationLines(), second->GetValidationLines());
    CHTMLGenerator generator;
    CHTMLGenerator::ResetZIndex();
    const CString page = generator.GetPageHTML(doc.GetObjects(), nullptr);
    EXPECT_GE(page.Find("function ValidateForm1(theForm)"), 0);
    EXPECT_GE(page.Find("function ValidateForm2(theForm)"), 0);
    EXPECT_GE(page.Find("onsubmit=\"return ValidateForm1(this)\""), 0);
    EXPECT_GE(page.Find("onsubmit=\"return ValidateForm2(this)\""), 0);
}

TEST_F(FormTest, BackgroundCssAndClone)
{
    CWebForm* form = AddForm(CRect(0, 0, 100, 100));
    EXPECT_TRUE(form->GetInheritBackColor()) << "a new form is transparent";
    EXPECT_EQ(form->GetBackColorCSS(), "");
    // The values are read, changed and applied as a set, so fields not touched here keep what the
    // form had. The empty array stands for no events.
    FormValues v = form->GetFormValues();
    v.inheritBackColor = FALSE;
    v.backColor = RGB(0x12, 0x34, 0x56);
    v.formName = "f";
    v.hiddenFields.Add("a|b");
    form->ApplyFormValues(v, CEventArray());
    EXPECT_EQ(form->GetBackColorCSS(), "#123456");
    AddButton(form, CRect(10, 10, 85, 34));
    auto* copy = static_cast<CWebForm*>(form->Clone(nullptr));
    EXPECT_EQ(copy->GetFormName(), "f");
    EXPECT_EQ(copy->GetHiddenFields(), v.hiddenFields);
    EXPECT_EQ(copy->GetBackColorCSS(), "#123456");
    // Child ids point at the original's objects. Copying them would make two forms claim the same
    // button.
    EXPECT_TRUE(copy->GetChildIds().empty()) << "a copy has no children";
    // The copy was never added to the document, so the test has to free it.
    delete copy;
}

TEST_F(FormTest, RecordRoundTripsByteForByte)
{
    CWebForm form(CRect(5, 6, 300, 200));
    // Unsorted ids, so that a record which sorted them would fail the comparison.
    for (int id : {4, 9, 2})
        form.AddChild(id);
    CStringArray hidden;
    hidden.Add("k|v");
    form.SetHiddenFields(hidden);
    form.SetFormName("n");
    form.SetAction("a");
    form.SetMethod(1);
    form.SetGrid(0, 8, 10);
    const std::vector<uint8_t> bytes = StoreRecord(form);
    CWebBase base;
    // A form's record begins with the part a plain CWebBase writes. Cutting off that many bytes
    // leaves the form's own fields, which holds as long as the base part has the same length in
    // both objects.
    const std::vector<uint8_t> kind(bytes.begin() + static_cast<long>(StoreRecord(base).size()), bytes.end());
    // Counts of lists and child ids take two bytes, low byte first, and strings have a length byte
    // in front. The encoding type was never set here, so its default text/plain is stored with
    // length 10. Method and the three grid values take four bytes each.
    const std::vector<uint8_t> expected = {3, 0, 4, 0, 9, 0, 2, 0,             // child ids
                                           1, 0, 3, 'k', '|', 'v',             // hidden fields
                                           1, 'n', 10, 't', 'e', 'x', 't', '/', 'p', 'l', 'a', 'i', 'n', 1, 'a',
                                           1, 0, 0, 0, 0, 0, 0, 0, 8, 0, 0, 0, 10, 0, 0, 0,   // method, grid
                                           0};                                 // no picture
    EXPECT_EQ(kind, expected);
    CWebForm back;
    // Loading must consume the whole record; a shorter count would leave bytes to be misread as
    // the next object.
    ASSERT_EQ(LoadRecord(back, bytes, nullptr), bytes.size());
    EXPECT_EQ(back.GetChildIds(), (std::vector<int>{4, 9, 2}));
    EXPECT_EQ(StoreRecord(back), bytes);
}

TEST_F(FormTest, DrawsChildrenInsideAndAZeroGridDoesNotHang)
{
    CWebForm* form = AddForm(CRect(0, 0, 120, 80));
    // The grid is switched on with both steps at zero. A loop advancing by such a step would never
    // end, so the test passes only if drawing returns.
    form->SetGrid(1, 0, 0);
    form->SetInheritBackColor(FALSE);
    form->SetBackColor(RGB(0, 0, 255));
    AddButton(form, CRect(30, 30, 105, 54));
    QImage image(130, 90, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    form->Draw(&painter);
    painter.end();
    // This pixel lies on the form but left of and below the button, so it shows the form's own
    // background.
    EXPECT_EQ(image.pixelColor(20, 70), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(35, 50), QColor(0xC0, 0xC0, 0xC0)) << "the child's face is drawn by the form";
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::black)) << "the label tab";
    EXPECT_EQ(image.pixelColor(125, 85), QColor(Qt::white));
}

TEST_F(FormTest, GridDotsOfAHugeFormInAScrolledView)
{
    // A form of a hundred thousand pixels a side with a grid of one: only
    // the dots the view shows are made, and they stay on the form's grid.
    CWebForm* big = AddForm(CRect(0, 0, 100000, 100000));
    // With a step of one, drawing the whole form would mean ten thousand million dots, while the
    // image has room for 1200.
    big->SetGrid(1, 1, 1);
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // Image pixel (0, 0) now shows page point (50000, 60000). The inner block ends the painter
        // before the pixels are read.
        painter.translate(-50000, -60000);
        big->Draw(&painter);
    }
    EXPECT_EQ(image.pixelColor(39, 29), QColor(Qt::black));

    // A grid of 7 by 5 from (10, 10), scrolled to (1000, 2000): the first
    // dots are at page x 1004 and y 2000.
    CWebForm* form = AddForm(CRect(10, 10, 100010, 100010));
    form->SetGrid(1, 7, 5);
    form->SetInheritBackColor(FALSE);
    form->SetBackColor(RGB(255, 255, 255));
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.translate(-1000, -2000);
        form->Draw(&painter);
    }
    // A column has dots where its distance from the form's left edge divides by 7: x = 4 gives
    // 1004 - 10 = 994 = 142 * 7. For rows, 2000 - 10 divides by 5 already, so y % 5 is enough.
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 30; ++y)
            EXPECT_EQ(image.pixelColor(x, y) == QColor(Qt::black), (x + 1000 - 10) % 7 == 0 && y % 5 == 0)
                << x << "," << y;
}

// What a damaged or crafted file can hold: forms listing each other and
// themselves, an object two forms list, objects whose own container id and
// the lists disagree. Walks over children stop at containers, and reading
// the page brings the lists back to the rules the program keeps.
TEST_F(FormTest, LoopsAndDoubleClaimsAreBrokenWhenThePageIsRead)
{
    CWebForm* form1 = AddForm(CRect(0, 0, 300, 200));
    CWebForm* form2 = AddForm(CRect(20, 20, 250, 150));
    // The two forms now list each other and name each other as parent, and form1 also lists
    // itself. A walk that entered nested forms would go round without end.
    form1->AddChild(form2->GetId());
    form2->SetParentId(form1->GetId());
    form2->AddChild(form1->GetId());
    form1->SetParentId(form2->GetId());
    form1->AddChild(form1->GetId());
    CWebButton* kept = AddButton(form1, CRect(10, 160, 85, 184));
    CWebButton* shared = AddButton(form2, CRect(30, 30, 105, 54));
    // Both forms list this button, but its parent id names form2, and that decides who keeps it.
    form1->AddChild(shared->GetId());
    CWebButton* disowned = AddButton(form1, CRect(120, 160, 195, 184));
    // Listed by form1 but without a parent, the reverse of the next object, which names form1 as
    // parent but isn't in its list. Neither half of a link counts alone, so both end up at the top
    // of the page.
    disowned->SetParentId(-1);
    auto* unlisted = new CWebButton(CRect(200, 100, 275, 124), CWebButton::PushButton);
    doc.AddObject(unlisted);
    unlisted->SetParentId(form1->GetId());
    form1->AddChild(77);

    // Drawing and writing the damaged page in memory end.
    QImage image(320, 220, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        form1->Draw(&painter);
        form2->Draw(&painter);
    }
    EXPECT_GE(form1->GetHTML(FALSE, FALSE).Find("</form>"), 0);
    EXPECT_TRUE(form2->GetHeadCode().IsEmpty());

    CVeltranoDoc read;
    ASSERT_TRUE(read.LoadFromBytes(doc.SaveToBytes())) << read.GetLastError().c_str();
    // Loading creates new objects, so the old pointers serve only to supply the ids for finding
    // their counterparts.
    auto object = [&](const CWebBase* original) { return read.FindObjectById(original->GetId()); };
    auto* back1 = dynamic_cast<CWebForm*>(object(form1));
    auto* back2 = dynamic_cast<CWebForm*>(object(form2));
    ASSERT_TRUE(back1 && back2);
    // The ids of form2, form1 itself, the shared button and the disowned one are gone. The id 77,
    // which belongs to no object, stays in the list.
    EXPECT_EQ(back1->GetChildIds(), (std::vector<int>{kept->GetId(), 77}));
    EXPECT_EQ(back2->GetChildIds(), (std::vector<int>{shared->GetId()}));
    struct Case
    {
        const char* what;
        const CWebBase* original;
        int parent;
    } cases[] = {
        {"form1", form1, -1},         {"form2", form2, -1},          {"kept", kept, form1->GetId()},
        {"shared", shared, form2->GetId()}, {"disowned", disowned, -1}, {"unlisted", unlisted, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(object(c.original)->GetParentId(), c.parent) << c.what;

    // Every object stands once on the generated page: the forms and the
    // objects no form holds at the top, the others inside their form.
    CHTMLGenerator generator;
    CHTMLGenerator::ResetZIndex();
    const CString page = generator.GetPageHTML(read.GetObjects(), nullptr);
    for (const CWebBase* obj : {static_cast<const CWebBase*>(form1), static_cast<const CWebBase*>(form2),
                                static_cast<const CWebBase*>(kept), static_cast<const CWebBase*>(shared),
                                static_cast<const CWebBase*>(disowned), static_cast<const CWebBase*>(unlisted)}) {
        const CString id = "id=\"" + obj->GetName() + "\"";
        const int at = page.Find(id);
        EXPECT_GE(at, 0) << obj->GetName().c_str();
        // Searching again just past the first match finds a second copy. If there was no first
        // match, this search starts at 0 and finds nothing either, so only the check above fails.
        EXPECT_EQ(page.Find(id, at + 1), -1) << obj->GetName().c_str() << " stands twice";
    }
}

} // namespace
