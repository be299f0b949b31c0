/*
 * Turns a QImage into an 8-bit GIF or a 32-bit PNG by way of a CRasterImage, which does the colour
 * reduction and the file write. MakeGif checks the picture and then reduces it itself or hands it
 * to makeUncoveredGif; SaveGif adds only the write. On both GIF routes the transparent pixels go
 * through the reduction in an ordinary colour and get their own palette index afterwards, so the
 * order of those steps matters. A failure leaves its text in m_error, which the next save or
 * MakeGif call clears at its start.
 */
#include "render/picturewriter.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/image/picturelimit.h"
#include "platform/image/rasterimage.h"
#include "platform/paths.h"
#include "render/colorquantizer.h"
#include "render/dib.h"

// Returns false in every case, so a caller can record the reason and leave in one statement.
bool CPictureWriter::fail(const CString& text)
{
    m_error = text;
    return false;
}

namespace {

// What a picture past the limit or a failed allocation is reported as.
const char kNoMemory[] = "There was not enough memory to prepare the picture.";

} // namespace

// Runs before the first copy is made, so a picture past the limit costs no allocation.
bool CPictureWriter::checkSize(const QImage& picture)
{
    if (picture.isNull())
        return fail("There is no picture to write.");
    if (!picturelimit::Fits(picture.width(), picture.height()))
        return fail(picturelimit::TooLargeMessage("the object", picture.width(), picture.height()));
    return true;
}

// Until CreateFromQImage is reached, a failure leaves out as it was; a failed reduction after it
// leaves out already holding the unreduced picture.
bool CPictureWriter::MakeGif(const QImage& picture, const GifOptions& options, CRasterImage& out)
{
    m_error.Empty();
    if (!checkSize(picture))
        return false;

    if (options.transparency == Transparency::Uncovered)
        return makeUncoveredGif(picture, options.key, out);

    const bool wantKey = options.transparency != Transparency::None;
    const QRgb key = qRgb(GetRValue(options.key), GetGValue(options.key), GetBValue(options.key));
    // Every copy below can fail for memory; a null copy has no scan lines.
    QImage rgb = picture.convertToFormat(QImage::Format_ARGB32);
    if (rgb.isNull())
        return fail(kNoMemory);
    // Alpha 127 becomes the key colour and alpha 128 keeps its own. From here on only colour
    // counts, so a painted pixel of exactly the key colour turns transparent too; the Uncovered
    // route avoids that.
    if (wantKey && picture.hasAlphaChannel()) {
        for (int y = 0; y < rgb.height(); ++y) {
            auto* p = reinterpret_cast<QRgb*>(rgb.scanLine(y));
            for (int x = 0; x < rgb.width(); ++x)
                if (qAlpha(p[x]) < 128)
                    p[x] = key;
        }
    }
    // Drops the remaining partial alpha without blending: a half-covered pixel keeps its full
    // colour.
    rgb = rgb.convertToFormat(QImage::Format_RGB32);
    if (rgb.isNull())
        return fail(kNoMemory);

    // The transparent colour keeps a palette entry of its own, and only the
    // pixels of exactly that colour take it: a near colour in the picture
    // stays opaque. The other pixels share the remaining 255 entries; for
    // the palette and the reduction the key pixels stand in as a colour the
    // picture holds, so they add no colour and spread no error of their own.
    std::vector<bool> isKey;
    bool holdsKey = false;
    if (wantKey) {
        // Used only when every pixel is the key colour; it is chosen to differ from the key, white
        // for a black key and black for the rest.
        const QRgb none = key == qRgb(0, 0, 0) ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
        QRgb standIn = none;
        bool found = false;
        // One flag per pixel, row by row: in a picture 100 wide, x 3 of row 2 is flag 203. The
        // flags are needed because the key colour itself is overwritten below.
        isKey.resize(static_cast<size_t>(rgb.width()) * static_cast<size_t>(rgb.height()));
        for (int y = 0; y < rgb.height(); ++y) {
            const auto* p = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
            for (int x = 0; x < rgb.width(); ++x) {
                const bool k = (p[x] & 0xFFFFFF) == (key & 0xFFFFFF);
                isKey[static_cast<size_t>(y) * static_cast<size_t>(rgb.width()) + static_cast<size_t>(x)] = k;
                holdsKey = holdsKey || k;
                if (!k && !found) {
                    standIn = p[x];
                    found = true;
                }
            }
        }
        if (holdsKey) {
            for (int y = 0; y < rgb.height(); ++y) {
                auto* p = reinterpret_cast<QRgb*>(rgb.scanLine(y));
                for (int x = 0; x < rgb.width(); ++x)
                    if ((p[x] & 0xFFFFFF) == (key & 0xFFFFFF))
                        p[x] = standIn;
            }
        }
    }
    // A picture without a single key pixel gets all 256 entries and no transparent index, even
    // when a key was asked for.
    const int opaqueEntries = holdsKey ? 255 : 256;

    // The octree palette over the top 7 bits of each channel.
    CColorQuantizer quantizer(static_cast<UINT>(opaqueEntries), 7);
    const std::vector<BYTE> packed = dib::fromQImage(rgb);
    quantizer.AddBitmapColors(packed.data());
    std::array<RGBQUAD, 256> palette{};
    quantizer.GetPalette(palette.data());

    if (!out.CreateFromQImage(rgb))
        return fail("The picture could not be prepared: " + out.GetLastError());
    out.SetType(ImageFormat::Gif);
    // Offering only 255 entries when the key is present keeps index 255 free for the key pixels.
    if (!out.DecreaseBpp(8, true, palette.data(), opaqueEntries))
        return fail("The picture could not be reduced to 256 colours: " + out.GetLastError());

    if (holdsKey) {
        constexpr int keyIndex = 255;
        // RGBQUAD holds blue first, hence the reversed order.
        palette[keyIndex] = RGBQUAD{GetBValue(options.key), GetGValue(options.key), GetRValue(options.key), 0};
        out.SetPalette(palette.data(), 256);
        const long width = out.GetWidth();
        // Must follow the reduction, since it writes palette indices into the 8-bit picture.
        for (long y = 0; y < out.GetHeight(); ++y)
            for (long x = 0; x < width; ++x)
                if (isKey[static_cast<size_t>(y * width + x)])
                    out.SetPixelIndex(x, y, keyIndex);
        out.SetTransIndex(keyIndex);
    }
    return true;
}

// Relies on MakeGif having cleared the error and checked the size. Transparency is decided by
// alpha alone, so a painted pixel of the key colour stays opaque.
bool CPictureWriter::makeUncoveredGif(const QImage& picture, COLORREF key, CRasterImage& out)
{
    QImage rgb = picture.convertToFormat(QImage::Format_ARGB32);
    if (rgb.isNull())
        return fail(kNoMemory);
    std::vector<QRgb> opaque;
    opaque.reserve(static_cast<size_t>(rgb.width()) * static_cast<size_t>(rgb.height()));
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            if (qAlpha(p[x]) >= 128)
                opaque.push_back(p[x] | 0xFF000000u);
    }

    // The palette of the painted pixels alone, one entry short of 256.
    std::array<RGBQUAD, 256> palette{};
    int used = 0;
    if (!opaque.empty()) {
        // The painted pixels are laid out as a single row, so the quantizer sees no uncovered
        // ones: 30 painted pixels of a 10 x 10 picture give a 30 x 1 image.
        QImage painted(static_cast<int>(opaque.size()), 1, QImage::Format_RGB32);
        if (painted.isNull())
            return fail(kNoMemory);
        std::copy(opaque.begin(), opaque.end(), reinterpret_cast<QRgb*>(painted.scanLine(0)));
        CColorQuantizer quantizer(255, 7);
        const std::vector<BYTE> packed = dib::fromQImage(painted);
        quantizer.AddBitmapColors(packed.data());
        quantizer.GetPalette(palette.data());
        // At least 1, so that entry 0 exists for the filler, and at most 255, so that one index is
        // left for the key.
        used = static_cast<int>(std::min<UINT>(std::max<UINT>(quantizer.GetLeafCount(), 1), 255));
    } else {
        // Nothing is painted: the zeroed entry 0, black, serves as filler, and every pixel ends up
        // at index 1.
        used = 1;
    }

    // Uncovered pixels take an exact palette colour first, so the error
    // diffusion carries nothing from them into their painted neighbours.
    const QRgb filler = qRgb(palette[0].rgbRed, palette[0].rgbGreen, palette[0].rgbBlue);
    // Painted pixels may also reduce to entry 0, so the filler's index could not tell the two
    // apart later.
    std::vector<bool> uncovered(static_cast<size_t>(rgb.width()) * static_cast<size_t>(rgb.height()));
    for (int y = 0; y < rgb.height(); ++y) {
        auto* p = reinterpret_cast<QRgb*>(rgb.scanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            if (qAlpha(p[x]) < 128) {
                uncovered[static_cast<size_t>(y) * static_cast<size_t>(rgb.width()) + static_cast<size_t>(x)] = true;
                p[x] = filler;
            }
    }
    rgb = rgb.convertToFormat(QImage::Format_RGB32);
    if (rgb.isNull())
        return fail(kNoMemory);
    if (!out.CreateFromQImage(rgb))
        return fail("The picture could not be prepared: " + out.GetLastError());
    out.SetType(ImageFormat::Gif);
    if (!out.DecreaseBpp(8, true, palette.data(), used))
        return fail("The picture could not be reduced to 256 colours: " + out.GetLastError());

    // The key goes right behind the colours in use: with 40 of them it is index 40 and the palette
    // has 41 entries. An equal colour among the first 40 stays opaque, because transparency goes
    // by index.
    palette[static_cast<size_t>(used)] = RGBQUAD{GetBValue(key), GetGValue(key), GetRValue(key), 0};
    out.SetPalette(palette.data(), used + 1);
    bool any = false;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            if (uncovered[static_cast<size_t>(y) * static_cast<size_t>(rgb.width()) + static_cast<size_t>(x)]) {
                out.SetPixelIndex(x, y, static_cast<BYTE>(used));
                any = true;
            }
    // A fully painted picture keeps the extra entry but has no transparent index.
    if (any)
        out.SetTransIndex(used);
    return true;
}

// MakeGif has already set the error text when it fails, so it is passed on unchanged.
bool CPictureWriter::SaveGif(const QImage& picture, const CString& path, const GifOptions& options)
{
    CRasterImage gif;
    if (!MakeGif(picture, options, gif))
        return false;
    if (!gif.Save(path, ImageFormat::Gif, WriteMode::Regenerable))
        return fail("The picture could not be written to " + path + ": " + gif.GetLastError());
    return true;
}

bool CPictureWriter::SavePng(const QImage& picture, const CString& path)
{
    m_error.Empty();
    if (!checkSize(picture))
        return false;
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    if (argb.isNull())
        return fail(kNoMemory);
    CRasterImage png;
    if (!png.CreateFromQImage(argb))
        return fail("The picture could not be prepared: " + png.GetLastError());
    // An alpha channel is created only when the picture brought no valid one, so existing
    // transparency is not replaced.
    if (!png.AlphaIsValid() && !png.AlphaCreate())
        return fail("The picture could not be given an alpha channel.");
    png.SetType(ImageFormat::Png);
    if (!png.Save(path, ImageFormat::Png, WriteMode::Regenerable))
        return fail("The picture could not be written to " + path + ": " + png.GetLastError());
    return true;
}
