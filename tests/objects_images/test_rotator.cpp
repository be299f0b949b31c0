// The banner rotator: record, page text and script, the escaping of typed
// links and targets, its files, the proportional resize and its sheet.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTreeWidget>

#include "images_env.h"
#include "model/template.h"
#include "model/veltranodoc.h"
#include "objects/images/webimage.h"
#include "objects/images/webrotatingimage.h"
#include "objects/images/webrotatingimagedlg.h"
#include "platform/file.h"
#include "platform/paths.h"

using namespace images_test;

namespace {

// The expected page text of a rotator, written out line by line.
CString Expected(int id, const std::vector<const char*>& images, const std::vector<const char*>& urls,
                 const std::vector<const char*>& targets, int ms, const char* name, int w, int h)
{
    // images needs at least one entry, as images[0] becomes the picture in the img tag. The three
    // lists are expected to be equally long, because each script array is declared with the
    // picture count n.
    const CString i = CString::Formatted("%d", id);
    const CString n = CString::Formatted("%d", static_cast<int>(images.size()));
    CString text = "<script language=\"JavaScript\" type=\"text/javascript\">\r\n<!--\r\n   var nRotateIndex" + i
                   + " = 1;\r\n\r\n   var strRotateImage" + i + " = new Array(" + n + ");\r\n";
    // The script counts from 1 while the vectors count from 0: two pictures fill slots 1 and 2,
    // and slot 0 stays unset. The addresses and targets are shifted in the same way, so one index
    // serves the three arrays.
    for (size_t k = 0; k < images.size(); ++k)
        text += CString::Formatted("   strRotateImage%d[%d] = \"%s\";\r\n", id, int(k + 1), images[k]);
    text += "\r\n   var strRotateURL" + i + " = new Array(" + n + ");\r\n";
    for (size_t k = 0; k < urls.size(); ++k)
        text += CString::Formatted("   strRotateURL%d[%d] = \"%s\";\r\n", id, int(k + 1), urls[k]);
    text += "\r\n   var strRotateTarget" + i + " = new Array(" + n + ");\r\n";
    for (size_t k = 0; k < targets.size(); ++k)
        text += CString::Formatted("   strRotateTarget%d[%d] = \"%s\";\r\n", id, int(k + 1), targets[k]);
    // The index wraps once it passes the count: with two pictures it goes 1, 2, then 3 is above 2
    // and becomes 1 again. A click uses the same index, so it opens the address that belongs to
    // the picture on show, and an empty target falls back to "_self".
    text += "\r\n   function getImage" + i + "()\r\n   {\r\n      nRotateIndex" + i + " = nRotateIndex" + i
            + " + 1;\r\n      if (nRotateIndex" + i + " > " + n + ")\r\n      nRotateIndex" + i
            + " = 1;\r\n      eval(\"document.ImageRotate" + i + ".src = strRotateImage" + i + "[\" + nRotateIndex" + i
            + "+ \"]\");\r\n      setTimeout(\"getImage" + i + "();\", " + CString::Formatted("%d", ms)
            + ");\r\n   }\r\n\r\n   function onImageRotate" + i + "Click()\r\n   {\r\n      if (strRotateTarget" + i
            + "[nRotateIndex" + i + "] == \"\")\r\n      {\r\n         targetwin = \"_self\";\r\n      }\r\n"
              "      else\r\n      {\r\n         targetwin = strRotateTarget" + i + "[nRotateIndex" + i
            + "];\r\n      }\r\n      eval(\"window.open(url = strRotateURL" + i + "[\" + nRotateIndex" + i
            + " + \"],'\"+ targetwin +\"');\");\r\n   }\r\n// -->\r\n</script>\r\n"
              "<a href=\"#\" onClick=\"onImageRotate" + i + "Click();return false;\">\r\n<img src=\"" + images[0]
            + "\" id=\"" + name + "\" border=\"0\" align=\"top\" alt=\"\" width=\""
            + CString::Formatted("%d", w) + "\" height=\"" + CString::Formatted("%d", h) + "\" name=\"ImageRotate" + i
            + "\"></a>\r\n<script language=\"JavaScript\" type=\"text/javascript\">\r\n<!--\r\n  getImage" + i
            + "();\r\n// -->\r\n</script>\r\n";
    return text;
}

// Ctrl is held or not as the test says.
class RotatorWithCtrl : public CWebRotatingImage
{
public:
    using CWebRotatingImage::CWebRotatingImage;
    bool ctrl = false;

protected:
    // Replaces the keyboard state with the flag, so one test can drive SetRect both ways.
    bool KeepsProportions() const override { return ctrl; }
};

} // namespace

TEST(Rotator, RecordWithoutGates)
{
    // The rotator's own fields are laid out alike for both versions; the fixture differs only in
    // the version and the name passed to the base record.
    for (int version : {760, 910}) {
        CVeltranoDoc doc;
        doc.SetFileVersion(version);
        Bytes fixture;
        fixture.base(version, CRect(0, 0, 90, 30), version >= 900 ? "RotatingImage1" : "");
        // The pause in 32 bits, then a 16-bit count with the pictures, then a 16-bit count with
        // the link entries. An entry is the address, a bar and the target, so a bare "|" is a
        // picture without either.
        fixture.u32(7).u16(2).str("C:\\ads\\a.gif").str("http://cdn.example/b.png");
        fixture.u16(2).str("a.html|_blank").str("|");
        CWebRotatingImage rotator;
        // Comparing the bytes read with the whole length catches a field that is skipped as well
        // as one read twice.
        ASSERT_EQ(LoadRecord(rotator, fixture.data(), &doc), fixture.data().size()) << version;
        EXPECT_EQ(rotator.GetPause(), 7);
        ASSERT_EQ(rotator.GetPictures().GetSize(), 2);
        EXPECT_EQ(rotator.GetPictures()[1], "http://cdn.example/b.png");
        EXPECT_EQ(rotator.GetLinks()[0], "a.html|_blank");
        // One PNG anywhere in the list is enough; the first picture is a GIF.
        EXPECT_TRUE(rotator.UsesPng());
        // Only the newer record is compared with what is written; the older one is checked for
        // reading.
        if (version == 910) {
            EXPECT_EQ(StoreRecord(rotator), fixture.data());
        }
    }
}

TEST(Rotator, PageTextAndScript)
{
    CVeltranoDoc doc;
    auto* rotator = new CWebRotatingImage(CRect(10, 10, 130, 70));
    doc.AddObject(rotator);
    // Id and name are fixed after the object is added, so the expected text does not depend on
    // anything the document may assign. The id becomes part of the script's names, as in
    // nRotateIndex12.
    rotator->SetId(12);
    rotator->SetName("Ads");
    EXPECT_EQ(rotator->GetHTML(FALSE, FALSE), "") << "no pictures, nothing";
    rotator->AddImage("C:\\ads\\first.gif");
    rotator->AddImage("http://cdn.example/second.png");
    // SetLink counts from 0, so this is slot 1 in the script. The second picture gets no link, yet
    // must still have empty entries in both arrays to keep them in step.
    rotator->SetLink(0, "one.html", "_blank");
    // A local path is cut down to its file name, while a web address stays whole. 5000 is the
    // pause of a new rotator in milliseconds, and 120 by 60 comes from the rectangle, 130 - 10 and
    // 70 - 10.
    const CString body = Expected(12, {"first.gif", "http://cdn.example/second.png"}, {"one.html", ""},
                                  {"_blank", ""}, 5000, "Ads", 120, 60);
    EXPECT_EQ(rotator->GetHTML(TRUE, FALSE), body);
    rotator->SetHtmlBefore("<center>");
    rotator->SetHtmlAfter("</center>");
    rotator->SetPause(2);
    // The text before and after encloses the whole block without line breaks of its own, and the
    // pause of 2 seconds is written as 2000.
    EXPECT_EQ(rotator->GetHTML(FALSE, TRUE),
              "<center>"
                  + Expected(12, {"first.gif", "http://cdn.example/second.png"}, {"one.html", ""}, {"_blank", ""},
                             2000, "Ads", 120, 60)
                  + "</center>");
}

TEST(Rotator, TypedLinksAndTargetsStayData)
{
    // This rotator belongs to no document, so its page text has to be made without one.
    CWebRotatingImage rotator(CRect(0, 0, 10, 10));
    rotator.SetId(3);
    rotator.AddImage("a\"b.gif");
    // The address is escaped once, because the evaluated code names its array slot. The target is
    // pasted between single quotes into the evaluated text and so needs two passes: ' becomes \'
    // for that code, and escaping this for the string puts three backslashes before the quote.
    rotator.SetLink(0, "x.html\";alert(1);\"\\", "t'); alert('x");
    const CString html = rotator.GetHTML(TRUE, FALSE);
    EXPECT_NE(html.Find("strRotateImage3[1] = \"a\\\"b.gif\";"), -1) << html.str();
    // Each quote gains a backslash and the last backslash is doubled; left single, it would escape
    // the closing quote of the string.
    EXPECT_NE(html.Find("strRotateURL3[1] = \"x.html\\\";alert(1);\\\"\\\\\";"), -1) << html.str();
    // Escaped for the string and again for the code the click evaluates.
    EXPECT_NE(html.Find("strRotateTarget3[1] = \"t\\\\\\'); alert(\\\\\\'x\";"), -1) << html.str();
    // The same picture name appears in two languages: a backslash protects its quote in the
    // script, &quot; does so in the HTML attribute.
    EXPECT_NE(html.Find("<img src=\"a&quot;b.gif\""), -1) << "the attribute keeps its quotes";
    // A typed or read pause too long for milliseconds in an int is still written whole.
    rotator.SetPause(33554435);
    // 33554435 seconds are 33554435000 milliseconds, far above the 2147483647 that a 32-bit int
    // can hold.
    EXPECT_NE(rotator.GetHTML(TRUE, FALSE).Find("();\", 33554435000)"), -1);
    // An HTML parser ends the script element at "</script>" even inside a string. "<\/" means the
    // same to JavaScript but is no end tag, and raw line breaks would cut the string literal off.
    EXPECT_EQ(CWebRotatingImage::ScriptString("a</script>b\r\n"), "a<\\/script>b\\r\\n");
}

TEST(Rotator, ExportCopiesLocalPicturesOnly)
{
    const QString folder = TempFolder();
    const CString out = paths::FromDiskPath(folder) + "out/";
    // The target folder exists beforehand, so a failing export cannot be blamed on it.
    QDir().mkpath(paths::ToDiskPath(out));
    CWebRotatingImage rotator(CRect(0, 0, 10, 10));
    EXPECT_TRUE(rotator.ExportFiles(out)) << "nothing to copy is success";
    // A web picture stays an address on the page: it is not copied, and it does not turn the
    // result into a failure either.
    rotator.AddImage("http://cdn.example/web.gif");
    rotator.AddImage(WritePicture(folder, "one.gif", 8, 8));
    rotator.AddImage(WritePicture(folder, "two.png", 8, 8));
    EXPECT_TRUE(rotator.ExportFiles(out));
    EXPECT_TRUE(QFileInfo::exists(paths::ToDiskPath(out + "one.gif")));
    EXPECT_TRUE(QFileInfo::exists(paths::ToDiskPath(out + "two.png")));
    EXPECT_FALSE(QFileInfo::exists(paths::ToDiskPath(out + "web.gif")));
    // The three entries that just exported successfully are still in the list, so the false result
    // comes from the missing file.
    rotator.AddImage(paths::FromDiskPath(folder) + "missing.gif");
    EXPECT_FALSE(rotator.ExportFiles(out)) << "a failed copy is reported";
}

TEST(Rotator, FirstPictureSizesAndCtrlKeepsItsProportions)
{
    CVeltranoDoc doc;
    FakeView view;
    doc.AddView(&view);
    // The rectangle starts at 1 by 1 so that the size taken from the first picture shows: from (5,
    // 5), a picture of 40 by 20 reaches to (45, 25).
    auto* rotator = new RotatorWithCtrl(CRect(5, 5, 6, 6));
    doc.AddObject(rotator);
    rotator->AddImage(WritePicture(TempFolder(), "ad.bmp", 40, 20));
    EXPECT_EQ(rotator->GetRect(), CRect(5, 5, 45, 25));

    // HitTest goes before each SetRect because it settles which handle is being dragged. The point
    // lies 3 outside the corner (45, 25).
    rotator->HitTest(CPoint(48, 28), &view, TRUE);   // the bottom-right handle
    rotator->SetRect(CRect(5, 5, 105, 95), &view);
    EXPECT_EQ(rotator->GetRect(), CRect(5, 5, 105, 95)) << "without Ctrl";
    rotator->ctrl = true;
    // The corner has moved to (105, 95), and the point that hits its handle moves with it.
    rotator->HitTest(CPoint(108, 98), &view, TRUE);
    rotator->SetRect(CRect(5, 5, 105, 95), &view);
    // The width of 100 is kept and the height becomes 100 / 2 = 50, so the bottom is 5 + 50 = 55.
    // The ratio is the picture's 40 to 20, not that of the 100 by 90 rectangle before it.
    EXPECT_EQ(rotator->GetRect(), CRect(5, 5, 105, 55)) << "2:1 kept from the top-left corner";
    rotator->HitTest(CPoint(2, 2), &view, TRUE);   // top-left handle
    rotator->SetRect(CRect(0, 0, 105, 95), &view);
    // Ctrl is still held, yet a drag at the top-left handle takes the rectangle as given.
    EXPECT_EQ(rotator->GetRect(), CRect(0, 0, 105, 95));
    // The view is declared after the document and dies before it, so it has to be taken off the
    // document first.
    doc.RemoveView(&view);
}

TEST(Rotator, SheetOkWithoutChangesLeavesTheDocumentAlone)
{
    CVeltranoDoc doc;
    auto* rotator = new CWebRotatingImage(CRect(0, 0, 40, 20));
    doc.AddObject(rotator);
    rotator->AddImage("a.gif");
    doc.TakeSnapshot();
    doc.SetModifiedFlag(FALSE);
    const int undo = doc.GetUndoCount();
    // Values equal to the current ones return false, with neither a modified flag nor an undo
    // step; pressing OK on an untouched sheet must not add an empty step.
    EXPECT_FALSE(rotator->ApplyValues(rotator->GetValues()));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetUndoCount(), undo);
    RotatorValues changed = rotator->GetValues();
    // One differing field is enough to count as a change and to add exactly one step.
    changed.pause = 9;
    EXPECT_TRUE(rotator->ApplyValues(changed));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetUndoCount(), undo + 1);
}

TEST(Rotator, ATemplateWithARotatorBeforeAnImageRoundTrips)
{
    // A template is the page record, the page background's embedded-file
    // record and then those of the kinds that carry files; the rotator
    // carries none, so the image's record follows the background's.
    const QString source = TempFolder();
    const CString first = WritePicture(source, "ad1.png", 20, 10);
    const CString second = WritePicture(source, "ad2.gif", 20, 10);
    const CString photo = WritePicture(source, "photo.png", 30, 10);
    CVeltranoDoc doc;
    // The rotator is added ahead of the image, since the order of the objects is what the test is
    // about: a record wrongly written for the rotator would land where the image's belongs.
    auto* rotator = new CWebRotatingImage(CRect(0, 0, 20, 10));
    doc.AddObject(rotator);
    rotator->AddImage(first);
    rotator->AddImage(second);
    auto* image = new CWebImage(CRect(0, 40, 30, 50));
    doc.AddObject(image);
    image->SetImageFileDirect(photo);
    const CString templ = paths::FromDiskPath(TempFolder()) + "t.kvt";
    ASSERT_TRUE(doc.SaveAsTemplate(templ)) << doc.GetLastError().str();
    std::vector<uint8_t> layout;
    {
        // Builds the expected file by hand: the page record, an empty record for a background
        // without a picture, then the image's record with the bare file name and the file's bytes.
        CMemFile file(0x8000);
        CArchive ar(&file, CArchive::store);
        doc.Serialize(ar);
        EmbeddedFileRecord().Write(ar);
        EmbeddedFileRecord picture;
        picture.name = "photo.png";
        ASSERT_TRUE(ReadWholeFile(photo, picture.bytes));
        picture.Write(ar);
        // The archive buffers its output, so it is closed before the bytes are taken from the
        // memory file.
        ar.Close();
        layout = file.Detach();
    }
    std::vector<uint8_t> written;
    ASSERT_TRUE(ReadWholeFile(templ, written));
    // Compared byte for byte, so an additional record for the rotator would show up at once.
    EXPECT_EQ(written, layout);

    // A template laid out so (as another writer makes it) reads back whole.
    ASSERT_TRUE(SaveFileAtomically(templ, layout.data(), layout.size()));
    CVeltranoDoc fresh;
    // The page gets a new folder, and gets it before loading, because the picture is unpacked
    // beside the page. In the source folder the check for a different path would prove nothing.
    fresh.SetPathName(paths::FromDiskPath(TempFolder()) + "page.wzq");
    ASSERT_TRUE(fresh.LoadTemplate(templ)) << fresh.GetLastError().str();
    ASSERT_EQ(fresh.GetObjectCount(), 2);
    auto* loadedRotator = dynamic_cast<CWebRotatingImage*>(fresh.GetObjects().GetHead());
    auto* loadedImage = dynamic_cast<CWebImage*>(fresh.GetObjects().GetTail());
    ASSERT_NE(loadedRotator, nullptr);
    ASSERT_NE(loadedImage, nullptr);
    // The rotator's paths come back as they were stored and still point to the source folder,
    // since the template carries no files for it.
    EXPECT_EQ(loadedRotator->GetPictures()[0], first);
    EXPECT_EQ(loadedRotator->GetPictures()[1], second);
    EXPECT_NE(loadedImage->GetImageFile(), photo) << "the image's picture is unpacked beside the page";
    EXPECT_EQ(paths::FileName(loadedImage->GetImageFile()), "photo.png");
    CRasterImage unpacked;
    ASSERT_TRUE(unpacked.Load(loadedImage->GetImageFile()));
    // PNG is lossless, so the unpacked picture can be compared pixel by pixel with the pattern for
    // its size.
    EXPECT_TRUE(SamePixels(unpacked, MakePattern(30, 10)));
}

TEST(Rotator, PageRowsMoveAndBuildTheLists)
{
    CWebRotatingImageDlg page;
    // The values are filled in before OnInitPage, which builds the rows from them.
    page.m_values.pause = 4;
    page.m_values.pictures.Add("a.gif");
    page.m_values.pictures.Add("b.gif");
    page.m_values.links.Add("a.html|_top");
    page.m_values.links.Add("|");
    page.OnInitPage();
    QTreeWidget* list = page.List();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    // The columns are picture, address and target. The target's column is hidden but still holds
    // its text, and OnApply reads it back from there.
    EXPECT_TRUE(list->isColumnHidden(2));
    page.OnMove(1);   // nothing selected: nothing moves
    EXPECT_EQ(list->topLevelItem(0)->text(0), "a.gif");
    list->setCurrentItem(list->topLevelItem(0));
    page.OnMove(1);
    EXPECT_EQ(list->topLevelItem(1)->text(0), "a.gif");
    // The selection travels with the row, so pressing the button repeatedly keeps moving the same
    // picture.
    EXPECT_TRUE(list->topLevelItem(1)->isSelected());
    page.OnMove(1);   // already last
    // Both lists are rebuilt from the rows, so a link moves along with its picture: the bare "|"
    // of b.gif now comes first, and the extra move at the end of the list has changed nothing.
    page.OnApply();
    ASSERT_EQ(page.m_values.pictures.GetSize(), 2);
    EXPECT_EQ(page.m_values.pictures[0], "b.gif");
    EXPECT_EQ(page.m_values.links[0], "|");
    EXPECT_EQ(page.m_values.links[1], "a.html|_top");
    EXPECT_EQ(page.m_values.pause, 4);
}

// A links entry is read at its first '|': a '|' typed into an address, in
// the sheet or through the link check's Edit, is written as %7C and stays in
// the address; the target keeps its text, and an entry as stored before
// reads the same.
TEST(Rotator, ABarTypedIntoAnAddressStaysInTheAddress)
{
    CWebRotatingImageDlg page;
    page.m_values.pictures.Add("a.gif");
    page.m_values.pictures.Add("b.gif");
    page.m_values.links.Add("x.html|_top");
    page.m_values.links.Add("old.html|_self");
    page.OnInitPage();
    QTreeWidget* list = page.List();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    // Writes into the row itself, the way an edit in the list would.
    list->topLevelItem(0)->setText(1, "http://x.example/?q=a|b");
    list->topLevelItem(0)->setText(2, "_blank");
    page.OnApply();
    ASSERT_EQ(page.m_values.links.GetSize(), 2);
    // With a plain bar the entry would split too early, into an address ending in "q=a" and the
    // target "b|_blank".
    EXPECT_EQ(page.m_values.links[0], "http://x.example/?q=a%7Cb|_blank");
    // The row that nobody touched returns exactly as it was stored.
    EXPECT_EQ(page.m_values.links[1], "old.html|_self");

    CWebRotatingImage rotator(CRect(0, 0, 10, 10));
    rotator.SetId(4);
    rotator.AddImage("a.gif");
    rotator.AddImage("b.gif");
    rotator.AddImage("c.gif");
    // SetLink encodes the bar by the same rule as the sheet. The next two calls cover the
    // half-empty entries: without a target the bar ends the entry, without an address it begins
    // it.
    rotator.SetLink(0, "a|b.html", "_top");
    rotator.SetLink(1, "c.html", "");
    rotator.SetLink(2, "", "main");
    EXPECT_EQ(rotator.GetLinks()[0], "a%7Cb.html|_top");
    EXPECT_EQ(rotator.GetLinks()[1], "c.html|");
    EXPECT_EQ(rotator.GetLinks()[2], "|main");
    const CString html = rotator.GetHTML(TRUE, FALSE);
    EXPECT_NE(html.Find("strRotateURL4[1] = \"a%7Cb.html\";"), -1) << html.str();
    EXPECT_NE(html.Find("strRotateTarget4[1] = \"_top\";"), -1) << html.str();
    EXPECT_NE(html.Find("strRotateURL4[2] = \"c.html\";"), -1) << html.str();
    // "|main" is split at its first character: the address is empty and the target goes to slot 3,
    // as the third picture's.
    EXPECT_NE(html.Find("strRotateTarget4[3] = \"main\";"), -1) << html.str();
}
