#include "objects/images/imageeffects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <vector>

#include "platform/image/picturelimit.h"
#include "platform/image/rasterimage.h"

namespace imageeffects {
namespace {

// The random effects restart from this seed each time they run.
constexpr unsigned kSeed = 0x5EED1234u;

BYTE clampByte(long v)
{
    return static_cast<BYTE>(std::clamp(v, 0L, 255L));
}

// The effects work on blue, green, red bytes; an 8-bit picture is widened
// first. A 32-bit picture keeps its alpha byte untouched.
bool prepare(CRasterImage& picture)
{
    if (!picture.IsValid())
        return false;
    if (picture.GetBpp() < 24)
        return picture.IncreaseBpp(24);
    return true;
}

int pixelStep(const CRasterImage& picture)
{
    return picture.GetBpp() / 8;
}

void forEachPixel(CRasterImage& picture, const std::function<void(BYTE* bgr)>& change)
{
    const int step = pixelStep(picture);
    for (long y = 0; y < picture.GetHeight(); ++y) {
        BYTE* row = picture.GetBits(y);
        for (long x = 0; x < picture.GetWidth(); ++x)
            change(row + x * step);
    }
}

// A copy of the picture's bytes to read neighbours from while the picture
// itself is rewritten; coordinates outside are clamped to the nearest edge.
class Source
{
public:
    explicit Source(const CRasterImage& picture)
        : m_width(picture.GetWidth()), m_height(picture.GetHeight()), m_stride(picture.GetEffWidth()),
          m_step(pixelStep(picture))
    {
        const BYTE* first = picture.GetBits(0);
        m_bits.assign(first, first + m_stride * static_cast<size_t>(m_height));
    }
    const BYTE* at(long x, long y) const
    {
        x = std::clamp(x, 0L, m_width - 1);
        y = std::clamp(y, 0L, m_height - 1);
        return m_bits.data() + static_cast<size_t>(y) * m_stride + static_cast<size_t>(x) * m_step;
    }

private:
    long m_width, m_height;
    size_t m_stride;
    int m_step;
    std::vector<BYTE> m_bits;
};

// Brightness and contrast through one table: contrast scales the distance
// from mid-grey by (100 + contrast) / 100, brightness is then added.
bool light(CRasterImage& picture, int brightness, int contrast)
{
    std::array<BYTE, 256> table;
    const double scale = (100.0 + contrast) / 100.0;
    for (int i = 0; i < 256; ++i)
        table[i] = clampByte(std::lround((i - 128) * scale + 128 + brightness));
    forEachPixel(picture, [&](BYTE* p) {
        for (int c = 0; c < 3; ++c)
            p[c] = table[p[c]];
    });
    return true;
}

// Luminance with the ITU-R BT.601 weights.
BYTE luminance(const BYTE* p)
{
    return static_cast<BYTE>((p[2] * 299 + p[1] * 587 + p[0] * 114 + 500) / 1000);
}

bool grayScale(CRasterImage& picture)
{
    forEachPixel(picture, [](BYTE* p) { p[0] = p[1] = p[2] = luminance(p); });
    return true;
}

bool negative(CRasterImage& picture)
{
    forEachPixel(picture, [](BYTE* p) {
        for (int c = 0; c < 3; ++c)
            p[c] = static_cast<BYTE>(255 - p[c]);
    });
    return true;
}

// The common sepia tone matrix.
bool sepia(CRasterImage& picture)
{
    forEachPixel(picture, [](BYTE* p) {
        const double r = p[2], g = p[1], b = p[0];
        p[2] = clampByte(std::lround(0.393 * r + 0.769 * g + 0.189 * b));
        p[1] = clampByte(std::lround(0.349 * r + 0.686 * g + 0.168 * b));
        p[0] = clampByte(std::lround(0.272 * r + 0.534 * g + 0.131 * b));
    });
    return true;
}

bool shiftRGB(CRasterImage& picture, int red, int green, int blue)
{
    forEachPixel(picture, [&](BYTE* p) {
        p[2] = clampByte(p[2] + red);
        p[1] = clampByte(p[1] + green);
        p[0] = clampByte(p[0] + blue);
    });
    return true;
}

// 3 x 3 convolution; the weighted sum is divided by the factor (0 counts as
// 1) and the offset added, channel by channel. Kernels list their rows
// bottom row first, the order of a bottom-up bitmap's rows, which is how the
// stored effects were defined: the relief kernel lights edges from above.
bool filter(CRasterImage& picture, const std::array<int, 9>& kernel, int factor, int offset)
{
    if (factor == 0)
        factor = 1;
    const Source src(picture);
    const int step = pixelStep(picture);
    for (long y = 0; y < picture.GetHeight(); ++y) {
        BYTE* row = picture.GetBits(y);
        for (long x = 0; x < picture.GetWidth(); ++x) {
            long sum[3] = {0, 0, 0};
            for (int k = 0; k < 9; ++k) {
                const BYTE* n = src.at(x + k % 3 - 1, y + 1 - k / 3);
                for (int c = 0; c < 3; ++c)
                    sum[c] += kernel[k] * n[c];
            }
            for (int c = 0; c < 3; ++c)
                row[x * step + c] = clampByte(sum[c] / factor + offset);
        }
    }
    return true;
}

enum class Rank { Minimum, Median, Range };

// A rank filter over a size x size window whose offsets run from -(size/2)
// to size - 1 - size/2: erosion (minimum), median, and the edge strength
// (largest minus smallest value).
bool rankFilter(CRasterImage& picture, int size, Rank rank)
{
    if (size < 1)
        return false;
    const Source src(picture);
    const int step = pixelStep(picture);
    const int first = -(size / 2), last = size - 1 - size / 2;
    std::vector<BYTE> values;
    values.reserve(static_cast<size_t>(size * size));
    for (long y = 0; y < picture.GetHeight(); ++y) {
        BYTE* row = picture.GetBits(y);
        for (long x = 0; x < picture.GetWidth(); ++x) {
            for (int c = 0; c < 3; ++c) {
                values.clear();
                for (int dy = first; dy <= last; ++dy)
                    for (int dx = first; dx <= last; ++dx)
                        values.push_back(src.at(x + dx, y + dy)[c]);
                const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
                BYTE out = *lo;
                if (rank == Rank::Range) {
                    out = static_cast<BYTE>(*hi - *lo);
                } else if (rank == Rank::Median) {
                    auto mid = values.begin() + static_cast<long>(values.size() / 2);
                    std::nth_element(values.begin(), mid, values.end());
                    out = *mid;
                }
                row[x * step + c] = out;
            }
        }
    }
    return true;
}

// Every pixel takes the colour of the source position the mapping gives
// (nearest pixel, clamped to the picture).
bool remap(CRasterImage& picture, const std::function<void(long x, long y, double& sx, double& sy)>& map)
{
    const Source src(picture);
    const int step = pixelStep(picture);
    for (long y = 0; y < picture.GetHeight(); ++y) {
        BYTE* row = picture.GetBits(y);
        for (long x = 0; x < picture.GetWidth(); ++x) {
            double sx = x, sy = y;
            map(x, y, sx, sy);
            const BYTE* s = src.at(std::lround(sx), std::lround(sy));
            std::copy(s, s + 3, row + x * step);
        }
    }
    return true;
}

enum class Circle { Convex = 0, Concave = 1, Swirl = 2, Cylinder = 3 };

// Polar remapping around the picture's centre. The radius is the distance
// from the centre to a corner; at each destination radius r:
//   convex lens   samples r * r / R (the middle is magnified),
//   concave lens  samples sqrt(r * R) (the middle is shrunk),
//   swirl         turns the angle by (R - r) / coefficient radians,
//   cylinder      reflects through the circle: radius R - r, opposite side.
bool circleTransform(CRasterImage& picture, Circle type, double coefficient)
{
    const double cx = (picture.GetWidth() - 1) / 2.0, cy = (picture.GetHeight() - 1) / 2.0;
    const double radius = std::hypot(picture.GetWidth() / 2.0, picture.GetHeight() / 2.0);
    if (coefficient == 0)
        coefficient = 1;
    return remap(picture, [&](long x, long y, double& sx, double& sy) {
        const double dx = x - cx, dy = y - cy;
        double r = std::hypot(dx, dy), angle = std::atan2(dy, dx);
        switch (type) {
        case Circle::Convex: r = r * r / radius; break;
        case Circle::Concave: r = std::sqrt(r * radius); break;
        case Circle::Swirl: angle += (radius - r) / coefficient; break;
        case Circle::Cylinder:
            r = radius - r;
            angle += std::numbers::pi;
            break;
        }
        sx = cx + r * std::cos(angle);
        sy = cy + r * std::sin(angle);
    });
}

// Each pixel takes a random neighbour within the distance; a neighbour
// outside the picture leaves the pixel as it was.
bool jitter(CRasterImage& picture, int distance)
{
    std::mt19937 random(kSeed);
    std::uniform_int_distribution<int> offset(-distance, distance);
    const long w = picture.GetWidth(), h = picture.GetHeight();
    return remap(picture, [&](long x, long y, double& sx, double& sy) {
        const long nx = x + offset(random), ny = y + offset(random);
        if (nx >= 0 && ny >= 0 && nx < w && ny < h) {
            sx = static_cast<double>(nx);
            sy = static_cast<double>(ny);
        }
    });
}

// Adds an independent random amount within +-level to each channel of a
// pixel, so the noise is coloured as well as light and dark.
bool noise(CRasterImage& picture, int level)
{
    std::mt19937 random(kSeed);
    std::uniform_int_distribution<int> amount(-level, level);
    forEachPixel(picture, [&](BYTE* p) {
        for (int c = 0; c < 3; ++c)
            p[c] = clampByte(p[c] + amount(random));
    });
    return true;
}

} // namespace

bool Apply(CRasterImage& picture, int type, CSize objectSize)
{
    if (!picture.IsValid())
        return false;
    switch (type) {
    case MoreContrast: return prepare(picture) && light(picture, 0, 25);
    case LessContrast: return prepare(picture) && light(picture, 0, -25);
    case MoreBrightness: return prepare(picture) && light(picture, 20, 0);
    case LessBrightness: return prepare(picture) && light(picture, -20, 0);
    case FlipHorizontal: return picture.Mirror();
    case FlipVertical: return picture.Flip();
    case GrayScale: return prepare(picture) && grayScale(picture);
    case Negative: return prepare(picture) && negative(picture);
    case Sepia: return prepare(picture) && sepia(picture);
    case Outline: return prepare(picture) && filter(picture, {-1, -1, -1, -1, 8, -1, -1, -1, -1}, -1, 255);
    case Edge: return prepare(picture) && rankFilter(picture, 2, Rank::Range);
    case Erode: return prepare(picture) && rankFilter(picture, 2, Rank::Minimum);
    case Blur: return prepare(picture) && filter(picture, {1, 1, 1, 1, 1, 1, 1, 1, 1}, 9, 0);
    case Soften: return prepare(picture) && filter(picture, {1, 1, 1, 1, 8, 1, 1, 1, 1}, 16, 0);
    case Sharpen: return prepare(picture) && filter(picture, {-1, -1, -1, -1, 15, -1, -1, -1, -1}, 7, 0);
    case CylinderMirror: return prepare(picture) && circleTransform(picture, Circle::Cylinder, 100.0);
    case ConcaveLens: return prepare(picture) && circleTransform(picture, Circle::Concave, 100.0);
    case ConvexLens: return prepare(picture) && circleTransform(picture, Circle::Convex, 100.0);
    case Swirl: return prepare(picture) && circleTransform(picture, Circle::Swirl, 100.0);
    case Jitter: return prepare(picture) && jitter(picture, 2);
    case Median: return prepare(picture) && rankFilter(picture, 3, Rank::Median);
    case Noise: return prepare(picture) && noise(picture, 50);
    case Resample:
        if (objectSize.cx <= 0 || objectSize.cy <= 0)
            return false;
        // The object's size comes from the page: past the picture limit the
        // picture keeps its own size.
        if (!picturelimit::Fits(objectSize.cx, objectSize.cy)) {
            picturelimit::Note(picturelimit::TooLargeMessage("the Resample effect", objectSize.cx, objectSize.cy));
            return false;
        }
        return picture.Resample(objectSize.cx, objectSize.cy, ResampleMode::Nearest);
    case Relief: return prepare(picture) && filter(picture, {0, 0, -1, 0, 0, 0, 0, 1, 0}, 0, 127);
    case RedShift: return prepare(picture) && shiftRGB(picture, 255, 0, 0);
    default: return false;
    }
}

} // namespace imageeffects
