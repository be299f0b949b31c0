// The image effects on pictures, without any page object.
#include <gtest/gtest.h>

#include "images_env.h"
#include "objects/images/imageeffects.h"

using images_test::MakePattern;
using images_test::SamePixels;
namespace fx = imageeffects;

namespace {

// Builds a 24-bit picture in one colour, so that every 3 x 3 window inside it holds equal values
// and a neighbourhood effect reduces to plain arithmetic on that colour.
CRasterImage Flat(long w, long h, COLORREF c)
{
    CRasterImage p;
    p.Create(w, h, 24);
    for (long y = 0; y < h; ++y)
        for (long x = 0; x < w; ++x)
            p.SetPixelColor(x, y, c);
    return p;
}

// Turns a pixel into a COLORREF so that one comparison covers red, green and blue; the fourth byte
// of the RGBQUAD is left out and cannot make equal colours differ.
COLORREF At(const CRasterImage& p, long x, long y)
{
    const RGBQUAD q = p.GetPixelColor(x, y);
    return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
}

// Passed wherever the effect's result must not depend on the object's size. The Resample checks
// pass their own sizes instead.
const CSize kAnySize{40, 30};

} // namespace

TEST(ImageEffects, EachFlipTwiceGivesBackThePicture)
{
    for (int type : {fx::FlipHorizontal, fx::FlipVertical}) {
        const CRasterImage original = MakePattern(7, 5);
        CRasterImage p = original;
        ASSERT_TRUE(fx::Apply(p, type, kAnySize));
        // Without this check an effect that did nothing would pass, since the picture would equal
        // the original after the second call as well.
        EXPECT_FALSE(SamePixels(p, original)) << type;
        ASSERT_TRUE(fx::Apply(p, type, kAnySize));
        EXPECT_TRUE(SamePixels(p, original)) << type;
    }
}

TEST(ImageEffects, FlipsMoveCornersToTheRightPlace)
{
    const CRasterImage original = MakePattern(7, 5);
    CRasterImage mirrored = original, upsideDown = original;
    fx::Apply(mirrored, fx::FlipHorizontal, kAnySize);
    fx::Apply(upsideDown, fx::FlipVertical, kAnySize);
    // In the 7 x 5 picture a mirrored pixel moves from x to 6 - x and an upside-down one from y to
    // 4 - y, so opposite corners pin both the axis and the last index.
    EXPECT_EQ(At(mirrored, 0, 0), At(original, 6, 0));
    EXPECT_EQ(At(mirrored, 6, 4), At(original, 0, 4));
    EXPECT_EQ(At(upsideDown, 0, 0), At(original, 0, 4));
    EXPECT_EQ(At(upsideDown, 6, 4), At(original, 6, 0));
}

TEST(ImageEffects, ResampleGivesTheObjectSize)
{
    CRasterImage p = MakePattern(10, 8);
    ASSERT_TRUE(fx::Apply(p, fx::Resample, CSize(200, 100)));
    EXPECT_EQ(p.GetWidth(), 200);
    EXPECT_EQ(p.GetHeight(), 100);
    // Nearest pixel: the top-left corner keeps its colour exactly.
    EXPECT_EQ(At(p, 0, 0), At(MakePattern(10, 8), 0, 0));

    // A mirrored rectangle gives no valid size; the picture stays.
    CRasterImage q = MakePattern(10, 8);
    // The width of -20 must be refused before the picture is touched, because the caller keeps
    // using the old pixels after a FALSE result.
    EXPECT_FALSE(fx::Apply(q, fx::Resample, CSize(-20, 10)));
    EXPECT_TRUE(SamePixels(q, MakePattern(10, 8)));
}

TEST(ImageEffects, TypesWithoutAnOperationChangeNothing)
{
    for (int type : {4, 5, 26, 28, 40, -1, 1000}) {
        CRasterImage p = MakePattern(6, 6);
        EXPECT_FALSE(fx::Apply(p, type, kAnySize)) << type;
        EXPECT_TRUE(SamePixels(p, MakePattern(6, 6))) << type;
    }
    // An empty picture is refused even for a type that has an operation, and it must not come back
    // as a created one.
    CRasterImage empty;
    EXPECT_FALSE(fx::Apply(empty, fx::Negative, kAnySize));
    EXPECT_FALSE(empty.IsValid());
}

// Single-colour pictures make the arithmetic of each effect visible.
TEST(ImageEffects, PointOperationsFollowTheirFormulas)
{
    struct Case
    {
        int type;
        COLORREF in;
        COLORREF out;
    };
    // The brightness rows move each channel by 20 and clamp it to 0..255: 250 + 20 stops at 255
    // and 10 - 20 stops at 0. A result stored without clamping would wrap round in its byte.
    const Case cases[] = {
        {fx::MoreContrast, RGB(100, 128, 200), RGB(93, 128, 218)},    // (c - 128) * 1.25 + 128
        {fx::LessContrast, RGB(100, 128, 200), RGB(107, 128, 182)},   // (c - 128) * 0.75 + 128
        {fx::MoreBrightness, RGB(100, 250, 0), RGB(120, 255, 20)},
        {fx::LessBrightness, RGB(100, 10, 0), RGB(80, 0, 0)},
        {fx::Negative, RGB(0, 100, 255), RGB(255, 155, 0)},
        {fx::GrayScale, RGB(255, 0, 0), RGB(76, 76, 76)},              // 0.299 * 255
        {fx::Sepia, RGB(100, 100, 100), RGB(135, 120, 94)},
        {fx::RedShift, RGB(1, 2, 3), RGB(255, 2, 3)},
        // Flat areas: the outline kernel sums to 0 (white), blur/soften keep
        // the colour, sharpen (sum 7, factor 7) keeps it, relief gives 127.
        {fx::Outline, RGB(10, 200, 90), RGB(255, 255, 255)},
        {fx::Blur, RGB(10, 200, 90), RGB(10, 200, 90)},
        {fx::Soften, RGB(10, 200, 90), RGB(10, 200, 90)},
        {fx::Sharpen, RGB(10, 200, 90), RGB(10, 200, 90)},
        {fx::Relief, RGB(10, 200, 90), RGB(127, 127, 127)},
        {fx::Edge, RGB(10, 200, 90), RGB(0, 0, 0)},
        {fx::Median, RGB(10, 200, 90), RGB(10, 200, 90)},
    };
    for (const Case& c : cases) {
        CRasterImage p = Flat(5, 4, c.in);
        fx::Apply(p, c.type, kAnySize);
        EXPECT_EQ(At(p, 2, 2), c.out) << "type " << c.type;
        // The corner must match the inside, so missing neighbours may not count as 0. With Outline
        // and a channel of 10, only three neighbours in the sum would give 255 - (80 - 30) = 205
        // instead of 255.
        EXPECT_EQ(At(p, 0, 0), c.out) << "type " << c.type << " at the edge";
    }
}

TEST(ImageEffects, NeighbourhoodOperationsSeeTheirNeighbours)
{
    // One dark pixel in white.
    CRasterImage dot = Flat(7, 7, RGB(255, 255, 255));
    // In the middle of a 7 x 7 picture the dot's whole neighbourhood lies inside, so edge handling
    // plays no part in the values around it.
    dot.SetPixelColor(3, 3, RGB(0, 0, 0));

    CRasterImage median = dot;
    fx::Apply(median, fx::Median, kAnySize);
    EXPECT_EQ(At(median, 3, 3), RGB(255, 255, 255)) << "a lone pixel is voted away";

    // The dot spreads down and right to (4,4) but not up and left to (2,2), so the darkest value
    // is not taken from a centred window. A centred 3 x 3 one would darken (2,2) too.
    CRasterImage eroded = dot;
    fx::Apply(eroded, fx::Erode, kAnySize);
    EXPECT_EQ(At(eroded, 3, 3), RGB(0, 0, 0));
    EXPECT_EQ(At(eroded, 4, 4), RGB(0, 0, 0)) << "dark areas grow";
    EXPECT_EQ(At(eroded, 2, 2), RGB(255, 255, 255));

    CRasterImage edges = dot;
    fx::Apply(edges, fx::Edge, kAnySize);
    EXPECT_EQ(At(edges, 4, 3), RGB(255, 255, 255)) << "next to the dot the difference is full";
    EXPECT_EQ(At(edges, 0, 0), RGB(0, 0, 0));

    CRasterImage outline = dot;
    fx::Apply(outline, fx::Outline, kAnySize);
    EXPECT_EQ(At(outline, 3, 3), RGB(255, 255, 255)) << "8 * 0 - 8 * 255 is clamped, 255 - that is white";
    // Eight times the white centre less seven white neighbours and the dark one is 2040 - 1785 =
    // 255, and the result is inverted to 0.
    EXPECT_EQ(At(outline, 2, 3), RGB(0, 0, 0)) << "a neighbour of the dot: 255 - 255";

    CRasterImage blurred = dot;
    fx::Apply(blurred, fx::Blur, kAnySize);
    // The quotient is 226.67, so this value also fixes that the division truncates; rounding would
    // give 227.
    EXPECT_EQ(At(blurred, 3, 3), RGB(226, 226, 226));   // 8 * 255 / 9
}

// Relief: 127 + the pixel above - the pixel below and to the right, edges
// clamped. Grey v = 40 * y + 10 * x on a 3 x 4 picture, worked by hand; the
// picture turned upside down would give 197 inside instead of 37.
TEST(ImageEffects, ReliefLightsFromAbove)
{
    CRasterImage p;
    ASSERT_TRUE(p.Create(3, 4, 24));
    for (long y = 0; y < 4; ++y)
        for (long x = 0; x < 3; ++x) {
            // The largest value is 40 * 3 + 10 * 2 = 140, so the cast to BYTE loses nothing and
            // all grey values stay distinct.
            const BYTE v = static_cast<BYTE>(40 * y + 10 * x);
            p.SetPixelColor(x, y, RGB(v, v, v));
        }
    ASSERT_TRUE(fx::Apply(p, fx::Relief, kAnySize));
    struct Case { long x, y; BYTE v; };
    // Read upside down, (1,1) would become 127 + v(1,2) 90 - v(2,0) 20 = 197. The unequal width
    // and height also expose swapped coordinates.
    const Case cases[] = {
        {1, 1, 37},  // 127 + v(1,0) 10 - v(2,2) 100
        {0, 2, 37},  // 127 + v(0,1) 40 - v(1,3) 130
        {2, 0, 87},  // 127 + v(2,0) 20 - v(2,1) 60: above and right clamp
        {0, 3, 77},  // 127 + v(0,2) 80 - v(1,3) 130: below clamps
        {2, 3, 87},  // 127 + v(2,2) 100 - v(2,3) 140
    };
    for (const Case& c : cases)
        EXPECT_EQ(At(p, c.x, c.y), RGB(c.v, c.v, c.v)) << c.x << "," << c.y;
}

// Noise: each channel moves by its own amount within +-50, so a grey
// picture turns coloured and stays grey only by chance.
TEST(ImageEffects, NoiseMovesEachChannelOnItsOwn)
{
    // Starting from 128, a shift of 50 either way stays between 78 and 178, so no clamping hides a
    // larger shift or pulls the average to one side.
    CRasterImage p = Flat(32, 32, RGB(128, 128, 128));
    ASSERT_TRUE(fx::Apply(p, fx::Noise, kAnySize));
    int grey = 0;
    long sum[3] = {0, 0, 0};
    for (long y = 0; y < 32; ++y)
        for (long x = 0; x < 32; ++x) {
            const RGBQUAD q = p.GetPixelColor(x, y);
            const int c[3] = {q.rgbRed, q.rgbGreen, q.rgbBlue};
            for (int k = 0; k < 3; ++k) {
                EXPECT_GE(c[k], 78);
                EXPECT_LE(c[k], 178);
                sum[k] += c[k];
            }
            grey += c[0] == c[1] && c[1] == c[2];
        }
    // If 101 shifts are equally likely, a pixel stays grey once in 101 * 101 cases, about 0.1
    // pixels out of 1024, so 10 leaves wide room while one shared shift for all channels would
    // fail.
    EXPECT_LT(grey, 10) << "of 1024 pixels";
    for (long total : sum)
        EXPECT_NEAR(total / 1024.0, 128.0, 6.0);
}

// The second call must not continue the random sequence of the first. Images store only the list
// of effects and replay it on the picture file, so a sequence that ran on would show other pixels
// after each reload.
TEST(ImageEffects, RandomEffectsRepeatExactlyAndChangeThePicture)
{
    for (int type : {fx::Jitter, fx::Noise}) {
        CRasterImage first = MakePattern(20, 20), second = MakePattern(20, 20);
        ASSERT_TRUE(fx::Apply(first, type, kAnySize));
        ASSERT_TRUE(fx::Apply(second, type, kAnySize));
        EXPECT_TRUE(SamePixels(first, second)) << type;
        EXPECT_FALSE(SamePixels(first, MakePattern(20, 20))) << type;
    }
}

TEST(ImageEffects, CircleTransformsKeepSizeAndCentre)
{
    for (int type : {fx::CylinderMirror, fx::ConcaveLens, fx::ConvexLens, fx::Swirl}) {
        const CRasterImage original = MakePattern(21, 21);
        CRasterImage p = original;
        ASSERT_TRUE(fx::Apply(p, type, kAnySize)) << type;
        EXPECT_EQ(p.GetWidth(), 21);
        EXPECT_EQ(p.GetHeight(), 21);
        EXPECT_FALSE(SamePixels(p, original)) << type;
        // With 21 pixels a side, (10,10) is an exact centre. The cylinder mirror is left out
        // because its centre is not held to this rule.
        if (type != fx::CylinderMirror) {
            EXPECT_EQ(At(p, 10, 10), At(original, 10, 10)) << type << ": the centre maps to itself";
        }
    }
}

TEST(ImageEffects, PalettePicturesAreWidenedFirst)
{
    CRasterImage p;
    ASSERT_TRUE(p.Create(4, 4, 8));   // grey ramp palette
    for (long y = 0; y < 4; ++y)
        for (long x = 0; x < 4; ++x)
            p.SetPixelIndex(x, y, 100);
    ASSERT_TRUE(fx::Apply(p, fx::Negative, kAnySize));
    // Index 100 stands for grey 100 in the ramp, so the negative is 155, and the picture stays at
    // 24 bits afterwards instead of returning to a palette.
    EXPECT_EQ(p.GetBpp(), 24);
    EXPECT_EQ(At(p, 1, 1), RGB(155, 155, 155));
}
