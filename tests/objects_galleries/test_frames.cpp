// Frame styles: finding the pieces, drawing them around a rectangle and
// composing them into a thumbnail, with and without alpha.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "galleries_env.h"
#include "objects/galleries/galleryframe.h"
#include "platform/image/rasterimage.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "widgetenv.h"

using namespace gallery_test;

namespace {

// Solid piece colours, distinct per piece.
const COLORREF kColors[CGalleryFrame::PieceCount] = {RGB(255, 0, 0),   RGB(10, 10, 10),  RGB(0, 255, 0),
                                                      RGB(20, 20, 20),  RGB(0, 0, 255),   RGB(30, 30, 30),
                                                      RGB(255, 255, 0), RGB(40, 40, 40)};

// A style folder in a program data folder of the test's own; removed again
// so the other tests see the shipped styles.
class FrameStyles : public testing::Test
{
protected:
    void SetUp() override { m_program = WidgetTestEnvironment::HomePath() + "/program"; }
    void TearDown() override { QDir(m_program).removeRecursively(); }

    // Pieces of the given sizes (left width, top height, right width, bottom
    // height; corners take the neighbouring sizes), saved as ext except the
    // pieces listed in pngOnly.
    void MakeStyle(const char* style, int L, int T, int R, int B, const char* ext, std::vector<int> pngOnly = {},
                   int alphaPiece = -1)
    {
        const QString folder = m_program + "/gallery/" + style;
        QDir().mkpath(folder);
        const CSize sizes[CGalleryFrame::PieceCount] = {{L, 1}, {L, T}, {1, T}, {R, T}, {R, 1}, {R, B}, {1, B}, {L, B}};
        for (int i = 0; i < CGalleryFrame::PieceCount; ++i) {
            CRasterImage piece;
            const bool alpha = i == alphaPiece;
            piece.Create(sizes[i].cx, sizes[i].cy, alpha ? 32 : 24);
            for (long y = 0; y < sizes[i].cy; ++y)
                for (long x = 0; x < sizes[i].cx; ++x) {
                    piece.SetPixelColor(x, y, kColors[i]);
                    if (alpha)
                        piece.AlphaSet(x, y, x == 0 ? 0 : 255);
                }
            const bool png = alpha || std::find(pngOnly.begin(), pngOnly.end(), i) != pngOnly.end();
            const CString path = paths::FromDiskPath(folder) + "/" + CGalleryFrame::PieceName(i) + "." +
                                 (png ? "png" : ext);
            ASSERT_TRUE(piece.Save(path, CRasterImage::FormatFromExtension(path)));
        }
    }

    QString m_program;
};

QRgb Rgb(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

} // namespace

TEST_F(FrameStyles, PiecesAreFoundByExtensionOrderAndOnlyInsideTheFolder)
{
    MakeStyle("Mixed", 4, 4, 4, 4, "gif", {CGalleryFrame::Top});
    EXPECT_TRUE(toQString(CGalleryFrame::GetPiecePath("Mixed", "top")).endsWith("/gallery/Mixed/top.png"));
    EXPECT_TRUE(toQString(CGalleryFrame::GetPiecePath("Mixed", "left")).endsWith("/gallery/Mixed/left.gif"));
    CGalleryFrame frame;
    EXPECT_TRUE(frame.Load("Mixed"));
    EXPECT_EQ(frame.TopHeight(), 4);
    // A style name read from a page file never reaches outside the folder.
    EXPECT_TRUE(CGalleryFrame::GetPiecePath("../gallery/Mixed", "top").IsEmpty());
    EXPECT_TRUE(CGalleryFrame::GetPiecePath("Absent", "top").IsEmpty());

    // A style that lacks a piece does not load; the sizes read before stay.
    QFile::remove(m_program + "/gallery/Mixed/right.gif");
    EXPECT_FALSE(frame.Load("Mixed"));
    EXPECT_FALSE(frame.IsLoaded());
    EXPECT_EQ(frame.LeftWidth(), 4);
    EXPECT_EQ(frame.RightWidth(), 0);
}

TEST_F(FrameStyles, DrawingStretchesThePiecesInsideTheRectangle)
{
    MakeStyle("Sizes", 10, 8, 12, 6, "png");
    CGalleryFrame frame;
    ASSERT_TRUE(frame.Load("Sizes"));
    QImage canvas(200, 200, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter p(&canvas);
        frame.Draw(p, CRect(50, 50, 150, 130));
    }
    // The top edge fills (10, 0)-(88, 8) relative to the corner.
    EXPECT_EQ(canvas.pixel(60, 50), Rgb(kColors[CGalleryFrame::Top]));
    EXPECT_EQ(canvas.pixel(137, 57), Rgb(kColors[CGalleryFrame::Top]));
    EXPECT_EQ(canvas.pixel(138, 50), Rgb(kColors[CGalleryFrame::TopRight]));
    EXPECT_EQ(canvas.pixel(59, 50), Rgb(kColors[CGalleryFrame::TopLeft]));
    EXPECT_EQ(canvas.pixel(60, 58), qRgb(255, 255, 255)) << "the inside stays";
    EXPECT_EQ(canvas.pixel(50, 123), Rgb(kColors[CGalleryFrame::Left]));
    EXPECT_EQ(canvas.pixel(50, 124), Rgb(kColors[CGalleryFrame::BottomLeft]));
    EXPECT_EQ(canvas.pixel(149, 129), Rgb(kColors[CGalleryFrame::BottomRight]));
    EXPECT_EQ(canvas.pixel(150, 129), qRgb(255, 255, 255)) << "nothing outside the rectangle";
}

TEST_F(FrameStyles, ComposingResamplesTheEdgesAndPastesTheCorners)
{
    MakeStyle("Sizes", 10, 8, 12, 6, "png");
    CGalleryFrame frame;
    ASSERT_TRUE(frame.Load("Sizes"));
    CRasterImage thumb;
    ASSERT_TRUE(thumb.Create(120, 120, 24));
    frame.Compose(thumb, 120, 120);
    EXPECT_EQ(frame.GetPiece(CGalleryFrame::Left).GetImage().GetWidth(), 10);
    EXPECT_EQ(frame.GetPiece(CGalleryFrame::Left).GetImage().GetHeight(), 106);
    auto color = [&](long x, long y) {
        const RGBQUAD q = thumb.GetPixelColor(x, y);
        return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
    };
    EXPECT_EQ(color(0, 113), kColors[CGalleryFrame::Left]);
    EXPECT_EQ(color(0, 114), kColors[CGalleryFrame::BottomLeft]);
    EXPECT_EQ(color(10, 0), kColors[CGalleryFrame::Top]);
    EXPECT_EQ(color(107, 0), kColors[CGalleryFrame::Top]);
    EXPECT_EQ(color(108, 0), kColors[CGalleryFrame::TopRight]);
    EXPECT_EQ(color(119, 119), kColors[CGalleryFrame::BottomRight]);
    EXPECT_FALSE(thumb.AlphaIsValid());
}

TEST_F(FrameStyles, APieceWithAlphaGivesTheThumbnailAlpha)
{
    MakeStyle("Soft", 10, 8, 12, 6, "gif", {}, CGalleryFrame::Right);
    CGalleryFrame frame;
    ASSERT_TRUE(frame.Load("Soft"));
    CRasterImage thumb;
    ASSERT_TRUE(thumb.Create(120, 120, 24));
    frame.Compose(thumb, 120, 120);
    CRasterImage photo;
    ASSERT_TRUE(photo.Create(98, 106, 24));
    PastePiece(photo, thumb, 10, 8);
    ASSERT_TRUE(thumb.AlphaIsValid());
    EXPECT_EQ(thumb.AlphaGet(108, 50), 0) << "the right piece's clear column";
    EXPECT_EQ(thumb.AlphaGet(109, 50), 255);
    EXPECT_EQ(thumb.AlphaGet(50, 50), 255) << "under the photo";
    EXPECT_EQ(thumb.AlphaGet(0, 0), 255) << "an opaque piece";
}

TEST(ShippedFrameStyles, EdgesMeetTheBottomRightCornerWithoutASeam)
{
    // The right edge is stretched down to the bottom-right corner and the
    // bottom edge across to it: where they meet, the corner's first row and
    // first column carry on what the edges hold (a shadow included), within
    // what the GIF palettes change.
    const auto worst = [](const QImage& a, const QImage& b) {
        int d = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                d = std::max({d, std::abs(qAlpha(p) - qAlpha(q)),
                              qAlpha(p) && qAlpha(q) ? std::abs(qRed(p) - qRed(q)) : 0,
                              qAlpha(p) && qAlpha(q) ? std::abs(qGreen(p) - qGreen(q)) : 0,
                              qAlpha(p) && qAlpha(q) ? std::abs(qBlue(p) - qBlue(q)) : 0});
            }
        return d;
    };
    for (const char* style : {"Gold", "Shadow", "Silver", "Wood"}) {
        SCOPED_TRACE(style);
        CGalleryFrame frame;
        ASSERT_TRUE(frame.Load(style));
        const auto piece = [&frame](int which) {
            return frame.GetPiece(which).GetImage().ToQImage().convertToFormat(QImage::Format_ARGB32);
        };
        const QImage right = piece(CGalleryFrame::Right), bottom = piece(CGalleryFrame::Bottom);
        const QImage corner = piece(CGalleryFrame::BottomRight);
        ASSERT_EQ(right.width(), corner.width());
        ASSERT_EQ(bottom.height(), corner.height());
        EXPECT_LE(worst(right.copy(0, 0, right.width(), 1), corner.copy(0, 0, corner.width(), 1)), 12);
        EXPECT_LE(worst(bottom.copy(0, 0, 1, bottom.height()), corner.copy(0, 0, 1, corner.height())), 12);
    }
}
