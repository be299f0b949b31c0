#pragma once
// Packed device-independent bitmaps: the 40-byte header, then the palette,
// then the pixel rows (bottom-up, each padded to 4 bytes). The colour
// quantizer reads pictures in this layout.
#include <cstddef>
#include <vector>

#include "platform/wintypes.h"

class QImage;

#pragma pack(push, 2)
struct BITMAPINFOHEADER
{
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPINFOHEADER) == 40, "the header is 40 bytes on disk and in memory");

namespace dib {

// Bytes per row of a picture of that width and depth.
inline size_t stride(long width, int bits) { return ((static_cast<size_t>(width) * bits + 31) / 32) * 4; }

// A 24-bit packed bitmap of the picture's colours (alpha is dropped).
// Empty for a null picture.
std::vector<BYTE> fromQImage(const QImage& image);

// A packed bitmap of the given depth with the given palette; rows are
// copied from `rows` (top-down, each `rowBytes` long). For tests and callers
// that hold indexed pixels.
std::vector<BYTE> build(long width, long height, int bits, const std::vector<RGBQUAD>& palette,
                        const std::vector<std::vector<BYTE>>& rows);

} // namespace dib
