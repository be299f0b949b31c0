// GIF through giflib: the first frame on read (interlaced or not, with its
// transparent index), one 8-bit frame on write with a Graphic Control
// Extension when the picture has a transparent index.
#include <gif_lib.h>

#include <cstring>
#include <memory>

#include "platform/image/imagecodecs.h"

namespace {

struct MemoryInput
{
    const BYTE* data;
    size_t size;
    size_t pos;
};

int readMemory(GifFileType* gif, GifByteType* buffer, int wanted)
{
    auto* in = static_cast<MemoryInput*>(gif->UserData);
    const size_t n = std::min(static_cast<size_t>(wanted < 0 ? 0 : wanted), in->size - in->pos);
    std::memcpy(buffer, in->data + in->pos, n);
    in->pos += n;
    return static_cast<int>(n);
}

int writeMemory(GifFileType* gif, const GifByteType* buffer, int count)
{
    auto* out = static_cast<std::vector<BYTE>*>(gif->UserData);
    try {
        out->insert(out->end(), buffer, buffer + count);
    } catch (...) {
        return 0; // giflib reports the short write as an error
    }
    return count;
}

CString gifError(const char* what, int code)
{
    const char* text = GifErrorString(code);
    return CString::Formatted("GIF: %s (%s)", what, text ? text : "unknown error");
}

struct DecoderCloser
{
    void operator()(GifFileType* gif) const
    {
        int err = 0;
        DGifCloseFile(gif, &err);
    }
};

struct MapDeleter
{
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

// Reads the first image's rows into the picture at the frame's place.
bool readFrame(GifFileType* gif, CRasterImage& image)
{
    const GifImageDesc& d = gif->Image;
    if (d.Width <= 0 || d.Height <= 0 || !imageSizeIsSane(d.Width, d.Height))
        return image.SetError("GIF: frame size out of range");
    std::vector<GifPixelType> line(static_cast<size_t>(d.Width));
    // Interlaced frames arrive in four passes: rows 0, 4, 2, 1 apart 8, 8, 4, 2.
    static const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
    const int passes = d.Interlace ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const int first = d.Interlace ? start[pass] : 0, stride = d.Interlace ? step[pass] : 1;
        for (int row = first; row < d.Height; row += stride) {
            if (DGifGetLine(gif, line.data(), d.Width) == GIF_ERROR)
                return image.SetError(gifError("cannot read the frame", gif->Error));
            const long y = d.Top + row;
            for (int x = 0; x < d.Width; ++x)
                image.SetPixelIndex(d.Left + x, y, line[static_cast<size_t>(x)]);
        }
    }
    return true;
}

} // namespace

bool imagecodec::decodeGif(const BYTE* data, size_t size, CRasterImage& image)
{
    MemoryInput input{data, size, 0};
    int err = 0;
    std::unique_ptr<GifFileType, DecoderCloser> gif(DGifOpen(&input, readMemory, &err));
    if (!gif)
        return image.SetError(gifError("not a GIF file", err));
    int transparent = -1;
    GifRecordType record;
    do {
        if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR)
            return image.SetError(gifError("damaged file", gif->Error));
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* ext = nullptr;
            if (DGifGetExtension(gif.get(), &code, &ext) == GIF_ERROR)
                return image.SetError(gifError("damaged extension", gif->Error));
            while (ext) {
                GraphicsControlBlock gcb;
                if (code == GRAPHICS_EXT_FUNC_CODE && DGifExtensionToGCB(ext[0], ext + 1, &gcb) == GIF_OK)
                    transparent = gcb.TransparentColor;
                if (DGifGetExtensionNext(gif.get(), &ext) == GIF_ERROR)
                    return image.SetError(gifError("damaged extension", gif->Error));
            }
        } else if (record == IMAGE_DESC_RECORD_TYPE) {
            if (DGifGetImageDesc(gif.get()) == GIF_ERROR)
                return image.SetError(gifError("damaged image descriptor", gif->Error));
            const GifImageDesc& d = gif->Image;
            // The logical screen holds the frame; a screen smaller than the
            // frame (common in broken encoders) grows to fit it.
            const long long w = std::max<long long>(gif->SWidth, static_cast<long long>(d.Left) + d.Width);
            const long long h = std::max<long long>(gif->SHeight, static_cast<long long>(d.Top) + d.Height);
            if (!imageSizeIsSane(w, h))
                return image.SetError("GIF: picture size out of range");
            // One 12-bit LZW code stands for at most 4096 pixels.
            if (!sizeFitsData(w, h, size, 4096))
                return image.SetError("GIF: picture larger than its data");
            if (!image.Create(static_cast<long>(w), static_cast<long>(h), 8))
                return false;
            const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
            if (map && map->ColorCount > 0 && map->Colors) {
                std::vector<RGBQUAD> pal;
                for (int i = 0; i < map->ColorCount && i < 256; ++i)
                    pal.push_back(RGBQUAD{map->Colors[i].Blue, map->Colors[i].Green, map->Colors[i].Red, 0});
                image.SetPalette(pal.data(), static_cast<int>(pal.size()));
            }
            // Outside the frame the screen shows the background, or nothing
            // when the frame has a transparent colour.
            const int fill = transparent >= 0 ? transparent : gif->SBackGroundColor;
            std::memset(image.GetBits(0), fill, image.GetEffWidth() * static_cast<size_t>(h));
            if (!readFrame(gif.get(), image))
                return false;
            image.SetTransIndex(transparent);
            return true;
        }
    } while (record != TERMINATE_RECORD_TYPE);
    return image.SetError("GIF: the file holds no image");
}

bool imagecodec::encodeGif(const CRasterImage& source, std::vector<BYTE>& out, CString& err)
{
    // GIF holds only palette pictures; others are reduced to a copy first,
    // and pixels that are mostly transparent take one reserved index.
    CRasterImage reduced;
    const CRasterImage* image = &source;
    if (source.GetBpp() != 8) {
        reduced = source;
        std::vector<BYTE> clear;
        if (source.AlphaIsValid()) {
            for (long y = 0; y < source.GetHeight(); ++y)
                for (long x = 0; x < source.GetWidth(); ++x)
                    clear.push_back(source.AlphaGet(x, y) < 128);
        }
        if (!reduced.DecreaseBpp(8, true)) {
            err = reduced.GetLastError();
            return false;
        }
        if (!clear.empty()) {
            std::vector<RGBQUAD> pal = reduced.GetPalette();
            pal.resize(255);
            pal.push_back(RGBQUAD{0, 0, 0, 0});
            reduced.SetPalette(pal.data(), 256);
            size_t i = 0;
            for (long y = 0; y < reduced.GetHeight(); ++y)
                for (long x = 0; x < reduced.GetWidth(); ++x)
                    if (clear[i++])
                        reduced.SetPixelIndex(x, y, 255);
            reduced.SetTransIndex(255);
        }
        image = &reduced;
    }

    const auto& palette = image->GetPalette();
    int bits = 1;
    while ((1 << bits) < static_cast<int>(palette.size()))
        ++bits;
    std::unique_ptr<ColorMapObject, MapDeleter> map(GifMakeMapObject(1 << bits, nullptr));
    if (!map) {
        err = "GIF: out of memory";
        return false;
    }
    for (int i = 0; i < (1 << bits); ++i) {
        const RGBQUAD c = image->GetPaletteColor(i);
        map->Colors[i] = GifColorType{c.rgbRed, c.rgbGreen, c.rgbBlue};
    }

    out.clear();
    int code = 0;
    GifFileType* gif = EGifOpen(&out, writeMemory, &code);
    if (!gif) {
        err = gifError("cannot start the encoder", code);
        return false;
    }
    EGifSetGifVersion(gif, true);
    const int w = static_cast<int>(image->GetWidth()), h = static_cast<int>(image->GetHeight());
    bool ok = EGifPutScreenDesc(gif, w, h, bits, 0, map.get()) != GIF_ERROR;
    if (ok && image->GetTransIndex() >= 0) {
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
        gcb.DelayTime = 0;
        gcb.TransparentColor = image->GetTransIndex();
        GifByteType ext[4];
        const size_t len = EGifGCBToExtension(&gcb, ext);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(len), ext) != GIF_ERROR;
    }
    ok = ok && EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) != GIF_ERROR;
    std::vector<GifPixelType> line(static_cast<size_t>(w));
    const BYTE mask = static_cast<BYTE>((1 << bits) - 1);
    for (int y = 0; ok && y < h; ++y) {
        // Indices past the palette would decode as garbage; keep them in range.
        const BYTE* row = image->GetBits(y);
        for (int x = 0; x < w; ++x)
            line[static_cast<size_t>(x)] = row[x] & mask;
        ok = EGifPutLine(gif, line.data(), w) != GIF_ERROR;
    }
    if (!ok)
        code = gif->Error;
    int closeCode = 0;
    if (EGifCloseFile(gif, &closeCode) == GIF_ERROR && ok) {
        ok = false;
        code = closeCode;
    }
    if (!ok) {
        err = gifError("cannot write the picture", code);
        out.clear();
    }
    return ok;
}
