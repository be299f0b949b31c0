// The form fields: HTML byte for byte, escaping of what users type, sizing,
// records with their version gates.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <memory>

#include "canvas/objectfactory.h"
#include "forms_env.h"
#include "model/veltranodoc.h"
#include "objects/forms/webbutton.h"
#include "objects/forms/webcombobox.h"
#include "objects/forms/webeditbox.h"
#include "objects/forms/webfileupload.h"
#include "objects/forms/weblookfield.h"
#include "objects/forms/webtextarea.h"
#include "platform/paths.h"
#include "platform/syscolors.h"
#include "platform/textmetrics.h"

using namespace forms_test;

namespace {

// The names between dollar signs stay in the field's own HTML as placeholders; a generated page
// has numbers there. kPos is for fields written without a size, kBox for those with one.
const char* const kPos = "position:absolute;left:$LEFT$px;top:$TOP$px;";
const char* const kBox = "position:absolute;left:$LEFT$px;top:$TOP$px;width:$WIDTH$px;height:$HEIGHT$px;";

// Fixed character widths (6 per 10 points) so sizes are the same everywhere.
class FieldsTest : public testing::Test
{
protected:
    // The override is shared by all text measuring, so the destructor takes it out again; without
    // it the expected sizes would depend on the installed fonts.
    FieldsTest() { SetTextMetricsOverride(std::make_unique<FixedTextMetrics>(6)); }
    ~FieldsTest() override { SetTextMetricsOverride(nullptr); }
    CVeltranoDoc doc;
    FakeView view;
};

// Makes an object by its command number and gives it to the document, which names it and keeps it.
// The cast is unchecked, so T must be the class that the command creates.
template <typename T>
T* Insert(CVeltranoDoc& doc, int command, const CRect& r)
{
    auto* obj = static_cast<T*>(objectfactory::Create(command, r, &doc));
    doc.AddObject(obj);
    return obj;
}

TEST_F(FieldsTest, ButtonKindsWriteTheirInputs)
{
    auto* check = Insert<CWebButton>(doc, 5007, CRect(10, 10, 10, 10));
    check->SetValue("on");
    // For a check box state 1 means checked. For the push button below the state picks the type: 0
    // gives button, 2 gives reset, and a new one is submit.
    check->SetState(1);
    EXPECT_EQ(check->GetHTML(FALSE, FALSE), CString("<input type=\"checkbox\" id=\"Checkbox1\" name=\"Checkbox1\" "
                                                    "value=\"on\" checked style=\"") +
                                                kPos + "z-index:$Z_INDEX$\">");
    EXPECT_EQ(check->GetFieldName(), "Checkbox1") << "an empty name takes the object's name";

    auto* radio = Insert<CWebButton>(doc, 5008, CRect(40, 10, 40, 10));
    // The field name replaces only the name attribute; the id stays the object's name. With TRUE
    // as first argument the button's HTML leaves out the style attribute with the position.
    radio->SetFieldName("colour");
    radio->SetValue("red");
    EXPECT_EQ(radio->GetHTML(TRUE, FALSE),
              "<input type=\"radio\" id=\"RadioButton1\" name=\"colour\" value=\"red\">");

    auto* push = Insert<CWebButton>(doc, 5010, CRect(70, 10, 70, 10));
    EXPECT_EQ(push->GetHTML(FALSE, FALSE), CString("<input type=\"submit\" id=\"Button1\" name=\"Button1\" "
                                                   "value=\"Submit\" style=\"") +
                                               kBox + "z-index:$Z_INDEX$\">");
    push->SetState(2);
    // The three pieces of the user's HTML land before the tag, after its last attribute and behind
    // the tag, and are written as they are, without escaping.
    push->SetHtmlBefore("<!--b-->");
    push->SetHtmlInside("class=\"x\"");
    push->SetHtmlAfter("<!--a-->");
    EXPECT_EQ(push->GetHTML(FALSE, FALSE), CString("<!--b--><input type=\"reset\" id=\"Button1\" name=\"Button1\" "
                                                   "value=\"Submit\" style=\"") +
                                               kBox + "z-index:$Z_INDEX$\" class=\"x\"><!--a-->");
    push->SetState(0);
    EXPECT_EQ(push->GetHTML(TRUE, FALSE), "<input type=\"button\" id=\"Button1\" name=\"Button1\" value=\"Submit\">");

    // A stored kind out of range is written as a push button and kept so.
    push->SetKind(5);
    // 9 is above the highest state and comes out as 2, so the first 20 characters are those of a
    // reset button.
    push->SetState(9);
    EXPECT_EQ(push->GetHTML(TRUE, FALSE).Left(20), "<input type=\"reset\" ");
    EXPECT_EQ(push->GetKind(), 2);
    EXPECT_EQ(push->GetState(), 2);
}

TEST_F(FieldsTest, ButtonSizesAndCaptions)
{
    CWebButton check(CRect(50, 50, 50, 50), CWebButton::Checkbox);
    check.SetRect(CRect(50, 50, 140, 95), &view);
    EXPECT_EQ(check.GetRect(), CRect(50, 50, 70, 70)) << "a check box is 20 by 20 from the drag's start";
    check.SetRect(CRect(50, 50, 10, 20), &view);
    EXPECT_EQ(check.GetRect(), CRect(50, 50, 70, 70)) << "reversed: the square lies on the other side";
    EXPECT_EQ(check.GetHandleCount(), 4);
    // The qualified call goes past the override, so handle 2 of these four is compared with handle
    // 5 in the base class's own numbering.
    EXPECT_EQ(check.GetHandlePoint(2), check.CWebBase::GetHandlePoint(5));

    CWebButton fresh;
    EXPECT_EQ(fresh.GetKind(), CWebButton::PushButton);
    EXPECT_EQ(fresh.GetLabel(), "Button");
    EXPECT_EQ(fresh.GetValue(), "");

    // Only a stock caption follows the state: Button, Submit and Reset are swapped for the state's
    // own word, while Send and Go are the user's text and stay.
    struct Case { const char* value; int state; const char* result; } cases[] = {
        {"Button", 1, "Submit"}, {"Reset", 1, "Submit"}, {"Button", 2, "Reset"}, {"Submit", 2, "Reset"},
        {"Reset", 0, "Button"},  {"Submit", 0, "Button"}, {"Send", 1, "Send"},   {"Go", 0, "Go"}};
    for (const Case& c : cases)
        EXPECT_EQ(ButtonCaptionForState(c.value, c.state), c.result) << c.value << " " << c.state;
}

TEST_F(FieldsTest, FileUploadSizeFollowsWidth)
{
    auto* up = Insert<CWebFileUpload>(doc, 5034, CRect(0, 0, 0, 0));
    const int a = CWebFileUpload::AverageCharWidth();
    // The drag is 70 by 10; raised to 82 by 23 it ends at 10 + 82 = 92 and 10 + 23 = 33.
    up->SetRect(CRect(10, 10, 80, 20), &view);
    EXPECT_EQ(up->GetRect(), CRect(10, 10, 92, 33)) << "at least 82 wide and 23 high";
    EXPECT_EQ(up->GetSize(), 12 / a);
    up->SetRect(CRect(10, 10, 92 + 5 * a, 33), &view);
    EXPECT_EQ(up->GetSize(), 5);
    // Unlike a button, a file upload without a field name writes an empty name and does not fall
    // back on the object's name.
    EXPECT_EQ(up->GetHTML(FALSE, FALSE), CString("<input type=\"file\" id=\"FileUpload1\" style=\"") + kBox +
                                             "z-index:$Z_INDEX$\" size=\"5\" name=\"\">");
    up->SetFieldName("doc");
    EXPECT_EQ(up->GetHTML(TRUE, FALSE), "<input type=\"file\" id=\"FileUpload1\" size=\"5\" name=\"doc\">");
}

TEST_F(FieldsTest, EditBoxSizingAndHtml)
{
    auto* box = Insert<CWebEditbox>(doc, 5005, CRect(10, 10, 10, 10));
    // Everything below counts in characters of 8 by 23, so the test stops here if the measure
    // differs.
    const CSize m = box->MeasureText();
    ASSERT_EQ(m, CSize(8, 23));
    // 85 pixels hold ten whole characters, 80 pixels, so the right edge comes back from 95 to 90;
    // the height is 23 + 4 = 27 however far the drag went down.
    box->SetRect(CRect(10, 10, 95, 60), &view);
    EXPECT_EQ(box->GetRect(), CRect(10, 10, 90, 37)) << "whole characters, height text + 2 + 4";
    EXPECT_EQ(box->GetSize(), 10);
    // Now 87 pixels, again ten characters. The right edge was not dragged and stays at 90, so the
    // left goes to 90 - 80 = 10.
    box->SetRect(CRect(3, 10, 90, 37), &view);
    EXPECT_EQ(box->GetRect(), CRect(10, 10, 90, 37)) << "the left edge snaps, the right stays";
    // 7 pixels hold no whole character, which would make a size of 0.
    box->SetRect(CRect(10, 10, 17, 37), &view);
    EXPECT_EQ(box->GetRect(), CRect(10, 10, 90, 37)) << "narrower than a character keeps the old rectangle";
    EXPECT_EQ(box->GetSize(), 10) << "and the size that goes with it";

    EXPECT_EQ(box->GetHTML(FALSE, FALSE),
              CString("<input type=\"text\" id=\"Editbox1\" style=\"position:absolute;left:$LEFT$px;top:$TOP$px;"
                      "width:$WIDTH$px;font-family:Courier;font-size:19px;z-index:$Z_INDEX$\" size=\"10\" "
                      "name=\"Editbox1\" value=\"\">"));
    box->SetPassword(1);
    box->SetValue("abc");
    box->SetMaxLength(12);
    // Look() gives a reference, so each change through look shows in the next GetHTML without a
    // setter.
    FieldLook& look = box->Look();
    look.customBorder = 1;
    look.borderSize = 2;
    look.borderColor = RGB(0x11, 0x22, 0x33);
    // Only one background is written here: transparent wins over the picture set below, the
    // picture appears once transparent is off, and the colour is tried after the picture has been
    // cleared.
    look.transparent = 1;
    look.backImage = "C:\\pics\\back.gif";
    look.textColor = RGB(255, 0, 0);
    look.font = {"Arial", 700, 1, 0};
    look.size = 10;
    EXPECT_EQ(box->GetHTML(FALSE, FALSE),
              CString("<input type=\"password\" id=\"Editbox1\" style=\"position:absolute;left:$LEFT$px;"
                      "top:$TOP$px;width:$WIDTH$px;border:2px #112233 solid;background-color:transparent;"
                      "color:#FF0000;font-family:Arial;font-weight:bold;font-style:italic;font-size:13px;"
                      "z-index:$Z_INDEX$\" size=\"10\" name=\"Editbox1\" value=\"abc\" maxlength=\"12\">"));
    look.transparent = 0;
    EXPECT_GE(box->GetHTML(FALSE, FALSE).Find("solid;background-image:url(back.gif);color"), 0);
    look.backImage.Empty();
    look.fieldBackColor = RGB(1, 2, 3);
    EXPECT_GE(box->GetHTML(FALSE, FALSE).Find("solid;background-color:#010203;color"), 0);
}

// Rows and columns come from the rectangle and the text metrics, so the HTML can be asked for
// without a canvas ever drawing the area.
TEST_F(FieldsTest, TextAreaRowsAndColsWithoutDrawing)
{
    auto* area = Insert<CWebTextArea>(doc, 5006, CRect(0, 0, 200, 100));
    area->SetValue("two\r\nlines <b>");
    EXPECT_EQ(area->GetHTML(FALSE, FALSE),
              CString("<textarea name=\"TextArea1\" id=\"TextArea1\" style=\"") + kBox +
                  "z-index:$Z_INDEX$\" rows=\"3\" cols=\"22\">two\r\nlines &lt;b&gt;</textarea>");
    // Too small for one line: never below 1.
    area->SetRectDirect(CRect(0, 0, 10, 10));
    EXPECT_GE(area->GetHTML(TRUE, FALSE).Find("rows=\"1\" cols=\"1\">"), 0);

    area->SetTabIndex("4");
    // The face that gets no family in a text area and a combo box is written by the edit box,
    // whose style above has font-family:Courier.
    area->Look().font.face = "Courier";
    area->Look().size = 18;
    const CString html = area->GetHTML(FALSE, FALSE);
    EXPECT_GE(html.Find("height:$HEIGHT$px;font-size:24px;z-index"), 0) << "Courier writes no family";
    EXPECT_GE(html.Find(" tabindex=\"4\">"), 0);
}

TEST_F(FieldsTest, ComboBoxOptionsSizesAndRows)
{
    auto* combo = Insert<CWebCombobox>(doc, 5009, CRect(10, 10, 10, 10));
    // The text height is asked for and not fixed, so the expected heights are formulas: t + 6 for
    // a drop-down list.
    const int t = combo->TextHeight();
    combo->SetRect(CRect(10, 10, 110, 100), &view);
    EXPECT_EQ(combo->GetRect(), CRect(10, 10, 110, 10 + t + 6)) << "a drop-down list has one height";
    CStringArray items;
    // A row is text, value and state. An empty value writes no value attribute, and Yes in the
    // third place writes selected.
    items.Add("Red||Yes");
    items.Add("Red|r|No");
    combo->SetItems(items);
    EXPECT_EQ(combo->GetHTML(FALSE, FALSE),
              CString("<select name=\"Combobox1\" size=\"1\" id=\"Combobox1\" style=\"") + kPos +
                  "width:$WIDTH$px;font-family:MS Sans Serif,sans-serif;z-index:$Z_INDEX$\">\r\n"
                  "<option selected>Red</option>\r\n<option value=\"r\">Red</option>\r\n</select>");

    combo->SetListType(CWebCombobox::ListBox);
    combo->SetMultiple(1);
    combo->SetRect(CRect(10, 10, 110, 14), &view);
    EXPECT_EQ(combo->GetRect().Height(), 2 * t + 8) << "a list box is at least two lines high";
    combo->SetRect(CRect(10, 10, 110, 10 + 5 * t + 4), &view);
    EXPECT_EQ(combo->GetRect().Height(), 5 * t + 4) << "a taller list box keeps its height";
    EXPECT_EQ(combo->GetHTML(TRUE, FALSE).Find("<select name=\"Combobox1\" multiple size=\"5\" id=\"Combobox1\">"),
              0);
    // Here the size is in pixels and goes out unchanged as 20px, where the edit box and text area
    // convert points.
    combo->Look().size = 20;
    combo->Look().font.face = "Courier";
    EXPECT_GE(combo->GetHTML(FALSE, FALSE).Find("width:$WIDTH$px;font-size:20px;z-index"), 0);
}

TEST_F(FieldsTest, ComboBoxSizeFromARecordBeyondTheArithmetic)
{
    // A pixel size whose three quarters no longer fit when taken times three
    // first: its text is far taller than the box, so the list shows one row.
    CWebCombobox combo(CRect(0, 0, 90, 100));
    combo.SetListType(CWebCombobox::ListBox);
    // Three times 760105303 is 2280315909, above the int limit of 2147483647; three quarters of
    // it, about 570 million, fit.
    combo.Look().size = 760105303;
    EXPECT_GT(combo.TextHeight(), 100);
    EXPECT_GE(combo.GetHTML(TRUE, FALSE).Find(" size=\"1\""), 0);
    EXPECT_EQ(combo.GetRows(), 1);
}

TEST_F(FieldsTest, TypedTextCannotEndItsAttribute)
{
    // The quote would close an attribute and the angle brackets could open or close a tag, so the
    // one string tries all three.
    const CString evil = "a\"b<c>";
    const CString safe = "a&quot;b&lt;c&gt;";
    CWebButton button(CRect(0, 0, 80, 24), CWebButton::PushButton);
    button.SetFieldName(evil);
    button.SetValue(evil);
    // The id is empty because this button was never added to a document, which is what gives a
    // name.
    EXPECT_EQ(button.GetHTML(TRUE, FALSE),
              "<input type=\"submit\" id=\"\" name=\"" + safe + "\" value=\"" + safe + "\">");
    CWebEditbox box(CRect(0, 0, 80, 24));
    box.SetFieldName(evil);
    box.SetValue(evil);
    EXPECT_GE(box.GetHTML(TRUE, FALSE).Find("name=\"" + safe + "\" value=\"" + safe + "\">"), 0);
    CWebFileUpload up(CRect(0, 0, 90, 24));
    up.SetFieldName(evil);
    EXPECT_GE(up.GetHTML(TRUE, FALSE).Find("name=\"" + safe + "\">"), 0);
    CWebTextArea area(CRect(0, 0, 90, 60));
    area.SetFieldName(evil);
    area.SetValue("</textarea><script>");
    // The first '>' ends the opening tag, since the name before it holds its own only in escaped
    // form, so what follows is the whole content and the one real closing tag.
    EXPECT_EQ(area.GetHTML(TRUE, FALSE).Mid(area.GetHTML(TRUE, FALSE).Find(">")),
              ">&lt;/textarea&gt;&lt;script&gt;</textarea>");
    EXPECT_GE(area.GetHTML(TRUE, FALSE).Find("<textarea name=\"" + safe + "\""), 0);
    CWebCombobox combo(CRect(0, 0, 90, 20));
    combo.SetFieldName(evil);
    CStringArray items;
    items.Add(evil + "|" + evil + "|No");
    combo.SetItems(items);
    EXPECT_GE(combo.GetHTML(TRUE, FALSE).Find("<select name=\"" + safe + "\" size"), 0);
    // A quote has no meaning in the text between tags and stays as typed there; in the value
    // attribute it is escaped.
    EXPECT_GE(combo.GetHTML(TRUE, FALSE).Find("<option value=\"" + safe + "\">a\"b&lt;c&gt;</option>"), 0);
}

TEST_F(FieldsTest, FaceAndPictureCannotEndTheStyleAttribute)
{
    // Every kind with a look writes its face and picture into its style
    // attribute; the style attribute then ends at its own closing quote.
    CWebEditbox box(CRect(0, 0, 80, 24));
    CWebTextArea area(CRect(0, 0, 90, 60));
    CWebCombobox combo(CRect(0, 0, 90, 20));
    for (CWebLookField* field : std::initializer_list<CWebLookField*>{&box, &area, &combo}) {
        field->Look().font.face = "My \"Face\" <b>";
        field->Look().backImage = "C:\\pics\\say \"hi\".gif";
        const CString html = field->GetHTML(FALSE, FALSE);
        EXPECT_GE(html.Find("background-image:url(say &quot;hi&quot;.gif);"), 0) << html.str();
        EXPECT_GE(html.Find("font-family:My &quot;Face&quot; &lt;b&gt;;"), 0) << html.str();
        // The 8 skips the search text itself. A raw quote from the face or picture would end style
        // early, and its last 17 characters would not be the z-index, which is written last.
        const int start = html.Find(" style=\"") + 8;
        const CString style = html.Mid(start, html.Find("\"", start) - start);
        EXPECT_EQ(style.Right(17), "z-index:$Z_INDEX$") << html.str();
    }
}

TEST_F(FieldsTest, StockDialogFaceFallsBackToASansFace)
{
    // The stock dialog face exists only on Windows: the page names a sans
    // face after it. Any other face, a look-alike included, stays as typed.
    const struct { const char* face; const char* family; } cases[] = {
        {"MS Sans Serif", "font-family:MS Sans Serif,sans-serif;"},
        {"Arial", "font-family:Arial;"},
        {"ms sans serif", "font-family:ms sans serif;"},
        {"MS Sans Serif Bold", "font-family:MS Sans Serif Bold;"},
        {"MS Serif", "font-family:MS Serif;"},
    };
    CWebEditbox box(CRect(0, 0, 80, 24));
    CWebTextArea area(CRect(0, 0, 90, 60));
    CWebCombobox combo(CRect(0, 0, 90, 20));
    for (const auto& c : cases) {
        for (CWebLookField* field : std::initializer_list<CWebLookField*>{&box, &area, &combo}) {
            field->Look().font.face = c.face;
            const CString html = field->GetHTML(FALSE, FALSE);
            // The semicolon in each expected text matters: font-family:Arial; would not be found
            // if a fallback followed the face.
            EXPECT_GE(html.Find(c.family), 0) << html.str();
        }
    }
}

// ------------------------------------------------------------------ records

TEST_F(FieldsTest, ButtonAndUploadRecordsRoundTrip)
{
    CWebButton radio(CRect(1, 2, 21, 22), CWebButton::Radio);
    radio.SetFieldName("g");
    radio.SetValue("v");
    radio.SetLabel("L");
    radio.SetState(1);
    const std::vector<uint8_t> bytes = StoreRecord(radio);
    CWebButton back;
    // Without a document the record is read as one of the current version.
    ASSERT_EQ(LoadRecord(back, bytes, nullptr), bytes.size());
    EXPECT_EQ(StoreRecord(back), bytes);
    EXPECT_EQ(back.GetKind(), CWebButton::Radio);
    EXPECT_EQ(back.GetLabel(), "L");
    // name, label, value, state, kind: after the base part, in that order.
    const std::vector<uint8_t> tail(bytes.end() - 14, bytes.end());
    // Each string is a length byte and its one character, 6 bytes; state and kind are four bytes
    // each with the low byte first, 8 bytes; 14 in all.
    EXPECT_EQ(tail, (std::vector<uint8_t>{1, 'g', 1, 'L', 1, 'v', 1, 0, 0, 0, 1, 0, 0, 0}));

    CWebFileUpload up(CRect(0, 0, 100, 23));
    up.SetFieldName("n");
    up.SetCaption("c");
    up.SetSize(7);
    const std::vector<uint8_t> upBytes = StoreRecord(up);
    CWebFileUpload upBack;
    ASSERT_EQ(LoadRecord(upBack, upBytes, nullptr), upBytes.size());
    EXPECT_EQ(upBack.GetCaption(), "c");
    EXPECT_EQ(upBack.GetSize(), 7);
}

// Sets a look that differs from a new field's, so that a look left unread shows as a difference.
// The picture is left out.
void FillLook(FieldLook& look)
{
    look.font = {"Tahoma", 700, 1, 1};
    look.size = 18;
    look.textColor = RGB(1, 2, 3);
    look.fieldBackColor = RGB(4, 5, 6);
    look.customBorder = 1;
    look.borderSize = 3;
    look.borderColor = RGB(7, 8, 9);
    look.transparent = 1;
}

void FillValidation(FieldValidation& v)
{
    v.m_validationType = TextType;
    v.m_allowDigits = 1;
    v.m_otherChars = "_";
    v.m_minChars = "1";
    v.m_maxChars = "9";
    v.m_compare1 = LessThan;
    v.m_compareValue1 = "5";
    v.m_required = 1;
    v.m_validateName = "Field";
    v.m_customMessage = 1;
}

TEST_F(FieldsTest, EditBoxVersionGates)
{
    CWebEditbox box(CRect(0, 0, 80, 26));
    box.SetFieldName("nm");
    box.SetValue("val");
    box.SetPassword(1);
    box.SetMaxLength(40);
    FillLook(box.Look());
    FillValidation(box.Validation());
    const std::vector<uint8_t> bytes = StoreRecord(box);
    {
        CWebEditbox back;
        ASSERT_EQ(LoadRecord(back, bytes, nullptr), bytes.size());
        EXPECT_EQ(back.GetValues().look, box.Look());
        EXPECT_EQ(back.Validation(), box.Validation());
        EXPECT_EQ(back.GetMaxLength(), 40);
        EXPECT_EQ(StoreRecord(back), bytes);
    }
    // The bytes a version 710 record keeps: nm and val with their length bytes, 3 and 4, then 12
    // more, 19 in all.
    const size_t group1 = 3 + 4 + 12;
    // What version 760 adds, 46 bytes, starting with Tahoma and its length byte; the cut then lies
    // at 19 + 46 = 65, just before the validation.
    const size_t group2 = 7 + 4 + 1 + 1 + 4 + 8 + 1 + 12 + 4 + 4;
    for (int version : {710, 760}) {
        // The version goes in before the load, because the reader is given doc to learn which
        // parts the record has.
        doc.SetFileVersion(version);
        const std::vector<uint8_t> old = OlderRecord(bytes, version == 710 ? group1 : group1 + group2);
        CWebEditbox back;
        ASSERT_EQ(LoadRecord(back, old, &doc), old.size()) << version;
        EXPECT_EQ(back.GetFieldName(), "nm");
        EXPECT_EQ(back.GetPassword(), 1);
        // At 710 the look is not in the record and the new field's own stays, so the two must
        // differ; at 760 they must match.
        EXPECT_EQ(back.Look() == box.Look(), version == 760) << version;
        EXPECT_EQ(back.GetMaxLength(), version == 760 ? 40 : 0);
        EXPECT_EQ(back.Validation(), FieldValidation()) << version;
    }
}

TEST_F(FieldsTest, TextAreaVersionGates)
{
    CWebTextArea area(CRect(0, 0, 80, 60));
    area.SetFieldName("t");
    area.SetTabIndex("2");
    FillLook(area.Look());
    FillValidation(area.Validation());
    const std::vector<uint8_t> bytes = StoreRecord(area);
    doc.SetFileVersion(900);
    // The flag is the last four bytes, so cutting them gives a version 900 record. OlderRecord is
    // not used: it also takes out the base part's name, visibility and events, which are missing
    // only in files older than 900.
    const std::vector<uint8_t> v900(bytes.begin(), bytes.end() - 4);
    CWebTextArea at900;
    ASSERT_EQ(LoadRecord(at900, v900, &doc), v900.size());
    EXPECT_EQ(at900.Validation().m_customMessage, 0) << "the flag came with version 903";
    EXPECT_EQ(at900.Validation().m_validateName, "Field");
    EXPECT_EQ(at900.GetTabIndex(), "2");
    EXPECT_EQ(at900.Look().size, 18);
    doc.SetFileVersion(903);
    CWebTextArea at903;
    ASSERT_EQ(LoadRecord(at903, bytes, &doc), bytes.size());
    EXPECT_EQ(at903.Validation(), area.Validation());
    // Size 18 survives and writes 24 pixels.
    EXPECT_GE(at903.GetHTML(FALSE, FALSE).Find("font-size:24px;"), 0);
}

TEST_F(FieldsTest, ComboBoxVersionGatesKeepTheItemsLast)
{
    CWebCombobox combo(CRect(0, 0, 80, 20));
    combo.SetFieldName("c");
    combo.SetListType(CWebCombobox::ListBox);
    FillLook(combo.Look());
    // The border values are set back because the combo box's second group below has no 12 bytes
    // for them as the edit box's has; otherwise the loaded look could not equal this one.
    combo.Look().customBorder = 0;
    combo.Look().borderSize = 1;
    combo.Look().borderColor = 0;
    combo.Validation() = {1, 1, "Pick", 1};
    CStringArray items;
    items.Add("A|a|Yes");
    combo.SetItems(items);
    const std::vector<uint8_t> bytes = StoreRecord(combo);
    CWebCombobox full;
    ASSERT_EQ(LoadRecord(full, bytes, nullptr), bytes.size());
    EXPECT_EQ(StoreRecord(full), bytes);

    const size_t group1 = 2 + 12;
    // The edit box's second group without its 12 bytes and its last 4: 30 bytes.
    const size_t group2 = 7 + 4 + 1 + 1 + 4 + 8 + 1 + 4;
    // A two byte count, one length byte and the seven characters of A|a|Yes.
    const size_t itemsBytes = 2 + 1 + 7;
    const std::vector<uint8_t> itemsPart(bytes.end() - static_cast<long>(itemsBytes), bytes.end());
    for (int version : {710, 760}) {
        doc.SetFileVersion(version);
        std::vector<uint8_t> old = OlderRecord(bytes, version == 710 ? group1 : group1 + group2);
        // The options close the record in older versions too, behind whatever groups it has, so
        // they are put back after the cut.
        old.insert(old.end(), itemsPart.begin(), itemsPart.end());
        CWebCombobox back;
        ASSERT_EQ(LoadRecord(back, old, &doc), old.size()) << version;
        EXPECT_EQ(back.GetItems(), items) << version;
        EXPECT_EQ(back.Look() == combo.Look(), version == 760) << version;
        EXPECT_EQ(back.Validation(), ComboValidation()) << version;
    }
}

TEST_F(FieldsTest, ExportCopiesThePictureAndNeedsNone)
{
    const QString folder = TempFolder();
    const CString out = paths::FromDiskPath(folder) + "out/";
    QDir().mkpath(folder + "out");
    QFile picture(folder + "back.gif");
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.write("GIF89a");
    // Closing writes the buffered bytes to disk, so the export copies a complete file.
    picture.close();
    CWebEditbox plain(CRect(0, 0, 80, 26));
    EXPECT_TRUE(plain.ExportFiles(out)) << "no picture is nothing that failed";
    CWebTextArea area(CRect(0, 0, 80, 60));
    area.Look().backImage = paths::FromDiskPath(folder) + "back.gif";
    EXPECT_TRUE(area.ExportFiles(out));
    EXPECT_TRUE(QFile::exists(folder + "out/back.gif"));
    CWebCombobox combo(CRect(0, 0, 80, 20));
    combo.Look().backImage = paths::FromDiskPath(folder) + "missing.gif";
    EXPECT_FALSE(combo.ExportFiles(out)) << "a picture that cannot be copied is reported";
}

// A copy of every field with a look carries the base's values, the field
// name, the look with its picture, the events and the kind's own values: its
// record and its HTML are the original's.
TEST_F(FieldsTest, CopiesOfLookFieldsCarryEverything)
{
    auto box = std::make_unique<CWebEditbox>(CRect(0, 0, 80, 26));
    box->SetValue("typed");
    box->SetMaxLength(12);
    auto combo = std::make_unique<CWebCombobox>(CRect(0, 0, 80, 20));
    combo->SetListType(CWebCombobox::ListBox);
    CStringArray items;
    items.Add("Tea|t|Yes");
    items.Add("Cup|c|No");
    combo->SetItems(items);
    auto area = std::make_unique<CWebTextArea>(CRect(0, 0, 80, 60));
    area->SetValue("lines");
    CWebLookField* const fields[] = {box.get(), combo.get(), area.get()};
    for (CWebLookField* field : fields) {
        SCOPED_TRACE(field->GetTypeName().str());
        field->SetName("Field7");
        field->SetFieldName("order");
        field->SetHtmlBefore("<b>");
        field->Look().size = 18;
        field->Look().transparent = 1;
        field->SetBackImage("/nowhere/back.gif");
        CEventEx click;
        click.m_strEvent = "onClick";
        click.m_nAction = static_cast<int>(EventAction::Javascript);
        click.m_strScript = "go()";
        field->GetEvents().Add(click);
        // Clone hands over a new object that the caller must delete. copied is only another
        // pointer to it, needed for Look().
        std::unique_ptr<CWebBase> copy(field->Clone(nullptr));
        auto* copied = dynamic_cast<CWebLookField*>(copy.get());
        ASSERT_NE(copied, nullptr);
        EXPECT_EQ(StoreRecord(*copy), StoreRecord(*field));
        EXPECT_EQ(copy->GetHTML(FALSE, FALSE), field->GetHTML(FALSE, FALSE));
        // The HTML shows only the file name, so the full path is checked by itself.
        EXPECT_EQ(copied->Look().backImage, "/nowhere/back.gif");
        EXPECT_EQ(copied->GetEvents().GetSize(), 1);
    }
}

TEST_F(FieldsTest, LongFaceNamesAreCut)
{
    CWebEditbox box(CRect(0, 0, 80, 26));
    box.Look().font.face = CString(std::string(40, 'F'));
    const std::vector<uint8_t> bytes = StoreRecord(box);
    CWebEditbox back;
    LoadRecord(back, bytes, nullptr);
    EXPECT_EQ(back.Look().font.face.GetLength(), 31);
}

} // namespace
