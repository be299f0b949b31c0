// The text object: its record, its height rules, its HTML and its GIF.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>

#include "controls/richtexthost.h"
#include "model/veltranodoc.h"
#include "modeldlg/propertysheet.h"
#include "objects/text/webtext.h"
#include "platform/cp1252.h"
#include "platform/image/rasterimage.h"
#include "platform/paths.h"
#include "text_env.h"

using namespace text_test;

namespace {

// The tag is left open, so each use adds its text and the closing tag. Measured and expected
// heights then come from the same 16 pixel font.
const CString kLine = "<font style=\"font-size:16px\" color=\"#000000\" face=\"Arial\">";

// Each test starts with a text object 200 wide at (10, 20), already in a document that has a view,
// because several calls need that document or view.
class TextObject : public testing::Test
{
protected:
    TextObject()
    {
        doc.AddView(&view);
        text = new CWebText(CRect(10, 20, 210, 40));
        doc.AddObject(text);
        text->SetName("Text1");
    }
    // Members are destroyed in reverse order, so the view goes before the document. It is taken
    // out here, while both still exist, or the document would be left with a pointer to a dead
    // view.
    ~TextObject() override { doc.RemoveView(&view); }
    // Measures one line in a separate host at width 200, the width of the fixture's rectangle.
    // Expected heights therefore follow the fonts of the machine instead of a fixed number of
    // pixels.
    int LineHeight()
    {
        CRichTextHost host;
        host.SetHTML(kLine + "x</font>");
        int h = 0;
        host.GetNaturalHeight(200, h);
        return h;
    }

    CVeltranoDoc doc;
    FakeView view;
    CWebText* text;
};

TEST_F(TextObject, HeightFollowsTheText)
{
    text->SetHTML(kLine + "one</font>");
    const int line = LineHeight();
    // The rectangle started 20 high. Setting the text moves only the bottom edge, to 20 plus one
    // line.
    EXPECT_EQ(text->GetRect(), CRect(10, 20, 210, 20 + line));

    // Dragging the bottom edge does not change the height.
    text->SetRect(CRect(10, 20, 210, 300), &view);
    EXPECT_EQ(text->GetRect().Height(), line);

    // The break tag followed by a line end in the source counts as one break, so the result is two
    // lines and not three.
    text->SetHTML(kLine + "one<br>\r\ntwo</font>");
    EXPECT_EQ(text->GetRect().Height(), 2 * line);

    // Narrower than 3 pixels: 3 wide at the current left edge.
    text->SetRect(CRect(50, 20, 51, 40), &view);
    // The request was 50 to 51, one pixel wide. Its left edge is dropped too, and the object ends
    // up from 10 to 13.
    EXPECT_EQ(text->GetRect().left, 10);
    EXPECT_EQ(text->GetRect().Width(), 3);

    // A right edge dragged past the left edge is ignored.
    const CRect before = text->GetRect();
    // Right 40 lies before left 100, so the whole request is refused, including its new bottom
    // edge of 60.
    text->SetRect(CRect(100, 20, 40, 60), &view);
    EXPECT_EQ(text->GetRect(), before);
}

TEST_F(TextObject, HtmlInThePage)
{
    text->SetHtmlBefore("<!--b-->");
    text->SetHtmlAfter("<!--a-->");
    text->SetHtmlInside("title=\"ignored\"");
    struct Case { const char* html; const char* bare; };
    // In a run of spaces all but the last become non-breaking: three spaces give two entities and
    // one plain space, and a single space stays as it is. Empty text still yields one entity.
    const Case cases[] = {
        {"", "&nbsp;"},
        {"a   b", "a&nbsp;&nbsp; b"},
        {"a b  c", "a b&nbsp; c"},
        {"x", "x"},
    };
    for (const Case& c : cases) {
        text->SetHTML(c.html);
        // With TRUE, FALSE the text comes back alone. With FALSE, TRUE the before and after
        // strings enclose it. The inside attribute shows up in neither result.
        EXPECT_EQ(text->GetHTML(TRUE, FALSE), c.bare) << c.html;
        EXPECT_EQ(text->GetHTML(FALSE, TRUE), CString("<!--b-->") + c.bare + "<!--a-->") << c.html;
    }
    text->SetHTML(kLine + "two\r\nlines</font>");
    text->GetHTML(FALSE, FALSE);
    // A line end in the source without a break tag is not text, so the two words meet with nothing
    // between them.
    EXPECT_EQ(text->GetPlainText(), "twolines");
    EXPECT_TRUE(text->IsDivWrapped());
}

TEST_F(TextObject, PublishedAsAPicture)
{
    text->SetHTML(kLine + "pic</font>");
    text->SetPublishAsImage(TRUE);
    EXPECT_FALSE(text->IsDivWrapped());
    // The markup is requested before the name is read, and the comparison below requires the name
    // inside the markup to be that same one.
    const CString html = text->GetHTML(FALSE, FALSE);
    const CString name = text->GetImageFileName();
    ASSERT_TRUE(name.Right(4) == ".gif") << name.c_str();
    const CRect r = text->GetNormalizedRect();
    // The width of 200 is 210 - 10 and is already a real number, as is the height. The names
    // between dollar signs in the style must come back unfilled, so a later step has to replace
    // them.
    EXPECT_EQ(html, CString::Formatted("<img src=\"%s\" id=\"Text1\" width=\"200\" height=\"%d\" align=\"top\" alt=\"\" "
                                       "border=\"0\" style=\"position:absolute;left:$LEFT$px;top:$TOP$px;"
                                       "width:$WIDTH$px;height:$HEIGHT$px;z-index:$Z_INDEX$\">",
                                       name.c_str(), r.Height()));
    // The bare form keeps the picture and its size but has no style, and so no position.
    EXPECT_EQ(text->GetHTML(TRUE, FALSE),
              CString::Formatted("<img src=\"%s\" id=\"Text1\" width=\"200\" height=\"%d\" align=\"top\" alt=\"\" "
                                 "border=\"0\">", name.c_str(), r.Height()));
    EXPECT_EQ(text->GetImageFileName(), name) << "the name is made once";
    // Asking again keeps the name. Only after a reset does the next markup request produce a
    // different one.
    text->ResetGeneratedFile();
    text->GetHTML(FALSE, FALSE);
    EXPECT_NE(text->GetImageFileName(), name);
}

TEST_F(TextObject, GifTransparencyFollowsTheBackground)
{
    text->SetHTML(kLine + "<b>GIF</b></font>");
    text->SetPublishAsImage(TRUE);
    const CString folder = paths::FromDiskPath(TempFolder());

    // Inherited background, transparency colour white: white becomes transparent.
    ASSERT_TRUE(text->ExportFiles(folder));
    CRasterImage gif;
    ASSERT_TRUE(gif.Load(folder + text->GetImageFileName()));
    EXPECT_EQ(gif.GetWidth(), 200);
    EXPECT_EQ(gif.GetHeight(), text->GetRect().Height());
    ASSERT_GE(gif.GetTransIndex(), 0);
    // The top right corner is far from the short text at the left, so it shows pure background and
    // must have the transparent index.
    EXPECT_EQ(gif.GetPixelIndex(gif.GetWidth() - 1, 0), gif.GetTransIndex());
    // Looks for dark pixels in the first 40 columns. White has a red value of 255, so anything
    // below 64 has to be ink.
    bool ink = false;
    for (long x = 0; x < 40 && !ink; ++x)
        for (long y = 0; y < gif.GetHeight(); ++y)
            ink = ink || gif.GetPixelColor(x, y).rgbRed < 64;
    EXPECT_TRUE(ink) << "the text is in the picture";
    // The bottom depends on the font and is taken from the object, so the comparison is about the
    // left, top and right edges.
    EXPECT_EQ(text->GetRect(), CRect(10, 20, 210, text->GetRect().bottom)) << "the rectangle is put back";

    // An own background colour gives an opaque picture of that colour.
    text->SetInheritBackColor(FALSE);
    text->SetBackColor(RGB(0, 0, 255));
    text->ResetGeneratedFile();
    ASSERT_TRUE(text->ExportFiles(folder));
    CRasterImage opaque;
    ASSERT_TRUE(opaque.Load(folder + text->GetImageFileName()));
    // A negative index means that the picture has no transparent colour.
    EXPECT_LT(opaque.GetTransIndex(), 0);
    // The corner may differ slightly from the pure colour: blue of at least 250 and red of at most
    // 4 are accepted.
    EXPECT_GE(opaque.GetPixelColor(opaque.GetWidth() - 1, 0).rgbBlue, 250);
    EXPECT_LE(opaque.GetPixelColor(opaque.GetWidth() - 1, 0).rgbRed, 4);

    // Not published: nothing is written and that is success.
    text->SetPublishAsImage(FALSE);
    // The old name is dropped first, so an empty name after the export shows that none was made.
    text->ResetGeneratedFile();
    EXPECT_TRUE(text->ExportFiles(folder));
    EXPECT_TRUE(text->GetImageFileName().IsEmpty());
}

TEST_F(TextObject, RecordAndVersionGates)
{
    // OlderRecord further down can only cut a record whose name is empty, so the fixture's name is
    // removed before storing.
    text->SetName("");
    text->SetHTML(kLine + "kept</font>");
    text->SetPublishAsImage(TRUE);
    text->SetTransparentColor(RGB(1, 2, 3));
    // Producing the markup gives the object a picture name, so the record holds one to compare
    // after loading.
    text->GetHTML(FALSE, FALSE);
    const std::vector<uint8_t> bytes = StoreRecord(*text);

    CWebText copy;
    // The count of bytes read must equal the record's size: a smaller count would mean that fields
    // were left unread.
    ASSERT_EQ(LoadRecord(copy, bytes, &doc), bytes.size());
    EXPECT_EQ(copy.GetHtmlText(), text->GetHtmlText());
    EXPECT_TRUE(copy.GetPublishAsImage());
    EXPECT_EQ(copy.GetImageFileName(), text->GetImageFileName());
    EXPECT_EQ(copy.GetTransparentColor(), RGB(1, 2, 3));
    EXPECT_EQ(copy.GetRect(), text->GetRect()) << "fitted to its text after the load";

    // Version 899 ends after the background picture.
    const size_t tail = 4 + 1 + static_cast<size_t>(text->GetImageFileName().GetLength()) + 4;
    // The tail grows with the picture name. A name of 12 characters makes it 4 + 1 + 12 + 4 = 21
    // bytes.
    const std::vector<uint8_t> old = OlderRecord(bytes, tail);
    // The version is lowered only after the first load, and before the second, because the loader
    // gets this document and must not expect the newer fields.
    doc.SetFileVersion(899);
    CWebText legacy;
    EXPECT_EQ(LoadRecord(legacy, old, &doc), old.size());
    EXPECT_FALSE(legacy.GetPublishAsImage());
    EXPECT_TRUE(legacy.GetImageFileName().IsEmpty());
    // Fields absent from the old record keep their defaults: not published, no name, and white as
    // the transparent colour.
    EXPECT_EQ(legacy.GetTransparentColor(), 0xFFFFFFu);
    EXPECT_EQ(legacy.GetHtmlText(), text->GetHtmlText());
}

TEST_F(TextObject, DrawsAlignedTextOnItsBackground)
{
    text->SetHTML(kLine + "IIII</font>");
    // SetRect would shrink the height to the text. The direct setter leaves 100 pixels, which
    // gives the vertical alignment room to show.
    text->SetRectDirect(CRect(10, 10, 110, 110));   // taller than its text
    text->SetVertAlign(2);
    text->SetHorzAlign(2);
    text->SetInheritBackColor(FALSE);
    text->SetBackColor(RGB(255, 255, 0));
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before any pixel of the image is read.
        QPainter painter(&image);
        text->Draw(&painter);
    }
    EXPECT_EQ(QColor(image.pixel(12, 12)), QColor(Qt::yellow));
    EXPECT_EQ(QColor(image.pixel(150, 150)), QColor(Qt::white));
    // Finds the first dark row from the top, then the first dark column from the left. Yellow has
    // a grey value of 215, so the limit of 100 lets only ink through.
    int top = -1, left = -1;
    for (int y = 10; y < 110 && top < 0; ++y)
        for (int x = 10; x < 110; ++x)
            if (qGray(image.pixel(x, y)) < 100) {
                top = y;
                break;
            }
    for (int x = 10; x < 110 && left < 0; ++x)
        for (int y = 10; y < 110; ++y)
            if (qGray(image.pixel(x, y)) < 100) {
                left = x;
                break;
            }
    // With a natural height of 18 the text begins at 110 - 18 = 92, and the first ink must lie
    // below row 91.
    EXPECT_GT(top, 110 - text->GetNaturalHeight() - 1) << "bottom aligned";
    // Column 60 is the middle of the rectangle, so all ink must be in its right half.
    EXPECT_GT(left, 60) << "right aligned";
}

TEST_F(TextObject, CloneKeepsTextAndSettingsButNotTheGeneratedName)
{
    text->SetHTML(kLine + "c</font>");
    text->SetPublishAsImage(TRUE);
    text->GetHTML(FALSE, FALSE);
    text->SetInheritBackColor(FALSE);
    text->SetBackColor(RGB(10, 20, 30));
    // A clone made without a document keeps the name, and the test owns it.
    std::unique_ptr<CWebBase> detached(text->Clone(nullptr));
    EXPECT_EQ(detached->GetName(), "Text1");
    auto* clone = static_cast<CWebText*>(text->Clone(&doc));
    EXPECT_EQ(clone->GetHtmlText(), text->GetHtmlText());
    EXPECT_TRUE(clone->GetPublishAsImage());
    // With a shared name both objects would refer to one picture file, so the clone starts without
    // any.
    EXPECT_TRUE(clone->GetImageFileName().IsEmpty());
    EXPECT_EQ(clone->GetOwnBackColor(), RGB(10, 20, 30));
    EXPECT_FALSE(clone->GetInheritBackColor());
}

TEST_F(TextObject, SheetHasItsGeneralPageOnlyAndOkWritesItBack)
{
    // The snapshot, the cleared flag and the noted count form a baseline, so the checks at the end
    // see only what the sheet did.
    doc.TakeSnapshot();
    doc.SetModifiedFlag(FALSE);
    const int steps = doc.GetUndoCount();
    AnsweringUi ui;
    QStringList pages;
    // Runs in place of the user while Properties waits. If the sheet or the check box is not found
    // it rejects, and the checks after the call then fail.
    ui.answer = [&](QDialog* d) {
        auto* sheet = qobject_cast<CPropertySheet*>(d);
        auto* publish = d->findChild<QCheckBox*>("id_500");
        if (!sheet || !publish)
            return int(QDialog::Rejected);
        for (int i = 0; i < sheet->GetPageCount(); ++i)
            pages << sheet->GetPage(i)->Title();
        EXPECT_FALSE(publish->isChecked());
        publish->setChecked(true);
        // The dialog is accepted through its own method, so its OK handling runs before the result
        // is returned.
        d->accept();
        return d->result();
    };
    text->Properties();
    EXPECT_EQ(ui.titles, QStringList{"Text Properties"});
    EXPECT_EQ(pages, QStringList{"General"});
    EXPECT_TRUE(text->GetPublishAsImage());
    EXPECT_TRUE(doc.IsModified());
    // Accepting the sheet must add exactly one undo step.
    EXPECT_EQ(doc.GetUndoCount(), steps + 1);
}

TEST(TextFontAttributes, CellFontStartsFromTheDocumentDefaults)
{
    CVeltranoDoc doc;
    // This is a copy, so the changed defaults reach the document only through SetSettings.
    CPageSettings settings = doc.GetSettings();
    settings.m_strDefaultFont = "Verdana";
    settings.m_nDefaultFontSize = 14;
    doc.SetSettings(settings);
    CWebText text;
    text.SetDocument(&doc);
    CString face;
    int size = 0;
    COLORREF color = 1, highlight = 0;
    // Only a colour is given. Face and size must therefore come from the document, and the
    // starting colour of 1 must be replaced.
    text.ParseFontAttributes(" color=\"#00FF00\"", face, size, color, highlight);
    EXPECT_EQ(face, "Verdana");
    EXPECT_EQ(size, 14);
    EXPECT_EQ(color, RGB(0, 255, 0));
    // The quotes are removed, while the space inside the face name stays.
    text.ParseFontFace(" face=\"Courier New\"", face);
    EXPECT_EQ(face, "Courier New");
}

} // namespace
