#pragma once
// CRasterImage: one raster picture in memory with its own BMP, GIF, JPEG and
// PNG codecs (libpng, libjpeg, giflib; never Qt's image readers).
//
// Layouts: 8 bits per pixel (palette indices, optional transparent index),
// 24 bits (bytes blue, green, red) and 32 bits (blue, green, red, alpha;
// the only layout with an alpha channel). Rows run top-down: y = 0 is the top
// row; each row starts on a 4-byte boundary.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/cstring.h"
#include "platform/file.h"
#include "platform/wintypes.h"

class QImage;

enum class ImageFormat { Unknown = 0, Bmp, Gif, Jpeg, Png };

// Resample's quality argument; the values are the mode numbers callers store.
enum class ResampleMode { Bilinear = 0, Nearest = 1, Bicubic = 2 };

class CRasterImage
{
public:
    // Largest picture a decoder or Create accepts, checked before allocating.
    static constexpr long kMaxSide = 32768;
    static constexpr long long kMaxPixels = 256LL * 1024 * 1024;

    CRasterImage() = default;

    // Empty picture of w x h; bpp is 8, 24 or 32. An 8-bit picture gets a
    // grey ramp palette. False (and the picture empty) on a bad size.
    bool Create(long width, long height, int bpp);
    void Destroy();

    bool IsValid() const { return m_width > 0; }
    long GetWidth() const { return m_width; }
    long GetHeight() const { return m_height; }
    int GetBpp() const { return m_bpp; }
    size_t GetEffWidth() const { return m_stride; } // bytes per row
    ImageFormat GetType() const { return m_type; }
    void SetType(ImageFormat type) { m_type = type; }

    // Files and memory. Load picks the decoder from the file's first bytes;
    // the format argument is used when they are not recognised.
    bool Load(const CString& path, ImageFormat format = ImageFormat::Unknown);
    bool Decode(const BYTE* data, size_t size, ImageFormat format = ImageFormat::Unknown);
    // Save writes a temporary file beside the target and renames it.
    bool Save(const CString& path, ImageFormat format, WriteMode mode = WriteMode::Durable) const;
    bool Encode(std::vector<BYTE>& out, ImageFormat format) const;
    const CString& GetLastError() const { return m_error; }

    static ImageFormat SniffFormat(const BYTE* data, size_t size);
    // "bmp", "gif", "jpg"/"jpeg", "png" (any case) -> format; else Unknown.
    static ImageFormat FormatFromExtension(const CString& pathOrExt);

    int GetJpegQuality() const { return m_jpegQuality; }
    void SetJpegQuality(int quality);

    // Pixels. Out-of-range coordinates read as zero and are ignored on write.
    bool IsInside(long x, long y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    BYTE* GetBits(long y = 0);
    const BYTE* GetBits(long y = 0) const;
    // rgbReserved carries alpha: 255 where the picture has no alpha channel.
    RGBQUAD GetPixelColor(long x, long y) const;
    // Sets colour and, with setAlpha on a 32-bit picture, alpha. An 8-bit
    // picture takes the nearest palette entry.
    void SetPixelColor(long x, long y, RGBQUAD c, bool setAlpha = false);
    void SetPixelColor(long x, long y, COLORREF c);
    BYTE GetPixelIndex(long x, long y) const;
    void SetPixelIndex(long x, long y, BYTE index);

    // Palette of an 8-bit picture (up to 256 entries; empty otherwise).
    const std::vector<RGBQUAD>& GetPalette() const { return m_palette; }
    int GetNumColors() const { return static_cast<int>(m_palette.size()); }
    void SetPalette(const RGBQUAD* colors, int count);
    void SetGrayPalette();
    RGBQUAD GetPaletteColor(int index) const;
    bool IsGrayScale() const;
    // Lowest palette index with the smallest RGB distance to c; 0 without palette.
    int GetNearestIndex(RGBQUAD c) const;

    // Transparency. An 8-bit picture has a transparent index (-1: none); a
    // 24/32-bit picture may keep a transparent colour (from an 8-bit picture
    // it was made from, or set by hand).
    int GetTransIndex() const { return m_transIndex; }
    void SetTransIndex(int index);
    bool IsTransparent() const;
    RGBQUAD GetTransColor() const;
    void SetTransColor(RGBQUAD c);
    void ClearTransColor() { m_hasTransColor = false; m_transIndex = -1; }

    // Alpha channel: valid exactly when the picture is 32-bit. AlphaCreate
    // turns an 8/24-bit picture into an opaque 32-bit one; AlphaDelete drops
    // alpha to 24 bits.
    bool AlphaIsValid() const { return m_bpp == 32; }
    bool AlphaCreate();
    void AlphaDelete();
    BYTE AlphaGet(long x, long y) const;
    void AlphaSet(long x, long y, BYTE alpha);

    // Geometry. Each returns false and leaves the picture as it was on bad
    // arguments or an empty picture.
    bool Crop(long left, long top, long right, long bottom);
    bool Flip();   // upside down
    bool Mirror(); // left to right
    bool Resample(long newWidth, long newHeight, ResampleMode mode = ResampleMode::Bilinear);

    // Depth. IncreaseBpp takes 24 or 32; DecreaseBpp takes 8 and maps every
    // pixel to the given palette (a uniform one when null), with
    // Floyd-Steinberg error diffusion when asked. Alpha is dropped.
    bool IncreaseBpp(int bpp);
    bool DecreaseBpp(int bpp, bool errorDiffusion, const RGBQUAD* palette = nullptr, int ncolors = 256);

    // Qt: 8-bit -> Indexed8 (transparent index with alpha 0), 24 -> RGB32,
    // 32 -> ARGB32. Any QImage format is accepted on the way in.
    QImage ToQImage() const;
    bool CreateFromQImage(const QImage& image);

    // Used by the codecs to report a failure; always returns false.
    bool SetError(const CString& text);

private:
    static size_t strideFor(long width, int bpp) { return ((static_cast<size_t>(width) * bpp + 31) / 32) * 4; }
    void resetTransparency();
    bool convertTo(int bpp); // any of 8/24/32 to 24 or 32

    long m_width = 0;
    long m_height = 0;
    int m_bpp = 0;
    size_t m_stride = 0;
    std::vector<BYTE> m_bits;
    std::vector<RGBQUAD> m_palette;
    int m_transIndex = -1;
    bool m_hasTransColor = false;
    RGBQUAD m_transColor{0, 0, 0, 0};
    ImageFormat m_type = ImageFormat::Unknown;
    int m_jpegQuality = 90;
    CString m_error;
};

// True when a picture of w x h is within CRasterImage's limits.
bool imageSizeIsSane(long long width, long long height);
