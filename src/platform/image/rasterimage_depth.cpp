// Changes of pixel depth: widening to 24/32 bits and reduction to a palette.
#include <algorithm>
#include <cstdlib>

#include "platform/image/palettematcher.h"
#include "platform/image/rasterimage.h"

namespace {

// The palette used when DecreaseBpp is given none: a 6 x 6 x 6 colour cube
// followed by 40 greys that the cube lacks.
std::vector<RGBQUAD> uniformPalette()
{
    std::vector<RGBQUAD> pal;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                pal.push_back(RGBQUAD{BYTE(b * 51), BYTE(g * 51), BYTE(r * 51), 0});
    for (int i = 0; pal.size() < 256; ++i) {
        const BYTE v = static_cast<BYTE>(3 + i * 6);
        pal.push_back(RGBQUAD{v, v, v, 0});
    }
    return pal;
}

inline int clampByte(int v)
{
    return std::min(std::max(v, 0), 255);
}

} // namespace

bool CRasterImage::convertTo(int bpp)
{
    if (!IsValid() || (bpp != 24 && bpp != 32))
        return false;
    if (bpp == m_bpp)
        return true;
    const size_t stride = strideFor(m_width, bpp);
    std::vector<BYTE> bits(stride * static_cast<size_t>(m_height));
    const int outBytes = bpp / 8;
    for (long y = 0; y < m_height; ++y) {
        BYTE* out = bits.data() + stride * static_cast<size_t>(y);
        for (long x = 0; x < m_width; ++x) {
            const RGBQUAD c = GetPixelColor(x, y);
            BYTE* p = out + x * outBytes;
            p[0] = c.rgbBlue;
            p[1] = c.rgbGreen;
            p[2] = c.rgbRed;
            if (bpp == 32)
                p[3] = c.rgbReserved;
        }
    }
    // An 8-bit picture's transparent index lives on as its colour.
    if (m_bpp == 8 && m_transIndex >= 0) {
        m_transColor = GetPaletteColor(m_transIndex);
        m_hasTransColor = true;
    }
    m_transIndex = -1;
    m_bits = std::move(bits);
    m_stride = stride;
    m_bpp = bpp;
    m_palette.clear();
    return true;
}

bool CRasterImage::IncreaseBpp(int bpp)
{
    if (!IsValid() || (bpp != 24 && bpp != 32) || bpp < m_bpp)
        return false;
    return convertTo(bpp);
}

bool CRasterImage::DecreaseBpp(int bpp, bool errorDiffusion, const RGBQUAD* palette, int ncolors)
{
    if (!IsValid())
        return SetError("no picture");
    if (bpp != 8)
        return SetError(CString::Formatted("cannot reduce to %d bits", bpp));
    std::vector<RGBQUAD> pal;
    if (palette && ncolors > 0)
        pal.assign(palette, palette + std::min(ncolors, 256));
    else
        pal = uniformPalette();
    if (m_bpp == 8 && !convertTo(24))
        return false;

    PaletteMatcher matcher(pal.data(), static_cast<int>(pal.size()));
    const int inBytes = m_bpp / 8;
    const size_t stride = strideFor(m_width, 8);
    std::vector<BYTE> bits(stride * static_cast<size_t>(m_height));

    // Floyd-Steinberg errors in sixteenths, one slot of margin on each side;
    // rows alternate direction so the error does not drift one way.
    const size_t slots = static_cast<size_t>(m_width + 2) * 3;
    std::vector<int> errCur(errorDiffusion ? slots : 0), errNext(errorDiffusion ? slots : 0);
    for (long y = 0; y < m_height; ++y) {
        const BYTE* in = GetBits(y);
        BYTE* out = bits.data() + stride * static_cast<size_t>(y);
        if (!errorDiffusion) {
            for (long x = 0; x < m_width; ++x) {
                const BYTE* p = in + x * inBytes;
                out[x] = static_cast<BYTE>(matcher.nearest(p[2], p[1], p[0]));
            }
            continue;
        }
        const bool leftToRight = (y % 2) == 0;
        const long step = leftToRight ? 1 : -1;
        // Shares for this row's next pixel (7/16) and for the row below: the
        // slot just passed is final once the current pixel adds its 3/16, so
        // it is written once; the two slots ahead stay in registers.
        int carry[3] = {0, 0, 0}, belowHere[3] = {0, 0, 0}, belowAhead[3] = {0, 0, 0};
        for (long i = 0; i < m_width; ++i) {
            const long x = leftToRight ? i : m_width - 1 - i;
            const BYTE* p = in + x * inBytes;
            const int* above = &errCur[static_cast<size_t>(x + 1) * 3];
            const int want[3] = {clampByte(p[2] + ((above[0] + carry[0] + 8) >> 4)),
                                 clampByte(p[1] + ((above[1] + carry[1] + 8) >> 4)),
                                 clampByte(p[0] + ((above[2] + carry[2] + 8) >> 4))};
            const int index = matcher.nearest(want[0], want[1], want[2]);
            out[x] = static_cast<BYTE>(index);
            const RGBQUAD& got = pal[static_cast<size_t>(index)];
            const int diff[3] = {want[0] - got.rgbRed, want[1] - got.rgbGreen, want[2] - got.rgbBlue};
            int* behind = &errNext[static_cast<size_t>(x + 1 - step) * 3];
            for (int c = 0; c < 3; ++c) {
                carry[c] = diff[c] * 7;
                behind[c] = belowHere[c] + diff[c] * 3;
                belowHere[c] = belowAhead[c] + diff[c] * 5;
                belowAhead[c] = diff[c];
            }
        }
        // The last pixel's shares for the slots below it and past the edge.
        const long last = leftToRight ? m_width - 1 : 0;
        for (int c = 0; c < 3; ++c) {
            errNext[static_cast<size_t>(last + 1) * 3 + static_cast<size_t>(c)] = belowHere[c];
            errNext[static_cast<size_t>(last + 1 + step) * 3 + static_cast<size_t>(c)] = belowAhead[c];
        }
        errCur.swap(errNext);
        std::fill(errNext.begin(), errNext.end(), 0);
    }

    m_bits = std::move(bits);
    m_stride = stride;
    m_bpp = 8;
    m_palette = std::move(pal);
    for (auto& entry : m_palette)
        entry.rgbReserved = 0;
    resetTransparency();
    return true;
}
