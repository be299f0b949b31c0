// The go menu: its record, its form in the page, its size rules and what
// its sheet's OK changes.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "model/utils.h"
#include "model/veltranodoc.h"
#include "navigation_env.h"
#include "objects/navigation/webgomenu.h"
#include "platform/textmetrics.h"

using namespace nav_test;

namespace {

class GoMenuTest : public testing::Test
{
protected:
    GoMenuTest()
    {
        // The override holds for the whole program, so the destructor has to take it back or later
        // tests would measure with it.
        SetTextMetricsOverride(std::make_unique<FixedTextMetrics>(6));   // 7 pixels a character
        menu = new CWebGoMenu(CRect(10, 20, 210, 45));
        doc.AddObject(menu);
        // The number ends up in the form's name, GoMenuForm3.
        menu->SetId(3);
        CStringArray entries;
        // An entry is text, link and target with bars between them. The second entry has only its
        // text, and the page then shows an empty value and the target _self.
        entries.Add("Example|http://example.org/|_blank");
        entries.Add("Plain");
        menu->SetEntries(entries);
    }
    ~GoMenuTest() override
    {
        // The members are destroyed in reverse order, the view before the document, so the
        // document must let go of it first. This also runs in tests that never added the view.
        doc.RemoveView(&view);
        SetTextMetricsOverride(nullptr);
    }
    CVeltranoDoc doc;
    FakeView view;
    CWebGoMenu* menu;
};

const char* const kOptions = "<option selected>Select a link</option>\r\n"
                             "<option class=\"_blank\" value=\"http://example.org/\">Example</option>\r\n"
                             "<option class=\"_self\" value=\"\">Plain</option>\r\n"
                             "</select>\r\n";

} // namespace

TEST_F(GoMenuTest, KindFacts)
{
    EXPECT_EQ(menu->GetTypeName(), "GoMenu");
    EXPECT_EQ(menu->GetTypeCode(), 27);
    EXPECT_FALSE(menu->IsDivWrapped());
    EXPECT_EQ(menu->GetPageNeeds(), static_cast<DWORD>(NeedGoMenu));
    EXPECT_EQ(menu->GetButtonText(), "Go");
    EXPECT_EQ(menu->GetInitialText(), "Select a link");
}

TEST_F(GoMenuTest, FormWithAndWithoutButton)
{
    doc.AddView(&view);
    // " Go " is 28 pixels; the button takes 1.2 times that.
    EXPECT_EQ(menu->GetButtonWidth(), 33);
    EXPECT_EQ(menu->GetHTML(FALSE, FALSE),
              CString("<div style=\"position:absolute;left:$LEFT$px;top:$TOP$px;z-index:$Z_INDEX$\" align=\"left\">\r\n"
                      "<form name=\"GoMenuForm3\" action=\"\">\r\n"
                      "<select name=\"GoMenu\" style=\"width:167px\">\r\n") +
                  kOptions +
                  "<input type=\"button\" value=\"Go\" onclick=\"OnGoMenuFormLink(this.form.GoMenu)\">\r\n"
                  "</form>\r\n\r\n</div>");
    menu->SetUseButton(0);
    menu->SetHtmlBefore("<!--b-->");
    menu->SetHtmlAfter("<!--a-->");
    EXPECT_EQ(menu->GetButtonWidth(), 0);
    // Without a button the list has to react by itself, so it gains the onchange call and the full
    // 200 pixels. The user's HTML goes inside the positioned div, around the form.
    EXPECT_EQ(menu->GetHTML(FALSE, TRUE),
              CString("<div style=\"position:absolute;left:$LEFT$px;top:$TOP$px;z-index:$Z_INDEX$\" align=\"left\">\r\n"
                      "<!--b--><form name=\"GoMenuForm3\" action=\"\">\r\n"
                      "<select name=\"GoMenu\" onchange=\"OnGoMenuFormLink(this)\" style=\"width:200px\">\r\n") +
                  kOptions + "</form>\r\n\r\n<!--a--></div>");
    // Asked for the bare form, the menu leaves out both the div and the user's HTML.
    EXPECT_EQ(menu->GetHTML(TRUE, FALSE).Left(6), "<form ");
}

TEST_F(GoMenuTest, NotShownInAViewMeansNoButtonWidth)
{
    // The button's text can be measured only when the document has a view, so here the list takes
    // the whole width, although the button is still in use.
    EXPECT_EQ(menu->GetButtonWidth(), 0);
    EXPECT_GE(menu->GetHTML(TRUE, FALSE).Find("style=\"width:200px\""), 0);
}

TEST_F(GoMenuTest, QuotesInAttributesStayInside)
{
    CStringArray entries;
    entries.Add("A \"b\"|x.html?q=\"1\"|na\"me");
    menu->SetEntries(entries);
    menu->SetButtonText("\"Go\"");
    const CString html = menu->GetHTML(TRUE, FALSE);
    // Quotes inside the attributes are escaped, or they would end the attribute early. The
    // option's visible text keeps them as they are, since they do no harm there.
    EXPECT_GE(html.Find("<option class=\"na&quot;me\" value=\"x.html?q=&quot;1&quot;\">A \"b\"</option>"), 0)
        << html.str();
    EXPECT_GE(html.Find("value=\"&quot;Go&quot;\""), 0);
}

TEST_F(GoMenuTest, SizeRules)
{
    doc.AddView(&view);
    const CRect before = menu->GetRect();
    // The right edge 40 lies left of the left edge 50.
    menu->SetRect(CRect(50, 60, 40, 90), &view);
    EXPECT_EQ(menu->GetRect(), before) << "inside out is refused";
    // 10 x 5 pixels are too small, so the corner moves but the size is raised to the button's
    // width of 33 and the height of 25.
    menu->SetRect(CRect(50, 60, 60, 65), &view);
    EXPECT_EQ(menu->GetRect(), CRect(50, 60, 50 + 33, 60 + 25));
    menu->SetRect(CRect(50, 60, 300, 100), &view);
    EXPECT_EQ(menu->GetRect(), CRect(50, 60, 300, 100));
}

TEST_F(GoMenuTest, RecordRoundTripAndClone)
{
    menu->SetUseButton(0);
    menu->SetButtonText("Jump");
    menu->SetInitialText("Choose");
    const std::vector<uint8_t> bytes = StoreRecord(*menu);
    CWebGoMenu loaded;
    // No byte may be left over, which shows that the reader takes exactly what the writer put
    // down.
    EXPECT_EQ(LoadRecord(loaded, bytes, &doc), 0u);
    EXPECT_EQ(loaded.GetUseButton(), 0);
    EXPECT_EQ(loaded.GetButtonText(), "Jump");
    EXPECT_EQ(loaded.GetInitialText(), "Choose");
    EXPECT_TRUE(CompareStringArrays(loaded.GetEntries(), menu->GetEntries()));
    // The fields follow the base part: use button, caption, initial text, entries.
    const std::vector<uint8_t> tail(bytes.end() - (4 + 5 + 7 + 2 + 35 + 6), bytes.end());
    EXPECT_EQ(tail[0], 0);
    EXPECT_EQ(tail[4], 4);
    EXPECT_EQ(tail[9], 6);
    EXPECT_EQ(tail[16], 2);
    EXPECT_EQ(tail[17], 0);

    // Without a document nobody else owns the copy, so the pointer deletes it.
    std::unique_ptr<CWebBase> copy(menu->Clone(nullptr));
    auto* clone = static_cast<CWebGoMenu*>(copy.get());
    EXPECT_EQ(clone->GetInitialText(), "Choose");
    EXPECT_EQ(clone->GetEntries().GetSize(), 2);
    EXPECT_EQ(clone->GetRect(), menu->GetRect());
}

TEST_F(GoMenuTest, OkWithoutChangesTakesNoSnapshot)
{
    doc.SetModifiedFlag(FALSE);
    const int before = doc.GetUndoCount();
    // Values equal to the current ones must not leave an undo step that would undo nothing.
    EXPECT_FALSE(menu->ApplyValues(menu->GetValues()));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetUndoCount(), before);

    GoMenuValues changed = menu->GetValues();
    changed.initialText = "Pick one";
    EXPECT_TRUE(menu->ApplyValues(changed));
    EXPECT_TRUE(doc.IsModified());
    // A real change makes exactly one undo step.
    EXPECT_EQ(doc.GetUndoCount(), before + 1);
    EXPECT_EQ(menu->GetInitialText(), "Pick one");
}

TEST(GoMenuFields, MissingFieldsAreEmpty)
{
    // Fields are counted from 1. A field beyond the end and one between two bars both give an
    // empty text.
    EXPECT_EQ(CWebGoMenu::Field("a|b|c", 1), "a");
    EXPECT_EQ(CWebGoMenu::Field("a|b|c", 3), "c");
    EXPECT_EQ(CWebGoMenu::Field("a", 2), "");
    EXPECT_EQ(CWebGoMenu::Field("a||c", 2), "");
}

TEST_F(GoMenuTest, CanvasDrawingShowsListAndButton)
{
    doc.AddView(&view);
    // Setting the rectangle directly gets round the size rules and gives a height of 60, more than
    // the 25 pixels that are drawn.
    menu->SetRectDirect(CRect(0, 0, 200, 60));
    QImage canvas(220, 80, QImage::Format_RGB32);
    canvas.fill(qRgb(1, 2, 3));
    {
        QPainter painter(&canvas);
        menu->Draw(&painter);
    }
    const QRgb face = qRgb(0xC0, 0xC0, 0xC0);
    // The button fills the right-most 33 pixels; its face shows between caption and edge.
    EXPECT_EQ(canvas.pixel(200 - 33 + 3, 3), face);
    EXPECT_EQ(canvas.pixel(200 - 4, 21), face);
    // The list's field is window-coloured, and the whole object is 25 pixels high.
    EXPECT_EQ(canvas.pixel(3, 3), qRgb(255, 255, 255));
    // Row 30 is inside the rectangle but below the drawn 25 rows, so the canvas colour still
    // shows.
    EXPECT_EQ(canvas.pixel(3, 30), qRgb(1, 2, 3));
    // The drop-down arrow sits at the field's right end, left of the button.
    EXPECT_EQ(canvas.pixel(200 - 33 - 10, 4), face);
    // x = 127 is well to the left of the arrow, which ends at the button's edge at 200 - 33 = 167.
    EXPECT_EQ(canvas.pixel(200 - 33 - 40, 4), qRgb(255, 255, 255));
}
