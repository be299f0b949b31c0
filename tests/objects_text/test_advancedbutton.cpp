// The advanced button: its HTML, record, sizing and sheet pages.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "model/veltranodoc.h"
#include "modeldlg/propertysheet.h"
#include "objects/text/webadvancedbutton.h"
#include "objects/text/webadvancedbuttondlg.h"
#include "platform/paths.h"
#include "platform/syscolors.h"
#include "text_env.h"

using namespace text_test;

namespace {

// The output is expected to hold this caption unchanged inside the paragraph, so the tests splice
// it into their expected HTML.
const CString kCaption = "<font style=\"font-size:13px\" color=\"#000000\" face=\"Arial\">Go</font>";

// Fixture with one button of 100 x 30 in a document that has a FakeView. Tests change the button
// through Set() or its setters and then look at its HTML, its record or its rectangle.
class ButtonTest : public testing::Test
{
protected:
    ButtonTest()
    {
        doc.AddView(&view);
        button = new CWebAdvancedButton(CRect(0, 0, 100, 30));
        doc.AddObject(button);
        button->SetName("AdvancedButton1");
        button->SetHTML(kCaption);
    }
    // The view is declared after doc and so is destroyed first; it has to be taken off the
    // document while both still exist.
    ~ButtonTest() override { doc.RemoveView(&view); }
    // Reads the current values, lets the caller change some and applies the whole set. Fields the
    // caller leaves alone keep what an earlier Set() gave them.
    void Set(const std::function<void(AdvancedButtonValues&)>& change)
    {
        AdvancedButtonValues v = button->GetValues();
        change(v);
        button->ApplyValues(v);
    }

    CVeltranoDoc doc;
    FakeView view;
    // Points to the object added to doc; the fixture does not delete it.
    CWebAdvancedButton* button;
};

TEST_F(ButtonTest, HtmlOfEveryTypeAndAction)
{
    // The end shared by the expected tags. The paragraph has no align attribute because a new
    // button has alignment 1, while 0 and 2 write left and right.
    const CString tail = " style=\"width:100px;height:30px\"><p>" + kCaption + "</p></button>";
    EXPECT_EQ(button->GetHTML(FALSE, FALSE),
              "<button id=\"AdvancedButton1\" type=\"button\" name=\"AdvancedButton1\"" + tail);

    struct Case { int type; int action; const char* argument; const char* attributes; };
    // Only type 3 writes an onClick. The first three rows have action 3 as well, but it leaves no
    // trace there, while with type 3 the same action reloads the page.
    const Case cases[] = {
        {1, 3, "", "type=\"submit\" name=\"AdvancedButton1\""},
        {2, 3, "", "type=\"reset\" name=\"AdvancedButton1\""},
        {0, 3, "", "type=\"button\" name=\"AdvancedButton1\""},
        {3, 0, "page.html", "type=\"button\" onClick=\"window.location='page.html'\" name=\"AdvancedButton1\""},
        {3, 1, "a.html", "type=\"button\" onClick=\"window.open('a.html')\" name=\"AdvancedButton1\""},
        {3, 2, "", "type=\"button\" onClick=\"window.open('','_parent','');window.close()\" name=\"AdvancedButton1\""},
        {3, 3, "", "type=\"button\" onClick=\"window.location.reload()\" name=\"AdvancedButton1\""},
        {3, 4, "", "type=\"button\" onClick=\"history.go(-1)\" name=\"AdvancedButton1\""},
        {3, 5, "", "type=\"button\" onClick=\"history.go(1)\" name=\"AdvancedButton1\""},
        {3, 6, "go(\"x\")", "type=\"button\" onClick=\"go(&quot;x&quot;)\" name=\"AdvancedButton1\""},
        // A quote in the address can neither end the script string nor the attribute.
        {3, 0, "a'\"b", "type=\"button\" onClick=\"window.location='a\\'&quot;b'\" name=\"AdvancedButton1\""},
        // The browser hands back the script as typed: '&' is escaped as well.
        {3, 6, "f('&amp;') && g(1 < 2)", "type=\"button\" onClick=\"f('&amp;amp;') &amp;&amp; g(1 &lt; 2)\" name=\"AdvancedButton1\""},
        {3, 1, "a.php?x=1&copy=2", "type=\"button\" onClick=\"window.open('a.php?x=1&amp;copy=2')\" name=\"AdvancedButton1\""},
    };
    for (const Case& c : cases) {
        // All three fields are set on each round, because Set() would otherwise carry over the
        // argument of the row before.
        Set([&](AdvancedButtonValues& v) {
            v.buttonType = c.type;
            v.action = c.action;
            v.actionArgument = c.argument;
        });
        EXPECT_EQ(button->GetHTML(TRUE, FALSE), "<button id=\"AdvancedButton1\" " + CString(c.attributes) + tail)
            << c.type << " " << c.action;
    }
}

TEST_F(ButtonTest, StyleBorderBackgroundAndAlignment)
{
    // Each of these values shows up in the tag below: the quote in the value as an entity, the
    // colour 0, 128, 255 as #0080FF, and the picture as its bare file name without the folder.
    Set([](AdvancedButtonValues& v) {
        v.value = "v\"1";
        v.customBorder = TRUE;
        v.borderSize = 3;
        v.borderColor = RGB(255, 0, 0);
        v.inherit = FALSE;
        v.ownColor = RGB(0, 128, 255);
        v.picture = "C:\\pics\\back.gif";
    });
    button->SetHorzAlign(2);
    button->SetHtmlBefore("<!--b-->");
    // This text lands after the style attribute and before the tag closes, while the text set by
    // SetHtmlBefore() precedes the whole button.
    button->SetHtmlInside("title=\"t\"");
    EXPECT_EQ(button->GetHTML(FALSE, FALSE),
              "<!--b--><button id=\"AdvancedButton1\" type=\"button\" name=\"AdvancedButton1\" value=\"v&quot;1\" "
              "style=\"width:100px;height:30px;border:3px #FF0000 solid;background-color:#0080FF;"
              "background-image:url(back.gif)\" title=\"t\"><p align=\"right\">" + kCaption + "</p></button>");
    EXPECT_EQ(button->GetInset(), 3);

    // Size 0: no frame and no inset.
    Set([](AdvancedButtonValues& v) { v.borderSize = 0; });
    // customBorder is still TRUE from the first Set(), so the inset follows the size down to 0. A
    // button without a custom border has an inset of 1 instead.
    EXPECT_EQ(button->GetInset(), 0);
    button->SetHorzAlign(0);
    // An empty caption is written as a non-breaking space, so the paragraph is not left without
    // content.
    button->SetHTML("");
    EXPECT_TRUE(button->GetHTML(TRUE, FALSE).Find("<p align=\"left\">&nbsp;</p>") >= 0);
}

TEST_F(ButtonTest, ExportCopiesTheBackgroundPicture)
{
    const QString folder = TempFolder();
    EXPECT_TRUE(button->ExportFiles(paths::FromDiskPath(folder))) << "no picture: nothing to copy";
    QFile picture(folder + "back.gif");
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    // Six bytes are enough, since the export is only expected to copy the file. It is closed
    // before the export so that the bytes are on disk.
    picture.write("GIF89a");
    picture.close();
    Set([&](AdvancedButtonValues& v) { v.picture = paths::FromDiskPath(folder + "back.gif"); });
    const QString out = TempFolder();
    EXPECT_TRUE(button->ExportFiles(paths::FromDiskPath(out)));
    EXPECT_TRUE(QFile::exists(out + "back.gif"));
    // The name of a file that does not exist is accepted as a value; the failure comes only when
    // the export has to copy it.
    Set([&](AdvancedButtonValues& v) { v.picture = paths::FromDiskPath(folder + "missing.gif"); });
    EXPECT_FALSE(button->ExportFiles(paths::FromDiskPath(out)));
}

TEST_F(ButtonTest, NeverSmallerThanItsCaption)
{
    // Measured at width 100, the width of the rectangle that follows, because the height of a
    // wrapped caption depends on the width.
    const int natural = button->GetNaturalSize(100).cy;
    // A height of 2 is raised to the natural height, while 80 in the next call is more than the
    // caption needs and is taken as given.
    button->SetRect(CRect(0, 0, 100, 2), &view);
    EXPECT_EQ(button->GetRect().Height(), natural);
    button->SetRect(CRect(0, 0, 150, 80), &view);
    EXPECT_EQ(button->GetRect(), CRect(0, 0, 150, 80));
    button->SetRect(CRect(0, 0, 150, 80), nullptr);
    // The left edge 20 is past the right edge 10, which would make the width -10, so the button
    // keeps its former rectangle.
    button->SetRect(CRect(20, 0, 10, 80), &view);
    EXPECT_EQ(button->GetRect(), CRect(0, 0, 150, 80)) << "no view, or reversed: ignored";
}

TEST_F(ButtonTest, RecordAndVersionGate)
{
    Set([](AdvancedButtonValues& v) {
        v.buttonType = 3;
        v.action = 1;
        v.actionArgument = "x.html";
        v.customBorder = TRUE;
        v.borderSize = 4;
        v.borderColor = RGB(1, 2, 3);
    });
    const std::vector<uint8_t> bytes = StoreRecord(*button);
    CWebAdvancedButton copy;
    // LoadRecord() returns how much was read; a match with the full size shows that reading stops
    // exactly where writing did.
    ASSERT_EQ(LoadRecord(copy, bytes, &doc), bytes.size());
    EXPECT_TRUE(copy.GetValues() == button->GetValues());
    EXPECT_EQ(copy.GetInset(), 4);

    // Before 760 the record lacks the border and, like the text record
    // before 900, the picture name, publish flag and transparency colour.
    button->SetName("");
    std::vector<uint8_t> stored = StoreRecord(*button);
    CWebText plain;
    plain.SetHTML(kCaption);
    const long textLength = static_cast<long>(StoreRecord(plain).size());
    // The border is the last 12 bytes of the record. The other 9 bytes close the text part, and
    // their place is counted from the front, so cutting the end does not move it.
    stored.erase(stored.end() - 12, stored.end());
    stored.erase(stored.begin() + textLength - 9, stored.begin() + textLength);
    const std::vector<uint8_t> old = OlderRecord(stored, 0);
    // 759 is the last version without the border. It has to be set before loading, because the
    // record is read by the document's version.
    doc.SetFileVersion(759);
    CWebAdvancedButton legacy;
    ASSERT_EQ(LoadRecord(legacy, old, &doc), old.size());
    // The button was stored with a border of 4, so size 1, colour 0 and inset 1 can only be
    // defaults. The argument x.html shows that the fields before the missing border were still
    // read from the right place.
    EXPECT_FALSE(legacy.GetValues().customBorder);
    EXPECT_EQ(legacy.GetValues().borderSize, 1);
    EXPECT_EQ(legacy.GetValues().borderColor, 0u);
    EXPECT_EQ(legacy.GetValues().actionArgument, "x.html");
    EXPECT_EQ(legacy.GetInset(), 1);
}

TEST_F(ButtonTest, DefaultsAndInheritedFace)
{
    CWebAdvancedButton fresh;
    EXPECT_EQ(fresh.GetHorzAlign(), 1);
    EXPECT_EQ(fresh.GetVertAlign(), 1);
    EXPECT_TRUE(fresh.GetInheritBackColor());
    // The inherited colour is the system's button face and not that of the page.
    EXPECT_EQ(fresh.GetParentBackColor(), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(fresh.GetTypeName(), "AdvancedButton");
    EXPECT_EQ(fresh.GetTypeCode(), 14);
}

TEST_F(ButtonTest, SheetOkWritesBothPagesAsOneUndoStep)
{
    // Gives the undo list its starting state before the steps are counted.
    doc.TakeSnapshot();
    const int steps = doc.GetUndoCount();
    AnsweringUi ui;
    QStringList pages;
    ui.answer = [&](QDialog* d) {
        // A dialog that is not a property sheet gives null here and is turned down, and the checks
        // after Properties() then fail.
        auto* sheet = qobject_cast<CPropertySheet*>(d);
        if (!sheet)
            return int(QDialog::Rejected);
        for (int i = 0; i < sheet->GetPageCount(); ++i)
            pages << sheet->GetPage(i)->Title();
        // The search covers the children of the whole sheet, so controls on both pages are found
        // without switching pages.
        auto* name = d->findChild<QLineEdit*>("id_142");
        auto* custom = d->findChild<QCheckBox*>("id_413");
        auto* size = d->findChild<QSpinBox*>("id_167");
        // A missing control ends in a rejection instead of a null access. ASSERT cannot be used
        // here, because it returns nothing and this lambda returns an int.
        if (!name || !custom || !size)
            return int(QDialog::Rejected);
        EXPECT_EQ(name->text(), "AdvancedButton1") << "an empty name starts as the object's name";
        name->setText("send");
        custom->setChecked(true);
        size->setValue(4);
        d->accept();
        return d->result();
    };
    button->Properties();
    EXPECT_EQ(ui.titles, QStringList{"Advanced Button Properties"});
    EXPECT_EQ(pages, (QStringList{"General", "Style"}));
    const AdvancedButtonValues v = button->GetValues();
    EXPECT_EQ(v.fieldName, "send");
    EXPECT_TRUE(v.customBorder);
    EXPECT_EQ(v.borderSize, 4);
    EXPECT_EQ(doc.GetUndoCount(), steps + 1);

    // Cancel after changes leaves the button as it is.
    ui.answer = [](QDialog* d) {
        if (auto* name = d->findChild<QLineEdit*>("id_142"))
            name->setText("other");
        return int(QDialog::Rejected);
    };
    button->Properties();
    EXPECT_EQ(button->GetValues().fieldName, "send");
    EXPECT_EQ(doc.GetUndoCount(), steps + 1);
}

// Drives the page alone, without a document or a sheet, since it needs only a set of values.
TEST(ButtonPages, OnClickControlsFollowTypeAndAction)
{
    AdvancedButtonValues values;
    CWebAdvancedButtonPage1 page(values);
    auto* type = page.findChild<QComboBox*>("id_308");
    auto* action = page.findChild<QComboBox*>("id_309");
    auto* argument = page.findChild<QLineEdit*>("id_310");
    ASSERT_TRUE(type && action && argument);
    EXPECT_FALSE(action->isEnabled());
    // Changing the index by program sends currentIndexChanged but not activated, so the page has
    // to react to the change itself for the action list to open.
    type->setCurrentIndex(3);
    EXPECT_TRUE(action->isEnabled());
    EXPECT_TRUE(argument->isEnabled());
    // Closing, reloading, back and forward need no argument. Actions 0 and 1 take an address and 6
    // a script, so the field opens again for 6.
    for (int a : {2, 3, 4, 5}) {
        action->setCurrentIndex(a);
        EXPECT_FALSE(argument->isEnabled()) << a;
    }
    action->setCurrentIndex(6);
    EXPECT_TRUE(argument->isEnabled());
    argument->setText("run()");
    // Store() carries the state of the controls back into the values.
    page.Store(values);
    EXPECT_EQ(values.buttonType, 3);
    EXPECT_EQ(values.action, 6);
    EXPECT_EQ(values.actionArgument, "run()");
}

} // namespace
