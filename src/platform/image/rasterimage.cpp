/*
 * Keeps a picture as rows of palette indexes, BGR or BGRA bytes in one buffer, and carries it
 * between files, encoded bytes and single pixels. Load reads a file and passes it to Decode, which
 * chooses a codec and replaces this picture; Save runs Encode and then writes the result.
 * Transparency is a palette index at 8 bits and a key colour at greater depths, with the alpha
 * bytes of 32-bit pictures handled apart from both. Failures leave their text through SetError,
 * while pixel access outside the picture is quietly ignored or answered with zero.
 */
#include "platform/image/rasterimage.h"

#include <QFile>
#include <cstring>

#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/image/imagecodecs.h"

namespace {

// A picture file larger than this is refused before it is read into memory.
constexpr qint64 kMaxFileBytes = 512LL * 1024 * 1024;

// Squared distance orders colours just as the true distance does, so no root is needed. The
// largest value is 3 x 255 x 255 = 195,075; rgbReserved takes no part.
int colorDistance(const RGBQUAD& a, const RGBQUAD& b)
{
    const int dr = a.rgbRed - b.rgbRed, dg = a.rgbGreen - b.rgbGreen, db = a.rgbBlue - b.rgbBlue;
    return dr * dr + dg * dg + db * db;
}

} // namespace

bool imageSizeIsSane(long long width, long long height)
{
    return width > 0 && height > 0 && width <= CRasterImage::kMaxSide && height <= CRasterImage::kMaxSide
        && width * height <= CRasterImage::kMaxPixels;
}

// The old picture goes first, so a refused depth or size leaves an empty picture, not the previous
// one.
bool CRasterImage::Create(long width, long height, int bpp)
{
    Destroy();
    if (bpp != 8 && bpp != 24 && bpp != 32)
        return SetError(CString::Formatted("unsupported depth of %d bits", bpp));
    if (!imageSizeIsSane(width, height))
        return SetError(CString::Formatted("picture size %ld x %ld out of range", width, height));
    m_width = width;
    m_height = height;
    m_bpp = bpp;
    m_stride = strideFor(width, bpp);
    // Zero means index 0 at 8 bits, black at 24 bits and fully transparent black at 32 bits.
    m_bits.assign(m_stride * static_cast<size_t>(height), 0);
    // With this ramp an index equals its brightness. decodePng relies on it for grey pictures and
    // sets no palette of its own for them.
    if (bpp == 8)
        SetGrayPalette();
    return true;
}

// The error text, the JPEG quality and the stored type survive, so a caller may clear the picture
// and then report why.
void CRasterImage::Destroy()
{
    m_width = m_height = 0;
    m_bpp = 0;
    m_stride = 0;
    m_bits.clear();
    m_bits.shrink_to_fit();
    m_palette.clear();
    resetTransparency();
}

void CRasterImage::resetTransparency()
{
    m_transIndex = -1;
    m_hasTransColor = false;
    m_transColor = RGBQUAD{0, 0, 0, 0};
}

// Returns false so that a failing function can record its reason and leave in one statement.
bool CRasterImage::SetError(const CString& text)
{
    m_error = text;
    return false;
}

void CRasterImage::SetJpegQuality(int quality)
{
    m_jpegQuality = quality < 1 ? 1 : (quality > 100 ? 100 : quality);
}

// Each length test stands before its comparison, so short or empty data is never read past its
// end. The two-byte BMP mark is the weakest evidence and is tried last.
ImageFormat CRasterImage::SniffFormat(const BYTE* data, size_t size)
{
    static const BYTE png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size >= 8 && std::memcmp(data, png, 8) == 0)
        return ImageFormat::Png;
    if (size >= 6 && (std::memcmp(data, "GIF87a", 6) == 0 || std::memcmp(data, "GIF89a", 6) == 0))
        return ImageFormat::Gif;
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
        return ImageFormat::Jpeg;
    if (size >= 2 && data[0] == 'B' && data[1] == 'M')
        return ImageFormat::Bmp;
    return ImageFormat::Unknown;
}

ImageFormat CRasterImage::FormatFromExtension(const CString& pathOrExt)
{
    CString ext = pathOrExt;
    const int dot = ext.ReverseFind('.');
    const int slash = std::max(ext.ReverseFind('/'), ext.ReverseFind('\\'));
    // A dot counts only after the last slash: "my.site/photo" has no extension and stays whole. A
    // bare "png" has neither dot nor slash and is taken as the extension itself.
    if (dot > slash)
        ext = ext.Mid(dot + 1);
    ext.MakeLower();
    if (ext == "bmp")
        return ImageFormat::Bmp;
    if (ext == "gif")
        return ImageFormat::Gif;
    if (ext == "jpg" || ext == "jpeg" || ext == "jpe")
        return ImageFormat::Jpeg;
    if (ext == "png")
        return ImageFormat::Png;
    return ImageFormat::Unknown;
}

// Every failure, even a file that cannot be opened, also drops the picture held before.
bool CRasterImage::Load(const CString& path, ImageFormat format)
{
    QFile file(paths::ToDiskPath(path));
    if (!file.open(QIODevice::ReadOnly)) {
        Destroy();
        return SetError("cannot open " + path);
    }
    if (file.size() > kMaxFileBytes) {
        Destroy();
        return SetError("file too large: " + path);
    }
    const QByteArray data = file.readAll();
    return Decode(reinterpret_cast<const BYTE*>(data.constData()), static_cast<size_t>(data.size()), format);
}

bool CRasterImage::Decode(const BYTE* data, size_t size, ImageFormat format)
{
    // The bytes decide when they are recognisable, so a misnamed file loads.
    const ImageFormat sniffed = SniffFormat(data, size);
    if (sniffed != ImageFormat::Unknown)
        format = sniffed;

    // The codec fills a separate picture, so a half-decoded one never shows here. A failure still
    // empties this picture.
    CRasterImage decoded;
    bool ok = false;
    switch (format) {
    case ImageFormat::Bmp: ok = imagecodec::decodeBmp(data, size, decoded); break;
    case ImageFormat::Gif: ok = imagecodec::decodeGif(data, size, decoded); break;
    case ImageFormat::Jpeg: ok = imagecodec::decodeJpeg(data, size, decoded); break;
    case ImageFormat::Png: ok = imagecodec::decodePng(data, size, decoded); break;
    case ImageFormat::Unknown: decoded.SetError("unknown picture format"); break;
    }
    if (!ok || !decoded.IsValid()) {
        Destroy();
        return SetError(decoded.m_error.IsEmpty() ? CString("cannot decode picture") : decoded.m_error);
    }
    // The quality is a setting of this object, not of the decoded data, and the move would
    // overwrite it.
    const int quality = m_jpegQuality;
    *this = std::move(decoded);
    m_jpegQuality = quality;
    // This is the format recognised from the bytes if there was one, which may differ from what
    // the caller asked for.
    m_type = format;
    m_error.Empty();
    return true;
}

bool CRasterImage::Encode(std::vector<BYTE>& out, ImageFormat format) const
{
    out.clear();
    CString err;
    auto* self = const_cast<CRasterImage*>(this); // only the error text changes
    if (!IsValid())
        return self->SetError("no picture to save");
    bool ok = false;
    switch (format) {
    case ImageFormat::Bmp: ok = imagecodec::encodeBmp(*this, out, err); break;
    case ImageFormat::Gif: ok = imagecodec::encodeGif(*this, out, err); break;
    case ImageFormat::Jpeg: ok = imagecodec::encodeJpeg(*this, out, err); break;
    case ImageFormat::Png: ok = imagecodec::encodePng(*this, out, err); break;
    case ImageFormat::Unknown: err = "unknown picture format"; break;
    }
    if (!ok) {
        // A codec can fail after part of its output is written; encodePng, for one, appends as
        // libpng delivers data. Callers get a whole file or nothing.
        out.clear();
        return self->SetError(err.IsEmpty() ? CString("cannot encode picture") : err);
    }
    return true;
}

bool CRasterImage::Save(const CString& path, ImageFormat format, WriteMode mode) const
{
    auto* self = const_cast<CRasterImage*>(this);
    std::vector<BYTE> bytes;
    // Encoding finishes in memory before the file is opened, so a picture that cannot be encoded
    // leaves the file on disk untouched.
    if (!Encode(bytes, format))
        return false;
    CRegenerableFile file(path, mode);
    if (!file.Open() || !file.Write(bytes.data(), bytes.size()) || !file.Commit())
        return self->SetError("cannot write " + path + ": " + file.ErrorText());
    return true;
}

// Row 0 is the top row, as decodePng fills it. Rows lie m_stride bytes apart, and a pointer is
// good only until the picture is created anew, decoded or destroyed.
BYTE* CRasterImage::GetBits(long y)
{
    if (!IsValid() || y < 0 || y >= m_height)
        return nullptr;
    return m_bits.data() + m_stride * static_cast<size_t>(y);
}

const BYTE* CRasterImage::GetBits(long y) const
{
    return const_cast<CRasterImage*>(this)->GetBits(y);
}

RGBQUAD CRasterImage::GetPixelColor(long x, long y) const
{
    if (!IsInside(x, y))
        return RGBQUAD{0, 0, 0, 0};
    const BYTE* row = GetBits(y);
    switch (m_bpp) {
    case 8: {
        RGBQUAD c = GetPaletteColor(row[x]);
        // Palette entries hold 0 here, so opacity is filled in. The transparent index comes back
        // as 255 too; ask GetTransIndex for it.
        c.rgbReserved = 255;
        return c;
    }
    case 24: return RGBQUAD{row[x * 3], row[x * 3 + 1], row[x * 3 + 2], 255};
    default: return RGBQUAD{row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
    }
}

void CRasterImage::SetPixelColor(long x, long y, RGBQUAD c, bool setAlpha)
{
    if (!IsInside(x, y))
        return;
    BYTE* row = GetBits(y);
    switch (m_bpp) {
    // This compares the colour with the whole palette for each pixel; PaletteMatcher gives the
    // same index faster for large pictures.
    case 8: row[x] = static_cast<BYTE>(GetNearestIndex(c)); break;
    case 24:
        row[x * 3] = c.rgbBlue;
        row[x * 3 + 1] = c.rgbGreen;
        row[x * 3 + 2] = c.rgbRed;
        break;
    default:
        row[x * 4] = c.rgbBlue;
        row[x * 4 + 1] = c.rgbGreen;
        row[x * 4 + 2] = c.rgbRed;
        if (setAlpha)
            row[x * 4 + 3] = c.rgbReserved;
        break;
    }
}

void CRasterImage::SetPixelColor(long x, long y, COLORREF c)
{
    // A COLORREF has no alpha, so false keeps the alpha the pixel already has.
    SetPixelColor(x, y, RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 255}, false);
}

// The 0 returned for other depths or outside positions looks the same as a real index 0.
BYTE CRasterImage::GetPixelIndex(long x, long y) const
{
    if (m_bpp != 8 || !IsInside(x, y))
        return 0;
    return GetBits(y)[x];
}

// The index is not compared with the palette size. One past the end reads as black in
// GetPaletteColor, and encodePng lengthens its palette to cover it.
void CRasterImage::SetPixelIndex(long x, long y, BYTE index)
{
    if (m_bpp == 8 && IsInside(x, y))
        GetBits(y)[x] = index;
}

void CRasterImage::SetPalette(const RGBQUAD* colors, int count)
{
    if (m_bpp != 8 || !colors || count <= 0)
        return;
    m_palette.assign(colors, colors + std::min(count, 256));
    for (auto& entry : m_palette)
        entry.rgbReserved = 0;
    // A shorter palette can cut off the transparent entry: with 16 new colours, index 200 becomes
    // -1.
    if (m_transIndex >= GetNumColors())
        m_transIndex = -1;
}

void CRasterImage::SetGrayPalette()
{
    if (m_bpp != 8)
        return;
    m_palette.resize(256);
    for (int i = 0; i < 256; ++i)
        m_palette[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
}

RGBQUAD CRasterImage::GetPaletteColor(int index) const
{
    if (index < 0 || index >= GetNumColors())
        return RGBQUAD{0, 0, 0, 0};
    return m_palette[static_cast<size_t>(index)];
}

// Judges the palette, not the pixels: one coloured entry makes the answer false even if no pixel
// uses it. The greys may stand in any order.
bool CRasterImage::IsGrayScale() const
{
    if (m_bpp != 8)
        return false;
    for (const auto& c : m_palette)
        if (c.rgbRed != c.rgbGreen || c.rgbGreen != c.rgbBlue)
            return false;
    return true;
}

int CRasterImage::GetNearestIndex(RGBQUAD c) const
{
    int best = 0;
    int bestDistance = 1 << 30;
    for (int i = 0; i < GetNumColors(); ++i) {
        const int d = colorDistance(c, m_palette[static_cast<size_t>(i)]);
        // The strict comparison keeps the lowest index among equals. An empty palette gives 0.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// The palette must be set first, because the index is checked against it and its colour is copied
// from it.
void CRasterImage::SetTransIndex(int index)
{
    if (m_bpp != 8 || index < 0 || index >= GetNumColors()) {
        m_transIndex = -1;
        // At greater depths the key colour comes from SetTransColor, so a decoder passing -1 does
        // not erase it.
        if (m_bpp == 8)
            m_hasTransColor = false;
        return;
    }
    m_transIndex = index;
    m_transColor = m_palette[static_cast<size_t>(index)];
    m_hasTransColor = true;
}

// Alpha is not considered: a 32-bit picture with clear pixels but no key colour gives false.
bool CRasterImage::IsTransparent() const
{
    return m_bpp == 8 ? m_transIndex >= 0 : m_hasTransColor;
}

RGBQUAD CRasterImage::GetTransColor() const
{
    // Reading the palette afresh follows later palette changes; the stored copy answers once the
    // index is gone.
    if (m_bpp == 8 && m_transIndex >= 0)
        return GetPaletteColor(m_transIndex);
    return m_hasTransColor ? m_transColor : RGBQUAD{0, 0, 0, 0};
}

void CRasterImage::SetTransColor(RGBQUAD c)
{
    if (m_bpp == 8) {
        // The nearest entry becomes transparent even when the palette lacks the exact colour.
        SetTransIndex(GetNearestIndex(c));
        return;
    }
    m_transColor = c;
    m_hasTransColor = true;
}

bool CRasterImage::AlphaCreate()
{
    if (!IsValid())
        return false;
    // A picture already at 32 bits keeps its alpha values.
    return m_bpp == 32 || IncreaseBpp(32);
}

void CRasterImage::AlphaDelete()
{
    if (m_bpp == 32)
        convertTo(24);
}

BYTE CRasterImage::AlphaGet(long x, long y) const
{
    if (!IsInside(x, y))
        return 0;
    return m_bpp == 32 ? GetBits(y)[x * 4 + 3] : 255;
}

// Does nothing below 32 bits, so AlphaCreate must succeed first.
void CRasterImage::AlphaSet(long x, long y, BYTE alpha)
{
    if (m_bpp == 32 && IsInside(x, y))
        GetBits(y)[x * 4 + 3] = alpha;
}
