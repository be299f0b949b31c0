// Windows bitmap files: uncompressed 1/4/8/16/24/32 bits, RLE8 and RLE4 on
// read; 8, 24 and 32 bits on write. Every offset is checked against the
// buffer before it is read.
#include <cstdlib>
#include <cstring>

#include "platform/image/imagecodecs.h"

namespace {

constexpr DWORD kRgb = 0, kRle8 = 1, kRle4 = 2, kBitfields = 3, kAlphaBitfields = 6;

class Bytes
{
public:
    Bytes(const BYTE* data, size_t size) : m_data(data), m_size(size) {}
    bool has(size_t offset, size_t count) const { return offset <= m_size && count <= m_size - offset; }
    DWORD u16(size_t at) const { return m_data[at] | (m_data[at + 1] << 8); }
    DWORD u32(size_t at) const { return u16(at) | (u16(at + 2) << 16); }
    const BYTE* at(size_t offset) const { return m_data + offset; }
    size_t size() const { return m_size; }

private:
    const BYTE* m_data;
    size_t m_size;
};

// One channel of a bit-field pixel, scaled to 0..255.
struct Field
{
    DWORD mask = 0;
    int shift = 0;
    DWORD max = 0;

    explicit Field(DWORD m = 0) : mask(m)
    {
        if (!m)
            return;
        while (!((m >> shift) & 1))
            ++shift;
        max = m >> shift;
    }
    BYTE get(DWORD pixel) const
    {
        if (!max)
            return 0;
        return static_cast<BYTE>((((pixel & mask) >> shift) * 255 + max / 2) / max);
    }
};

bool decodeRle(const Bytes& in, size_t pos, bool rle4, CRasterImage& image)
{
    const long w = image.GetWidth(), h = image.GetHeight();
    long x = 0, y = 0; // y counts from the bottom row
    auto put = [&](BYTE index) {
        if (x < w && y < h)
            image.SetPixelIndex(x, h - 1 - y, index);
        ++x;
    };
    while (in.has(pos, 2)) {
        const BYTE count = *in.at(pos), value = *in.at(pos + 1);
        pos += 2;
        if (count > 0) {
            for (int i = 0; i < count; ++i)
                put(rle4 ? static_cast<BYTE>(i % 2 ? value & 0x0F : value >> 4) : value);
            continue;
        }
        switch (value) {
        case 0: x = 0; ++y; break;
        case 1: return true;
        case 2:
            if (!in.has(pos, 2))
                return image.SetError("BMP: RLE data cut short");
            x += *in.at(pos);
            y += *in.at(pos + 1);
            pos += 2;
            break;
        default: {
            const size_t bytes = rle4 ? (value + 1) / 2 : value;
            if (!in.has(pos, bytes))
                return image.SetError("BMP: RLE data cut short");
            for (int i = 0; i < value; ++i) {
                const BYTE b = *in.at(pos + (rle4 ? i / 2 : i));
                put(rle4 ? static_cast<BYTE>(i % 2 ? b & 0x0F : b >> 4) : b);
            }
            pos += (bytes + 1) & ~size_t(1); // runs are padded to 16 bits
        }
        }
        if (y > h)
            return image.SetError("BMP: RLE data runs past the picture");
    }
    return image.SetError("BMP: RLE data without an end mark");
}

void put16(std::vector<BYTE>& out, DWORD v)
{
    out.push_back(static_cast<BYTE>(v));
    out.push_back(static_cast<BYTE>(v >> 8));
}

void put32(std::vector<BYTE>& out, DWORD v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

} // namespace

bool imagecodec::decodeBmp(const BYTE* data, size_t size, CRasterImage& image)
{
    const Bytes in(data, size);
    if (!in.has(0, 18) || data[0] != 'B' || data[1] != 'M')
        return image.SetError("BMP: not a bitmap file");
    const DWORD offBits = in.u32(10), headerSize = in.u32(14);
    long width, height;
    DWORD bitCount, compression = kRgb, colorsUsed = 0;
    size_t paletteEntry = 4;
    if (headerSize == 12 && in.has(14, 12)) {
        width = static_cast<long>(in.u16(18));
        height = static_cast<std::int16_t>(in.u16(20));
        bitCount = in.u16(24);
        paletteEntry = 3;
    } else if (headerSize >= 40 && headerSize <= 1024 && in.has(14, headerSize)) {
        width = static_cast<std::int32_t>(in.u32(18));
        height = static_cast<std::int32_t>(in.u32(22));
        bitCount = in.u16(28);
        compression = in.u32(30);
        colorsUsed = in.u32(46);
    } else {
        return image.SetError("BMP: unsupported header");
    }
    const bool topDown = height < 0;
    const long long absHeight = std::llabs(static_cast<long long>(height));
    if (!imageSizeIsSane(width, absHeight))
        return image.SetError("BMP: picture size out of range");
    height = static_cast<long>(absHeight);

    size_t tableAt = 14 + headerSize;
    Field red(0x00FF0000), green(0x0000FF00), blue(0x000000FF), alpha;
    if (bitCount == 16)
        red = Field(0x7C00), green = Field(0x03E0), blue = Field(0x001F);
    if (compression == kBitfields || compression == kAlphaBitfields) {
        const size_t fields = compression == kAlphaBitfields ? 4 : 3;
        size_t at = 14 + 40;
        if (headerSize == 40) {
            at = tableAt;
            tableAt += fields * 4;
        }
        if (!in.has(at, fields * 4))
            return image.SetError("BMP: bit fields cut short");
        red = Field(in.u32(at)), green = Field(in.u32(at + 4)), blue = Field(in.u32(at + 8));
        if (fields == 4 || headerSize >= 56)
            alpha = Field(in.u32(at + 12));
    } else if (compression != kRgb && !(compression == kRle8 && bitCount == 8) && !(compression == kRle4 && bitCount == 4)) {
        return image.SetError("BMP: unsupported compression");
    }
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        return image.SetError("BMP: unsupported depth");

    const size_t rowBytes = ((static_cast<size_t>(width) * bitCount + 31) / 32) * 4;
    const bool rle = compression == kRle8 || compression == kRle4;
    if (rle ? !sizeFitsData(width, height, size, 2048) : !in.has(offBits, rowBytes * static_cast<size_t>(height)))
        return image.SetError("BMP: pixel data cut short");
    const bool indexed = bitCount <= 8;
    if (!image.Create(width, height, indexed ? 8 : (alpha.mask || bitCount == 32 ? 32 : 24)))
        return false;
    if (indexed) {
        size_t colors = colorsUsed ? colorsUsed : (size_t(1) << bitCount);
        colors = std::min<size_t>(colors, 256);
        if (!in.has(tableAt, colors * paletteEntry))
            return image.SetError("BMP: palette cut short");
        std::vector<RGBQUAD> pal(colors);
        for (size_t i = 0; i < colors; ++i) {
            const BYTE* p = in.at(tableAt + i * paletteEntry);
            pal[i] = RGBQUAD{p[0], p[1], p[2], 0};
        }
        image.SetPalette(pal.data(), static_cast<int>(pal.size()));
    }
    if (rle) {
        if (topDown)
            return image.SetError("BMP: top-down RLE is not valid");
        return decodeRle(in, offBits, compression == kRle4, image);
    }

    bool anyAlpha = false;
    for (long row = 0; row < height; ++row) {
        const BYTE* src = in.at(offBits + rowBytes * static_cast<size_t>(row));
        const long y = topDown ? row : height - 1 - row;
        for (long x = 0; x < width; ++x) {
            if (indexed) {
                const size_t bit = static_cast<size_t>(x) * bitCount;
                const BYTE b = src[bit / 8];
                const int shift = 8 - bitCount - static_cast<int>(bit % 8);
                image.SetPixelIndex(x, y, static_cast<BYTE>((b >> shift) & ((1 << bitCount) - 1)));
                continue;
            }
            RGBQUAD c;
            if (bitCount == 24) {
                c = RGBQUAD{src[x * 3], src[x * 3 + 1], src[x * 3 + 2], 255};
            } else {
                const DWORD px = bitCount == 16 ? (src[x * 2] | (src[x * 2 + 1] << 8))
                                                : (src[x * 4] | (src[x * 4 + 1] << 8) | (src[x * 4 + 2] << 16)
                                                   | (DWORD(src[x * 4 + 3]) << 24));
                c = RGBQUAD{blue.get(px), green.get(px), red.get(px), 255};
                if (alpha.mask)
                    c.rgbReserved = alpha.get(px);
                else if (bitCount == 32)
                    c.rgbReserved = src[x * 4 + 3];
                anyAlpha |= c.rgbReserved != 0;
            }
            image.SetPixelColor(x, y, c, true);
        }
    }
    // A plain 32-bit bitmap usually leaves its fourth byte zero: that means
    // "no alpha", not "fully transparent".
    if (bitCount == 32 && !alpha.mask && !anyAlpha)
        image.AlphaDelete();
    return true;
}

bool imagecodec::encodeBmp(const CRasterImage& image, std::vector<BYTE>& out, CString& err)
{
    const int bpp = image.GetBpp();
    const long w = image.GetWidth(), h = image.GetHeight();
    const DWORD headerSize = bpp == 32 ? 108 : 40;
    const DWORD colors = bpp == 8 ? static_cast<DWORD>(image.GetNumColors()) : 0;
    const size_t rowBytes = ((static_cast<size_t>(w) * bpp + 31) / 32) * 4;
    const size_t offBits = 14 + headerSize + colors * 4;
    const size_t total = offBits + rowBytes * static_cast<size_t>(h);
    if (total > 0xFFFFFFFFu) {
        err = "BMP: picture too large";
        return false;
    }
    out.clear();
    out.reserve(total);
    out.push_back('B');
    out.push_back('M');
    put32(out, static_cast<DWORD>(total));
    put32(out, 0);
    put32(out, static_cast<DWORD>(offBits));
    put32(out, headerSize);
    put32(out, static_cast<DWORD>(w));
    put32(out, static_cast<DWORD>(h)); // positive: rows stored bottom-up
    put16(out, 1);
    put16(out, static_cast<DWORD>(bpp));
    put32(out, bpp == 32 ? kBitfields : kRgb);
    put32(out, static_cast<DWORD>(rowBytes * static_cast<size_t>(h)));
    put32(out, 3780); // 96 dpi in pixels per metre
    put32(out, 3780);
    put32(out, colors);
    put32(out, 0);
    if (bpp == 32) {
        put32(out, 0x00FF0000);
        put32(out, 0x0000FF00);
        put32(out, 0x000000FF);
        put32(out, 0xFF000000);
        put32(out, 0x73524742); // 'sRGB'
        out.resize(out.size() + 48, 0); // endpoints and gamma, unused for sRGB
    }
    for (const RGBQUAD& c : image.GetPalette()) {
        out.push_back(c.rgbBlue);
        out.push_back(c.rgbGreen);
        out.push_back(c.rgbRed);
        out.push_back(0);
    }
    const size_t used = static_cast<size_t>(w) * static_cast<size_t>(bpp / 8);
    for (long y = h - 1; y >= 0; --y) {
        const BYTE* row = image.GetBits(y);
        out.insert(out.end(), row, row + used);
        out.resize(out.size() + (rowBytes - used), 0);
    }
    return true;
}
