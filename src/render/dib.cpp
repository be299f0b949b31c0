/*
 * Builds bitmaps as single memory blocks in the layout that CColorQuantizer::AddBitmapColors
 * reads. fromQImage and build both get a zeroed block with its header filled in from header(),
 * then write only the colour data, so row padding stays zero. Both also flip the row order, since
 * their sources run top-down.
 */
#include "render/dib.h"

#include <QImage>
#include <algorithm>
#include <cstring>

namespace dib {

namespace {

// The imageSize passed in must already include row padding. Header fields not set here stay 0,
// which for biCompression means uncompressed.
std::vector<BYTE> header(long width, long height, int bits, size_t paletteSize, size_t imageSize)
{
    std::vector<BYTE> out(sizeof(BITMAPINFOHEADER) + paletteSize * 4 + imageSize, 0);
    BITMAPINFOHEADER h{};
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = static_cast<LONG>(width);
    h.biHeight = static_cast<LONG>(height);
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(bits);
    h.biSizeImage = static_cast<DWORD>(imageSize);
    h.biClrUsed = static_cast<DWORD>(paletteSize);
    std::memcpy(out.data(), &h, sizeof h);
    return out;
}

} // namespace

std::vector<BYTE> fromQImage(const QImage& image)
{
    if (image.isNull())
        return {};
    // This gives one 32-bit QRgb per pixel whatever the source format, which the cast in the loop
    // relies on.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const long w = rgb.width();
    const long h = rgb.height();
    // A row 3 pixels wide has 9 colour bytes and takes up 12.
    const size_t rowBytes = stride(w, 24);
    std::vector<BYTE> out = header(w, h, 24, 0, rowBytes * static_cast<size_t>(h));
    BYTE* bits = out.data() + sizeof(BITMAPINFOHEADER);
    for (long y = 0; y < h; ++y) {
        // Bottom-up: the picture's last row comes first in memory.
        const auto* src = reinterpret_cast<const QRgb*>(rgb.constScanLine(static_cast<int>(h - 1 - y)));
        BYTE* dst = bits + static_cast<size_t>(y) * rowBytes;
        for (long x = 0; x < w; ++x) {
            dst[x * 3] = static_cast<BYTE>(qBlue(src[x]));
            dst[x * 3 + 1] = static_cast<BYTE>(qGreen(src[x]));
            dst[x * 3 + 2] = static_cast<BYTE>(qRed(src[x]));
        }
    }
    return out;
}

std::vector<BYTE> build(long width, long height, int bits, const std::vector<RGBQUAD>& palette,
                        const std::vector<std::vector<BYTE>>& rows)
{
    const size_t rowBytes = stride(width, bits);
    std::vector<BYTE> out = header(width, height, bits, palette.size(), rowBytes * static_cast<size_t>(height));
    // memcpy must never see the null pointer of an empty vector, even for
    // zero bytes: an empty palette or row copies nothing.
    if (!palette.empty())
        std::memcpy(out.data() + sizeof(BITMAPINFOHEADER), palette.data(), palette.size() * 4);
    BYTE* pixels = out.data() + sizeof(BITMAPINFOHEADER) + palette.size() * 4;
    // Row 0 of a 3-row picture goes to memory row 2. Surplus rows are ignored, missing rows and
    // the ends of short ones stay zero, and long ones are cut so that they cannot run into the
    // next row.
    for (long y = 0; y < height && y < static_cast<long>(rows.size()); ++y) {
        const auto& row = rows[static_cast<size_t>(y)];
        if (!row.empty())
            std::memcpy(pixels + static_cast<size_t>(height - 1 - y) * rowBytes, row.data(), std::min(row.size(), rowBytes));
    }
    return out;
}

} // namespace dib
