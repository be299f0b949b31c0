/*
 * Checks which pixels and colours the line rasterizer and the gradients produce. The gradient
 * tests draw through paint() onto a transparent canvas, and either read single pixels or pass the
 * image to paintsExactly(), which uses alpha to tell painted from unpainted. The line and colour
 * table functions are tested directly with numbers worked out by hand, and one linear gradient is
 * then compared with that colour table row by row.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <functional>
#include <vector>

#include "render/gdiline.h"
#include "render/gradient.h"

namespace {

const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);

// Paints into a transparent canvas larger than the rectangle, so paint that
// leaks out of the rectangle shows.
QImage paint(const CRect& rect, const std::function<void(QPainter&)>& draw)
{
    // The canvas starts at 0,0 and goes 10 pixels past the right and bottom edges. Leaks to the
    // left or above show only if the rectangle itself starts away from 0.
    QImage canvas(rect.right + 10, rect.bottom + 10, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    draw(p);
    // The painter has to finish with the canvas before the image is handed back.
    p.end();
    return canvas;
}

// True when exactly the pixels of `rect` are painted, opaquely.
::testing::AssertionResult paintsExactly(const QImage& canvas, const CRect& rect)
{
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            // PtInRect leaves out the right and bottom edges. An empty CRect() holds no pixel, so
            // passing one checks that nothing was painted.
            const bool inside = rect.PtInRect({x, y});
            const int alpha = qAlpha(canvas.pixel(x, y));
            if (alpha != (inside ? 255 : 0))
                return ::testing::AssertionFailure() << "pixel " << x << "," << y << " alpha " << alpha;
        }
    return ::testing::AssertionSuccess();
}

std::vector<std::pair<int, int>> linePixels(int x0, int y0, int x1, int y1)
{
    std::vector<std::pair<int, int>> out;
    gdiline::rasterize(x0, y0, x1, y1, [&](int x, int y) { out.emplace_back(x, y); });
    return out;
}

} // namespace

TEST(GdiLine, LeavesOutTheEndPointAndRoundsToTheNearestPixel)
{
    using P = std::vector<std::pair<int, int>>;
    EXPECT_EQ(linePixels(0, 0, 3, 0), (P{{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_EQ(linePixels(3, 0, 0, 0), (P{{3, 0}, {2, 0}, {1, 0}}));
    EXPECT_EQ(linePixels(5, 5, 5, 5), P{});
    EXPECT_EQ(linePixels(0, 0, 0, -2), (P{{0, 0}, {0, -1}}));
    EXPECT_EQ(linePixels(0, 0, 3, 3), (P{{0, 0}, {1, 1}, {2, 2}}));
    // 1/4 and 3/4 round to the nearest row; the exact half goes toward the start.
    EXPECT_EQ(linePixels(0, 0, 4, 1), (P{{0, 0}, {1, 0}, {2, 0}, {3, 1}}));
    // Drawn backwards, the line takes another pixel at x = 2: the height there is exactly 0.5,
    // which goes to row 1, the start of this line, but to row 0 in the line above.
    EXPECT_EQ(linePixels(4, 1, 0, 0), (P{{4, 1}, {3, 1}, {2, 1}, {1, 0}}));
}

TEST(Gradient, InterpolateColorsTruncatesTowardZeroAndNeverReachesTheEnd)
{
    CDWordArray c;
    // The step is the difference divided by the count, so the end colour is not reached. Red moves
    // by 255 / 4 = 63.75, giving 63, 127 (from 127.5) and 191 (from 191.25).
    EXPECT_EQ(CGradient::InterpolateColors(RGB(0, 0, 0), RGB(255, 100, 10), 4, c), 4);
    ASSERT_EQ(c.GetSize(), 4);
    EXPECT_EQ(c[0], RGB(0, 0, 0));
    EXPECT_EQ(c[1], RGB(63, 25, 2));
    EXPECT_EQ(c[2], RGB(127, 50, 5));
    EXPECT_EQ(c[3], RGB(191, 75, 7));

    EXPECT_EQ(CGradient::InterpolateColors(RGB(255, 0, 0), RGB(0, 0, 0), 4, c), 4);
    EXPECT_EQ(c[1], RGB(192, 0, 0)); // 255 - 63.75 truncated toward zero
    // The offset is truncated, not the sum: -191.25 becomes -191, and 255 - 191 = 64. Truncating
    // 63.75 itself would give 63.
    EXPECT_EQ(c[3], RGB(64, 0, 0));

    // A count below 2 is raised to 2, and the return value says so. The second colour is then
    // halfway: 10 + 10/2 = 15, 10 + 20/2 = 20 and 10 + 30/2 = 25.
    for (int n : {1, 0, -5}) {
        EXPECT_EQ(CGradient::InterpolateColors(RGB(10, 10, 10), RGB(20, 30, 40), n, c), 2);
        ASSERT_EQ(c.GetSize(), 2);
        EXPECT_EQ(c[0], RGB(10, 10, 10));
        EXPECT_EQ(c[1], RGB(15, 20, 25));
    }
}

TEST(Gradient, RotatePointTurnsCounterClockwiseOnScreen)
{
    // The point is changed in place, so the second turn goes on from (10, 0) and ends at (0, 10),
    // left of the centre.
    QPointF p(20, 10);
    CGradient::RotatePoint(10, 10, p, 90); // right of the centre -> above it
    EXPECT_NEAR(p.x(), 10, 1e-9);
    EXPECT_NEAR(p.y(), 0, 1e-9);
    CGradient::RotatePoint(10, 10, p, 90);
    EXPECT_NEAR(p.x(), 0, 1e-9);
    EXPECT_NEAR(p.y(), 10, 1e-9);
}

TEST(Gradient, LinearAtZeroDegreesRunsFromTheBottomEdgeUpward)
{
    const CRect rect(0, 0, 200, 100);
    const QImage img = paint(rect, [&](QPainter& p) { CGradient().LinearGradient(p, rect, kBlack, kWhite, 0); });
    // Rows 100 (below) to -1 make 102 lines; row y has line 100 - y.
    CDWordArray colours;
    // Row 99 takes colour 1 and row 0 takes colour 100. Colours 0 and 101 belong to the lines just
    // outside the rectangle, so neither pure black nor pure white is expected inside.
    CGradient::InterpolateColors(kBlack, kWhite, 102, colours);
    for (int y = 0; y < 100; ++y) {
        const QRgb want = qRgb(GetRValue(colours[100 - y]), GetGValue(colours[100 - y]), GetBValue(colours[100 - y]));
        for (int x = 0; x < 200; x += 37)
            ASSERT_EQ(img.pixel(x, y), want) << x << "," << y;
    }
}

TEST(Gradient, LinearPutsTheFirstColourOnTheSideTheAngleNames)
{
    const CRect rect(3, 5, 203, 105);
    struct Case { double angle; QPoint first; QPoint opposite; };
    // The right and bottom edges are not part of the rectangle, so the last pixels are at 202 and
    // 104, not 203 and 105.
    const QPoint tl(3, 5), tr(202, 5), bl(3, 104), br(202, 104), l(3, 55), r(202, 55), t(103, 5), b(103, 104);
    // The first colour lies at the bottom for 0 degrees, on the right for 90, at the top for 180
    // and on the left for 270, with the corners between them.
    const Case cases[] = {{0, b, t},    {45, tl, br},  {90, r, l},   {135, tr, bl},
                          {180, t, b},  {225, br, tl}, {270, l, r},  {315, bl, tr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        const QImage img = paint(rect, [&](QPainter& p) { CGradient().LinearGradient(p, rect, kBlack, kWhite, c.angle); });
        // Diagonal lines start beyond the corner, so corners are not pure.
        EXPECT_LT(qGray(img.pixel(c.first)), 40);
        EXPECT_GT(qGray(img.pixel(c.opposite)), 215);
    }
}

// The angles run from -30 to 395, so negative ones and those above 360 are covered. The rectangles
// are a wide one, a tall one and a single pixel.
TEST(Gradient, LinearLinesTileTheRectangleAtEveryAngle)
{
    // Parallel one-pixel lines without gaps, and nothing outside the rectangle.
    for (const CRect& rect : {CRect(2, 3, 62, 33), CRect(4, 1, 21, 70), CRect(0, 0, 1, 1)})
        for (double angle = -30; angle < 400; angle += 17) {
            SCOPED_TRACE(angle);
            const QImage img =
                paint(rect, [&](QPainter& p) { CGradient().LinearGradient(p, rect, RGB(255, 0, 0), kBlack, angle); });
            ASSERT_TRUE(paintsExactly(img, rect));
        }
}

TEST(Gradient, RadialRingsGrowFromTheCentre)
{
    const CRect rect(1, 2, 81, 52);
    const QImage img = paint(rect, [&](QPainter& p) { CGradient().RadialGradient(p, rect, kBlack, kWhite, FALSE); });
    EXPECT_TRUE(paintsExactly(img, rect));
    // The centre is ((1 + 81) / 2, (2 + 52) / 2) = (41, 27). The points compared below lie 0, 20
    // and 39 pixels to its right, and must get lighter in that order.
    EXPECT_LT(qGray(img.pixel(41, 27)), 20);
    EXPECT_GT(qGray(img.pixel(1, 2)), 150);
    EXPECT_LT(qGray(img.pixel(41, 27)), qGray(img.pixel(61, 27)));
    EXPECT_LT(qGray(img.pixel(61, 27)), qGray(img.pixel(80, 27)));

    // TRUE exchanges the two colours, so the centre is now the light end.
    const QImage swapped = paint(rect, [&](QPainter& p) { CGradient().RadialGradient(p, rect, kBlack, kWhite, TRUE); });
    EXPECT_GT(qGray(swapped.pixel(41, 27)), 235);
    EXPECT_LT(qGray(swapped.pixel(1, 2)), 100);
}

TEST(Gradient, EmptyRectanglesDrawNothing)
{
    // One has no width, one no height, and one has its right edge left of its left edge.
    for (const CRect& rect : {CRect(5, 5, 5, 40), CRect(5, 5, 40, 5), CRect(40, 5, 5, 40)}) {
        const QImage radial = paint(CRect(0, 0, 40, 40), [&](QPainter& p) { CGradient().RadialGradient(p, rect, kBlack, kWhite, FALSE); });
        const QImage linear = paint(CRect(0, 0, 40, 40), [&](QPainter& p) { CGradient().LinearGradient(p, rect, kBlack, kWhite, 30); });
        EXPECT_TRUE(paintsExactly(radial, CRect()));
        EXPECT_TRUE(paintsExactly(linear, CRect()));
    }
}
