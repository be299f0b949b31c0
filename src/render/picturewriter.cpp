#include "render/picturewriter.h"

#include <array>

#include "platform/image/rasterimage.h"
#include "platform/paths.h"
#include "render/colorquantizer.h"
#include "render/dib.h"

bool CPictureWriter::fail(const CString& text)
{
    m_error = text;
    return false;
}

bool CPictureWriter::MakeGif(const QImage& picture, const GifOptions& options, CRasterImage& out)
{
    m_error.Empty();
    if (picture.isNull())
        return fail("There is no picture to write.");

    QImage rgb = picture.convertToFormat(QImage::Format_ARGB32);
    if (options.transparency != Transparency::None && picture.hasAlphaChannel()) {
        const QRgb key = qRgb(GetRValue(options.key), GetGValue(options.key), GetBValue(options.key));
        for (int y = 0; y < rgb.height(); ++y) {
            auto* p = reinterpret_cast<QRgb*>(rgb.scanLine(y));
            for (int x = 0; x < rgb.width(); ++x)
                if (qAlpha(p[x]) < 128)
                    p[x] = key;
        }
    }
    rgb = rgb.convertToFormat(QImage::Format_RGB32);

    // The octree palette of 256 colours over the top 7 bits of each channel.
    CColorQuantizer quantizer(256, 7);
    const std::vector<BYTE> packed = dib::fromQImage(rgb);
    quantizer.AddBitmapColors(packed.data());
    std::array<RGBQUAD, 256> palette{};
    quantizer.GetPalette(palette.data());

    if (!out.CreateFromQImage(rgb))
        return fail("The picture could not be prepared: " + out.GetLastError());
    out.SetType(ImageFormat::Gif);
    if (!out.DecreaseBpp(8, true, palette.data(), 256))
        return fail("The picture could not be reduced to 256 colours: " + out.GetLastError());

    if (options.transparency != Transparency::None) {
        const RGBQUAD key{GetBValue(options.key), GetGValue(options.key), GetRValue(options.key), 0};
        const int index = out.GetNearestIndex(key);
        const RGBQUAD got = out.GetPaletteColor(index);
        const bool exact = got.rgbRed == key.rgbRed && got.rgbGreen == key.rgbGreen && got.rgbBlue == key.rgbBlue;
        if (options.transparency == Transparency::NearestToKey || exact)
            out.SetTransIndex(index);
    }
    return true;
}

bool CPictureWriter::SaveGif(const QImage& picture, const CString& path, const GifOptions& options)
{
    CRasterImage gif;
    if (!MakeGif(picture, options, gif))
        return false;
    if (!gif.Save(path, ImageFormat::Gif))
        return fail("The picture could not be written to " + path + ": " + gif.GetLastError());
    return true;
}

bool CPictureWriter::SavePng(const QImage& picture, const CString& path)
{
    m_error.Empty();
    if (picture.isNull())
        return fail("There is no picture to write.");
    CRasterImage png;
    if (!png.CreateFromQImage(picture.convertToFormat(QImage::Format_ARGB32)))
        return fail("The picture could not be prepared: " + png.GetLastError());
    if (!png.AlphaIsValid() && !png.AlphaCreate())
        return fail("The picture could not be given an alpha channel.");
    png.SetType(ImageFormat::Png);
    if (!png.Save(path, ImageFormat::Png))
        return fail("The picture could not be written to " + path + ": " + png.GetLastError());
    return true;
}
