// The banner: its record with the version gate, the size presets, the page
// text, the drawing of text and gradients, and the published GIF.
#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>

#include "images_env.h"
#include "model/veltranodoc.h"
#include "objects/graphics/webbanner.h"
#include "pictures.h"
#include "platform/paths.h"

using namespace images_test;
using graphics_test::DecodeWithPil;

namespace {

// Builds a banner record field by field in file order, so the loader is checked against bytes that
// the banner's own writer did not produce. The preset and style go in unchecked, which lets a test
// feed values outside the valid ranges.
Bytes BannerFixture(int version, int preset, int style)
{
    Bytes b;
    b.base(version, CRect(10, 20, 210, 80), "Banner1");
    // The 0 and 5 after the text come back as GetUsePageTitle and GetReserved. The font height -20
    // goes through the unsigned writer as 0xFFFFFFEC and must be read back as a signed number.
    b.str("Hello").u32(0).u32(5).str("Arial").u32(static_cast<uint32_t>(-20)).u32(400).u8(1).u8(0).u32(0x0000FF);
    b.u32(2).u32(2).u32(10).u32(5).u32(static_cast<uint32_t>(preset)).str("pic.gif").str("wz01234.gif");
    // The version gate: at 710 and later four more fields follow, among them the background kind,
    // the gradient style and the second colour. Without this branch the fixture for version 700
    // would be longer than the loader expects.
    if (version >= 710)
        b.u32(1).u32(1).u32(static_cast<uint32_t>(style)).u32(0x00FF00);
    return b;
}

} // namespace

TEST(Banner, DefaultsOfANewBanner)
{
    CWebBanner banner(CRect(0, 0, 100, 50));
    EXPECT_EQ(banner.GetTypeName(), "Banner");
    EXPECT_EQ(banner.GetTypeCode(), 30);
    EXPECT_EQ(banner.GetOwnBackColor(), 0xFFFFFFu);
    EXPECT_EQ(banner.GetHorzAlign(), 0);
    EXPECT_EQ(banner.GetUsePageTitle(), 1);
    EXPECT_EQ(banner.GetFont().height, 24);
    EXPECT_EQ(banner.GetFont().weight, 700);
    EXPECT_EQ(banner.GetBannerHorzAlign(), 1);
    EXPECT_EQ(banner.GetBannerVertAlign(), 1);
    EXPECT_FALSE(banner.IsDivWrapped());
    EXPECT_FALSE(banner.UsesPng());
}

// Comparing the result of LoadRecord with the fixture's size checks that the loader consumes the
// record exactly, neither stopping early nor reading on. Storing the loaded banner must then give
// the same bytes again, which also covers fields without an EXPECT of their own.
TEST(Banner, RecordRoundTripsAndOlderFilesTakeTheirDefaults)
{
    CVeltranoDoc doc;
    const Bytes fixture = BannerFixture(910, 1, 8);
    CWebBanner banner;
    EXPECT_EQ(LoadRecord(banner, fixture.data(), &doc), fixture.data().size());
    EXPECT_EQ(banner.GetText(), "Hello");
    EXPECT_EQ(banner.GetUsePageTitle(), 0);
    EXPECT_EQ(banner.GetReserved(), 5);
    EXPECT_EQ(banner.GetFont().face, "Arial");
    EXPECT_EQ(banner.GetFont().height, -20);
    EXPECT_EQ(banner.GetFont().underline, 1);
    EXPECT_EQ(banner.GetTextColor(), 0x0000FFu);
    EXPECT_EQ(banner.GetHorzOffset(), 10);
    EXPECT_EQ(banner.GetSizePreset(), 1);
    EXPECT_EQ(banner.GetGeneratedFile(), "wz01234.gif");
    EXPECT_EQ(banner.GetBackgroundKind(), 1);
    EXPECT_EQ(banner.GetGradientStyle(), 8);
    EXPECT_EQ(banner.GetSecondColor(), 0x00FF00u);
    EXPECT_EQ(StoreRecord(banner), fixture.data());

    // Before 710 the last four fields are absent; a picture means kind 2.
    doc.SetFileVersion(700);
    // The fixture has to be built for the version just set on the document, because that decides
    // whether the four last fields are there. Kind 2 is then derived from the picture name
    // "pic.gif" in the record, not read from it.
    const Bytes old = BannerFixture(700, 0, 0);
    CWebBanner oldBanner;
    EXPECT_EQ(LoadRecord(oldBanner, old.data(), &doc), old.data().size());
    EXPECT_EQ(oldBanner.GetBackgroundKind(), 2);
    EXPECT_EQ(oldBanner.GetImageMode(), 0);
    EXPECT_EQ(oldBanner.GetSecondColor(), 0u);
}

// Valid presets are 0 to 3 and valid styles 0 to 13, and each value falls back to 0 by itself. The
// pair 7, 3 loads as 0, 3; the pair -1, 14 as 0, 0; and the pair 2, -5 as 2, 0.
TEST(Banner, PresetsAndStylesOutsideTheirRangesFallBackToTheDefaults)
{
    CVeltranoDoc doc;
    for (const auto& [preset, style] : {std::pair{7, 3}, std::pair{-1, 14}, std::pair{2, -5}}) {
        const Bytes fixture = BannerFixture(910, preset, style);
        CWebBanner banner;
        LoadRecord(banner, fixture.data(), &doc);
        EXPECT_EQ(banner.GetSizePreset(), preset >= 0 && preset <= 3 ? preset : 0) << preset;
        EXPECT_EQ(banner.GetGradientStyle(), style >= 0 && style <= 13 ? style : 0) << style;
    }
    // A generated name that is not a bare name is forgotten, never joined to a folder.
    Bytes sneaky;
    // Written out by hand because BannerFixture has a fixed generated name. Of the two strings
    // after the five numbers, the first is the picture (empty here) and the second is the
    // generated name under test.
    sneaky.base(910, CRect(0, 0, 10, 10), "B");
    sneaky.str("").u32(1).u32(0).str("Arial").u32(24).u32(700).u8(0).u8(0).u32(0);
    sneaky.u32(1).u32(1).u32(0).u32(0).u32(0).str("").str("../../x.gif").u32(0).u32(0).u32(0).u32(0);
    CWebBanner banner;
    LoadRecord(banner, sneaky.data(), &doc);
    EXPECT_TRUE(banner.GetGeneratedFile().IsEmpty());
}

// Preset 1 gives 468x60, preset 2 gives 234x60, preset 3 gives 392x72, and preset 0 leaves the
// rectangle as it is. In the dragged case right and bottom hold the smaller coordinates, so they
// stay and the other two edges move: left becomes 100 + 468 = 568 and top 150 + 60 = 210.
TEST(Banner, PresetsKeepTheCornerOfTheSmallerCoordinates)
{
    struct Case { CRect in; int preset; CRect out; };
    const Case cases[] = {
        {CRect(10, 20, 50, 40), 1, CRect(10, 20, 478, 80)},
        {CRect(10, 20, 50, 40), 2, CRect(10, 20, 244, 80)},
        {CRect(10, 20, 50, 40), 3, CRect(10, 20, 402, 92)},
        {CRect(300, 200, 100, 150), 1, CRect(568, 210, 100, 150)},   // still being dragged
        {CRect(10, 20, 50, 40), 0, CRect(10, 20, 50, 40)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CWebBanner::ApplyPreset(c.in, c.preset), c.out) << c.preset;

    // SetRect applies the preset as well: the 35x35 rectangle asked for becomes 234x60 from the
    // same corner, so right is 5 + 234 = 239 and bottom 5 + 60 = 65.
    CVeltranoDoc doc;
    FakeView view;
    auto* banner = new CWebBanner(CRect(0, 0, 10, 10));
    doc.AddObject(banner);
    banner->SetSizePreset(2);
    banner->SetRect(CRect(5, 5, 40, 40), &view);
    EXPECT_EQ(banner->GetRect(), CRect(5, 5, 239, 65));
}

// The strings set before, inside and after the tag appear in the call with (FALSE, TRUE) and are
// absent with (TRUE, FALSE), which also leaves out the style attribute. Position and size stay as
// $...$ placeholders in the style, while width and height are written as plain numbers from the
// rectangle.
TEST(Banner, PageTextFollowsThePageTitle)
{
    CVeltranoDoc doc;
    auto* banner = new CWebBanner(CRect(10, 20, 210, 80));
    doc.AddObject(banner);
    const CString html = banner->GetHTML(FALSE, FALSE);
    // Read only after GetHTML, which gives a banner without a name its file name. The later calls
    // must reuse this name, or the page would point to a picture other than the one exported.
    const CString gif = banner->GetGeneratedFile();
    ASSERT_FALSE(gif.IsEmpty()) << "the name is made before any export";
    EXPECT_EQ(html, "<img src=\"" + gif + "\" id=\"Banner1\" width=\"200\" height=\"60\" align=\"top\" "
                    "alt=\"Untitled Page\" style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:$WIDTH$px;"
                    "height:$HEIGHT$px;z-index:$Z_INDEX$\">");

    // The settings are fetched, changed and set back as a whole so that the other ones keep their
    // values. The quotes in the title must be escaped on the page, since a plain quote would end
    // the alt attribute early.
    CPageSettings settings = doc.GetSettings();
    settings.m_strTitle = "Spring \"Sale\"";
    doc.SetSettings(settings);
    banner->SetHtmlBefore("<div>");
    banner->SetHtmlInside("class=\"b\"");
    banner->SetHtmlAfter("</div>");
    EXPECT_EQ(banner->GetHTML(FALSE, TRUE),
              "<div><img src=\"" + gif + "\" id=\"Banner1\" width=\"200\" height=\"60\" align=\"top\" "
              "alt=\"Spring &quot;Sale&quot;\" style=\"position:absolute;left:$LEFT$px;top:$TOP$px;"
              "width:$WIDTH$px;height:$HEIGHT$px;z-index:$Z_INDEX$\" class=\"b\"></div>");
    banner->SetUsePageTitle(0);
    banner->SetText("Own");
    EXPECT_EQ(banner->GetHTML(TRUE, FALSE),
              "<img src=\"" + gif + "\" id=\"Banner1\" width=\"200\" height=\"60\" align=\"top\" alt=\"Own\">");
    EXPECT_EQ(banner->GetGeneratedFile(), gif) << "the name stays";
}

namespace {

// The columns and rows where the text (black on white) left dark pixels.
QRect Ink(const QImage& picture)
{
    // Starts as a null rectangle, and uniting that with a pixel gives just the pixel, so a picture
    // without dark pixels returns an empty rectangle. Faint antialiased edges of 100 or lighter
    // are not counted, and right() and bottom() are the last inked column and row, not one past
    // them.
    QRect ink;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 100)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

} // namespace

TEST(Banner, StoredWeightsReachQtOnTheirOwnScale)
{
    // The dialog stores 400 for "Regular" and "Italic", 700 for the bold
    // styles; files may hold any weight, and 0 for "no particular weight".
    const struct { int stored; int drawn; } cases[] = {
        {400, QFont::Normal}, {700, QFont::Bold}, {0, QFont::Normal}, {100, QFont::Thin},
        {300, QFont::Light},  {600, QFont::DemiBold}, {900, QFont::Black}, {5000, 1000},
    };
    // A weight of 5000 is expected as 1000, the highest weight Qt accepts, and 0 is drawn as
    // Normal. Italic is set in each case to show that it is kept whatever the weight.
    for (const auto& c : cases) {
        BannerFont description;
        description.face = "Arial";
        description.weight = c.stored;
        description.italic = 1;
        const QFont font = CWebBanner::MakeFont(description);
        EXPECT_EQ(font.weight(), c.drawn) << "stored weight " << c.stored;
        EXPECT_TRUE(font.italic());
    }
}

// Alignment 2 means the right or bottom edge and 0 the left or top. With a width of 300 and an
// offset of 10 the last inked column may be at most 289; the 4 pixels of slack allow for the blank
// space fonts leave beside a glyph. Vertically only the outer limit is checked, since the blank
// space around letters is larger there.
TEST(Banner, OffsetsMoveTheTextAwayFromItsEdge)
{
    CVeltranoDoc doc;
    auto* banner = new CWebBanner(CRect(0, 0, 300, 60));
    doc.AddObject(banner);
    banner->SetUsePageTitle(0);
    banner->SetText("Wide");
    banner->SetBannerHorzAlign(2);
    banner->SetBannerVertAlign(2);
    banner->SetHorzOffset(10);
    banner->SetVertOffset(5);
    const QRect right = Ink(banner->RenderPicture());
    ASSERT_FALSE(right.isEmpty());
    EXPECT_LE(right.right(), 300 - 1 - 10);
    EXPECT_GE(right.right(), 300 - 1 - 10 - 4);
    EXPECT_LE(right.bottom(), 60 - 1 - 5);

    banner->SetBannerHorzAlign(0);
    banner->SetBannerVertAlign(0);
    const QRect left = Ink(banner->RenderPicture());
    EXPECT_GE(left.left(), 10);
    EXPECT_LE(left.left(), 10 + 4);
    EXPECT_GE(left.top(), 5);

    // Centred: the offset moves the text right by half of it.
    banner->SetBannerHorzAlign(1);
    // A picture with offset 0 serves as the base, so blank space beside the first glyph cancels
    // out in the difference and the shift can be checked exactly: 10 / 2 = 5.
    banner->SetHorzOffset(0);
    const QRect centred = Ink(banner->RenderPicture());
    banner->SetHorzOffset(10);
    const QRect shifted = Ink(banner->RenderPicture());
    EXPECT_EQ(shifted.left() - centred.left(), 5);
}

// The banner is 80 pixels high so that a second line would have room and show up. Two lines of a
// 24-pixel font would take about 48 pixels, over the limit of 40.
TEST(Banner, ALongTextStaysOnOneLineWithAnEllipsis)
{
    CVeltranoDoc doc;
    auto* banner = new CWebBanner(CRect(0, 0, 120, 80));
    doc.AddObject(banner);
    banner->SetUsePageTitle(0);
    banner->SetText("A banner text that is far longer than the banner");
    banner->SetBannerVertAlign(0);
    const QRect ink = Ink(banner->RenderPicture());
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_LT(ink.height(), 40) << "one line of a 24-pixel font";
    EXPECT_LT(ink.right(), 120);
}

// The odd height makes the rounding visible: 61 / 2 is 30 in integers, so the upper band has 30
// rows and the lower one 31. White meets white at rows 29 and 30, and both outer rows are near
// black.
TEST(Banner, GradientStyleEightMirrorsAtTheIntegerHalf)
{
    CVeltranoDoc doc;
    auto* banner = new CWebBanner(CRect(0, 0, 40, 61));
    doc.AddObject(banner);
    banner->SetUsePageTitle(0);
    banner->SetBackgroundKind(1);
    banner->SetGradientStyle(8);
    banner->SetBackColorDirect(RGB(255, 255, 255));
    banner->SetSecondColor(RGB(0, 0, 0));
    const QImage picture = banner->RenderPicture();
    // Upper band 0..29 with the first colour at its bottom, lower band 30..60
    // with the first colour at its top.
    EXPECT_GT(qGray(picture.pixel(5, 29)), 200);
    EXPECT_GT(qGray(picture.pixel(5, 30)), 200);
    EXPECT_LT(qGray(picture.pixel(5, 0)), 60);
    EXPECT_LT(qGray(picture.pixel(5, 60)), 60);
}

TEST(Banner, ExportWritesAnOpaqueGifOfTheRectangle)
{
    CVeltranoDoc doc;
    // The rectangle lies away from the origin, so a picture of 234x60 shows that its size comes
    // from the width and height and not from the right and bottom edges.
    auto* banner = new CWebBanner(CRect(50, 50, 50 + 234, 50 + 60));
    doc.AddObject(banner);
    banner->SetBackgroundKind(1);
    banner->SetGradientStyle(12);
    banner->SetSecondColor(RGB(0, 0, 128));
    const CString folder = paths::FromDiskPath(TempFolder());
    ASSERT_TRUE(banner->ExportFiles(folder));
    const QString file = paths::ToDiskPath(folder + banner->GetGeneratedFile());
    ASSERT_TRUE(QFile::exists(file));
    const auto decoded = DecodeWithPil(file, {{0, 0}, {117, 30}});
    // When PIL is missing this returns from the whole test, so the checks below for a missing
    // picture and an unwritable folder are not reached either.
    REQUIRE_DECODED(decoded);
    EXPECT_EQ(decoded.format, "GIF");
    EXPECT_EQ(decoded.width, 234);
    EXPECT_EQ(decoded.height, 60);
    EXPECT_FALSE(decoded.hasTransparency);
    EXPECT_EQ(decoded.transparentPixels, 0);

    // A missing background picture still exports: the notice box.
    banner->SetBackgroundKind(2);
    banner->SetImageFile(folder + "missing.gif");
    EXPECT_TRUE(banner->ExportFiles(folder));
    // Exporting the notice box must not alter the stored picture path, so the picture can be found
    // again once it is back in place.
    EXPECT_EQ(banner->GetImageFile(), folder + "missing.gif");
    EXPECT_FALSE(banner->ExportFiles(folder + "no/such/folder/")) << "a file that cannot be written";
}

TEST(Banner, CloneCopiesTheLookButNotTheFileName)
{
    CVeltranoDoc doc;
    auto* banner = new CWebBanner(CRect(0, 0, 100, 40));
    doc.AddObject(banner);
    banner->SetText("T");
    banner->SetGradientStyle(5);
    banner->SetSecondColor(RGB(1, 2, 3));
    // Gives the original a file name before it is cloned. Without this call the copy's empty name
    // would prove nothing, as the original's would be empty too. A shared name would make both
    // banners export to the same GIF.
    banner->GetHTML(FALSE, FALSE);
    auto* copy = static_cast<CWebBanner*>(banner->Clone(&doc));
    EXPECT_EQ(copy->GetValues(), banner->GetValues());
    EXPECT_TRUE(copy->GetGeneratedFile().IsEmpty());
    copy->GetHTML(FALSE, FALSE);
    EXPECT_NE(copy->GetGeneratedFile(), banner->GetGeneratedFile());
}

TEST(Banner, ATemplateCarriesTheBackgroundPicture)
{
    const QString source = TempFolder();
    const CString picture = WritePicture(source, "back.bmp", 12, 6);
    CVeltranoDoc doc;
    auto* banner = new CWebBanner(CRect(0, 0, 100, 40));
    doc.AddObject(banner);
    banner->SetBackgroundKind(2);
    banner->SetImageFile(picture);
    CMemFile file;
    {
        // The inner scope closes and destroys the storing archive before the bytes are taken, so
        // anything it still buffers has reached the memory file.
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = &doc;
        banner->SerializeEmbeddedFile(ar);
        ar.Close();
    }
    const std::vector<uint8_t> bytes = file.Bytes();

    CVeltranoDoc target;
    // The target document gets a path in a folder of its own. The picture is then expected under a
    // path containing "images" and not at its old place, so the page no longer depends on the
    // source file.
    target.SetPathName(paths::FromDiskPath(TempFolder()) + "page.wzq");
    auto* loaded = new CWebBanner(CRect(0, 0, 100, 40));
    target.AddObject(loaded);
    CMemFile in(bytes.data(), bytes.size());
    CArchive ar(&in, CArchive::load);
    ar.m_pDocument = &target;
    // The same method stores or loads depending on the archive's mode. It carries just the picture
    // and not the banner's record, which is why the receiving banner is constructed beforehand.
    loaded->SerializeEmbeddedFile(ar);
    EXPECT_NE(loaded->GetImageFile(), picture);
    EXPECT_TRUE(loaded->GetImageFile().Find("images") >= 0) << loaded->GetImageFile().c_str();
    CRasterImage back;
    ASSERT_TRUE(back.Load(loaded->GetImageFile()));
    EXPECT_TRUE(SamePixels(back, MakePattern(12, 6)));
}

// A letter the page keeps as a reference ("&#345;" for "ř") is drawn as
// the letter: as wide as the plain letter beside it, not six characters.
TEST(Banner, LettersKeptAsReferencesAreDrawnAsLetters)
{
    CVeltranoDoc doc;
    auto* banner = new CWebBanner(CRect(0, 0, 400, 60));
    doc.AddObject(banner);
    banner->SetUsePageTitle(0);
    banner->SetBannerHorzAlign(0);
    banner->SetText("rrrr");
    const QRect plain = Ink(banner->RenderPicture());
    // Each reference is six characters long, so drawing them literally would show 24 characters
    // instead of 4 and be far wider than "rrrr". The allowance of 2 pixels covers small
    // differences between the two glyphs.
    banner->SetText("&#345;&#345;&#345;&#345;");
    const QRect letters = Ink(banner->RenderPicture());
    ASSERT_FALSE(plain.isEmpty());
    EXPECT_LE(std::abs(letters.width() - plain.width()), 2) << letters.width() << " against " << plain.width();
}
