// Cropping, flipping and resampling.
#include <cmath>
#include <cstring>

#include "platform/image/rasterimage.h"

namespace {

// One source sample of a resampled row or column and its weight.
struct Tap
{
    // Index is already clamped into the source, so it can be used without a range check. The same
    // index may occur in several taps of one list; their weights simply add up.
    long index;
    float weight;
};

// Weight for bilinear mode: 1 at distance 0, falling in a straight line to 0 at distance 1. A
// position 0.25 from one sample and 0.75 from the next gives them 0.75 and 0.25.
float triangle(float t)
{
    t = std::fabs(t);
    return t < 1.0f ? 1.0f - t : 0.0f;
}

// Catmull-Rom cubic: passes through the samples, so flat areas stay flat.
float cubic(float t)
{
    t = std::fabs(t);
    if (t < 1.0f)
        return 1.5f * t * t * t - 2.5f * t * t + 1.0f;
    // The outer lobe is negative, for example -0.0625 at distance 1.5, so a weighted sum can land
    // outside 0..255 and needs clamping by the user of the taps.
    if (t < 2.0f)
        return -0.5f * t * t * t + 2.5f * t * t - 4.0f * t + 2.0f;
    return 0.0f;
}

// Taps for every target position along one axis. When shrinking, the
// kernel widens by the scale so every source sample contributes.
std::vector<std::vector<Tap>> makeTaps(long src, long dst, bool bicubic)
{
    // Source pixels per target pixel. Going from 4 to 2 in bilinear mode gives scale 2, stretch 2
    // and support 2; enlarging keeps stretch at 1.
    const float scale = static_cast<float>(src) / static_cast<float>(dst);
    const float stretch = std::max(1.0f, scale);
    const float support = (bicubic ? 2.0f : 1.0f) * stretch;
    std::vector<std::vector<Tap>> taps(static_cast<size_t>(dst));
    for (long i = 0; i < dst; ++i) {
        // The half-pixel terms line up pixel centres rather than left edges. With 4 to 2, target 0
        // is centred at 0.5, midway between source pixels 0 and 1, and samples -1 to 2 are
        // visited.
        const float centre = (static_cast<float>(i) + 0.5f) * scale - 0.5f;
        const long first = static_cast<long>(std::floor(centre - support)) + 1;
        const long last = static_cast<long>(std::floor(centre + support));
        float total = 0.0f;
        auto& list = taps[static_cast<size_t>(i)];
        for (long s = first; s <= last; ++s) {
            const float t = (static_cast<float>(s) - centre) / stretch;
            const float w = bicubic ? cubic(t) : triangle(t);
            if (w == 0.0f)
                continue;
            // Samples beyond the border fall back on the edge pixel. In the 4 to 2 case the raw
            // weights are 0.25, 0.75, 0.75, 0.25, and the one for sample -1 goes to pixel 0.
            list.push_back({std::clamp(s, 0L, src - 1), w});
            total += w;
        }
        // A single nearest sample at full weight stands in when no usable weight is left, which
        // also keeps the division below from dividing by zero.
        if (list.empty() || total == 0.0f) {
            list.assign(1, {std::clamp(static_cast<long>(centre + 0.5f), 0L, src - 1), 1.0f});
            total = 1.0f;
        }
        // Weights are scaled to add up to 1, or brightness would change with the kernel's width:
        // the raw total of 2 above becomes 0.125, 0.375, 0.375, 0.125.
        for (auto& tap : list)
            tap.weight /= total;
    }
    return taps;
}

} // namespace

// Right and bottom are exclusive, and the rectangle is first cut to the picture: left -10 and
// right 30 keep 30 columns. Depth, palette and transparency stay as they are.
bool CRasterImage::Crop(long left, long top, long right, long bottom)
{
    left = std::max(left, 0L);
    top = std::max(top, 0L);
    right = std::min(right, m_width);
    bottom = std::min(bottom, m_height);
    if (!IsValid() || right <= left || bottom <= top)
        return false;
    const long w = right - left, h = bottom - top;
    const size_t stride = strideFor(w, m_bpp);
    const size_t bytesPerPixel = static_cast<size_t>(m_bpp / 8);
    std::vector<BYTE> bits(stride * static_cast<size_t>(h));
    for (long y = 0; y < h; ++y)
        std::memcpy(bits.data() + stride * static_cast<size_t>(y), GetBits(top + y) + bytesPerPixel * left,
                    bytesPerPixel * static_cast<size_t>(w));
    // Size, stride and pixels change together only after the copy, because the loop still reads
    // rows of the old layout.
    m_bits = std::move(bits);
    m_stride = stride;
    m_width = w;
    m_height = h;
    return true;
}

bool CRasterImage::Flip()
{
    if (!IsValid())
        return false;
    std::vector<BYTE> row(m_stride);
    // Stopping at half the height avoids swapping rows back again. With 5 rows, 0 and 4 then 1 and
    // 3 change places, and row 2 stays.
    for (long y = 0; y < m_height / 2; ++y) {
        BYTE* a = GetBits(y);
        BYTE* b = GetBits(m_height - 1 - y);
        std::memcpy(row.data(), a, m_stride);
        std::memcpy(a, b, m_stride);
        std::memcpy(b, row.data(), m_stride);
    }
    return true;
}

bool CRasterImage::Mirror()
{
    if (!IsValid())
        return false;
    const int n = m_bpp / 8;
    for (long y = 0; y < m_height; ++y) {
        BYTE* row = GetBits(y);
        // Pixels are swapped as groups of n bytes, so the channel order within a pixel is kept. An
        // odd width leaves the middle column alone.
        for (long l = 0, r = m_width - 1; l < r; ++l, --r)
            for (int k = 0; k < n; ++k)
                std::swap(row[l * n + k], row[r * n + k]);
    }
    return true;
}

// Nearest mode copies whole pixels and keeps the depth. The other modes average neighbours, so a
// successful call turns an 8-bit picture into a 24-bit one.
bool CRasterImage::Resample(long newWidth, long newHeight, ResampleMode mode)
{
    if (!IsValid())
        return SetError("no picture");
    if (!imageSizeIsSane(newWidth, newHeight))
        return SetError(CString::Formatted("cannot resample to %ld x %ld", newWidth, newHeight));

    if (mode == ResampleMode::Nearest) {
        // Each target pixel takes the source pixel at the truncated scaled
        // position; the layout (and an 8-bit palette) is kept.
        const size_t n = static_cast<size_t>(m_bpp / 8);
        const size_t stride = strideFor(newWidth, m_bpp);
        std::vector<BYTE> bits(stride * static_cast<size_t>(newHeight));
        for (long y = 0; y < newHeight; ++y) {
            // The quotient stays below m_height because y is below newHeight. Reducing 5 rows to 2
            // takes rows 0 and 2.
            const BYTE* in = GetBits(static_cast<long>(static_cast<long long>(y) * m_height / newHeight));
            BYTE* out = bits.data() + stride * static_cast<size_t>(y);
            for (long x = 0; x < newWidth; ++x) {
                const long sx = static_cast<long>(static_cast<long long>(x) * m_width / newWidth);
                std::memcpy(out + n * static_cast<size_t>(x), in + n * static_cast<size_t>(sx), n);
            }
        }
        m_bits = std::move(bits);
        m_stride = stride;
        m_width = newWidth;
        m_height = newHeight;
        return true;
    }

    // Averaging palette indices would give unrelated colours, so real colours are needed first.
    // This changes m_bpp, which the pixel size and stride below are taken from.
    if (m_bpp == 8 && !convertTo(24))
        return false;
    const bool bicubic = mode == ResampleMode::Bicubic;
    const auto tapsX = makeTaps(m_width, newWidth, bicubic);
    const auto tapsY = makeTaps(m_height, newHeight, bicubic);
    const bool alpha = m_bpp == 32;
    const int n = m_bpp / 8;
    const size_t stride = strideFor(newWidth, m_bpp);
    std::vector<BYTE> bits(stride * static_cast<size_t>(newHeight));
    for (long y = 0; y < newHeight; ++y) {
        BYTE* out = bits.data() + stride * static_cast<size_t>(y);
        for (long x = 0; x < newWidth; ++x) {
            // Colours are weighted by alpha so transparent pixels do not
            // bleed their (meaningless) colour into the edge.
            float sum[3] = {0, 0, 0}, plain[3] = {0, 0, 0}, sumA = 0;
            for (const Tap& ty : tapsY[static_cast<size_t>(y)]) {
                const BYTE* row = GetBits(ty.index);
                for (const Tap& tx : tapsX[static_cast<size_t>(x)]) {
                    const BYTE* p = row + tx.index * n;
                    const float w = ty.weight * tx.weight;
                    const float wa = alpha ? w * p[3] : w;
                    for (int c = 0; c < 3; ++c) {
                        sum[c] += wa * p[c];
                        plain[c] += w * p[c];
                    }
                    sumA += wa;
                }
            }
            BYTE* q = out + x * n;
            for (int c = 0; c < 3; ++c) {
                // Half opaque red 200 and half fully transparent red 40 give sum 25500 and sumA
                // 127.5, so red stays 200 instead of the plain 120. When sumA is close to zero the
                // plain average avoids dividing by it.
                const float v = alpha ? (sumA > 0.5f ? sum[c] / sumA : plain[c]) : sum[c];
                q[c] = static_cast<BYTE>(std::clamp(std::lround(v), 0L, 255L));
            }
            if (alpha)
                q[3] = static_cast<BYTE>(std::clamp(std::lround(sumA), 0L, 255L));
        }
    }
    m_bits = std::move(bits);
    m_stride = stride;
    m_width = newWidth;
    m_height = newHeight;
    return true;
}
