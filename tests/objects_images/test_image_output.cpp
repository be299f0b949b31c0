// The image's generated HTML, its files at preview and publish, its copies,
// templates and the sheet's write-back.
#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "images_env.h"
#include "model/veltranodoc.h"
#include "objects/images/imageeffects.h"
#include "objects/images/webimage.h"
#include "objects/images/webimagebutton.h"
#include "objects/images/webrollover.h"
#include "objects/text/webtext.h"
#include "output/htmlgenerator.h"
#include "platform/paths.h"

using namespace images_test;

namespace {

// Builds the event that the expected pages show as onclick="ShowObject('Box', 1);return false;"
// when the target is Box. The name is written in mixed case here and comes out in lower case.
CEventEx ClickShows(const char* target)
{
    CEventEx e;
    e.m_strEvent = "onClick";
    e.m_nAction = 0;
    e.m_strTarget = target;
    return e;
}

// Replaces one stored text of a record (a one-byte length, then the bytes).
void ReplaceStoredText(std::vector<uint8_t>& record, const CString& from, const CString& to)
{
    // Putting the length byte in front makes the search match a complete stored text and not part
    // of a longer one. The length is a single byte, so both texts must be shorter than 256 bytes.
    std::vector<uint8_t> needle{static_cast<uint8_t>(from.GetLength())};
    needle.insert(needle.end(), from.str().begin(), from.str().end());
    const auto at = std::search(record.begin(), record.end(), needle.begin(), needle.end());
    // A fatal assertion leaves only this helper, not the calling test, and it needs a function
    // that returns void.
    ASSERT_NE(at, record.end()) << from.c_str();
    std::vector<uint8_t> replacement{static_cast<uint8_t>(to.GetLength())};
    replacement.insert(replacement.end(), to.str().begin(), to.str().end());
    // The position is kept as a number because erase invalidates the iterator, while the offset
    // still marks the place for the insert. The new text may therefore have another length than
    // the old one.
    const auto offset = at - record.begin();
    record.erase(record.begin() + offset, record.begin() + offset + static_cast<long>(needle.size()));
    record.insert(record.begin() + offset, replacement.begin(), replacement.end());
}

} // namespace

TEST(ImageHtml, MatchesThePageTextByteForByte)
{
    struct Case
    {
        const char* what;
        // With stretch 1 the printed size is the rectangle less twice the border, so 46 x 26 with
        // border 3 gives 40 x 20. With stretch 0 it is the natural size, cut to that space.
        int stretch, border;
        // Stored as a COLORREF, whose lowest byte is red, but printed in the order red, green,
        // blue, so RGB(0x12, 0xAB, 0xFF) becomes #12ABFF. It is left out when the border is 0.
        COLORREF borderColor;
        CRect rect;
        const char* link;
        const char* target;
        bool withEvent;
        // The bare form drops the style with its position. In a preview a link without a scheme
        // leads to nolinks.html, while one with a scheme keeps its address.
        bool bare, preview;
        const char* expected;
    };
    // The names between dollar signs are filled in when a page is written. Linked images leave
    // width and height to them for either stretch value; unlinked ones print the numbers when
    // stretched and no style size otherwise. In the smaller rectangle, 30 - 2 * 2 = 26 limits the
    // width, while the height of 20 still fits.
    const Case cases[] = {
        {"fitted, unlinked", 1, 0, 0, CRect(10, 20, 110, 70), "", "", false, false, false,
         "<img src=\"a.gif\" id=\"Image1\" alt=\"Tip\" align=\"top\" border=\"0\" width=\"100\" height=\"50\" "
         "style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:100px;height:50px;z-index:$Z_INDEX$\">"},
        {"original size in a larger rectangle", 0, 0, 0, CRect(0, 0, 100, 100), "", "", false, false, false,
         "<img src=\"a.gif\" id=\"Image1\" alt=\"Tip\" align=\"top\" border=\"0\" width=\"40\" height=\"20\" "
         "style=\"position:absolute;left:$LEFT$px;top:$TOP$px;z-index:$Z_INDEX$\">"},
        {"original size in a smaller rectangle, border", 0, 2, 0, CRect(0, 0, 30, 100), "", "", false, false, false,
         "<img src=\"a.gif\" id=\"Image1\" alt=\"Tip\" align=\"top\" border=\"2\" width=\"26\" height=\"20\" "
         "style=\"position:absolute;left:$LEFT$px;top:$TOP$px;z-index:$Z_INDEX$\">"},
        {"border colour with a border", 1, 3, RGB(0x12, 0xAB, 0xFF), CRect(0, 0, 46, 26), "", "", false, false,
         false,
         "<img src=\"a.gif\" id=\"Image1\" alt=\"Tip\" align=\"top\" border=\"3\" width=\"40\" height=\"20\" "
         "style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:40px;height:20px;border-color:#12ABFF;"
         "z-index:$Z_INDEX$\">"},
        {"border colour without a border", 1, 0, RGB(0x12, 0xAB, 0xFF), CRect(0, 0, 40, 20), "", "", false, false,
         false,
         "<img src=\"a.gif\" id=\"Image1\" alt=\"Tip\" align=\"top\" border=\"0\" width=\"40\" height=\"20\" "
         "style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:40px;height:20px;z-index:$Z_INDEX$\">"},
        {"linked, target, publish", 0, 0, 0, CRect(0, 0, 40, 20), "next.html", "_top", false, false, false,
         "<a href=\"next.html\" target=\"_top\"><img src=\"a.gif\" id=\"Image1\" alt=\"Tip\" align=\"top\" "
         "border=\"0\" width=\"40\" height=\"20\" style=\"position:absolute;left:$LEFT$px;top:$TOP$px;"
         "width:$WIDTH$px;height:$HEIGHT$px;z-index:$Z_INDEX$\"></a>"},
        {"linked without scheme in a preview", 1, 0, 0, CRect(0, 0, 40, 20), "next.html", "", false, false, true,
         "<a href=\"nolinks.html\"><img src=\"a.gif\" id=\"Image1\" alt=\"Tip\" align=\"top\" border=\"0\" "
         "width=\"40\" height=\"20\" style=\"position:absolute;left:$LEFT$px;top:$TOP$px;"
         "width:$WIDTH$px;height:$HEIGHT$px;z-index:$Z_INDEX$\"></a>"},
        {"linked with scheme in a preview", 1, 0, 0, CRect(0, 0, 40, 20), "http://x.org/", "", false, false, true,
         "<a href=\"http://x.org/\"><img src=\"a.gif\" id=\"Image1\" alt=\"Tip\" align=\"top\" border=\"0\" "
         "width=\"40\" height=\"20\" style=\"position:absolute;left:$LEFT$px;top:$TOP$px;"
         "width:$WIDTH$px;height:$HEIGHT$px;z-index:$Z_INDEX$\"></a>"},
        {"a bare scheme is no link", 1, 0, 0, CRect(0, 0, 40, 20), "http://", "", false, true, false,
         "<img src=\"a.gif\" id=\"Image1\" alt=\"Tip\" align=\"top\" border=\"0\" width=\"40\" height=\"20\">"},
        {"events without a link", 0, 0, 0, CRect(0, 0, 40, 20), "", "", true, false, false,
         "<a href=\"#\" onclick=\"ShowObject('Box', 1);return false;\"><img src=\"a.gif\" id=\"Image1\" "
         "alt=\"Tip\" align=\"top\" border=\"0\" width=\"40\" height=\"20\" "
         "style=\"position:absolute;left:$LEFT$px;top:$TOP$px;z-index:$Z_INDEX$\"></a>"},
        {"events with a link, bare", 0, 0, 0, CRect(0, 0, 40, 20), "next.html", "", true, true, false,
         "<a href=\"next.html\" onclick=\"ShowObject('Box', 1);return false;\"><img src=\"a.gif\" id=\"Image1\" "
         "alt=\"Tip\" align=\"top\" border=\"0\" width=\"40\" height=\"20\"></a>"},
    };
    for (const Case& c : cases) {
        CWebImage image(c.rect);
        image.SetName("Image1");
        image.SetImageFileDirect("C:\\My Pictures\\a.gif");
        image.SetAltText("Tip");
        image.SetStretch(c.stretch);
        image.SetBorderWidth(c.border);
        image.SetBorderColor(c.borderColor);
        // The natural size is set by hand because the picture is named but not loaded here, and
        // the rows with stretch 0 need it.
        image.SetNaturalSize(CSize(40, 20));
        image.SetLinkUrl(c.link);
        image.SetLinkTarget(c.target);
        // An event needs an anchor to hang on, so an image without a link gets href="#", and the
        // handler's return false keeps the browser from following it.
        if (c.withEvent)
            image.GetEvents().Add(ClickShows("Box"));
        EXPECT_EQ(image.GetHTML(c.bare, c.preview), c.expected) << c.what;
    }
}

TEST(ImageHtml, TypedTextsCannotEndTheirAttributes)
{
    // A quote or an angle bracket typed into a text field stays inside its
    // attribute; an ampersand is left for an entity the author typed.
    const CString typed = "5\" <b> & co";
    // The ampersand stays as typed while quote and angle brackets become entities. This differs
    // from picture names further down, where the ampersand is escaped too.
    const CString escaped = "5&quot; &lt;b&gt; & co";
    CWebImage image(CRect(0, 0, 40, 20));
    image.SetName("Image1");
    image.SetImageFileDirect("a.gif");
    image.SetAltText(typed);
    image.SetLinkUrl("http://x.org/?q=\"1\"");
    image.SetLinkTarget(typed);
    const CString html = image.GetHTML(TRUE, FALSE);
    // Find gives the position or -1, so a result of 0 or more means that the whole text, with its
    // closing quotes, is there.
    EXPECT_GE(html.Find("<a href=\"http://x.org/?q=&quot;1&quot;\" target=\"" + escaped + "\">"), 0) << html.str();
    EXPECT_GE(html.Find(" alt=\"" + escaped + "\" align=\"top\""), 0) << html.str();

    CWebImageButton button(CRect(0, 0, 40, 20));
    button.SetAltText(typed);
    // The button has no link to carry the text; its alternative text goes into the name attribute
    // and needs the same escaping.
    EXPECT_GE(button.GetHTML(TRUE, FALSE).Find("<input type=\"image\" name=\"" + escaped + "\" id="), 0);

    CWebRollOver rollover(CRect(0, 0, 40, 20));
    rollover.SetInitialImageDirect("a.gif");
    rollover.SetLinkUrl("next.html?a=\"b\"");
    rollover.SetLinkTarget(typed);
    EXPECT_GE(rollover.GetHTML(TRUE, FALSE).Find("<a href=\"next.html?a=&quot;b&quot;\" target=\"" + escaped + "\">"), 0)
        << rollover.GetHTML(TRUE, FALSE).str();

    // Picture names reach attributes and, in the rollover, script strings.
    image.SetImageFileDirect("/home/u/Joe's \"best\".gif");
    EXPECT_GE(image.GetHTML(TRUE, FALSE).Find("><img src=\"Joe's &quot;best&quot;.gif\" id="), 0) << image.GetHTML(TRUE, FALSE).str();
    rollover.SetInitialImageDirect("/home/u/Joe's \"best\".gif");
    rollover.SetOverImage("/home/u/it's.gif");
    const CString swap = rollover.GetHTML(TRUE, FALSE);
    // Inside the script block only the rules of the script language apply, so the apostrophe gets
    // a backslash and no entity is used.
    EXPECT_GE(swap.Find(".src = \"it\\'s.gif\";"), 0) << swap.str();
    EXPECT_GE(swap.Find("<img src=\"Joe's &quot;best&quot;.gif\" id="), 0) << swap.str();
    // A handler is a script string inside an attribute, so both rules apply: the apostrophe gets
    // its backslash first and the quote becomes an entity. The browser undoes the entity before
    // the script runs, which leaves the real file name.
    EXPECT_GE(swap.Find("onMouseOver=\"this.src='it\\'s.gif'\" onMouseOut=\"this.src='Joe\\'s &quot;best&quot;.gif'\">"), 0)
        << swap.str();
    // '&' is escaped in the attributes too: "&copy" in a name is no character
    // reference, and the handlers and the picture keep the name whole.
    rollover.SetInitialImageDirect("/home/u/R&D&copy.gif");
    // This name really contains the five characters of an entity. The script block keeps them
    // unchanged, and the attribute turns their ampersand into another entity, so that decoding
    // once gives back a&amp;b.gif.
    rollover.SetOverImage("/home/u/a&amp;b.gif");
    const CString amp = rollover.GetHTML(TRUE, FALSE);
    EXPECT_GE(amp.Find(".src = \"a&amp;b.gif\";"), 0) << amp.str();
    EXPECT_GE(amp.Find("<img src=\"R&amp;D&amp;copy.gif\" id="), 0) << amp.str();
    EXPECT_GE(amp.Find("onMouseOver=\"this.src='a&amp;amp;b.gif'\" onMouseOut=\"this.src='R&amp;D&amp;copy.gif'\">"), 0)
        << amp.str();
}

TEST(ImageHtml, UserHtmlAndLinkAttributesSurroundTheElement)
{
    CWebImage image(CRect(0, 0, 40, 20));
    image.SetName("Image1");
    image.SetImageFileDirect("/home/u/b.jpg");
    image.SetLinkUrl("next.html");
    image.SetLinkAttributes("rel=\"nofollow\"");
    image.SetHtmlBefore("<!--b-->");
    image.SetHtmlInside("class=\"x\"");
    image.SetHtmlAfter("<!--a-->");
    // The user's texts go before the anchor, at the end of the image tag and after the closing
    // anchor, and the link attributes follow the address. The bare form below leaves all four out.
    EXPECT_EQ(image.GetHTML(FALSE, FALSE),
              "<!--b--><a href=\"next.html\" rel=\"nofollow\"><img src=\"b.jpg\" id=\"Image1\" alt=\"\" "
              "align=\"top\" border=\"0\" width=\"40\" height=\"20\" style=\"position:absolute;left:$LEFT$px;"
              "top:$TOP$px;width:$WIDTH$px;height:$HEIGHT$px;z-index:$Z_INDEX$\" class=\"x\"></a><!--a-->");
    EXPECT_EQ(image.GetHTML(TRUE, FALSE),
              "<a href=\"next.html\"><img src=\"b.jpg\" id=\"Image1\" alt=\"\" align=\"top\" border=\"0\" "
              "width=\"40\" height=\"20\"></a>");
}

TEST(ImageHtml, SourceIsTheAddressTheNameOrTheGeneratedPng)
{
    CVeltranoDoc doc;
    auto* image = new CWebImage(CRect(0, 0, 40, 20));
    doc.AddObject(image);
    image->SetImageFileDirect("HTTP://pics.example/x.gif");
    // Position 5 is right behind "<img ", so no anchor precedes it. The scheme is recognised in
    // capitals too, and the address is kept whole instead of being cut down to its last part.
    EXPECT_EQ(image->GetHTML(TRUE, FALSE).Find("src=\"HTTP://pics.example/x.gif\""), 5);

    // Once there is an effect, the address can no longer serve as the source, since it shows the
    // unchanged picture; the page has to name the generated PNG.
    image->ApplyEffect(CEffect(imageeffects::FlipVertical), TRUE);
    const CString png = image->GetGeneratedPngName();
    EXPECT_TRUE(png.IsEmpty()) << "made on first need";
    // Asking for the HTML creates the name as a side effect. Later calls must return the same one,
    // because the exported file is stored under it.
    const CString html = image->GetHTML(TRUE, FALSE);
    ASSERT_FALSE(image->GetGeneratedPngName().IsEmpty());
    // Two letters, five digits and the four characters of ".png" make 11.
    EXPECT_EQ(image->GetGeneratedPngName().GetLength(), 11);   // wz%05d.png
    EXPECT_GE(html.Find("src=\"" + image->GetGeneratedPngName() + "\""), 0);
    EXPECT_EQ(image->GetHTML(TRUE, FALSE), html) << "the name stays";
}

TEST(ImageHtml, UsesPng)
{
    struct Case
    {
        const char* file;
        bool effect;
        BOOL png;
    };
    // The text .png counts anywhere in the name and in either case, which is why x.png.gif gives
    // TRUE. An effect gives TRUE for any file, as the changed picture is written as a PNG.
    const Case cases[] = {{"C:\\a.gif", false, FALSE}, {"C:\\A.PNG", false, TRUE}, {"c:\\x.png.gif", false, TRUE},
                          {"C:\\a.jpg", true, TRUE}};
    for (const Case& c : cases) {
        CWebImage image;
        image.SetImageFileDirect(c.file);
        if (c.effect)
            image.ApplyEffect(CEffect(imageeffects::Negative), TRUE);
        EXPECT_EQ(image.UsesPng(), c.png) << c.file;
    }
}

class ImageFiles : public testing::Test
{
protected:
    void SetUp() override
    {
        source = TempFolder();
        // The output goes to a folder of its own, so a file found there can only have been put
        // there by the export.
        out = paths::FromDiskPath(TempFolder());
        picture = WritePicture(source, "photo.png", 30, 10);
        image = new CWebImage(CRect(0, 0, 30, 10));
        doc.AddObject(image);
        // Only the name is stored here; nothing is loaded and the rectangle stays as given. Each
        // test thus also covers loading the picture at the moment it is needed.
        image->SetImageFileDirect(picture);
    }
    // Takes a path in the form the document uses and converts it to the disk's form before
    // looking.
    static bool Exists(const CString& path) { return QFileInfo::exists(paths::ToDiskPath(path)); }

    QString source;
    CString out, picture;
    CVeltranoDoc doc;
    CWebImage* image = nullptr;
};

TEST_F(ImageFiles, CopiesThePictureFile)
{
    EXPECT_TRUE(image->ExportFiles(out));
    EXPECT_TRUE(Exists(out + "photo.png"));
}

TEST_F(ImageFiles, WritesTheChangedPictureAsTheSamePngEachTime)
{
    // The effect is recorded while no picture is loaded, so the export has to load the file and
    // replay the list before it writes the PNG.
    image->ApplyEffect(CEffect(imageeffects::FlipHorizontal), TRUE);   // no picture loaded yet
    ASSERT_TRUE(image->ExportFiles(out));
    const CString png = image->GetGeneratedPngName();
    ASSERT_TRUE(Exists(out + png));
    EXPECT_FALSE(Exists(out + "photo.png")) << "the original is not copied";
    CRasterImage written;
    ASSERT_TRUE(written.Load(out + png));
    CRasterImage expected = MakePattern(30, 10);
    expected.Mirror();
    // Comparing two opposite corners with a picture mirrored directly shows that the effect
    // reached the file and was applied exactly once.
    EXPECT_EQ(written.GetPixelColor(0, 0).rgbRed, expected.GetPixelColor(0, 0).rgbRed);
    EXPECT_EQ(written.GetPixelColor(29, 9).rgbGreen, expected.GetPixelColor(29, 9).rgbGreen);

    ASSERT_TRUE(image->ExportFiles(out));
    // A second export overwrites the same file, so a page published earlier still names an
    // existing picture and no unused files pile up.
    EXPECT_EQ(image->GetGeneratedPngName(), png);
}

TEST_F(ImageFiles, AWebAddressIsNeitherCopiedNorAFailure)
{
    image->SetImageFileDirect("http://pics.example/x.gif");
    // There is no local file to copy, and that counts as success; a failure here would report an
    // error for each page that shows a picture from the web.
    EXPECT_TRUE(image->ExportFiles(out));
    EXPECT_FALSE(Exists(out + "x.gif"));
}

TEST_F(ImageFiles, AMissingPictureIsReported)
{
    image->SetImageFileDirect(paths::FromDiskPath(source) + "gone.gif");
    // Without an effect the copy fails; with one, below, there is nothing to load and turn into a
    // PNG. Both ways must reach the caller as FALSE.
    EXPECT_FALSE(image->ExportFiles(out));
    image->ApplyEffect(CEffect(imageeffects::Negative), TRUE);
    EXPECT_FALSE(image->ExportFiles(out)) << "no picture to write as PNG";
}

TEST_F(ImageFiles, PublishingAPageWritesThePictureAndPlacesTheElement)
{
    image->ApplyEffect(CEffect(imageeffects::GrayScale), TRUE);
    image->SetRectDirect(CRect(15, 25, 45, 35));
    CHTMLGenerator generator;
    // The counter is shared by all generators, so it is reset to keep numbers from an earlier page
    // out of this one.
    CHTMLGenerator::ResetZIndex();
    ASSERT_TRUE(generator.WritePage(doc.GetObjects(), out + "index.html", FALSE)) << generator.GetErrors().GetSize();
    EXPECT_TRUE(Exists(out + image->GetGeneratedPngName()));
    QFile page(paths::ToDiskPath(out + "index.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray text = page.readAll();
    EXPECT_TRUE(text.contains("<img src=\"" + QByteArray(image->GetGeneratedPngName().c_str()) + "\""));
    // The generator has replaced the names between dollar signs: the rectangle from (15,25) to
    // (45,35) gives left 15, top 25, width 30 and height 10.
    EXPECT_TRUE(text.contains("position:absolute;left:15px;top:25px;width:30px;height:10px;"));
}

// A crafted page whose generated picture names climb out of the output
// folder still writes every picture inside it, under the bare name that
// the page text uses too.
TEST_F(ImageFiles, StoredPictureNamesNeverLeaveTheOutputFolder)
{
    image->ApplyEffect(CEffect(imageeffects::Negative), TRUE);
    // Called only for its side effect: it creates the picture name, which must exist before it can
    // be replaced in the record. The text object needs the same call below.
    image->GetHTML(FALSE, FALSE);
    auto* text = new CWebText(CRect(0, 40, 120, 60));
    doc.AddObject(text);
    text->SetPublishAsImage(TRUE);
    text->GetHTML(FALSE, FALSE);

    struct Crafted { CWebBase* object; CString stored; const char* name; const char* bare; };
    // The names use both kinds of slash, since either may separate folders in a stored path. The
    // current names are copied into the table first, because loading the changed record overwrites
    // them in the objects.
    const Crafted cases[] = {
        {image, image->GetGeneratedPngName(), "../../x.png", "x.png"},
        {text, text->GetImageFileName(), "..\\..\\y.gif", "y.gif"},
    };
    for (const Crafted& c : cases) {
        ASSERT_FALSE(c.stored.IsEmpty());
        // The object is written out, the name is changed in the bytes and the record is read back
        // into the same object, so the name arrives the way it would from a file.
        std::vector<uint8_t> record = StoreRecord(*c.object);
        ReplaceStoredText(record, c.stored, c.name);
        ASSERT_EQ(LoadRecord(*c.object, record, &doc), record.size());
    }
    // Loading keeps the stored text as it is. The name is cut down to its last part only on
    // output, so code that builds a path from the getter has to do the same.
    ASSERT_EQ(image->GetGeneratedPngName(), "../../x.png");

    // The site lies three folders deep, so climbing two levels would end in out + "a/", still
    // inside the test's own folder, where the listings below would show it.
    const CString site = out + "a/b/site/";
    ASSERT_TRUE(QDir().mkpath(paths::ToDiskPath(site)));
    CHTMLGenerator generator;
    CHTMLGenerator::ResetZIndex();
    generator.WritePage(doc.GetObjects(), site + "index.html", FALSE);
    QFile page(paths::ToDiskPath(site + "index.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray html = page.readAll();
    for (const Crafted& c : cases) {
        // The file on disk and the address in the page must be cut down in the same way, or the
        // page would point at a picture that is not there.
        EXPECT_TRUE(Exists(site + c.bare)) << c.name;
        EXPECT_TRUE(html.contains(QByteArray("src=\"") + c.bare + "\"")) << c.name;
        EXPECT_FALSE(html.contains(QByteArray(c.name))) << c.name;
    }
    // Nothing beside the site's folder or above it.
    EXPECT_EQ(QDir(paths::ToDiskPath(out + "a")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("b")});
    EXPECT_EQ(QDir(paths::ToDiskPath(out + "a/b")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("site")});
    EXPECT_FALSE(Exists(out + "x.png"));
    EXPECT_FALSE(Exists(out + "y.gif"));
}

TEST_F(ImageFiles, TemplatesCarryThePicture)
{
    const CString templ = out + "t.kvt";
    ASSERT_TRUE(doc.SaveAsTemplate(templ));
    CVeltranoDoc fresh;
    // Gives the new document a folder other than the source and output folders before the template
    // is loaded with its picture.
    fresh.SetPathName(paths::FromDiskPath(TempFolder()) + "page.wzq");
    ASSERT_TRUE(fresh.LoadTemplate(templ)) << fresh.GetLastError().c_str();
    ASSERT_EQ(fresh.GetObjectCount(), 1);
    auto* loaded = static_cast<CWebImage*>(fresh.GetObjects().GetHead());
    // The path must change while the file name stays, which shows that the picture came out of the
    // template and is not read from its old place.
    EXPECT_NE(loaded->GetImageFile(), picture);
    EXPECT_EQ(paths::FileName(loaded->GetImageFile()), "photo.png");
    CRasterImage unpacked;
    ASSERT_TRUE(unpacked.Load(loaded->GetImageFile()));
    EXPECT_TRUE(SamePixels(unpacked, MakePattern(30, 10)));
}

TEST_F(ImageFiles, ATemplateKeepsAWebAddress)
{
    image->SetImageFileDirect("http://pics.example/x.gif");
    const CString templ = out + "t.kvt";
    ASSERT_TRUE(doc.SaveAsTemplate(templ));
    CVeltranoDoc fresh;
    ASSERT_TRUE(fresh.LoadTemplate(templ));
    // A web address has no file to pack, so the text is carried over unchanged, and the new
    // document needs no path of its own for this.
    EXPECT_EQ(static_cast<CWebImage*>(fresh.GetObjects().GetHead())->GetImageFile(), "http://pics.example/x.gif");
}

TEST_F(ImageFiles, ACloneKeepsTheEffectsButMakesItsOwnPng)
{
    image->SetStretch(0);
    image->SetInheritBackColor(FALSE);
    image->GetEvents().Add(ClickShows("Box"));
    image->ApplyEffect(CEffect(imageeffects::Sepia), TRUE);
    // The original must already have a PNG name here; otherwise the empty name in the clone would
    // prove nothing.
    image->GetHTML(FALSE, FALSE);   // makes the PNG name
    auto* copy = static_cast<CWebImage*>(image->Clone(&doc));
    EXPECT_EQ(copy->GetImageFile(), picture);
    EXPECT_EQ(copy->GetStretch(), 0);
    EXPECT_FALSE(copy->GetInheritBackColor());
    EXPECT_EQ(copy->GetEffects(), image->GetEffects());
    EXPECT_EQ(copy->GetEvents(), image->GetEvents());
    // The clone starts without a name and gets its own on first use. With a shared one, the two
    // images would overwrite each other's file as soon as their effects differed.
    EXPECT_TRUE(copy->GetGeneratedPngName().IsEmpty());
    EXPECT_EQ(copy->GetName(), "Image2");
    copy->GetHTML(FALSE, FALSE);
    EXPECT_NE(copy->GetGeneratedPngName(), image->GetGeneratedPngName());
}

TEST_F(ImageFiles, APastedCopyPublishesUnderItsOwnName)
{
    image->ApplyEffect(CEffect(imageeffects::Negative), TRUE);
    ASSERT_TRUE(image->ExportFiles(out));
    const CString first = image->GetGeneratedPngName();
    // A paste reads the record (name included) and adds the object.
    auto* pasted = new CWebImage;
    // Unlike Clone, reading a record copies the PNG name as well, so for a moment two images hold
    // the same one.
    LoadRecord(*pasted, StoreRecord(*image), &doc);
    ASSERT_EQ(pasted->GetGeneratedPngName(), first);
    doc.AddObject(pasted);
    pasted->ApplyEffect(CEffect(imageeffects::FlipVertical), TRUE);
    ASSERT_TRUE(pasted->ExportFiles(out));
    // The name must be replaced between adding the object and writing its file. Both exports go to
    // the same folder, so the second would otherwise overwrite the first image's picture.
    EXPECT_NE(pasted->GetGeneratedPngName(), first);
    CRasterImage kept;
    ASSERT_TRUE(kept.Load(out + first));
    // Only the negative may show here: red is 255 less the original value at the same corner. The
    // pasted image also has a vertical flip, which would bring in another row.
    EXPECT_EQ(kept.GetPixelColor(0, 0).rgbRed, 255 - MakePattern(30, 10).GetPixelColor(0, 0).rgbRed)
        << "the first image's file is still its own";
}

TEST_F(ImageFiles, ObjectHtmlOkStoresTheTextsAndMarksTheDocument)
{
    struct Editor : CObjectHtmlEditor
    {
        // Fills in all three texts whatever it returns, so the cancelled run shows that the image
        // drops them when the answer is false.
        bool EditObjectHtml(const CString& html, CString& before, CString& inside, CString& after) override
        {
            shown = html;
            before = "<div>";
            inside = "title=\"t\"";
            after = "</div>";
            return ok;
        }
        CString shown;
        bool ok = true;
    } editor;
    // The editor is registered globally but lives on this test's stack, so it has to be
    // unregistered before the test ends.
    SetObjectHtmlEditor(&editor);
    // Clears the mark left by adding the image, so that only the dialog can set it again.
    doc.SetModifiedFlag(FALSE);
    editor.ok = false;
    image->EditObjectHTML();
    EXPECT_TRUE(image->GetHtmlBefore().IsEmpty());
    EXPECT_FALSE(doc.IsModified());
    editor.ok = true;
    image->EditObjectHTML();
    SetObjectHtmlEditor(nullptr);
    // The editor is given the bare form, which leaves out the user's own texts. It is therefore
    // the same before and after they are stored, and they are not wrapped a second time on the
    // next edit.
    EXPECT_EQ(editor.shown, image->GetHTML(TRUE, FALSE));
    EXPECT_EQ(image->GetHtmlBefore(), "<div>");
    EXPECT_EQ(image->GetHtmlInside(), "title=\"t\"");
    EXPECT_EQ(image->GetHtmlAfter(), "</div>");
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(ImageFiles, SheetOkWritesBackFitsAndTakesOneSnapshot)
{
    doc.TakeSnapshot();
    // Counted after a first snapshot, so the final check measures only what ApplyProperties adds.
    const int snapshots = doc.GetUndoCount();
    // Starting from the current values means that fields the test does not set are written back
    // unchanged.
    ImageGeneralValues v = image->GetGeneralValues();
    v.file = WritePicture(source, "other.bmp", 12, 8);
    v.stretch = 0;
    v.alt = "New";
    v.border = 1;
    v.borderColor = RGB(255, 0, 0);
    CEventArray events;
    events.Add(ClickShows("Box"));
    FakeView view;
    // The view is on the list only during the call and is removed while it still exists, since the
    // document outlives this local object.
    doc.AddView(&view);
    image->ApplyProperties(v, "a.html", "_self", events);
    doc.RemoveView(&view);
    EXPECT_EQ(image->GetImageFile(), v.file);
    EXPECT_EQ(image->GetPicture().GetSize(), CSize(12, 8)) << "reloaded";
    // The new 12 x 8 picture with border 1 gives 14 x 10, so both values must be in place before
    // fitting. The image is fitted even though the stretch flag is now 0.
    EXPECT_EQ(image->GetRect(), CRect(0, 0, 14, 10)) << "fitted: picture plus twice the border";
    EXPECT_EQ(image->GetLinkUrl(), "a.html");
    EXPECT_EQ(image->GetLinkTarget(), "_self");
    EXPECT_EQ(image->GetEvents(), events);
    EXPECT_EQ(image->GetAltText(), "New");
    EXPECT_EQ(image->GetBorderColor(), RGB(255, 0, 0));
    EXPECT_TRUE(doc.IsModified());
    // All changes from the sheet share one snapshot, so a single Undo takes them back together.
    EXPECT_EQ(doc.GetUndoCount(), snapshots + 1);
}
