/*
 * Checks the picture class through its public calls: which sizes and depths it accepts, how pixels
 * are read and written at 8, 24 and 32 bits, and what cropping, flipping, resampling and QImage
 * conversion do to them. Most tests build a picture with a maker from the test helpers, change it
 * in place and compare it with a copy kept untouched or with known values. The tests share no
 * pictures, so they can run in any order.
 */
#include <QImage>
#include <gtest/gtest.h>

#include "imagetestutil.h"

namespace {

// Leaves rgbReserved out: a pixel read from a 24-bit picture has 255 there, while a palette entry
// may hold something else. Alpha therefore needs its own check.
bool sameColor(RGBQUAD a, RGBQUAD b)
{
    return a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue;
}

} // namespace

TEST(RasterImage, CreateRefusesBadSizesAndDepths)
{
    struct Case { long w, h; int bpp; bool ok; };
    // 32769 x 1 has few pixels, so it is the length of the side that rules it out; 32768 x 32768
    // keeps to that side length but makes 2^30 pixels.
    const Case cases[] = {
        {1, 1, 8, true}, {3, 2, 24, true}, {5, 1, 32, true},
        {0, 5, 24, false}, {5, -1, 24, false}, {32769, 1, 24, false},
        {32768, 32768, 8, false}, // more pixels than the limit
        {4, 4, 16, false},
    };
    for (const Case& c : cases) {
        CRasterImage image;
        EXPECT_EQ(image.Create(c.w, c.h, c.bpp), c.ok) << c.w << "x" << c.h << "@" << c.bpp;
        // The return value and IsValid() must agree, and a refusal must also leave an error text.
        EXPECT_EQ(image.IsValid(), c.ok);
        if (!c.ok) {
            EXPECT_FALSE(image.GetLastError().IsEmpty());
        }
    }
}

TEST(RasterImage, PixelAccessPerLayout)
{
    CRasterImage rgb;
    ASSERT_TRUE(rgb.Create(5, 3, 24));
    EXPECT_EQ(rgb.GetEffWidth(), 16u); // 15 bytes padded to a 4-byte boundary
    rgb.SetPixelColor(4, 2, RGB(10, 20, 30));
    const RGBQUAD c = rgb.GetPixelColor(4, 2);
    EXPECT_EQ(c.rgbRed, 10);
    EXPECT_EQ(c.rgbGreen, 20);
    EXPECT_EQ(c.rgbBlue, 30);
    EXPECT_EQ(c.rgbReserved, 255);
    // GetBits takes the same y as the pixel calls, and pixel 4 starts at byte 4 * 3 = 12 of its
    // row.
    EXPECT_EQ(rgb.GetBits(2)[12], 30); // blue first in memory
    EXPECT_FALSE(rgb.AlphaIsValid());

    CRasterImage argb;
    ASSERT_TRUE(argb.Create(2, 2, 32));
    // RGBQUAD lists blue, green, red, reserved, so 77 is the alpha; the last argument asks for it
    // to be written too.
    argb.SetPixelColor(1, 0, RGBQUAD{1, 2, 3, 77}, true);
    EXPECT_EQ(argb.AlphaGet(1, 0), 77);
    argb.SetPixelColor(1, 0, RGB(9, 9, 9)); // colour only
    EXPECT_EQ(argb.AlphaGet(1, 0), 77);

    CRasterImage indexed = makeIndexed(4, 4);
    EXPECT_EQ(indexed.GetPixelIndex(1, 2), 3);
    EXPECT_EQ(indexed.GetTransIndex(), 3);
    // The pixel held index 0 before, so reading 9 shows that the colour was turned back into its
    // palette index.
    indexed.SetPixelColor(0, 0, indexed.GetPaletteColor(9));
    EXPECT_EQ(indexed.GetPixelIndex(0, 0), 9);

    // Outside the picture: reads give zero, writes are ignored.
    EXPECT_EQ(rgb.GetPixelColor(-1, 0).rgbReserved, 0);
    rgb.SetPixelColor(5, 0, RGB(1, 1, 1));
    // Column 4 is one past the edge. The pattern (x + y) % 16 would give 4 there, so 0 can't be
    // mistaken for a real pixel.
    EXPECT_EQ(indexed.GetPixelIndex(4, 0), 0);
}

TEST(RasterImage, TransparencyFollowsLayoutChanges)
{
    CRasterImage image = makeIndexed(4, 4);
    // Taken while the picture still has its index, because after the change to 24 bits only the
    // colour is left to compare.
    const RGBQUAD key = image.GetPaletteColor(3);
    image.SetTransIndex(16); // past the palette
    EXPECT_EQ(image.GetTransIndex(), -1);
    EXPECT_FALSE(image.IsTransparent());
    image.SetTransIndex(3);
    // The transparent index becomes a transparent colour: the index reads -1 from here on, yet the
    // picture stays transparent.
    ASSERT_TRUE(image.IncreaseBpp(24));
    EXPECT_EQ(image.GetTransIndex(), -1);
    EXPECT_TRUE(image.IsTransparent());
    EXPECT_TRUE(sameColor(image.GetTransColor(), key));
    // A lower depth than the present 24 is refused.
    EXPECT_FALSE(image.IncreaseBpp(8));

    ASSERT_TRUE(image.AlphaCreate());
    EXPECT_EQ(image.GetBpp(), 32);
    // Pixel (2, 2) has index 4, not the transparent 3, so it starts out opaque.
    EXPECT_EQ(image.AlphaGet(2, 2), 255);
    image.AlphaDelete();
    EXPECT_EQ(image.GetBpp(), 24);
    EXPECT_TRUE(sameColor(image.GetPixelColor(1, 2), key)); // (1 + 2) % 16 == 3
}

TEST(RasterImage, CropFlipMirror)
{
    for (int bpp : {8, 24, 32}) {
        const CRasterImage source = makeGradient(6, 4, bpp);
        CRasterImage image = source;
        // The right and bottom edges are exclusive: 4 - 1 = 3 columns and 3 - 1 = 2 rows, so the
        // last pixel (2, 1) comes from (3, 2).
        ASSERT_TRUE(image.Crop(1, 1, 4, 3));
        EXPECT_EQ(image.GetWidth(), 3);
        EXPECT_EQ(image.GetHeight(), 2);
        EXPECT_TRUE(sameColor(image.GetPixelColor(0, 0), source.GetPixelColor(1, 1)));
        EXPECT_TRUE(sameColor(image.GetPixelColor(2, 1), source.GetPixelColor(3, 2)));
        EXPECT_FALSE(image.Crop(2, 0, 2, 2)); // empty rectangle
        EXPECT_EQ(image.GetWidth(), 3);

        image = source;
        // Flip swaps rows: of 4 rows, row 0 now shows row 3. Mirror then swaps columns, which
        // brings corner (5, 3) to (0, 0).
        ASSERT_TRUE(image.Flip());
        EXPECT_TRUE(sameColor(image.GetPixelColor(2, 0), source.GetPixelColor(2, 3)));
        ASSERT_TRUE(image.Mirror());
        EXPECT_TRUE(sameColor(image.GetPixelColor(0, 0), source.GetPixelColor(5, 3)));
        EXPECT_EQ(image.AlphaGet(0, 0), source.AlphaGet(5, 3));
        // Each call undoes itself, so a second round must restore the source exactly.
        image.Mirror();
        image.Flip();
        EXPECT_EQ(maxChannelDifference(image, source), 0) << bpp;
    }
}

TEST(RasterImage, ResampleGivesSizeAndKeepsFlatColour)
{
    const RGBQUAD colour{40, 150, 220, 255};
    struct Case { long w, h; };
    // From 13 x 9 these cover a single pixel, a reduction and two enlargements.
    const Case sizes[] = {{1, 1}, {7, 3}, {40, 25}, {200, 100}};
    for (ResampleMode mode : {ResampleMode::Nearest, ResampleMode::Bilinear, ResampleMode::Bicubic})
        for (int bpp : {8, 24, 32})
            for (const Case& s : sizes) {
                CRasterImage image = makeFlat(13, 9, bpp, colour);
                ASSERT_TRUE(image.Resample(s.w, s.h, mode));
                EXPECT_EQ(image.GetWidth(), s.w);
                EXPECT_EQ(image.GetHeight(), s.h);
                const CRasterImage expected = makeFlat(s.w, s.h, 24, colour);
                // No difference at all is allowed: filter weights that don't add up to one would
                // shift a flat colour by a step or more.
                EXPECT_EQ(maxChannelDifference(image, expected), 0) << int(mode) << " " << bpp << " " << s.w;
                if (bpp == 32) {
                    EXPECT_EQ(image.AlphaGet(s.w - 1, s.h - 1), 255);
                }
            }
}

TEST(RasterImage, ResampleNearestTakesTruncatedPosition)
{
    const CRasterImage source = makeGradient(10, 4, 24);
    CRasterImage image = source;
    ASSERT_TRUE(image.Resample(4, 3, ResampleMode::Nearest));
    // With whole-number division the columns come from 0, 2, 5 and 7 and the rows from 0, 1 and 2.
    for (long y = 0; y < 3; ++y)
        for (long x = 0; x < 4; ++x)
            EXPECT_TRUE(sameColor(image.GetPixelColor(x, y), source.GetPixelColor(x * 10 / 4, y * 4 / 3)));

    // A zero width or height is refused and leaves the picture as it was.
    EXPECT_FALSE(image.Resample(0, 5, ResampleMode::Nearest));
    EXPECT_EQ(image.GetWidth(), 4);
}

TEST(RasterImage, ResampleKeepsAlphaAndDoesNotBleedTransparentColour)
{
    // Left half opaque red, right half transparent green.
    CRasterImage image;
    ASSERT_TRUE(image.Create(8, 8, 32));
    for (long y = 0; y < 8; ++y)
        for (long x = 0; x < 8; ++x)
            image.SetPixelColor(x, y, x < 4 ? RGBQUAD{0, 0, 255, 255} : RGBQUAD{0, 255, 0, 0}, true);
    ASSERT_TRUE(image.Resample(5, 5, ResampleMode::Bilinear));
    ASSERT_TRUE(image.AlphaIsValid());
    EXPECT_EQ(image.AlphaGet(0, 0), 255);
    EXPECT_EQ(image.AlphaGet(4, 4), 0);
    const RGBQUAD edge = image.GetPixelColor(2, 2); // straddles both halves
    EXPECT_GT(edge.rgbReserved, 0);
    EXPECT_LT(edge.rgbReserved, 255);
    // Colour has to be weighted by alpha. A plain average of equal shares would give about 127 red
    // and 127 green, a green fringe from pixels nobody can see.
    EXPECT_EQ(edge.rgbRed, 255);
    EXPECT_EQ(edge.rgbGreen, 0);
}

TEST(RasterImage, QImageRoundTripPerLayout)
{
    for (int bpp : {8, 24, 32}) {
        const CRasterImage source = bpp == 8 ? makeIndexed(9, 5) : makeGradient(9, 5, bpp);
        const QImage q = source.ToQImage();
        const QImage::Format expected =
            bpp == 8 ? QImage::Format_Indexed8 : (bpp == 32 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        EXPECT_EQ(q.format(), expected);
        // In the indexed picture (4, 2) has index 4 + 2 = 6, so it is expected with its own alpha;
        // only index 3 would be expected as 0.
        EXPECT_EQ(q.pixel(4, 2), qRgba(source.GetPixelColor(4, 2).rgbRed, source.GetPixelColor(4, 2).rgbGreen,
                                       source.GetPixelColor(4, 2).rgbBlue,
                                       bpp == 8 && source.GetPixelIndex(4, 2) == 3 ? 0 : source.AlphaGet(4, 2)));
        CRasterImage back;
        ASSERT_TRUE(back.CreateFromQImage(q));
        EXPECT_EQ(back.GetBpp(), bpp);
        EXPECT_EQ(maxChannelDifference(back, source), 0);
        EXPECT_EQ(back.GetTransIndex(), source.GetTransIndex());
    }

    // A premultiplied QImage comes in as plain alpha.
    QImage pre(2, 1, QImage::Format_ARGB32_Premultiplied);
    // For this format setPixel stores the value as given, so 100 is red already multiplied by
    // alpha. Undoing that gives 100 * 255 / 128, about 199.
    pre.setPixel(0, 0, qRgba(100, 50, 0, 128));
    pre.setPixel(1, 0, qRgba(0, 0, 0, 255));
    CRasterImage image;
    ASSERT_TRUE(image.CreateFromQImage(pre));
    EXPECT_EQ(image.GetBpp(), 32);
    EXPECT_EQ(image.AlphaGet(0, 0), 128);
    EXPECT_NEAR(image.GetPixelColor(0, 0).rgbRed, 199, 2);
}
