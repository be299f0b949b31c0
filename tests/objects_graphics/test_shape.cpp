// The shape: its record with the version gates, its page text, and the GIF
// it publishes, read back with an independent decoder.
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include "images_env.h"
#include "model/veltranodoc.h"
#include "objects/graphics/webshape.h"
#include "pictures.h"
#include "platform/cp1252.h"
#include "platform/paths.h"

using namespace images_test;
using graphics_test::Decoded;
using graphics_test::DecodeWithPil;

namespace {

// Checks a shape's stored record, its HTML and its exported GIF. ShapeFixture builds a record as
// bytes in file order; LoadRecord and StoreRecord then take it through a CWebShape and back. The
// page tests compare whole tags. The export tests share a fixture that adds a shape to a document,
// exports it, and decodes the file with an independent reader, so transparency is judged from the
// written picture. A shape has no picture name of its own until HTML or an export has been made,
// so the name is asked for afterwards.
Bytes ShapeFixture(int version, int style = 12)
{
    Bytes b;
    b.base(version, CRect(0, 0, 80, 60), "Shape1");
    b.str("wz00042.gif").u32(21).u32(0x0000FF).u32(0x00FF00).u32(static_cast<uint32_t>(style)).u32(3).u32(1).u32(1).u32(15);
    b.str("fill.png").str("next.html").str("_top");
    // Older records simply end earlier. The alternative text exists from version 770.
    if (version >= 770)
        b.str("a star");
    // Direction, star, bubble and sign variant, in this order, exist from version 800.
    if (version >= 800)
        b.u32(2).u32(4).u32(5).u32(6);
    return b;
}

} // namespace

TEST(Shape, DefaultsOfANewShape)
{
    CWebShape shape(CRect(0, 0, 10, 10));
    EXPECT_EQ(shape.GetTypeName(), "Shape");
    EXPECT_EQ(shape.GetTypeCode(), 0);
    EXPECT_EQ(shape.GetFillColor(), 0xC0C0C0u);
    EXPECT_EQ(shape.GetSecondColor(), 0xFFFFFFu);
    EXPECT_EQ(shape.GetCornerRadius(), 20);
    // Zero means no outline. The export tests rely on this where they leave the width unset.
    EXPECT_EQ(shape.GetLineWidth(), 0);
    EXPECT_EQ(shape.GetKind(), 0);
    EXPECT_TRUE(shape.IsDivWrapped());
}

TEST(Shape, RecordRoundTripsWithItsVersionGates)
{
    CVeltranoDoc doc;
    const Bytes fixture = ShapeFixture(910);
    CWebShape shape;
    // The return value is the number of bytes read. Comparing it with the record's length catches
    // a field that is skipped as well as one read too many. The document's version is left at its
    // default, which has to be new enough for both gates.
    EXPECT_EQ(LoadRecord(shape, fixture.data(), &doc), fixture.data().size());
    EXPECT_EQ(shape.GetGeneratedFile(), "wz00042.gif");
    EXPECT_EQ(shape.GetKind(), 21);
    EXPECT_EQ(shape.GetLineColor(), 0x0000FFu);
    EXPECT_EQ(shape.GetGradientStyle(), 12);
    EXPECT_EQ(shape.GetLineWidth(), 3);
    EXPECT_EQ(shape.GetFillStyle(), 1);
    EXPECT_EQ(shape.GetCornerRadius(), 15);
    EXPECT_EQ(shape.GetFillImage(), "fill.png");
    EXPECT_EQ(shape.GetLinkUrl(), "next.html");
    EXPECT_EQ(shape.GetLinkTarget(), "_top");
    EXPECT_EQ(shape.GetAltText(), "a star");
    EXPECT_EQ(shape.GetDirection(), 2);
    EXPECT_EQ(shape.GetStarVariant(), 4);
    EXPECT_EQ(shape.GetBubbleVariant(), 5);
    EXPECT_EQ(shape.GetSignVariant(), 6);
    // Writing must give back the same bytes, so the order and width of the fields are pinned in
    // both directions.
    EXPECT_EQ(StoreRecord(shape), fixture.data());

    // Styles the program never writes fall back to the first one.
    for (int style : {14, -1, 1000}) {
        // 14, -1 and 1000 are read as style 0, while 12 in the record above is kept. -1 is written
        // as an unsigned value with all its bits set.
        const Bytes odd = ShapeFixture(910, style);
        CWebShape read;
        LoadRecord(read, odd.data(), &doc);
        EXPECT_EQ(read.GetGradientStyle(), 0) << style;
    }

    for (int version : {760, 790}) {
        // 760 lies before both gates and 790 between them. The version is set on the document
        // before loading, so the reader knows which fields to expect.
        doc.SetFileVersion(version);
        const Bytes old = ShapeFixture(version);
        CWebShape older;
        EXPECT_EQ(LoadRecord(older, old.data(), &doc), old.data().size()) << version;
        EXPECT_EQ(older.GetAltText(), version >= 770 ? "a star" : "") << version;
        // Fields missing from an old record keep their first value, 0, instead of taking bytes
        // that belong to something else.
        EXPECT_EQ(older.GetDirection(), 0) << version;
        EXPECT_EQ(older.GetStarVariant(), 0) << version;
        EXPECT_EQ(older.GetSignVariant(), 0) << version;
        EXPECT_EQ(older.GetKind(), 21) << version;
    }
}

TEST(Shape, PageText)
{
    CVeltranoDoc doc;
    // The document takes ownership, so the test does not delete the shape.
    auto* shape = new CWebShape(CRect(20, 30, 120, 80));
    doc.AddObject(shape);
    shape->SetAltText("say \"hi\"");
    // GetHTML is called first for its side effect: it gives the shape the file name that the
    // expected tags below are built from.
    const CString gif = [&] { shape->GetHTML(TRUE, FALSE); return shape->GetGeneratedFile(); }();
    ASSERT_FALSE(gif.IsEmpty());
    const CString img = "<img src=\"" + gif + "\" id=\"Shape1\"";

    // No link, no events: a bare img with align="top".
    EXPECT_EQ(shape->GetHTML(FALSE, FALSE),
              img + " align=\"top\" alt=\"say &quot;hi&quot;\" border=\"0\" width=\"100\" height=\"50\">");
    // A link that is only a scheme prefix counts as none.
    shape->SetLinkUrl("http://");
    shape->SetAltText("");
    // An empty alternative text still writes alt="" instead of dropping the attribute.
    EXPECT_EQ(shape->GetHTML(FALSE, FALSE),
              img + " align=\"top\" alt=\"\" border=\"0\" width=\"100\" height=\"50\">");

    shape->SetLinkUrl("page2.html");
    shape->SetLinkTarget("_blank");
    shape->SetHtmlBefore("<p>");
    shape->SetHtmlInside("class=\"s\"");
    shape->SetHtmlAfter("</p>");
    // With a link the img sits inside an anchor and loses align="top". The user's HTML goes before
    // the anchor, into the img tag and after the anchor.
    EXPECT_EQ(shape->GetHTML(FALSE, TRUE),
              "<p><a href=\"page2.html\" target=\"_blank\">" + img +
                  " alt=\"\" border=\"0\" width=\"100\" height=\"50\" class=\"s\"></a></p>")
        << "links stand as they are, also in a preview";
    // With TRUE as the first argument the user's own HTML is left out, both around the tag and
    // inside it, while the link stays.
    EXPECT_EQ(shape->GetHTML(TRUE, FALSE),
              "<a href=\"page2.html\" target=\"_blank\">" + img + " alt=\"\" border=\"0\" width=\"100\" height=\"50\"></a>");

    CEventEx show;
    show.m_strEvent = "onClick";
    show.m_nAction = 0;
    show.m_strTarget = "Box";
    shape->GetEvents().Add(show);
    const CString events = shape->BuildEventAttributes();
    ASSERT_FALSE(events.IsEmpty());
    // Cleared so that the event attributes directly follow the href in the expected text.
    shape->SetLinkTarget("");
    EXPECT_EQ(shape->GetHTML(TRUE, FALSE),
              "<a href=\"page2.html\" " + events + ">" + img + " alt=\"\" border=\"0\" width=\"100\" height=\"50\"></a>");
    shape->SetLinkUrl("");
    // Events need an anchor to sit on, so without a link one is written with href="#". The img has
    // align="top" again: that attribute depends on the missing link, not on the missing anchor.
    EXPECT_EQ(shape->GetHTML(TRUE, FALSE),
              "<a href=\"#\" " + events + ">" + img + " align=\"top\" alt=\"\" border=\"0\" width=\"100\" height=\"50\"></a>");
}

namespace {

// GoogleTest builds a new fixture for each test, so the document starts empty every time.
class ShapeExport : public testing::Test
{
protected:
    // The document owns the shape; the returned pointer is valid only as long as the document
    // keeps it.
    CWebShape* Make(int kind, const CRect& rect)
    {
        auto* shape = new CWebShape(rect);
        doc.AddObject(shape);
        shape->SetKind(kind);
        return shape;
    }
    // The order matters: exporting settles the file name, which is then used to find the file. The
    // decoded alphas come in the order of the points given, 0 for clear and 255 for opaque.
    Decoded Export(CWebShape* shape, const std::vector<QPoint>& points)
    {
        EXPECT_TRUE(shape->ExportFiles(folder));
        const QString file = paths::ToDiskPath(folder + shape->GetGeneratedFile());
        EXPECT_TRUE(QFile::exists(file));
        return DecodeWithPil(file, points);
    }

    CVeltranoDoc doc;
    CString folder = paths::FromDiskPath(TempFolder());
};

} // namespace

TEST_F(ShapeExport, AMagentaBodyStaysOpaqueOnACyanKey)
{
    CWebShape* shape = Make(2, CRect(0, 0, 60, 40));
    shape->SetFillColor(0xFF00FF);
    // Colours are stored with blue in the high byte, so 0xFFFF00 is cyan. The fill is magenta, so
    // a different key has to mark the clear pixels, or the body would vanish with the corners.
    EXPECT_EQ(shape->KeyColor(), 0xFFFF00u);
    const Decoded d = Export(shape, {{0, 0}, {59, 39}, {30, 20}, {30, 2}});
    REQUIRE_DECODED(d);
    EXPECT_EQ(d.format, "GIF");
    EXPECT_EQ(d.width, 60);
    EXPECT_EQ(d.height, 40);
    EXPECT_TRUE(d.hasTransparency);
    EXPECT_EQ(d.alphas, (std::vector<int>{0, 0, 255, 255})) << "corners clear, the body kept";
}

TEST_F(ShapeExport, TransparentFiguresWithoutOutlineExportFullyTransparent)
{
    for (int kind : {0, 2, 5}) {
        CWebShape* shape = Make(kind, CRect(0, 0, 30, 20));
        shape->SetFillStyle(CWebShape::FillNone);
        const Decoded d = Export(shape, {});
        // No probe points are needed, because all 30 * 20 = 600 pixels must be clear.
        REQUIRE_DECODED(d);
        EXPECT_TRUE(d.hasTransparency) << kind;
        EXPECT_EQ(d.transparentPixels, 30 * 20) << kind;
    }
}

TEST_F(ShapeExport, ASolidRectangleWithoutOutlineCoversEveryPixel)
{
    CWebShape* shape = Make(0, CRect(5, 5, 45, 35));
    // The rectangle is 40 by 30, so (39, 29) is its last pixel. The picture starts at the shape's
    // own corner, not at the page's.
    const Decoded d = Export(shape, {{0, 0}, {39, 29}});
    REQUIRE_DECODED(d);
    EXPECT_EQ(d.transparentPixels, 0);
    EXPECT_FALSE(d.hasTransparency) << "nothing uncovered, no transparent colour";
    EXPECT_EQ(d.alphas, (std::vector<int>{255, 255}));
}

TEST_F(ShapeExport, ADonutHasATransparentCentre)
{
    CWebShape* shape = Make(14, CRect(0, 0, 100, 100));
    shape->SetFillColor(RGB(0, 128, 0));
    // The probes are the hole in the middle, the ring on the left and the corner outside the
    // figure.
    const Decoded d = Export(shape, {{50, 50}, {12, 50}, {1, 1}});
    REQUIRE_DECODED(d);
    EXPECT_EQ(d.alphas, (std::vector<int>{0, 255, 0}));
}

TEST_F(ShapeExport, ABowlUpFillsOnlyTheUpperHalfWithItsGradient)
{
    CWebShape* shape = Make(3, CRect(0, 0, 100, 50));
    shape->SetDirection(1);
    shape->SetFillStyle(CWebShape::FillGradient);
    shape->SetGradientStyle(2);
    // At x = 50 the probe at y = 10 is in the filled upper half and the one at y = 40 in the empty
    // lower half. (2, 2) lies outside the curve.
    const Decoded d = Export(shape, {{50, 10}, {50, 40}, {2, 2}});
    REQUIRE_DECODED(d);
    EXPECT_EQ(d.alphas, (std::vector<int>{255, 0, 0}));
}

// Painted pixels never turn transparent, however near their colour is to
// the key: an outline just off magenta around an unfilled figure, and a
// gradient that reaches magenta itself.
TEST_F(ShapeExport, ColoursNearTheKeyNeverBecomeTransparent)
{
    CWebShape* frame = Make(0, CRect(0, 0, 40, 40));
    frame->SetFillStyle(CWebShape::FillNone);
    frame->SetLineWidth(4);
    // One step away from magenta in red and blue, so matching by nearest colour would wrongly
    // clear it.
    frame->SetLineColor(RGB(254, 0, 254));
    const Decoded framed = Export(frame, {{1, 1}, {38, 20}, {20, 20}});
    REQUIRE_DECODED(framed);
    EXPECT_EQ(framed.alphas, (std::vector<int>{255, 255, 0}));
    // The outline lies wholly inside the rectangle: 40 less 4 on each side leaves 32 by 32 clear
    // pixels.
    EXPECT_EQ(framed.transparentPixels, 32 * 32);

    CWebShape* fade = Make(2, CRect(0, 0, 60, 60));
    fade->SetFillStyle(CWebShape::FillGradient);
    fade->SetFillColor(0xFF00FF);
    fade->SetSecondColor(0xFFFFFF);
    fade->SetGradientStyle(0);   // the first colour at the bottom
    // (30, 57) is near the bottom, where the fill comes closest to magenta; (0, 0) is outside the
    // figure.
    const Decoded faded = Export(fade, {{30, 57}, {30, 30}, {0, 0}});
    REQUIRE_DECODED(faded);
    EXPECT_EQ(faded.alphas, (std::vector<int>{255, 255, 0}));
}

TEST_F(ShapeExport, AMissingFillPictureLeavesTheInsideClearAndKeepsTheOutline)
{
    CWebShape* shape = Make(0, CRect(0, 0, 30, 30));
    shape->SetFillStyle(CWebShape::FillImage);
    // The file does not exist. The export must still succeed, with the inside left clear instead
    // of painted in the fill colour.
    shape->SetFillImage(folder + "nowhere.png");
    shape->SetLineWidth(2);
    const Decoded d = Export(shape, {{0, 0}, {15, 15}});
    REQUIRE_DECODED(d);
    EXPECT_EQ(d.alphas, (std::vector<int>{255, 0}));
}

TEST_F(ShapeExport, APictureFillIsClippedToTheFigure)
{
    // The picture is 8 by 8 and the figure 40 by 40, so the centre at (20, 20) lies beyond the
    // picture's own size and must still be painted.
    const CString picture = WritePicture(paths::ToDiskPath(folder), "tile.bmp", 8, 8);
    CWebShape* shape = Make(2, CRect(0, 0, 40, 40));
    shape->SetFillStyle(CWebShape::FillImage);
    shape->SetFillImage(picture);
    const Decoded d = Export(shape, {{20, 20}, {0, 0}});
    REQUIRE_DECODED(d);
    EXPECT_EQ(d.alphas, (std::vector<int>{255, 0}));
}

TEST(Shape, CloneCopiesEventsButNotTheFileName)
{
    CVeltranoDoc doc;
    auto* shape = new CWebShape(CRect(0, 0, 50, 50));
    doc.AddObject(shape);
    shape->SetKind(18);
    shape->SetLinkUrl("a.html");
    CEventEx e;
    e.m_strEvent = "onClick";
    shape->GetEvents().Add(e);
    // Gives the original a file name first; without it, the empty name on the copy would prove
    // nothing.
    shape->GetHTML(FALSE, FALSE);
    auto* copy = static_cast<CWebShape*>(shape->Clone(&doc));
    EXPECT_EQ(copy->GetValues(), shape->GetValues());
    EXPECT_EQ(copy->GetLinkUrl(), "a.html");
    EXPECT_EQ(copy->GetEvents().GetSize(), 1);
    // With a shared name both shapes would write to the same picture file.
    EXPECT_TRUE(copy->GetGeneratedFile().IsEmpty());
}

// Saving gathers the fill picture only while the picture fill shows it; a
// path kept from an earlier choice of that fill is left alone.
TEST(Shape, OnlyThePictureFillGathersItsPicture)
{
    CWebShape shape(CRect(0, 0, 40, 40));
    ShapeValues v = shape.GetValues();
    // The file need not exist, since the test only looks at which paths are handed out.
    v.fillImage = "/nowhere/fill.gif";
    for (const int style : {int(CWebShape::FillSolid), int(CWebShape::FillGradient), int(CWebShape::FillNone),
                            int(CWebShape::FillImage)}) {
        SCOPED_TRACE(style);
        v.fillStyle = style;
        shape.SetValues(v);
        QStringList visited;
        // The path is passed as a changeable reference, so a visitor can replace it in the shape.
        // Handing it out for the other fills would have saving deal with a picture that the page
        // does not show.
        shape.ForEachImagePath([&](CString& path) { visited << toQString(path); });
        EXPECT_EQ(visited, style == CWebShape::FillImage ? QStringList{"/nowhere/fill.gif"} : QStringList{});
    }
}
