// The layer: its record, its div byte for byte, its drawing with opacity and
// its sheet.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>

#include "containers_env.h"
#include "model/veltranodoc.h"
#include "objects/containers/webinlineframe.h"
#include "objects/containers/weblayer.h"
#include "objects/containers/weblayerdlg.h"
#include "output/htmlgenerator.h"
#include "platform/paths.h"

using namespace containers_test;

namespace {

// Takes one layer at 200,150 to 400,300 on an 800 by 600 page and checks its markup, drawing,
// record, copying and property sheet. The fixture sets up the document, view and layer, and each
// test changes the layer through its setters before looking at the result. Markup from the layer
// alone keeps placeholders for pixel places, while per cents and children come out as numbers. The
// setters act at once, whereas the sheet collects values first and hands them over in one undoable
// call.
constexpr const char* kPlaced = ";left:$LEFT$px;top:$TOP$px;width:$WIDTH$px;height:$HEIGHT$px;z-index:$Z_INDEX$\"";

class LayerTest : public testing::Test
{
protected:
    LayerTest()
    {
        doc.AddView(&view);
        // The settings are edited in a copy and must be set back to take effect. Width and height
        // are the divisors for relative places.
        CPageSettings page = doc.GetSettings();
        page.m_nPageWidth = 800;
        page.m_nPageHeight = 600;
        doc.SetSettings(page);
        layer = new CWebLayer(CRect(200, 150, 400, 300));
        doc.AddObject(layer);
    }
    // The view is taken off the list while both it and the document still exist; members are
    // destroyed only after this body.
    ~LayerTest() override { doc.RemoveView(&view); }

    FakeView view;
    CVeltranoDoc doc;
    // The document holds the object after AddObject, so this pointer is for access and must not be
    // deleted here.
    CWebLayer* layer;
};

TEST_F(LayerTest, NewLayerWritesPlaceholdersTitleAndId)
{
    EXPECT_EQ(layer->GetTypeName(), "Layer");
    EXPECT_EQ(layer->GetTypeCode(), 41);
    EXPECT_FALSE(layer->IsDivWrapped());
    // kPlaced ends with the quote that closes the style, which is why the title can follow it
    // directly.
    EXPECT_EQ(layer->GetHTML(FALSE, FALSE),
              CString("<div style=\"position:absolute") + kPlaced + " title=\"\" id=\"Layer1\">\r\n</div>");
    // While the colour is inherited the style has no background colour at all; switching that off
    // brings it in ahead of the place.
    layer->SetInheritBackColor(FALSE);
    layer->SetBackColor(RGB(0x12, 0x34, 0x56));
    EXPECT_EQ(layer->GetHTML(FALSE, FALSE), CString("<div style=\"position:absolute;background-color:#123456") +
                                                kPlaced + " title=\"\" id=\"Layer1\">\r\n</div>");
    EXPECT_EQ(layer->GetBackColorCSS(), "") << "the colour stands in the layer's own style";
}

TEST_F(LayerTest, OpacityVisibilityAndBareForm)
{
    struct Case
    {
        int opacity;
        BOOL visible;
        const char* style;
    };
    // The value is divided by 100 and written with two decimals, so 5 gives 0.05, while the filter
    // takes the whole number. 100 writes nothing, 150 passes through as 1.50 without being
    // limited, and visibility comes before opacity.
    const Case cases[] = {
        {100, TRUE, ""},
        {50, TRUE, ";opacity:0.50;-moz-opacity:0.50;-khtml-opacity:0.50;filter:alpha(opacity=50)"},
        {5, TRUE, ";opacity:0.05;-moz-opacity:0.05;-khtml-opacity:0.05;filter:alpha(opacity=5)"},
        {150, TRUE, ";opacity:1.50;-moz-opacity:1.50;-khtml-opacity:1.50;filter:alpha(opacity=150)"},
        {100, FALSE, ";visibility:hidden"},
        {40, FALSE, ";visibility:hidden;opacity:0.40;-moz-opacity:0.40;-khtml-opacity:0.40;filter:alpha(opacity=40)"},
    };
    layer->SetTitle("Menu \"box\"");
    for (const Case& c : cases) {
        layer->SetOpacity(c.opacity);
        layer->SetVisibleFlag(c.visible);
        EXPECT_EQ(layer->GetHTML(FALSE, FALSE), CString("<div style=\"position:absolute") + c.style + kPlaced +
                                                    " title=\"Menu &quot;box&quot;\" id=\"Layer1\">\r\n</div>")
            << c.opacity;
        // Without the place, kPlaced is not there to close the style, so the expected text needs a
        // quote of its own. Visibility and opacity stay in the bare form.
        EXPECT_EQ(layer->GetHTML(TRUE, FALSE), CString("<div style=\"position:absolute") + c.style +
                                                   "\" title=\"Menu &quot;box&quot;\" id=\"Layer1\">\r\n</div>")
            << "the bare form closes the style before the title";
    }
}

TEST_F(LayerTest, RelativePlacesAndEdgeOffsets)
{
    // The flags stand in the order left, width, top, height. The first alone turns left into 200
    // of 800, which is 25 per cent, and the others keep their placeholders.
    layer->SetRelative(1, 0, 0, 0);
    layer->SetRight("30");
    EXPECT_EQ(layer->GetHTML(FALSE, FALSE),
              "<div style=\"position:absolute;left:25%;top:$TOP$px;width:$WIDTH$px;height:$HEIGHT$px;"
              "z-index:$Z_INDEX$\" title=\"\" id=\"Layer1\">\r\n</div>")
        << "relative left wins over the right offset";
    // With left no longer relative, the right offset set above comes into force. Top is relative
    // and so beats the bottom offset. Top and height are 150 of 600 and width is 200 of 800, all
    // 25 per cent.
    layer->SetRelative(0, 1, 1, 1);
    layer->SetBottom("12");
    EXPECT_EQ(layer->GetHTML(FALSE, FALSE),
              "<div style=\"position:absolute;right:30px;top:25%;width:25%;height:25%;"
              "z-index:$Z_INDEX$\" title=\"\" id=\"Layer1\">\r\n</div>");
    // With no flag set, each edge offset replaces its opposite side: right stands instead of left
    // and bottom instead of top. The size still comes from the rectangle.
    layer->SetRelative(0, 0, 0, 0);
    EXPECT_EQ(layer->GetHTML(FALSE, FALSE),
              "<div style=\"position:absolute;right:30px;bottom:12px;width:$WIDTH$px;height:$HEIGHT$px;"
              "z-index:$Z_INDEX$\" title=\"\" id=\"Layer1\">\r\n</div>");

    // A page without width or height divides by nothing: the per cents are 0.
    CPageSettings page = doc.GetSettings();
    page.m_nPageWidth = 0;
    page.m_nPageHeight = 0;
    doc.SetSettings(page);
    layer->SetRelative(1, 1, 1, 1);
    EXPECT_EQ(layer->GetHTML(FALSE, FALSE), "<div style=\"position:absolute;left:0%;top:0%;width:0%;height:0%;"
                                            "z-index:$Z_INDEX$\" title=\"\" id=\"Layer1\">\r\n</div>");
}

TEST_F(LayerTest, BackgroundPictureWithRepeatAndPosition)
{
    // Repeat and position are set before there is a picture, to show that they are kept but not
    // written without one.
    layer->SetBackRepeat(3);
    layer->SetBackPosX(1);
    EXPECT_EQ(layer->GetHTML(TRUE, FALSE).Find("repeat"), -1) << "no picture, no repeat";
    layer->SetBackImage("/pictures/tile.gif");
    layer->SetBackPosY(2);
    // A local picture is written by its file name alone, without its folder. Repeat 3 means
    // no-repeat, horizontal 1 is center and vertical 2 is bottom.
    EXPECT_EQ(layer->GetHTML(TRUE, FALSE),
              "<div style=\"position:absolute;background-image:url(tile.gif);background-repeat:no-repeat;"
              ";background-position:center bottom\" title=\"\" id=\"Layer1\">\r\n</div>");
    layer->SetBackImage("http://example.com/a/tile.gif");
    layer->SetBackRepeat(1);
    layer->SetBackPosX(2);
    layer->SetBackPosY(0);
    // A web address is kept whole. Repeat 1 gives repeat-x, horizontal 2 right and vertical 0 top.
    EXPECT_EQ(layer->GetHTML(TRUE, FALSE),
              "<div style=\"position:absolute;background-image:url(http://example.com/a/tile.gif);"
              "background-repeat:repeat-x;;background-position:right top\" title=\"\" id=\"Layer1\">\r\n</div>");
    EXPECT_TRUE(layer->ExportFiles(paths::FromDiskPath(TempFolder()))) << "a web address needs no copy";
    EXPECT_EQ(layer->GetBackImage(), "") << "the generator copies nothing itself";
}

TEST_F(LayerTest, ChildrenAreWrittenRelativeToTheLayer)
{
    auto* frame = new CWebInlineFrame(CRect(220, 170, 320, 240));
    doc.AddObject(frame);
    layer->AddChild(frame->GetId());
    frame->SetParentId(layer->GetId());
    layer->SetHtmlBefore("<!--b-->");
    layer->SetHtmlAfter("<!--a-->");
    // The z-index count is static and shared by the whole process, so it is set back before markup
    // with real numbers is made.
    CHTMLGenerator::ResetZIndex();
    const CString html = layer->GetHTML(FALSE, FALSE);
    EXPECT_EQ(html.Left(8), "<!--b-->");
    // The snippets stand outside the div: the last 14 characters are the 6 of the closing tag and
    // the 8 of the comment.
    EXPECT_EQ(html.Right(14), "</div><!--a-->");
    // The child's place is its own minus the layer's: 220 - 200 and 170 - 150 are both 20. The
    // search text stops before the z-index value, so the test does not depend on it.
    EXPECT_GE(html.Find("<iframe name=\"\" id=\"InlineFrame1\" style=\"position:absolute;left:20px;top:20px;"
                        "width:100px;height:70px;z-index:"),
              0)
        << html.str();
}

// Two layers listing each other, and a frame both claim: walks over the
// children end, and reading the page breaks the loop and the double claim.
TEST_F(LayerTest, LayersListingEachOtherAreTakenApartWhenRead)
{
    auto* other = new CWebLayer(CRect(210, 160, 390, 290));
    doc.AddObject(other);
    auto* frame = new CWebInlineFrame(CRect(220, 170, 320, 240));
    doc.AddObject(frame);
    // AddChild and SetParentId are independent of each other, which lets the test build a loop and
    // put the frame into both lists. The frame itself names only the first layer as its parent.
    layer->AddChild(other->GetId());
    other->SetParentId(layer->GetId());
    other->AddChild(layer->GetId());
    layer->SetParentId(other->GetId());
    layer->AddChild(frame->GetId());
    other->AddChild(frame->GetId());
    frame->SetParentId(layer->GetId());

    QImage image(800, 600, QImage::Format_RGB32);
    {
        // The picture is not examined; what matters is that drawing returns at all. The inner
        // block ends the painter before the image goes away.
        QPainter painter(&image);
        layer->Draw(&painter);
    }
    EXPECT_GE(other->GetHTML(FALSE, FALSE).Find("</div>"), 0);

    CVeltranoDoc read;
    // The loop is saved as it stands, so the repair has to happen while the bytes are read.
    ASSERT_TRUE(read.LoadFromBytes(doc.SaveToBytes())) << read.GetLastError().c_str();
    auto* layerRead = dynamic_cast<CWebLayer*>(read.FindObjectById(layer->GetId()));
    auto* otherRead = dynamic_cast<CWebLayer*>(read.FindObjectById(other->GetId()));
    ASSERT_TRUE(layerRead && otherRead);
    // The frame stays with the layer it names as parent and leaves the other list. Both links
    // between the layers are dropped, so each becomes a top-level object with parent -1.
    EXPECT_EQ(layerRead->GetChildIds(), (std::vector<int>{frame->GetId()}));
    EXPECT_TRUE(otherRead->GetChildIds().empty());
    EXPECT_EQ(layerRead->GetParentId(), -1);
    EXPECT_EQ(otherRead->GetParentId(), -1);
    EXPECT_EQ(read.FindObjectById(frame->GetId())->GetParentId(), layer->GetId());
}

TEST_F(LayerTest, CentredPageWritesEdgeAnchoredLayerAfterTheContainer)
{
    // A right offset ties the layer to the window's edge, so on a centred page it is not placed
    // inside the centred container.
    layer->SetRight("40");
    CHTMLGenerator generator;
    generator.Inputs().centred = TRUE;
    generator.Inputs().pageWidth = 800;
    CHTMLGenerator::ResetZIndex();
    const CString page = generator.GetPageHTML(doc.GetObjects(), nullptr);
    // The page generator fills in what GetHTML leaves open: top 150, width 200 and height 150 come
    // from the rectangle, while right 40 is the offset itself.
    const int at = page.Find("<div style=\"position:absolute;right:40px;top:150px;width:200px;height:150px;z-index:");
    ASSERT_GE(at, 0) << page.str();
    EXPECT_GT(at, page.Find("<div id=\"container\">")) << page.str();
    EXPECT_EQ(page.Find("$"), -1) << "every placeholder is filled";
}

TEST_F(LayerTest, RecordRoundTripsInEveryVersion)
{
    layer->SetBackRepeat(2);
    layer->SetBackPosX(1);
    layer->SetBackPosY(2);
    layer->SetOpacity(35);
    layer->SetTitle("t");
    layer->SetBottom("7");
    layer->SetRight("9");
    layer->SetRelative(1, 0, 1, 1);
    layer->SetGrid(0, 5, 6);
    layer->SetName("");   // the older record below is cut for an unnamed object
    const std::vector<uint8_t> bytes = StoreRecord(*layer);
    // A form with the same rectangle and grid serves as the measure, so the difference in size is
    // what a layer adds to it.
    CWebForm form(CRect(200, 150, 400, 300));
    form.SetGrid(0, 5, 6);
    const size_t formPart = StoreRecord(form).size();
    // The layer adds 38 bytes: eight four-byte numbers and three one-letter strings at 2 bytes
    // each.
    EXPECT_EQ(bytes.size() - formPart, 4u * 4 + 2 + 2 + 2 + 4u * 4);

    for (int version : {0, 800}) {
        std::vector<uint8_t> record = bytes;
        if (version) {
            // The document tells the reader which version to expect, so its version and the shape
            // of the record must be changed together.
            doc.SetFileVersion(version);
            record = OlderRecord(bytes);
        }
        CWebLayer back;
        // Reading less or more than the whole record would put the reader out of step with the
        // object that follows in a file.
        ASSERT_EQ(LoadRecord(back, record, &doc), record.size()) << version;
        const LayerValues v = back.GetLayerValues();
        EXPECT_EQ(v.opacity, 35);
        EXPECT_EQ(v.title, "t");
        EXPECT_EQ(v.bottom, "7");
        EXPECT_EQ(v.right, "9");
        EXPECT_EQ((std::vector<int>{v.relativeLeft, v.relativeWidth, v.relativeTop, v.relativeHeight}),
                  (std::vector<int>{1, 0, 1, 1}));
        EXPECT_EQ((std::vector<int>{v.backRepeat, v.backPosX, v.backPosY}), (std::vector<int>{2, 1, 2}));
        EXPECT_EQ(back.GetGridWidth(), 5);
        // Storing again gives the same bytes only for the current form; the older one is compared
        // field by field.
        if (!version) {
            EXPECT_EQ(StoreRecord(back), bytes);
        }
    }
}

TEST_F(LayerTest, CloneCopiesLayerFieldsButNotChildren)
{
    // No object with this id is needed, as only the list matters. A copy that kept it would claim
    // the children of the original.
    layer->AddChild(99);
    layer->SetOpacity(20);
    layer->SetTitle("x");
    layer->SetRelative(0, 1, 0, 1);
    layer->SetBackRepeat(3);
    // Clone hands back a raw pointer, and the unique_ptr takes over deleting it.
    std::unique_ptr<CWebBase> copy(layer->Clone(nullptr));
    auto* l = dynamic_cast<CWebLayer*>(copy.get());
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->GetChildIds().empty());
    EXPECT_EQ(l->GetOpacity(), 20);
    EXPECT_EQ(l->GetTitle(), "x");
    EXPECT_EQ(l->GetLayerValues().relativeHeight, 1);
    EXPECT_EQ(l->GetBackRepeat(), 3);
    EXPECT_EQ(l->GetLabel(), "Layer");
}

TEST_F(LayerTest, DrawsWithItsOpacity)
{
    layer->SetInheritBackColor(FALSE);
    layer->SetBackColor(RGB(0, 0, 0));
    layer->SetGrid(0, 12, 12);
    // Black over white leaves 255 minus the alpha: at 50 per cent the alpha is 127, which gives
    // 128. The check allows a difference of 1 for rounding in the blend.
    for (auto [opacity, grey] : {std::pair{100, 0}, std::pair{50, 128}, std::pair{0, 255}}) {
        layer->SetOpacity(opacity);
        QImage image(500, 400, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        layer->Draw(&painter);
        painter.end();
        EXPECT_EQ(layer->GetAlpha(), opacity * 255 / 100);
        EXPECT_NEAR(qRed(image.pixel(300, 250)), grey, 1) << opacity;
    }
    EXPECT_EQ(layer->GetAlpha(), 0);
    layer->SetOpacity(50);
    // This image is smaller than the layer's offset, so nothing of the layer falls on it. Only the
    // alpha counts: 50 * 255 / 100 is 127 after integer division.
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    layer->Draw(&painter);
    EXPECT_EQ(layer->GetAlpha(), 127);
}

TEST_F(LayerTest, SheetWritesBackAndRecordsOneStep)
{
    const LayerValues values = layer->GetLayerValues();
    CWebLayerPage1 general(values);
    EXPECT_TRUE(general.findChild<QLineEdit*>("id_515")->isEnabled());
    // A click goes through the same signals as a user's, so the dependent field is updated too. It
    // affects the right offset alone and leaves the bottom one enabled.
    general.findChild<QCheckBox*>("id_511")->click();
    EXPECT_FALSE(general.findChild<QLineEdit*>("id_515")->isEnabled()) << "relative left greys the right offset";
    EXPECT_TRUE(general.findChild<QLineEdit*>("id_516")->isEnabled());
    general.findChild<QLineEdit*>("id_108")->setText("Title");
    general.findChild<QSpinBox*>("id_507")->setValue(60);
    // Each page writes to its own m_values; the layer does not change until ApplyLayerValues
    // below.
    general.OnApply();

    CWebLayerPage2 layout(layer->GetFormValues(), values, doc.GetPageBackColor());
    layout.findChild<QComboBox*>("id_505")->setCurrentIndex(3);
    layout.findChild<QComboBox*>("id_2013")->setCurrentIndex(2);
    layout.findChild<QComboBox*>("id_2014")->setCurrentIndex(1);
    layout.findChild<QLineEdit*>("id_182")->setText("/p/b.png");
    layout.OnApply();

    LayerValues result = general.m_values;
    // Both pages started from the same values, so the first still has the old repeat and position.
    // This step brings in those of the second page; without it they would be lost.
    layout.TakeBackground(result);
    const int steps = doc.GetUndoCount();
    // The flag is cleared so that finding it set afterwards can only come from the call below.
    doc.SetModifiedFlag(FALSE);
    // Form values and layer values go in together, which is why changes from two pages make one
    // undo step.
    layer->ApplyLayerValues(layout.m_values, result);
    EXPECT_EQ(doc.GetUndoCount(), steps + 1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(layer->GetTitle(), "Title");
    EXPECT_EQ(layer->GetOpacity(), 60);
    EXPECT_EQ(layer->GetLayerValues().relativeLeft, 1);
    EXPECT_EQ((std::vector<int>{layer->GetBackRepeat(), layer->GetBackPosX(), layer->GetBackPosY()}),
              (std::vector<int>{3, 2, 1}));
    // The picture's path travels with the form values, while its repeat and position belong to the
    // layer values.
    EXPECT_EQ(layer->GetFormValues().backImage, "/p/b.png");
    EXPECT_EQ(layer->GetNormalizedRect(), CRect(200, 150, 400, 300)) << "the rectangle stays";
}

} // namespace
