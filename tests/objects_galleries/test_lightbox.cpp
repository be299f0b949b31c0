// The lightbox: its record, its rectangle, its head code and table, and the
// pictures, scripts, viewer pictures and style sheet it writes at publish.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <climits>
#include <memory>

#include "galleries_env.h"
#include "model/veltranodoc.h"
#include "objects/galleries/weblightbox.h"
#include "output/htmlgenerator.h"
#include "platform/cp1252.h"
#include "platform/image/rasterimage.h"
#include "platform/paths.h"
#include "platform/textmetrics.h"

using namespace gallery_test;

namespace {

// Takes a lightbox from its stored record through its grid, HTML and canvas drawing to the files
// it publishes. Each test gets a fresh fixture with its own temporary folder and two pictures, 80
// x 60 and 60 x 80. The fixture also swaps in a fixed text measure for its lifetime, so caption
// heights do not vary with the installed fonts. In the geometry tests the border, padding and
// thumbnail size are set before SetRect, because that call works out the grid from them.
// Publishing is tried both by ExportFiles on a box alone and through the page generator.
class LightBox : public testing::Test
{
protected:
    LightBox()
    {
        // The call hands back the measure in force until now. It is kept for the destructor to put
        // back; otherwise later tests in the process would go on measuring with the fixed one.
        m_previous = SetTextMetricsOverride(std::make_unique<FixedTextMetrics>());
        m_folder = TempFolder();
        m_a = MakePicture(m_folder, "a.png", 80, 60);
        m_b = MakePicture(m_folder, "b.png", 60, 80);
    }
    ~LightBox() override { SetTextMetricsOverride(std::move(m_previous)); }

    // Builds a 320 x 200 box holding the first one or two fixture pictures; 0 leaves it empty and
    // any number above 1 gives two. The second picture has an empty title, so the HTML test also
    // meets a link without a title attribute.
    std::unique_ptr<CWebLightBox> Box(int pictures)
    {
        auto box = std::make_unique<CWebLightBox>(CRect(0, 0, 320, 200));
        // A fixed id makes the links' group name predictable: lightbox[7] once the box holds two
        // pictures.
        box->SetId(7);
        if (pictures > 0)
            box->AddPicture(m_a, "Sea");
        if (pictures > 1)
            box->AddPicture(m_b, "");
        return box;
    }

    std::unique_ptr<TextMetricsService> m_previous;
    QString m_folder;
    CString m_a, m_b;
};

// Find gives a position or -1, so a piece at the very start, position 0, counts as found.
bool Contains(const CString& text, const char* piece) { return text.Find(piece) >= 0; }

} // namespace

TEST_F(LightBox, RecordRoundTripsAndMendsASmallCaptionSize)
{
    auto box = Box(2);
    box->SetColumns(5);
    box->SetCaptions(1);
    box->SetBorderWidth(3);
    box->SetBorderColor(RGB(4, 5, 6));
    box->SetThumbSize(90, 90);
    box->SetCaptionAtBottom(1);
    box->SetPictureVertAlign(2);
    // A size of 4 goes into the record and 10 comes out. The font height follows the mended size:
    // 10 points at 96 dots per inch are 13.3 pixels, hence -13.
    box->SetCaptionSize(4);
    const std::vector<uint8_t> bytes = StoreRecord(*box);
    CVeltranoDoc doc;
    CWebLightBox loaded;
    EXPECT_EQ(LoadRecord(loaded, bytes, &doc), 0u);
    EXPECT_TRUE(loaded.GetPictures() == box->GetPictures());
    EXPECT_EQ(loaded.GetColumns(), 5);
    EXPECT_EQ(loaded.GetBorderWidth(), 3);
    EXPECT_EQ(loaded.GetBorderColor(), RGB(4, 5, 6));
    EXPECT_EQ(loaded.GetThumbWidth(), 90);
    EXPECT_EQ(loaded.GetCaptionAtBottom(), 1);
    EXPECT_EQ(loaded.GetPictureVertAlign(), 2);
    EXPECT_EQ(loaded.GetCaptionSize(), 10) << "a caption size below 6 is read as 10";
    EXPECT_EQ(loaded.GetFont().height, -13);
    // A loaded box has no grid size yet, so code that needs one must call SetRect first.
    EXPECT_EQ(loaded.GetGridWidth(), -1) << "until the next SetRect";
}

TEST_F(LightBox, RectangleHasAMinimumAndFollowsAFixedThumbnailSize)
{
    FakeView view;
    auto box = Box(2);
    // The 2 x 2 rectangle grows to 10 x 10 from its top left corner, which stays where it was.
    box->SetRect(CRect(5, 5, 7, 7), &view);
    EXPECT_EQ(box->GetRect(), CRect(5, 5, 15, 15));
    box->SetBorderWidth(2);
    box->SetCellPadding(1);
    box->SetThumbSize(100, 80);
    box->SetRect(CRect(5, 5, 7, 7), &view);
    // A cell is the 100-pixel thumbnail plus a 2-pixel border and 1 pixel of padding on both
    // sides, 106 in all. Two columns with 3-pixel gaps before, between and after them give 212 + 9
    // = 221; the one row gives 86 + 6 = 92.
    EXPECT_EQ(box->GetGridWidth(), 2 * (100 + 6) + 3 * 3);
    EXPECT_EQ(box->GetGridHeight(), 80 + 6 + 2 * 3);
    EXPECT_EQ(box->GetRect(), CRect(5, 5, 5 + 221, 5 + 92));
    box->SetRect(CRect(5, 5, 600, 400), &view);
    EXPECT_EQ(box->GetRect(), CRect(5, 5, 600, 400)) << "the rectangle may stay larger than the grid";
}

TEST_F(LightBox, HeadCodeAndTable)
{
    auto box = Box(2);
    // The order counts: scriptaculous builds on prototype, and lightbox.js uses both. The
    // load=effects part makes scriptaculous fetch effects.js, which is why that file is published
    // although no script tag names it.
    EXPECT_EQ(box->GetHeadCode(), "<script type=\"text/javascript\" src=\"prototype.js\"></script>\r\n"
                                  "<script type=\"text/javascript\" src=\"scriptaculous.js?load=effects\"></script>\r\n"
                                  "<script type=\"text/javascript\" src=\"lightbox.js\"></script>\r\n"
                                  "<link rel=\"stylesheet\" href=\"lightbox.css\" type=\"text/css\" "
                                  "media=\"screen\" />\r\n");
    // Three 3-pixel gaps leave 311 of the 320 pixels, so two cells of 155; the height is 200 - 6 =
    // 194. The wide picture is limited by the cell's width (155 x 116), the tall one by its height
    // (145 x 194), with fractions dropped.
    const CString expected =
        "<table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"3\">\r\n"
        "<tr>\r\n"
        "<td align=\"left\" valign=\"top\" width=\"155\" height=\"194\"><table border=\"0\" cellpadding=\"0\" "
        "cellspacing=\"0\">\r\n<tr><td align=\"center\" valign=\"top\" width=\"155\"><a href=\"a.png\" "
        "rel=\"lightbox[7]\" title=\"Sea\"><img border=\"0\" alt=\"Sea\" title=\"Sea\" src=\"a.png\" width=\"155\" "
        "height=\"116\"></a></td></tr></table>\r\n</td>\r\n"
        "<td align=\"left\" valign=\"top\" width=\"155\" height=\"194\"><table border=\"0\" cellpadding=\"0\" "
        "cellspacing=\"0\">\r\n<tr><td align=\"center\" valign=\"top\" width=\"155\"><a href=\"b.png\" "
        "rel=\"lightbox[7]\"><img border=\"0\" alt=\"\" title=\"\" src=\"b.png\" width=\"145\" "
        "height=\"194\"></a></td></tr></table>\r\n</td>\r\n"
        "</tr>\r\n"
        "</table>\r\n";
    // The first argument below is FALSE, yet the expected table holds no trace of this text: a
    // lightbox does not write it out.
    box->SetHtmlBefore("<!--not used-->");
    EXPECT_EQ(box->GetHTML(FALSE, TRUE), expected);

    auto one = Box(1);
    one->SetBorderWidth(2);
    one->SetBorderColor(RGB(0x10, 0x20, 0x30));
    one->SetCaptionAtBottom(1);
    // One picture gets the full 314-pixel cell and a plain rel without a group. The 2-pixel border
    // comes off both sides first, so the height of 190 is the limit and the width becomes 190 x 80
    // / 60 = 253.
    const CString single = one->GetHTML(TRUE, FALSE);
    EXPECT_TRUE(Contains(single, "width=\"314\" height=\"194\"><a href=\"a.png\" rel=\"lightbox\" title=\"Sea\"><img "
                                 "border=\"2\" alt=\"Sea\" title=\"Sea\" src=\"a.png\" width=\"253\" height=\"190\" "
                                 "style=\"border-color:#102030;\"></a>"))
        << single.c_str();

    auto captioned = Box(2);
    captioned->SetCaptions(1);
    // The caption cell takes the height the picture leaves over, 194 - 116 = 78.
    const CString withCaptions = captioned->GetHTML(TRUE, FALSE);
    EXPECT_TRUE(Contains(withCaptions, "height=\"116\"></a></td></tr><tr><td align=\"center\" height=\"78\" "
                                       "valign=\"top\"><p><font color=\"#000000\" style=\"font-size:13px\" "
                                       "face=\"Arial\">Sea</font></p></td></tr></table>\r\n"))
        << withCaptions.c_str();

    EXPECT_EQ(Box(0)->GetHTML(TRUE, FALSE), "<table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"3\">\r\n"
                                            "</table>\r\n");
}

TEST_F(LightBox, PublishingWritesPicturesScriptsViewerPicturesAndStyleSheet)
{
    auto box = Box(2);
    const QString out = TempFolder();
    ASSERT_TRUE(box->ExportFiles(paths::FromDiskPath(out)));
    for (const char* name : {"a.png", "b.png", "lightbox.css"})
        EXPECT_TRUE(QFileInfo::exists(out + name)) << name;
    // The list comes from the class itself, so a support file added there is checked here too. A
    // size above 0 also catches a file that was created but left empty.
    for (const char* name : CWebLightBox::kSupportFiles)
        EXPECT_GT(QFileInfo(out + name).size(), 0) << name;
    // The script is published with its {IMAGEPATH} marks replaced by nothing, so the viewer
    // pictures are looked for beside the page.
    const QByteArray script = ReadFile(out + "lightbox.js");
    EXPECT_FALSE(script.contains("{IMAGEPATH}"));
    EXPECT_TRUE(script.contains("'lb_loading.gif'"));
    EXPECT_TRUE(script.contains("'lb_closelabel.gif'"));
    EXPECT_TRUE(ReadFile(out + "prototype.js").contains("Prototype"));
    EXPECT_TRUE(ReadFile(out + "effects.js").contains("Effect"));

    const QByteArray css = ReadFile(out + "lightbox.css");
    EXPECT_EQ(css, QByteArray(CWebLightBox::StyleSheet().c_str()));
    EXPECT_FALSE(css.contains("{IMAGEPATH}"));
    // The expected style sheet, kept with plain line ends.
    QByteArray golden = ReadFile(QStringLiteral(VELTRANO_TEST_DATA "/galleries/lightbox.css"));
    // Stops here when the expected file cannot be read, rather than reporting a long difference
    // against nothing.
    ASSERT_FALSE(golden.isEmpty());
    golden.replace("\n", "\r\n");
    EXPECT_EQ(css.toStdString(), golden.toStdString());
    EXPECT_TRUE(css.startsWith("#lightbox\r\n{\r\n   position: absolute;\r\n   top: 40px;\r\n"));
    EXPECT_TRUE(css.contains("}\r\n\r\n#lightbox a img\r\n{\r\n   border: none;\r\n}\r\n\r\n"));
    EXPECT_TRUE(css.contains("#prevLink, #nextLink\r\n{\r\n   width: 49%;\r\n   height: 100%;\r\n"
                             "   background: transparent url(./lb_blank.gif) no-repeat; /* Trick IE into showing "
                             "hover */\r\n   display: block;\r\n}\r\n"));
    EXPECT_TRUE(css.contains(".clearfix:after\r\n{\r\n   content: \".\"; \r\n   display: block;\r\n"));
    EXPECT_TRUE(css.endsWith("}\r\n\r\n* html>body .clearfix\r\n{\r\n   display: inline-block;\r\n   width: 100%\r\n}\r\n"
                             "* html .clearfix\r\n{\r\n   /* Hides from IE-mac */\r\n   height: 1%;\r\n"
                             "   /* End hide from IE-mac */\r\n}\r\n"));

    const QString none = TempFolder();
    // An empty box is a success that writes nothing, not even the scripts and the style sheet.
    EXPECT_TRUE(Box(0)->ExportFiles(paths::FromDiskPath(none)));
    EXPECT_TRUE(QDir(none).entryList(QDir::Files).isEmpty());
}

TEST_F(LightBox, AFileThatCannotBeWrittenIsReportedAndThePageStillGenerates)
{
    CVeltranoDoc doc;
    // Released before it goes to the document; the test keeps the bare pointer and does not delete
    // it.
    auto* box = Box(2).release();
    doc.AddObject(box);
    const QString out = TempFolder();
    // A folder where the script should go: that one file fails, the rest go out.
    QDir().mkpath(out + "lightbox.js/inside");
    // The result is false if one file fails, but the export does not stop there: the files checked
    // below are still written.
    EXPECT_FALSE(box->ExportFiles(paths::FromDiskPath(out)));
    EXPECT_TRUE(QFileInfo::exists(out + "prototype.js"));
    EXPECT_TRUE(QFileInfo::exists(out + "lb_prevlabel.gif"));
    EXPECT_TRUE(QFileInfo::exists(out + "lightbox.css"));

    CHTMLGenerator generator;
    // Generating with an output folder exports the box's files again, so the blocked script now
    // turns up in the generator's error list.
    const CString page = generator.GetPageHTML(doc.GetObjects(), paths::FromDiskPath(out).c_str());
    EXPECT_TRUE(Contains(page, "<script type=\"text/javascript\" src=\"lightbox.js\"></script>"));
    // The piece ends at the bracket, so it does not depend on the id that follows.
    EXPECT_TRUE(Contains(page, "rel=\"lightbox["));
    // One blocked file gives one message, and it names the object.
    ASSERT_EQ(generator.GetErrors().GetSize(), 1);
    EXPECT_TRUE(Contains(generator.GetErrors()[0], "LightBox1"));
}

TEST_F(LightBox, CanvasDrawsAFixedSizeGridFromItsCorner)
{
    CRasterImage red;
    red.Create(40, 20, 24);
    for (long y = 0; y < 20; ++y)
        for (long x = 0; x < 40; ++x)
            red.SetPixelColor(x, y, RGB(255, 0, 0));
    const CString path = paths::Join(paths::FromDiskPath(m_folder), "red.png");
    ASSERT_TRUE(red.Save(path, ImageFormat::Png));
    FakeView view;
    CWebLightBox box(CRect(0, 0, 10, 10));
    box.AddPicture(path, "Red");
    box.SetThumbSize(50, 50);
    // The grid needs 50 + 2 x 3 = 56 pixels; the rest of the 300 stays empty, since the cells do
    // not stretch once a thumbnail size is fixed.
    box.SetRect(CRect(0, 0, 300, 300), &view);
    ASSERT_EQ(box.GetGridWidth(), 56);
    QImage canvas(300, 300, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished with the image before pixels
        // are read.
        QPainter p(&canvas);
        box.Draw(&p);
    }
    // The 50 x 50 cell at (3, 3) holds the picture at 50 x 25.
    EXPECT_EQ(canvas.pixel(3, 3), qRgb(255, 0, 0));
    // Corner pixels fix the edges: columns 3 to 52 and rows 3 to 27 are red, and the two points
    // after this one lie just outside.
    EXPECT_EQ(canvas.pixel(52, 27), qRgb(255, 0, 0));
    EXPECT_EQ(canvas.pixel(53, 10), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.pixel(30, 28), qRgb(255, 255, 255));
}

// A record whose numbers lie far outside the sheets' ranges (spacing and
// sizes that overflow once multiplied by the columns and rows) is read
// within the gallery limits, and the grid it gives stays a real size.
TEST_F(LightBox, RecordNumbersPastTheLimitsAreBroughtWithinThem)
{
    auto box = Box(2);
    box->SetColumns(INT_MAX);
    box->SetCellSpacing(INT_MAX);
    // A negative padding has 0 as its limit, so padding adds nothing to the grid width worked out
    // below.
    box->SetCellPadding(INT_MIN);
    box->SetThumbSize(INT_MAX, INT_MAX);
    box->SetBorderWidth(INT_MAX);
    box->SetCaptions(1);
    box->SetCaptionSize(INT_MAX);
    CVeltranoDoc doc;
    CWebLightBox loaded;
    const std::vector<uint8_t> bytes = StoreRecord(*box);
    EXPECT_EQ(LoadRecord(loaded, bytes, &doc), 0u);
    EXPECT_EQ(loaded.GetColumns(), gallery::kMaxColumns);
    EXPECT_EQ(loaded.GetCellSpacing(), gallery::kMaxGap);
    EXPECT_EQ(loaded.GetCellPadding(), 0);
    EXPECT_EQ(loaded.GetThumbWidth(), gallery::kMaxThumbSide);
    EXPECT_EQ(loaded.GetThumbHeight(), gallery::kMaxThumbSide);
    EXPECT_EQ(loaded.GetBorderWidth(), gallery::kMaxGap);
    EXPECT_EQ(loaded.GetCaptionSize(), gallery::kMaxCaptionPoints);

    FakeView view;
    loaded.SetDocument(&doc);
    loaded.SetRect(CRect(0, 0, 100, 100), &view);
    // Two pictures in one row: 2 x (thumbnail + 2 x border) + 3 x spacing.
    EXPECT_EQ(loaded.GetGridWidth(), 2 * (gallery::kMaxThumbSide + 2 * gallery::kMaxGap) + 3 * gallery::kMaxGap);
    // With captions on, the row is taller than the thumbnail alone.
    EXPECT_GT(loaded.GetGridHeight(), gallery::kMaxThumbSide);
    QImage image(200, 200, QImage::Format_RGB32);
    QPainter painter(&image);
    // Nothing is compared after this; the drawing only has to get through a grid far larger than
    // the 200 x 200 image.
    loaded.Draw(&painter);
    EXPECT_TRUE(Contains(loaded.GetHTML(FALSE, FALSE), "cellspacing=\"1000\""));
}
