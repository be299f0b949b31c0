/*
 * Decides for each cell of an 8 by 8 tile whether it takes the foreground colour, and paints such
 * tiles. IsForeground picks one of three ways by style number: a threshold matrix, arithmetic on
 * the coordinates, or a row bitmap. Tile asks it for all 64 cells. The diagonals are counted
 * modulo 8, so their lines run on across the edge when a brush repeats the tile.
 */
#include "objects/graphics/logohatch.h"

#include <cstdint>
#include <cstdlib>

namespace logohatch {
namespace {

// Ordered threshold matrix: the first n cells in this order make n/64 of
// the tile, spread evenly, for the percentage styles.
constexpr uint8_t kOrder[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26}, {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22}, {3, 35, 11, 43, 1, 33, 9, 41},   {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},  {63, 31, 55, 23, 61, 29, 53, 21},
};

// Cells of the percentage styles 6 to 17 (5 ... 90 percent of 64).
constexpr int kPercentCells[12] = {3, 6, 13, 16, 19, 26, 32, 38, 45, 48, 51, 58};

// Row bitmaps (bit 7 = x 0) of the styles that are easier drawn than computed.
constexpr uint8_t kSmallConfetti[8] = {0x80, 0x04, 0x40, 0x02, 0x10, 0x01, 0x20, 0x08};
constexpr uint8_t kLargeConfetti[8] = {0xC6, 0xC0, 0x0C, 0x6C, 0x60, 0x03, 0x33, 0x30};
constexpr uint8_t kWeave[8] = {0x88, 0x54, 0x22, 0x45, 0x88, 0x14, 0x22, 0x51};
constexpr uint8_t kDivot[8] = {0x00, 0x20, 0x10, 0x20, 0x00, 0x02, 0x01, 0x02};
constexpr uint8_t kSphere[8] = {0x3C, 0x42, 0x99, 0xA1, 0xA1, 0x81, 0x42, 0x3C};
constexpr uint8_t kWave[8] = {0x00, 0x18, 0x24, 0xC3, 0x00, 0x00, 0x00, 0x00};
constexpr uint8_t kShingle[8] = {0x03, 0x84, 0x48, 0x30, 0x0C, 0x02, 0x01, 0x01};
constexpr uint8_t kTrellis[8] = {0xFF, 0x66, 0xFF, 0x99, 0xFF, 0x66, 0xFF, 0x99};
constexpr uint8_t kPlaid[8] = {0xAA, 0x55, 0xAA, 0x55, 0xF0, 0xF0, 0xF0, 0xF0};

// Bit 7 is the leftmost cell, so x 2 is reached by shifting the row right by 5.
bool Bit(const uint8_t rows[8], int x, int y) { return (rows[y] >> (7 - x)) & 1; }

// (a mod 8) for negative a as well.
int Mod8(int a) { return ((a % 8) + 8) % 8; }

} // namespace

bool IsForeground(int style, int x, int y)
{
    // Cell (1, 3) gives -2, which wraps to 6, the same line as cell (6, 0).
    const int down = Mod8(x - y);   // constant along lines from upper left to lower right
    const int up = Mod8(x + y);     // constant along lines from lower left to upper right
    if (style >= 6 && style <= 17)
        return kOrder[y][x] < kPercentCells[style - 6];
    switch (style) {
    case 0: return y == 0;
    case 1: return x == 0;
    case 2: return down == 0;
    case 3: return up == 7;
    case 4: return x == 0 || y == 0;
    case 5: return down == 0 || up == 7;
    case 18: return down % 4 == 0;
    case 19: return up % 4 == 3;
    case 20: return down % 4 < 2;
    case 21: return up % 4 >= 2;
    case 22: return down < 3;
    case 23: return up >= 5;
    case 24: return x % 4 == 0;
    case 25: return y % 4 == 0;
    case 26: return x % 2 == 0;
    case 27: return y % 2 == 0;
    case 28: return x % 4 < 2;
    case 29: return y % 4 < 2;
    case 30: return y < 4 && down % 4 == 0;
    case 31: return y < 4 && up % 4 == 3;
    case 32: return (y == 0 && x < 4) || (y == 4 && x >= 4);
    case 33: return (x == 0 && y < 4) || (x == 4 && y >= 4);
    case 34: return Bit(kSmallConfetti, x, y);
    case 35: return Bit(kLargeConfetti, x, y);
    // A zigzag: the line goes down from row 0 to 3 over x 0 to 3 and back up over x 4 to 7,
    // repeated every four rows.
    case 36: return y % 4 == (x < 4 ? x : 7 - x);
    case 37: return Bit(kWave, x, y);
    case 38: return up == 7 || (x >= 4 && down == 4);
    // Bricks: full lines at rows 0 and 4, with the upright joint at x 0 in the upper course and at
    // x 4 in the lower one.
    case 39: return y == 0 || y == 4 || (y < 4 && x == 0) || (y > 4 && x == 4);
    case 40: return Bit(kWeave, x, y);
    case 41: return Bit(kPlaid, x, y);
    case 42: return Bit(kDivot, x, y);
    case 43: return (y == 0 && x % 2 == 0) || (x == 0 && y % 2 == 0);
    case 44: return x % 2 == 0 && (down == 0 || up == 0);
    case 45: return Bit(kShingle, x, y);
    case 46: return Bit(kTrellis, x, y);
    case 47: return Bit(kSphere, x, y);
    case 48: return x % 4 == 0 || y % 4 == 0;
    case 49: return ((x / 2 + y / 2) & 1) == 0;
    case 50: return ((x / 4 + y / 4) & 1) == 0;
    case 51: return down == 4 || up == 3;
    // Doubling the coordinates puts the centre between cells 3 and 4. Row 3 fills x 1 to 6, row 1
    // only x 3 and 4, and rows 0 and 7 stay background.
    case 52: return std::abs(2 * x - 7) + std::abs(2 * y - 7) <= 7;
    default: return false;
    }
}

QImage Tile(int style, COLORREF foreground, COLORREF background)
{
    if (style < 0 || style >= kStyleCount)
        return QImage();
    // qRgb sets full alpha, so the value can go into the premultiplied tile unchanged.
    const QRgb fg = qRgb(GetRValue(foreground), GetGValue(foreground), GetBValue(foreground));
    const QRgb bg = qRgb(GetRValue(background), GetGValue(background), GetBValue(background));
    QImage tile(8, 8, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            tile.setPixel(x, y, IsForeground(style, x, y) ? fg : bg);
    return tile;
}

} // namespace logohatch
