/*
 * Checks the reduction of pictures to 8 bits on two levels: first the search for the nearest
 * palette colour alone, against a plain full search, then DecreaseBpp on whole pictures with and
 * without error diffusion. Random palettes and queries come from fixed seeds, so a failure repeats
 * on the next run. The diffusion test compares averages over squares, because single pixels are
 * meant to differ from the source.
 */
#include <gtest/gtest.h>

#include <random>

#include "imagetestutil.h"
#include "platform/image/palettematcher.h"

namespace {

// A palette unlike any regular grid: 256 random colours plus pure black and white.
std::vector<RGBQUAD> randomPalette(unsigned seed)
{
    std::mt19937 gen(seed);
    std::vector<RGBQUAD> pal;
    // The cast keeps the low 8 bits of each draw. Black and white follow at 254 and 255, which
    // makes 256 entries.
    for (int i = 0; i < 254; ++i)
        pal.push_back(RGBQUAD{BYTE(gen()), BYTE(gen()), BYTE(gen()), 0});
    pal.push_back(RGBQUAD{0, 0, 0, 0});
    pal.push_back(RGBQUAD{255, 255, 255, 0});
    return pal;
}

// The reference answer, by squared distance. The strict comparison keeps the lowest index among
// equals, and the starting value 1 << 30 lies above the largest distance, 3 * 255 * 255 = 195075.
int bruteNearest(const std::vector<RGBQUAD>& pal, int r, int g, int b)
{
    int best = 0, bestD = 1 << 30;
    for (size_t i = 0; i < pal.size(); ++i) {
        const int dr = r - pal[i].rgbRed, dg = g - pal[i].rgbGreen, db = b - pal[i].rgbBlue;
        if (dr * dr + dg * dg + db * db < bestD) {
            bestD = dr * dr + dg * dg + db * db;
            best = static_cast<int>(i);
        }
    }
    return best;
}

} // namespace

TEST(PaletteMatcher, AgreesWithFullSearch)
{
    for (unsigned seed : {1u, 2u}) {
        const auto pal = randomPalette(seed);
        PaletteMatcher matcher(pal.data(), static_cast<int>(pal.size()));
        // A seed of its own, since the palette's seed would make the queries repeat the bytes the
        // palette was built from.
        std::mt19937 gen(seed + 100);
        for (int i = 0; i < 20000; ++i) {
            const int r = gen() & 0xFF, g = gen() & 0xFF, b = gen() & 0xFF;
            ASSERT_EQ(matcher.nearest(r, g, b), bruteNearest(pal, r, g, b)) << r << "," << g << "," << b;
        }
    }
    // Equal entries: the lower index wins, as GetNearestIndex promises.
    const RGBQUAD twins[3] = {{0, 0, 9, 0}, {5, 5, 5, 0}, {5, 5, 5, 0}};
    PaletteMatcher matcher(twins, 3);
    EXPECT_EQ(matcher.nearest(5, 5, 5), 1);
}

TEST(DecreaseBpp, FlatPaletteColourStaysExact)
{
    const auto pal = randomPalette(3);
    for (bool diffusion : {true, false})
        for (int bpp : {24, 32}) {
            CRasterImage image = makeFlat(33, 17, bpp, pal[77]);
            image.SetPixelColor(0, 0, pal[77]);
            // The colour is in the palette, so the error at each pixel is zero and diffusion has
            // nothing to pass on; both modes must give index 77 everywhere.
            ASSERT_TRUE(image.DecreaseBpp(8, diffusion, pal.data(), 256));
            EXPECT_EQ(image.GetBpp(), 8);
            EXPECT_EQ(image.GetNumColors(), 256);
            EXPECT_FALSE(image.AlphaIsValid());
            for (long y = 0; y < image.GetHeight(); ++y)
                for (long x = 0; x < image.GetWidth(); ++x)
                    ASSERT_EQ(image.GetPixelIndex(x, y), 77) << x << "," << y;
        }
}

TEST(DecreaseBpp, DiffusionKeepsMeanColourOfGradient)
{
    // A coarse palette: 4 levels per channel. Nearest colour alone shifts the
    // mean of a smooth gradient; diffusion keeps it close to the original.
    std::vector<RGBQUAD> pal;
    // Gives 64 colours with channel values 0, 85, 170 and 255.
    for (int r = 0; r < 4; ++r)
        for (int g = 0; g < 4; ++g)
            for (int b = 0; b < 4; ++b)
                pal.push_back(RGBQUAD{BYTE(b * 85), BYTE(g * 85), BYTE(r * 85), 0});
    const CRasterImage source = makeGradient(120, 80, 24);
    // Averages one channel (0 red, 1 green, otherwise blue) over a square that must lie inside the
    // picture.
    auto mean = [](const CRasterImage& image, int channel, long x0, long y0, long size) {
        double sum = 0;
        for (long y = y0; y < y0 + size; ++y)
            for (long x = x0; x < x0 + size; ++x) {
                const RGBQUAD c = image.GetPixelColor(x, y);
                sum += channel == 0 ? c.rgbRed : (channel == 1 ? c.rgbGreen : c.rgbBlue);
            }
        return sum / double(size * size);
    };
    CRasterImage diffused = source;
    ASSERT_TRUE(diffused.DecreaseBpp(8, true, pal.data(), static_cast<int>(pal.size())));
    CRasterImage nearest = source;
    ASSERT_TRUE(nearest.DecreaseBpp(8, false, pal.data(), static_cast<int>(pal.size())));
    // Squares of 20 x 20 away from the borders hold 400 pixels, enough for the errors to even out.
    for (long x0 : {10L, 50L, 90L})
        for (int channel = 0; channel < 3; ++channel) {
            const double want = mean(source, channel, x0, 30, 20);
            EXPECT_NEAR(mean(diffused, channel, x0, 30, 20), want, 4.0) << x0 << " " << channel;
        }
    // Over the whole picture the plain nearest mapping is worse somewhere.
    double worstNearest = 0;
    // A red of 40 goes to 0 rather than 85, so a square of similar values shifts as a whole. This
    // shows that the limit of 4 above isn't met by nearest colour alone.
    for (long x0 = 0; x0 < 120; x0 += 20)
        worstNearest = std::max(worstNearest, std::abs(mean(nearest, 0, x0, 0, 20) - mean(source, 0, x0, 0, 20)));
    EXPECT_GT(worstNearest, 8.0);
}

TEST(DecreaseBpp, RefusesOtherDepthsAndReducesIndexedPictures)
{
    CRasterImage image = makeGradient(8, 8, 24);
    // A refused depth must leave the picture at 24 bits.
    EXPECT_FALSE(image.DecreaseBpp(4, true));
    EXPECT_EQ(image.GetBpp(), 24);

    // Without a palette a uniform one is used; an 8-bit picture is remapped.
    CRasterImage indexed = makeIndexed(8, 8);
    ASSERT_TRUE(indexed.DecreaseBpp(8, false));
    EXPECT_EQ(indexed.GetNumColors(), 256);
    // The transparent index 3 of the old palette isn't carried over to the new one.
    EXPECT_EQ(indexed.GetTransIndex(), -1);
    EXPECT_LE(maxChannelDifference(indexed, makeIndexed(8, 8)), 30);
}
