#include <gtest/gtest.h>

#include <QImage>
#include <array>
#include <map>
#include <random>

#include "render/colorquantizer.h"
#include "render/dib.h"

namespace {

using Palette = std::array<RGBQUAD, 256>;

Palette paletteOf(const CColorQuantizer& q)
{
    Palette p{};
    q.GetPalette(p.data());
    return p;
}

bool isZero(const RGBQUAD& c)
{
    return c.rgbRed == 0 && c.rgbGreen == 0 && c.rgbBlue == 0 && c.rgbReserved == 0;
}

// Tree order of a 7-bit leaf: red, green and blue bits interleaved from the top.
unsigned treeKey(int r, int g, int b)
{
    unsigned key = 0;
    for (int bit = 7; bit >= 1; --bit)
        key = (key << 3) | (((r >> bit) & 1) << 2) | (((g >> bit) & 1) << 1) | ((b >> bit) & 1);
    return key;
}

} // namespace

TEST(ColorQuantizer, FewColoursGiveExactLeafMeansInTreeOrder)
{
    // Colours that differ only in their lowest bit share a 7-bit leaf.
    const std::vector<QRgb> colours = {qRgb(10, 20, 30), qRgb(11, 21, 31), qRgb(11, 20, 30), qRgb(200, 0, 0),
                                       qRgb(0, 200, 0),  qRgb(0, 0, 200),  qRgb(255, 255, 255), qRgb(128, 64, 32),
                                       qRgb(129, 65, 33), qRgb(7, 250, 3)};
    QImage image(13, 7, QImage::Format_RGB32);
    std::map<unsigned, std::array<unsigned long, 4>> expected; // key -> r, g, b sums, count
    int i = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = colours[static_cast<size_t>((i++ * 7) % colours.size())];
            image.setPixel(x, y, c);
            auto& e = expected[treeKey(qRed(c), qGreen(c), qBlue(c))];
            e[0] += qRed(c);
            e[1] += qGreen(c);
            e[2] += qBlue(c);
            e[3] += 1;
        }

    CColorQuantizer q(256, 7);
    const auto dibBytes = dib::fromQImage(image);
    ASSERT_TRUE(q.AddBitmapColors(dibBytes.data()));
    EXPECT_EQ(q.GetLeafCount(), expected.size());
    const Palette p = paletteOf(q);
    size_t k = 0;
    for (const auto& [key, e] : expected) {
        SCOPED_TRACE(k);
        EXPECT_EQ(p[k].rgbRed, e[0] / e[3]);
        EXPECT_EQ(p[k].rgbGreen, e[1] / e[3]);
        EXPECT_EQ(p[k].rgbBlue, e[2] / e[3]);
        ++k;
    }
    for (; k < p.size(); ++k)
        EXPECT_TRUE(isZero(p[k])) << k;
}

TEST(ColorQuantizer, RefusesDepthsItCannotRead)
{
    for (int bits : {16, 32, 2, 0}) {
        SCOPED_TRACE(bits);
        auto bytes = dib::build(4, 4, 8, {}, {});
        reinterpret_cast<BITMAPINFOHEADER*>(bytes.data())->biBitCount = static_cast<WORD>(bits);
        bytes.resize(bytes.size() + 4 * 4 * 4, 0x55);
        CColorQuantizer q(256, 7);
        EXPECT_FALSE(q.AddBitmapColors(bytes.data()));
        EXPECT_EQ(q.GetLeafCount(), 0u);
        const Palette p = paletteOf(q);
        EXPECT_TRUE(std::all_of(p.begin(), p.end(), isZero));
    }
    CColorQuantizer q(256, 7);
    EXPECT_FALSE(q.AddBitmapColors(nullptr));
}

// No palette and missing or empty rows copy nothing (never from a null
// pointer): the header stands and the rows not given stay zero.
TEST(PackedBitmap, EmptyPaletteAndRowsCopyNothing)
{
    const auto bytes = dib::build(2, 3, 24, {}, {{}, {1, 2, 3, 4, 5, 6}});
    const size_t stride = dib::stride(2, 24);
    ASSERT_EQ(bytes.size(), sizeof(BITMAPINFOHEADER) + 3 * stride);
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(bytes.data());
    EXPECT_EQ(header->biClrUsed, 0u);
    EXPECT_EQ(header->biHeight, 3);
    const BYTE* rows = bytes.data() + sizeof(BITMAPINFOHEADER);
    // Bottom-up: the second given row is the middle one.
    const std::vector<BYTE> middle(rows + stride, rows + stride + 6);
    EXPECT_EQ(middle, (std::vector<BYTE>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(std::all_of(rows + 2 * stride, rows + 3 * stride, [](BYTE b) { return b == 0; }));
    EXPECT_TRUE(std::all_of(rows, rows + stride, [](BYTE b) { return b == 0; }));
}

TEST(ColorQuantizer, PalettedPicturesReadIndexesAndReservedAsAlpha)
{
    const std::vector<RGBQUAD> pal = {{0, 0, 200, 0}, {0, 100, 0, 0}, {50, 0, 0, 128}};
    // 4 bits: the high nibble is the even pixel.
    const auto four = dib::build(3, 2, 4, pal, {{0x01, 0x20}, {0x22, 0x20}});
    CColorQuantizer q4(256, 7);
    ASSERT_TRUE(q4.AddBitmapColors(four.data()));
    Palette p = paletteOf(q4);
    // Tree order: blue (50), then green (100), then red (200).
    EXPECT_EQ(p[0].rgbBlue, 50);
    EXPECT_EQ(p[0].rgbReserved, 128);
    EXPECT_EQ(p[1].rgbGreen, 100);
    EXPECT_EQ(p[2].rgbRed, 200);
    EXPECT_TRUE(isZero(p[3]));

    // 1 bit: bit 7 is the first pixel; only entries 0 and 1 are used.
    const auto one = dib::build(9, 1, 1, {pal[0], pal[1]}, {{0x80, 0x00}});
    CColorQuantizer q1(256, 7);
    ASSERT_TRUE(q1.AddBitmapColors(one.data()));
    EXPECT_EQ(q1.GetLeafCount(), 2u);

    // 8 bits with a used-colour count of 0 carries the full 256-entry table.
    std::vector<RGBQUAD> full(256, RGBQUAD{0, 0, 0, 0});
    full[255] = RGBQUAD{9, 9, 9, 0};
    auto eight = dib::build(2, 1, 8, full, {{255, 255}});
    reinterpret_cast<BITMAPINFOHEADER*>(eight.data())->biClrUsed = 0;
    CColorQuantizer q8(256, 7);
    ASSERT_TRUE(q8.AddBitmapColors(eight.data()));
    p = paletteOf(q8);
    EXPECT_EQ(q8.GetLeafCount(), 1u);
    EXPECT_EQ(p[0].rgbRed, 9);
}

TEST(ColorQuantizer, FewerThanSixteenColoursMergeLeavesWeightedByPixels)
{
    // Sixteen greys 0, 16, ... 240, one leaf each; counts alternate 1 and 3.
    QImage image(64, 1, QImage::Format_RGB32);
    int x = 0;
    for (int g = 0; g < 16; ++g)
        for (int n = 0; n < (g % 2 ? 3 : 1); ++n, ++x)
            image.setPixel(x, 0, qRgb(g * 16, g * 16, g * 16));
    image = image.copy(0, 0, x, 1);

    CColorQuantizer q(8, 7);
    const auto bytes = dib::fromQImage(image);
    ASSERT_TRUE(q.AddBitmapColors(bytes.data()));
    EXPECT_EQ(q.GetLeafCount(), 16u);
    const Palette p = paletteOf(q);
    // Entry j merges greys 32j (1 pixel) and 32j + 16 (3 pixels).
    for (int j = 0; j < 8; ++j) {
        SCOPED_TRACE(j);
        const int mean = (32 * j + 3 * (32 * j + 16)) / 4;
        EXPECT_EQ(p[static_cast<size_t>(j)].rgbRed, mean);
        EXPECT_EQ(p[static_cast<size_t>(j)].rgbBlue, mean);
    }
    EXPECT_TRUE(isZero(p[8]));

    // More requested than leaves: copied as they are; none requested: nothing.
    CColorQuantizer all(12, 7);
    const auto two = dib::fromQImage(image.copy(0, 0, 4, 1)); // greys 0 and 16
    all.AddBitmapColors(two.data());
    const Palette pa = paletteOf(all);
    EXPECT_EQ(pa[0].rgbRed, 0);
    EXPECT_EQ(pa[1].rgbRed, 16);
    CColorQuantizer none(0, 7);
    none.AddBitmapColors(bytes.data());
    const Palette pn = paletteOf(none);
    EXPECT_TRUE(std::all_of(pn.begin(), pn.end(), isZero));
}

TEST(ColorQuantizer, ManyColoursStayWithinTheLimit)
{
    std::mt19937 rng(7);
    QImage image(128, 96, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(rng() & 255, rng() & 255, rng() & 255));
    for (UINT limit : {256u, 16u, 4u}) {
        SCOPED_TRACE(limit);
        CColorQuantizer q(limit, 7);
        const auto bytes = dib::fromQImage(image);
        ASSERT_TRUE(q.AddBitmapColors(bytes.data()));
        EXPECT_LE(q.GetLeafCount(), std::max(limit, 16u));
        EXPECT_GT(q.GetLeafCount(), 1u);
        Palette p{};
        q.GetPalette(p.data());
        // Never more entries than asked for; random colours average to greys
        // near the middle, so used entries are not black.
        for (size_t k = limit; k < p.size(); ++k)
            EXPECT_TRUE(isZero(p[k])) << k;
        EXPECT_FALSE(isZero(p[0]));
    }
}
