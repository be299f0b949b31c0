// The marquee: its tag byte for byte, clamped stored values, record, canvas
// drawing, the insert step that takes the page font, and its sheet.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSpinBox>

#include "canvas/objectfactory.h"
#include "containers_env.h"
#include "model/veltranodoc.h"
#include "objects/text/webmarquee.h"
#include "objects/text/webmarqueedlg.h"

using namespace containers_test;

namespace {

// GetHTML is compared as a whole string, so attribute order, spacing and each style declaration
// are fixed here; the id Marquee1 comes from AddObject, which names the object.
TEST(Marquee, DefaultsAndStyleVariants)
{
    CVeltranoDoc doc;
    auto* marquee = new CWebMarquee(CRect(0, 0, 300, 40));
    doc.AddObject(marquee);
    EXPECT_EQ(marquee->GetTypeName(), "Marquee");
    EXPECT_EQ(marquee->GetHTML(FALSE, FALSE),
              "<marquee direction=\"left\" height=\"40\" scrolldelay=\"90\" scrollamount=\"6\" behavior=\"scroll\" "
              "loop=\"0\" style=\"font-family:Arial;font-size:16px;text-decoration:none;color:#00FF00;"
              "background-color:#000000;\" id=\"Marquee1\">Marquee</marquee>");
    EXPECT_EQ(marquee->GetBackColorCSS(), "#000000");

    MarqueeValues v = marquee->GetValues();
    // Weight 600 writes no font-weight at all and 700 below writes bold; underline 2 counts as not
    // underlined, 1 as underlined.
    v.font.weight = 600;
    v.font.underline = 2;
    v.font.italic = 1;
    v.inheritBackColor = TRUE;
    v.text = "a<b>";
    marquee->SetValues(v);
    EXPECT_EQ(marquee->GetHTML(TRUE, FALSE),
              "<marquee direction=\"left\" height=\"40\" scrolldelay=\"90\" scrollamount=\"6\" behavior=\"scroll\" "
              "loop=\"0\" style=\"font-family:Arial;font-size:16px;font-style:italic;text-decoration:none;"
              "color:#00FF00;background-color:transparent;\" id=\"Marquee1\">a&lt;b&gt;</marquee>");
    // An inherited background gives an empty colour here, while the tag above still spells out
    // transparent.
    EXPECT_EQ(marquee->GetBackColorCSS(), "");
    v.font.weight = 700;
    v.font.underline = 1;
    marquee->SetValues(v);
    EXPECT_GE(marquee->GetHTML(TRUE, FALSE).Find("font-weight:bold;font-style:italic;text-decoration:underline;"), 0);
}

TEST(Marquee, StoredOutOfRangeValuesAreWrittenClampedAndKept)
{
    CWebMarquee marquee(CRect(0, 0, 100, 30));
    marquee.SetName("Marquee1");
    MarqueeValues v = marquee.GetValues();
    // 7 lies above the last direction and is read back as 3, written as down; -1 lies below the
    // first behavior and becomes 0, written as scroll.
    v.direction = 7;
    v.behavior = -1;
    marquee.SetValues(v);
    const CString html = marquee.GetHTML(TRUE, FALSE);
    EXPECT_EQ(html.Find("<marquee direction=\"down\" height=\"30\" scrolldelay=\"90\" scrollamount=\"6\" "
                        "behavior=\"scroll\" "),
              0)
        << html.str();
    EXPECT_EQ(marquee.GetDirection(), 3);
    EXPECT_EQ(marquee.GetBehavior(), 0);
}

TEST(Marquee, RecordRoundTripsInEveryVersion)
{
    CVeltranoDoc doc;
    CWebMarquee marquee(CRect(0, 0, 100, 30));
    MarqueeValues v = marquee.GetValues();
    v.text = "Hi";
    v.textColor = 0x123456;
    v.font = {"Courier New", 700, 1, 1};
    v.pointSize = 18;
    v.direction = 2;
    v.scrollDelay = 50;
    v.scrollAmount = 3;
    v.loop = 4;
    v.behavior = 1;
    marquee.SetValues(v);
    const std::vector<uint8_t> bytes = StoreRecord(marquee);
    CWebBase base(CRect(0, 0, 100, 30));
    // Taking off the size of a plain base record leaves the marquee's own 49 bytes: Hi with its
    // length byte is 3, the colour 4, Courier New with its length byte 12, the weight 4, italic
    // and underline 1 each, and six integers 4 each.
    EXPECT_EQ(bytes.size() - StoreRecord(base).size(), 3u + 4 + 12 + 4 + 1 + 1 + 6 * 4);
    // 0 leaves the document's version alone and reads the record as stored; 800 must come second,
    // because SetFileVersion changes the shared document for the passes after it.
    for (int version : {0, 800}) {
        std::vector<uint8_t> record = bytes;
        if (version) {
            doc.SetFileVersion(version);
            record = OlderRecord(bytes);
        }
        CWebMarquee back;
        ASSERT_EQ(LoadRecord(back, record, &doc), record.size());
        const MarqueeValues r = back.GetValues();
        EXPECT_EQ(r.text, "Hi");
        EXPECT_EQ(r.textColor, 0x123456u);
        EXPECT_EQ(r.font, v.font);
        EXPECT_EQ((std::vector<int>{r.pointSize, r.direction, r.scrollDelay, r.scrollAmount, r.loop, r.behavior}),
                  (std::vector<int>{18, 2, 50, 3, 4, 1}));
        // 18 points at 4/3 pixel a point are 24 pixels.
        EXPECT_EQ(back.CanvasFont().pixelSize(), 24) << "the font is rebuilt after loading";
        EXPECT_TRUE(back.CanvasFont().bold());
    }
}

TEST(Marquee, InsertTakesThePageFontAndDrawsOnItsColour)
{
    const ObjectKind* kind = objectfactory::Find(5004);
    ASSERT_NE(kind, nullptr);
    CVeltranoDoc doc;
    // The settings are a copy, so they must be put back with SetSettings, and that before create
    // and finish run, or the marquee would be made before the page has its font.
    CPageSettings page = doc.GetSettings();
    page.m_strDefaultFont = "Verdana";
    page.m_nDefaultFontSize = 10;
    doc.SetSettings(page);
    CWebBase* obj = kind->create(CRect(10, 10, 110, 50), &doc);
    doc.AddObject(obj);
    ASSERT_TRUE(kind->finish(obj, nullptr));
    auto* marquee = static_cast<CWebMarquee*>(obj);
    EXPECT_EQ(marquee->GetValues().font.face, "Verdana");
    EXPECT_EQ(marquee->GetValues().pointSize, 10);
    // 10 points are 13.3 pixels, written as a whole 13.
    EXPECT_GE(marquee->GetHTML(TRUE, FALSE).Find("font-family:Verdana;font-size:13px;"), 0);

    QImage image(120, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    marquee->Draw(&painter);
    painter.end();
    EXPECT_EQ(QColor(image.pixel(100, 45)), QColor(Qt::black)) << "the own background fills the rectangle";
    // Smoothed glyph edges blend with the black behind them, so one clearly green pixel is enough;
    // white outside has too much red and black no green to match.
    bool green = false;
    for (int y = 12; y < 30 && !green; ++y)
        for (int x = 10; x < 70 && !green; ++x)
            green = QColor(image.pixel(x, y)).green() > 128 && QColor(image.pixel(x, y)).red() < 100;
    EXPECT_TRUE(green) << "the text in its colour";
}

TEST(Marquee, ContinuouslyGreysTheCountAndTheSheetIsOneStep)
{
    CVeltranoDoc doc;
    auto* marquee = new CWebMarquee(CRect(0, 0, 100, 30));
    doc.AddObject(marquee);
    MarqueeValues v = marquee->GetValues();
    v.loop = 5;
    CWebMarqueePage1 page(v);
    auto* continuously = page.findChild<QCheckBox*>("id_1584");
    auto* count = page.findChild<QSpinBox*>("id_1588");
    EXPECT_FALSE(continuously->isChecked());
    EXPECT_TRUE(count->isEnabled());
    // Ticking sets the count to 0 and disables it together with its label; unticking enables it
    // again but does not bring back the 5 it started with.
    continuously->click();
    EXPECT_EQ(count->value(), 0);
    EXPECT_FALSE(count->isEnabled());
    EXPECT_FALSE(page.findChild<QLabel*>("id_1595")->isEnabled());
    continuously->click();
    EXPECT_TRUE(count->isEnabled());
    EXPECT_EQ(count->value(), 0) << "the count stays 0 until typed";
    count->setValue(2);
    page.findChild<QSpinBox*>("id_1586")->setValue(40);
    page.OnApply();
    EXPECT_EQ(page.m_values.loop, 2);
    EXPECT_EQ(page.m_values.scrollDelay, 40);

    CWebMarqueePage2 style(v, doc.GetPageBackColor());
    style.ChooseBackColor(doc.GetPageBackColor());
    style.findChild<QCheckBox*>("id_143")->setChecked(true);
    // The values taken from page 1 are the starting point and Take lays page 2's style over them,
    // so both pages' edits reach the marquee in one call.
    MarqueeValues result = page.m_values;
    style.Take(result);
    EXPECT_TRUE(result.inheritBackColor) << "the page's colour means inherited";
    EXPECT_EQ(result.font.weight, 700);

    const int steps = doc.GetUndoCount();
    marquee->ApplyValues(result);
    EXPECT_EQ(doc.GetUndoCount(), steps + 1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_GE(marquee->GetHTML(TRUE, FALSE).Find("loop=\"2\""), 0);
}

} // namespace
