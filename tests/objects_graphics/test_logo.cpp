// The logo: its record, page text and copies; the renderer's fills, border
// passes and shadows compared with pictures drawn here from the same rules;
// the path gradient against hand-computed pixels; the exported PNG read back
// by an independent decoder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <array>
#include <cmath>
#include <set>

#include "controls/screenfonts.h"
#include "images_env.h"
#include "model/veltranodoc.h"
#include "objects/graphics/logohatch.h"
#include "objects/graphics/logorenderer.h"
#include "objects/graphics/pathgradient.h"
#include "objects/graphics/weblogo.h"
#include "pictures.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/webfaces.h"

using namespace images_test;

namespace {

Bytes LogoFixture(const char* texture = "marble.png", const char* png = "wz00007.png")
{
    Bytes b;
    b.base(910, CRect(1, 2, 3, 4), "Logo1");
    b.str("Hello").str("Verdana").u32(40).u32(0).u32(1).u32(1).u32(0);   // text, face, size, b, i, u, s
    b.u32(10).u32(20).u32(210).u32(120);                                // the rectangle once more
    b.u32(2).u32(0).u32(0).u32(21);                                     // aligns, anti-alias, shape
    b.u32(3).u32(6).u32(0x0000FF).u32(0x00FF00).u32(2);                 // border
    b.u32(1).u32(0x112233).u32(0x445566).u32(0);                        // background
    b.u32(0).u32(0xABCDEF).u32(0x123456).u32(1);                        // text
    b.u32(4).u32(0x010203).u32(0x040506);                               // text outline
    b.u32(3).u32(2).u32(7);                                             // outline size, style, reserved
    b.u32(static_cast<uint32_t>(-3)).u32(5).u32(200);                   // text shadow
    b.u32(1).u32(2).u32(3).u32(52);                                     // hatch styles
    b.str(png).u32(1);                                                  // png name, 3D border
    b.u32(6).u32(static_cast<uint32_t>(-7)).u32(99).u32(1);             // shape shadow, wrap
    b.str(texture).str("wood.png").str("").str("water.png");
    return b;
}

// A logo that paints only its background: no border, no text, no shadows.
LogoValues BackgroundOnly(LogoFill fill)
{
    LogoValues v;
    v.borderSize = 0;
    v.text = "";
    v.textShadowOpacity = 0;
    v.shapeShadowOpacity = 0;
    v.antiAlias = FALSE;
    v.fills[CWebLogo::Background] = fill;
    return v;
}

QImage Render(const LogoValues& v, int w, int h)
{
    CWebLogo logo(CRect(0, 0, w, h));
    logo.SetValues(v);
    return logo.RenderPicture();
}

int Diff(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)),
                     std::abs(qAlpha(a) - qAlpha(b))});
}

// The largest channel difference over the area, both pictures unpremultiplied.
int MaxDiff(const QImage& got, const QImage& want, const QRect& area)
{
    const QImage a = got.convertToFormat(QImage::Format_ARGB32);
    const QImage b = want.convertToFormat(QImage::Format_ARGB32);
    int worst = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            worst = std::max(worst, Diff(a.pixel(x, y), b.pixel(x, y)));
    return worst;
}

QRgb Lerp(QRgb a, QRgb b, double t)
{
    const auto mix = [t](int p, int q) { return static_cast<int>(std::lround(p + (q - p) * t)); };
    return qRgb(mix(qRed(a), qRed(b)), mix(qGreen(a), qGreen(b)), mix(qBlue(a), qBlue(b)));
}

} // namespace

TEST(Logo, DefaultsOfANewLogo)
{
    CWebLogo logo(CRect(0, 0, 10, 10));
    EXPECT_EQ(logo.GetTypeName(), "Logo");
    EXPECT_EQ(logo.GetTypeCode(), 0);
    EXPECT_FALSE(logo.IsDivWrapped());
    EXPECT_TRUE(logo.UsesPng());
    const LogoValues v = logo.GetValues();
    EXPECT_EQ(v.text, "Logo");
    EXPECT_EQ(v.fontFace, "Arial");
    EXPECT_EQ(v.fontSize, 32);
    EXPECT_TRUE(v.bold);
    EXPECT_EQ(v.horzAlign, 1);
    EXPECT_EQ(v.vertAlign, 1);
    EXPECT_EQ(v.fills[CWebLogo::Background], (LogoFill{4, 0x800000, 0xFFCF6A, 3, 48, ""}));
    EXPECT_EQ(v.fills[CWebLogo::Border], (LogoFill{4, 0x800000, 0xFFCF6A, 1, 48, ""}));
    EXPECT_EQ(v.fills[CWebLogo::Text], (LogoFill{4, 0xF4BE9E, 0xF8D9C3, 3, 48, ""}));
    EXPECT_EQ(v.fills[CWebLogo::TextOutline], (LogoFill{0, 0, 0, 1, 48, ""}));
    EXPECT_EQ(logo.GetReserved(), 1);
    // Both constructors agree.
    CWebLogo loaded;
    EXPECT_EQ(loaded.GetValues(), v);
}

TEST(Logo, RecordRoundTripsAndKeepsTheSecondRectangle)
{
    CVeltranoDoc doc;
    const Bytes fixture = LogoFixture();
    CWebLogo logo;
    EXPECT_EQ(LoadRecord(logo, fixture.data(), &doc), fixture.data().size());
    EXPECT_EQ(logo.GetRect(), CRect(10, 20, 210, 120));
    const LogoValues v = logo.GetValues();
    EXPECT_EQ(v.text, "Hello");
    EXPECT_EQ(v.fontFace, "Verdana");
    EXPECT_EQ(v.fontSize, 40);
    EXPECT_FALSE(v.bold);
    EXPECT_TRUE(v.italic);
    EXPECT_TRUE(v.underline);
    EXPECT_EQ(v.horzAlign, 2);
    EXPECT_EQ(v.vertAlign, 0);
    EXPECT_FALSE(v.antiAlias);
    EXPECT_EQ(v.shape, 21);
    EXPECT_EQ(v.borderSize, 6);
    EXPECT_EQ(v.fills[CWebLogo::Border], (LogoFill{3, 0x0000FF, 0x00FF00, 2, 2, "wood.png"}));
    EXPECT_EQ(v.fills[CWebLogo::Background], (LogoFill{1, 0x112233, 0x445566, 0, 1, "marble.png"}));
    EXPECT_EQ(v.fills[CWebLogo::Text], (LogoFill{0, 0xABCDEF, 0x123456, 1, 3, ""}));
    EXPECT_EQ(v.fills[CWebLogo::TextOutline], (LogoFill{4, 0x010203, 0x040506, 2, 52, "water.png"}));
    EXPECT_EQ(v.textOutlineSize, 3);
    EXPECT_EQ(logo.GetReserved(), 7);
    EXPECT_EQ(v.textShadowX, -3);
    EXPECT_EQ(v.textShadowY, 5);
    EXPECT_EQ(v.textShadowOpacity, 200);
    EXPECT_EQ(logo.GetGeneratedFile(), "wz00007.png");
    EXPECT_TRUE(v.border3D);
    EXPECT_EQ(v.shapeShadowX, 6);
    EXPECT_EQ(v.shapeShadowY, -7);
    EXPECT_EQ(v.shapeShadowOpacity, 99);
    EXPECT_TRUE(v.wrapText);

    // Writing gives the same bytes, except that the base part now carries
    // the rectangle and the alignments the logo record set.
    std::vector<uint8_t> want = LogoFixture().data();
    const auto put = [&want](size_t at, int value) {
        for (int k = 0; k < 4; ++k)
            want[at + k] = static_cast<uint8_t>(value >> (8 * k));
    };
    const std::array<int, 4> kept{10, 20, 210, 120};
    for (size_t i = 0; i < 4; ++i)
        put(12 + 4 * i, kept[i]);
    put(36, 2);   // horizontal alignment
    EXPECT_EQ(StoreRecord(logo), want);
}

TEST(Logo, NamesFromAFileNeverLeaveTheirFolders)
{
    CVeltranoDoc doc;
    CWebLogo logo;
    LoadRecord(logo, LogoFixture("..\\..\\etc\\passwd", "..\\out.png").data(), &doc);
    // The texture is joined to the textures folder by its bare name only.
    EXPECT_EQ(CWebLogo::TexturePath(logo.GetValues().fills[CWebLogo::Background].texture),
              CWebLogo::TexturesFolder() + "/passwd");
    EXPECT_EQ(CWebLogo::TexturePath("/abs/olute/wood.png"), CWebLogo::TexturesFolder() + "/wood.png");
    EXPECT_TRUE(CWebLogo::TexturePath("").isEmpty());
    // A generated name with a folder is dropped and made afresh.
    EXPECT_EQ(logo.GetGeneratedFile(), "");
}

TEST(Logo, FaceNamesAreCutToTheFontRecord)
{
    const CString longFace(std::string(300, 'F').c_str());
    EXPECT_EQ(logorenderer::RecordFaceName(longFace).GetLength(), 31);
    EXPECT_EQ(logorenderer::RecordFaceName("Arial"), "Arial");
    LogoValues v;
    v.fontFace = longFace;
    EXPECT_EQ(logorenderer::MakeFont(v, 20).family().size(), 31);
    // An unknown face draws no text; the shape is still drawn.
    v.fills[CWebLogo::Text] = {LogoSolid, 0x0000FF, 0, 1, 48, ""};
    v.fills[CWebLogo::Background] = {LogoSolid, 0xFFFFFF, 0, 1, 48, ""};
    v.textShadowOpacity = 0;
    v.shapeShadowOpacity = 0;
    const QImage picture = Render(v, 200, 60);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.pixel(100, 30), 0xFFFFFFFFu);
    v.fontFace = "Arial";
    const QImage withText = Render(v, 200, 60);
    int red = 0;
    for (int x = 0; x < 200; ++x)
        red += qRed(withText.pixel(x, 30)) > 200 && qBlue(withText.pixel(x, 30)) < 100;
    EXPECT_GT(red, 5);
}

TEST(Logo, EveryWebFaceTheListOffersDrawsItsText)
{
    // Most of these faces are not installed here: the font system's
    // stand-in draws them, as it does for every other kind.
    LogoValues v;
    v.text = "Logo";
    v.fills[CWebLogo::Text] = {LogoSolid, 0x0000FF, 0, 1, 48, ""};
    v.fills[CWebLogo::Background] = {LogoSolid, 0xFFFFFF, 0, 1, 48, ""};
    v.textShadowOpacity = 0;
    v.shapeShadowOpacity = 0;
    for (const QString& face : WebFaces()) {
        v.fontFace = fromQString(face);
        EXPECT_TRUE(logorenderer::FaceAvailable(v.fontFace)) << face.toStdString();
        // Whatever stands in for it writes letters, not dingbats.
        const QString drawn = QFontInfo(logorenderer::MakeFont(v, 20)).family();
        const auto systems = QFontDatabase::writingSystems(drawn);
        EXPECT_TRUE(systems.contains(QFontDatabase::Latin) && !systems.contains(QFontDatabase::Symbol))
            << face.toStdString() << " is drawn with " << drawn.toStdString();
        const QImage picture = Render(v, 200, 60);
        int red = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                red += qRed(picture.pixel(x, y)) > 200 && qBlue(picture.pixel(x, y)) < 100;
        EXPECT_GT(red, 50) << face.toStdString();
    }
}

TEST(Logo, PageTextMatchesTheTagByteForByte)
{
    CVeltranoDoc doc;
    auto* logo = new CWebLogo(CRect(30, 40, 230, 140));
    doc.AddObject(logo);
    logo->SetHtmlBefore("<b>");
    logo->SetHtmlInside("title=\"x\"");
    logo->SetHtmlAfter("</b>");
    const CString html = logo->GetHTML(FALSE, TRUE);
    const CString name = logo->GetGeneratedFile();
    ASSERT_FALSE(name.IsEmpty());
    EXPECT_EQ(name.Right(4), ".png");
    EXPECT_EQ(html, "<img src=\"" + name +
                        "\" align=\"top\" alt=\"\" border=\"0\" width=\"202\" height=\"102\" "
                        "style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:202px;height:102px;"
                        "z-index:$Z_INDEX$\">");
    EXPECT_EQ(logo->GetHTML(TRUE, FALSE), html);

    // A copy writes its own picture.
    CWebBase* copy = logo->Clone(&doc);
    EXPECT_EQ(static_cast<CWebLogo*>(copy)->GetValues(), logo->GetValues());
    copy->GetHTML(FALSE, FALSE);
    EXPECT_FALSE(static_cast<CWebLogo*>(copy)->GetGeneratedFile().IsEmpty());
    EXPECT_NE(static_cast<CWebLogo*>(copy)->GetGeneratedFile(), name);
    logo->ResetGeneratedFile();
    EXPECT_EQ(logo->GetGeneratedFile(), "");
}

TEST(Logo, ExportedPngIsTwoPixelsLargerAndTransparentAroundIt)
{
    CVeltranoDoc doc;
    auto* logo = new CWebLogo(CRect(0, 0, 200, 100));
    doc.AddObject(logo);
    const CString folder = paths::FromDiskPath(TempFolder());
    ASSERT_TRUE(logo->ExportFiles(folder));
    const QString file = paths::ToDiskPath(folder + logo->GetGeneratedFile());
    const auto decoded = graphics_test::DecodeWithPil(file, {QPoint(201, 50), QPoint(100, 101), QPoint(100, 50)});
    REQUIRE_DECODED(decoded);
    EXPECT_EQ(decoded.format, "PNG");
    EXPECT_EQ(decoded.width, 202);
    EXPECT_EQ(decoded.height, 102);
    ASSERT_EQ(decoded.alphas.size(), 3u);
    EXPECT_EQ(decoded.alphas[0], 0);
    EXPECT_EQ(decoded.alphas[1], 0);
    EXPECT_EQ(decoded.alphas[2], 255);
    // A folder that cannot be written fails the export.
    EXPECT_FALSE(logo->ExportFiles("/nonexistent-folder/"));
}

TEST(LogoRenderer, GradientRectangles)
{
    struct Case
    {
        int style;
        bool flag;
        QRectF want;
    } cases[] = {
        {0, true, QRectF(1, 2, 50, 60)},  {1, true, QRectF(1, 2, 101, 30)}, {2, true, QRectF(1, 2, 50, 50)},
        {3, true, QRectF(1, 2, 50, 50)},  {2, false, QRectF(1, 2, 30, 30)}, {9, true, QRectF(1, 2, 101, 60)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(logorenderer::GetGradientRect(1, 2, 101, 60, c.style, 2, c.flag), c.want) << c.style;
}

TEST(LogoHatch, PatternsFollowTheirNames)
{
    using logohatch::IsForeground;
    for (int x = 0; x < 8; ++x) {
        EXPECT_TRUE(IsForeground(0, x, 0));
        EXPECT_FALSE(IsForeground(0, x, 3));
        EXPECT_TRUE(IsForeground(1, 0, x));
        EXPECT_TRUE(IsForeground(2, x, x));
        EXPECT_TRUE(IsForeground(3, x, 7 - x));
    }
    // The percentage styles cover their share of the 64 cells.
    const int percents[] = {5, 10, 20, 25, 30, 40, 50, 60, 70, 75, 80, 90};
    for (int i = 0; i < 12; ++i) {
        int on = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                on += IsForeground(6 + i, x, y);
        EXPECT_NEAR(on, percents[i] * 64 / 100.0, 1.0) << percents[i];
    }
    // Every style is its own picture, and none outside 0 to 52.
    std::set<std::vector<bool>> seen;
    for (int style = 0; style < logohatch::kStyleCount; ++style) {
        std::vector<bool> cells;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                cells.push_back(IsForeground(style, x, y));
        EXPECT_TRUE(seen.insert(cells).second) << style;
    }
    EXPECT_TRUE(logohatch::Tile(53, 0, 0).isNull());
    EXPECT_TRUE(logohatch::Tile(-1, 0, 0).isNull());
    const QImage tile = logohatch::Tile(48, RGB(255, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(tile.pixel(0, 3), qRgb(255, 0, 0));
    EXPECT_EQ(tile.pixel(1, 1), qRgb(0, 0, 255));
}

TEST(PathGradient, RectangleMatchesHandComputedPixels)
{
    QPainterPath square;
    square.addRect(0, 0, 100, 100);
    EXPECT_EQ(pathgradient::Centre(square), QPointF(50, 50));
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255);
    const QImage image = pathgradient::Render(square, QRect(0, 0, 100, 100), red, blue);
    // Pixel centre p, centre c = (50, 50): the ray from c through p leaves
    // the square where the larger of |dx|, |dy| reaches 50, so the blend is
    // max(|dx|, |dy|) / 50.
    for (QPoint p : {QPoint(50, 50), QPoint(74, 49), QPoint(10, 80), QPoint(99, 0), QPoint(60, 20), QPoint(0, 50)}) {
        const double dx = p.x() + 0.5 - 50, dy = p.y() + 0.5 - 50;
        const QRgb want = Lerp(red, blue, std::min(1.0, std::max(std::fabs(dx), std::fabs(dy)) / 50));
        EXPECT_LE(Diff(image.pixel(p), want), 2) << p.x() << "," << p.y();
    }
    // With focus scales of 0.5 the centre colour holds over the inner half,
    // then the blend runs over the rest: (t - 0.5) / 0.5.
    const QImage focused = pathgradient::Render(square, QRect(0, 0, 100, 100), red, blue, 0.5, 0.5);
    EXPECT_EQ(focused.pixel(60, 60), red);
    EXPECT_LE(Diff(focused.pixel(87, 50), Lerp(red, blue, (37.5 / 50 - 0.5) / 0.5)), 2);
    // A diamond: along the axes the outline lies at 50, along the diagonals
    // at 25 * sqrt(2) from the centre.
    QPainterPath diamond;
    diamond.addPolygon(QPolygonF({{50, 0}, {100, 50}, {50, 100}, {0, 50}}));
    diamond.closeSubpath();
    const QImage d = pathgradient::Render(diamond, QRect(0, 0, 100, 100), red, blue);
    EXPECT_LE(Diff(d.pixel(62, 62), Lerp(red, blue, 12.5 / 25.0)), 2);
    EXPECT_LE(Diff(d.pixel(25, 49), Lerp(red, blue, 24.5 / 50.0)), 3);
}

TEST(LogoRenderer, FillsMatchPicturesDrawnFromTheRules)
{
    const int W = 120, H = 60;
    const QRect inside(0, 0, W, H);
    // Solid: every pixel of the object is the colour; the two extra columns
    // and rows stay transparent.
    {
        const QImage got = Render(BackgroundOnly({LogoSolid, RGB(10, 200, 30), 0, 1, 48, ""}), W, H);
        ASSERT_EQ(got.size(), QSize(W + 2, H + 2));
        QImage want(W + 2, H + 2, QImage::Format_ARGB32);
        want.fill(Qt::transparent);
        QPainter(&want).fillRect(inside, QColor(10, 200, 30));
        EXPECT_EQ(MaxDiff(got, want, QRect(0, 0, W + 2, H + 2)), 0);
    }
    // Hatch: the 8 by 8 tile repeated from the origin.
    {
        const QImage got = Render(BackgroundOnly({LogoHatch, RGB(255, 0, 0), RGB(0, 0, 255), 1, 36, ""}), W, H);
        QImage want(W + 2, H + 2, QImage::Format_ARGB32);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                want.setPixel(x, y, logohatch::IsForeground(36, x % 8, y % 8) ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
        EXPECT_EQ(MaxDiff(got, want, inside.adjusted(0, 0, -1, -1)), 0);
    }
    // Horizontal linear gradient: start to end over half the width, then
    // mirrored back (tolerance 3 per channel for the gradient's rounding).
    {
        const QImage got =
            Render(BackgroundOnly({LogoLinearGradient, RGB(0, 0, 0), RGB(200, 100, 250), 0, 48, ""}), W, H);
        QImage want(W + 2, H + 2, QImage::Format_ARGB32);
        const double half = W / 2;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                double t = (x + 0.5) / half;
                t = t <= 1 ? t : 2 - t;
                want.setPixel(x, y, Lerp(qRgb(0, 0, 0), qRgb(200, 100, 250), t));
            }
        EXPECT_LE(MaxDiff(got, want, inside.adjusted(0, 0, -1, -1)), 3);
    }
    // Path gradient over the rectangle (tolerance 2): as hand-computed above.
    {
        const QImage got =
            Render(BackgroundOnly({LogoPathGradient, RGB(255, 255, 255), RGB(0, 0, 0), 1, 48, ""}), W, H);
        QImage want(W + 2, H + 2, QImage::Format_ARGB32);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const double t = std::max(std::fabs(x + 0.5 - 60) / 60, std::fabs(y + 0.5 - 30) / 30);
                want.setPixel(x, y, Lerp(qRgb(255, 255, 255), qRgb(0, 0, 0), std::min(1.0, t)));
            }
        EXPECT_LE(MaxDiff(got, want, inside.adjusted(0, 0, -1, -1)), 2);
    }
    // Texture: the picture tiled from the shape's corner.
    {
        QImage texture(CWebLogo::TexturesFolder() + "/checks.png");
        ASSERT_FALSE(texture.isNull());
        const QImage got = Render(BackgroundOnly({LogoTexture, 0, 0, 1, 48, "checks.png"}), W, H);
        QImage want(W + 2, H + 2, QImage::Format_ARGB32);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                want.setPixel(x, y, texture.pixel(x % texture.width(), y % texture.height()));
        EXPECT_EQ(MaxDiff(got, want, inside.adjusted(0, 0, -1, -1)), 0);
        // A missing texture paints nothing.
        const QImage none = Render(BackgroundOnly({LogoTexture, 0, 0, 1, 48, "missing.png"}), W, H);
        EXPECT_EQ(qAlpha(none.pixel(W / 2, H / 2)), 0);
    }
}

TEST(LogoRenderer, ThreeDimensionalBorderDrawsThreeBands)
{
    LogoValues v = BackgroundOnly({LogoSolid, RGB(255, 255, 255), 0, 1, 48, ""});
    v.borderSize = 8;
    v.border3D = TRUE;
    // A vertical gradient taller than the picture: each band shows its first
    // colour at the top.
    v.fills[CWebLogo::Border] = {LogoLinearGradient, RGB(255, 0, 0), RGB(0, 0, 255), 1, 48, ""};
    const QImage got = Render(v, 100, 400);
    // Pass 0: rectangle at 4, pen 4 (x 2 to 6); pass 1: at 8, pen 4 (6 to
    // 10), colours swapped; pass 2: at 11, pen 2 (10 to 12); inside, white.
    EXPECT_LE(Diff(got.pixel(3, 60), Lerp(qRgb(255, 0, 0), qRgb(0, 0, 255), 56.5 / 196)), 3);
    EXPECT_LE(Diff(got.pixel(7, 60), Lerp(qRgb(0, 0, 255), qRgb(255, 0, 0), 52.5 / 192)), 3);
    EXPECT_LE(Diff(got.pixel(10, 60), Lerp(qRgb(255, 0, 0), qRgb(0, 0, 255), 49.5 / 189)), 3);
    EXPECT_EQ(got.pixel(13, 60), 0xFFFFFFFFu);
    EXPECT_EQ(qAlpha(got.pixel(1, 60)), 0);
    // Without 3D one band of the full width.
    v.border3D = FALSE;
    const QImage flat = Render(v, 100, 400);
    EXPECT_EQ(qAlpha(flat.pixel(1, 60)), 255);
    EXPECT_EQ(flat.pixel(9, 60), 0xFFFFFFFFu);
}

TEST(LogoRenderer, ShadowsFallWhereTheOffsetsPutThem)
{
    // Shape shadow (5, 5), opaque: the shape gives up five pixels on the
    // right and bottom, and the shadow reaches the object's corner.
    LogoValues v = BackgroundOnly({LogoSolid, RGB(255, 255, 255), 0, 1, 48, ""});
    v.shapeShadowX = 5;
    v.shapeShadowY = 5;
    v.shapeShadowOpacity = 255;
    QImage got = Render(v, 100, 60);
    // The shadow's picture is a quarter of the shape plus one pixel, so its
    // right and bottom edges are soft: black, mostly opaque.
    EXPECT_EQ(got.pixel(50, 30), 0xFFFFFFFFu);
    EXPECT_EQ(qRed(got.pixel(97, 57)) + qGreen(got.pixel(97, 57)) + qBlue(got.pixel(97, 57)), 0);
    EXPECT_GT(qAlpha(got.pixel(97, 57)), 100);
    EXPECT_EQ(qAlpha(got.pixel(2, 57)), 0);
    EXPECT_EQ(qAlpha(got.pixel(97, 2)), 0);
    // To the left: the shape moves right and the shadow starts left of the
    // object, still ending at its right edge.
    v.shapeShadowX = -5;
    v.shapeShadowY = 0;
    got = Render(v, 100, 60);
    EXPECT_EQ(got.pixel(2, 30), 0xFF000000u);
    EXPECT_EQ(got.pixel(97, 30), 0xFFFFFFFFu);
    EXPECT_EQ(qAlpha(got.pixel(101, 30)), 0);
    // Opacity 256 is alpha 0 (its low byte): nothing shows.
    v.shapeShadowOpacity = 256;
    v.fills[CWebLogo::Background].kind = 9;
    got = Render(v, 100, 60);
    EXPECT_EQ(qAlpha(got.pixel(2, 30)), 0);

    // Text shadow: the text drawn black at full size and moved by the
    // offset is the reference. The quarter-size shadow, enlarged, is blurred,
    // so the test compares where its ink lies and how much there is: the
    // centre of the alpha mass within one pixel, the mass within 15 percent.
    LogoValues t;
    t.shape = LogoTextOnly;
    t.borderSize = 0;
    t.fontSize = 48;
    t.text = "MW";
    t.textShadowX = 6;
    t.textShadowY = 6;
    t.textShadowOpacity = 255;
    t.shapeShadowOpacity = 0;
    t.fills[CWebLogo::Text].kind = 99;        // no fill
    t.fills[CWebLogo::TextOutline].kind = 99; // no outline
    got = Render(t, 160, 80).convertToFormat(QImage::Format_ARGB32);
    QImage want(162, 82, QImage::Format_ARGB32);
    want.fill(Qt::transparent);
    {
        QPainter p(&want);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(logorenderer::TextPath(t, logorenderer::MakeFont(t, 48), QRectF(6, 6, 160, 80)), Qt::black);
    }
    const auto mass = [](const QImage& image) {
        double m = 0, mx = 0, my = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 160; ++x) {
                const int a = qAlpha(image.pixel(x, y));
                m += a;
                mx += a * x;
                my += a * y;
            }
        return std::array<double, 3>{m, mx / m, my / m};
    };
    const auto g = mass(got), w = mass(want);
    ASSERT_GT(w[0], 255.0 * 200);
    EXPECT_NEAR(g[0] / w[0], 1.0, 0.15);
    EXPECT_NEAR(g[1], w[1], 1.0);
    EXPECT_NEAR(g[2], w[2], 1.0);
    // Opacity 0: no shadow at all.
    t.textShadowOpacity = 0;
    EXPECT_EQ(mass(Render(t, 160, 80))[0], 0.0);
}

TEST(LogoRenderer, TextOnlyShapeDrawsTextAndNoShape)
{
    LogoValues v;
    v.shape = LogoTextOnly;
    v.textShadowOpacity = 0;
    v.shapeShadowOpacity = 255;
    v.shapeShadowX = 4;
    v.fills[CWebLogo::Text] = {LogoSolid, RGB(0, 128, 0), 0, 1, 48, ""};
    const QImage got = Render(v, 160, 60);
    int painted = 0, green = 0;
    for (int y = 0; y < 62; ++y)
        for (int x = 0; x < 162; ++x) {
            painted += qAlpha(got.pixel(x, y)) > 0;
            green += got.pixel(x, y) == qRgb(0, 128, 0);
        }
    EXPECT_GT(green, 50);
    EXPECT_LT(painted, 160 * 60 / 2);   // the corners of the object stay empty
    EXPECT_EQ(qAlpha(got.pixel(1, 1)), 0);
}

TEST(LogoRenderer, EveryShapeDrawsInsideItsBox)
{
    for (int shape = 0; shape <= 21; ++shape) {
        const QPainterPath path = logorenderer::ShapePath(shape, 10, 10, 100, 80);
        if (shape == LogoTextOnly) {
            EXPECT_TRUE(path.isEmpty());
            continue;
        }
        ASSERT_FALSE(path.isEmpty()) << shape;
        const QRectF box = path.boundingRect();
        EXPECT_GE(box.left(), 9.5) << shape;
        EXPECT_LE(box.right(), 110.5) << shape;
        EXPECT_GT(box.width(), 50) << shape;
    }
    EXPECT_TRUE(logorenderer::ShapePath(22, 0, 0, 10, 10).isEmpty());
}

// A letter the page keeps as a reference ("&#345;" for "ř") is drawn into
// the logo's picture as the letter, as wide as the plain letter.
TEST(Logo, LettersKeptAsReferencesAreDrawnAsLetters)
{
    LogoValues v;
    v.fills[CWebLogo::Text] = {LogoSolid, 0x0000FF, 0, 1, 48, ""};
    v.fills[CWebLogo::Background] = {LogoSolid, 0xFFFFFF, 0, 1, 48, ""};
    v.textShadowOpacity = 0;
    v.shapeShadowOpacity = 0;
    const auto inkWidth = [&v](const char* text) {
        v.text = text;
        const QImage picture = Render(v, 400, 80);
        int left = picture.width(), right = -1;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (qRed(picture.pixel(x, y)) > 200 && qBlue(picture.pixel(x, y)) < 100) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return right - left + 1;
    };
    const int plain = inkWidth("rrrr");
    const int letters = inkWidth("&#345;&#345;&#345;&#345;");
    ASSERT_GT(plain, 0);
    EXPECT_LE(std::abs(letters - plain), 2) << letters << " against " << plain;
}
