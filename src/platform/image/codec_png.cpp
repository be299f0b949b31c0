// PNG through libpng. Reading accepts every standard colour type and depth
// and gives 8-bit palette/grey, 24-bit or 32-bit pictures; writing gives a
// palette PNG (tRNS for the transparent index), RGB or RGBA.
//
// libpng reports errors by longjmp. The setjmp sits in small functions that
// hold no C++ objects, so a jump never skips a destructor.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/image/imagecodecs.h"

namespace {

// libpng's own buffers (rows of at most 32,768 pixels, the inflate window,
// a palette) never come near this; image data is streamed, not held whole.
// A larger request can only come from a length the file claims.
constexpr png_alloc_size_t kMaxChunkBytes = 8u * 1024 * 1024;
// Chunks kept for the caller at most (none are, see decodePng).
constexpr png_uint_32 kMaxStoredChunks = 256;

png_voidp boundedMalloc(png_structp, png_alloc_size_t size)
{
    return size > kMaxChunkBytes ? nullptr : std::malloc(size);
}

void plainFree(png_structp, png_voidp block)
{
    std::free(block);
}

png_uint_32 bigEndian32(const BYTE* p)
{
    return (png_uint_32(p[0]) << 24) | (png_uint_32(p[1]) << 16) | (png_uint_32(p[2]) << 8) | p[3];
}

// A chunk's length is the file's word until its data arrives, and libpng
// believes it: a text chunk claiming 2 GiB in a file of 216 bytes has it
// allocate 2 GiB. Every length up to the end chunk must fit in the bytes
// that follow it; a file cut short inside a chunk header is left to libpng.
bool chunksFitFile(const BYTE* data, size_t size, char (&why)[96])
{
    for (size_t pos = 8; size - pos >= 12;) {
        const png_uint_32 length = bigEndian32(data + pos);
        const BYTE* type = data + pos + 4;
        if (length > size - pos - 12) {
            std::snprintf(why, sizeof why, "PNG: a chunk claims more bytes than the file holds");
            return false;
        }
        if (std::memcmp(type, "IEND", 4) == 0)
            break;
        pos += 12 + length;
    }
    return true;
}

struct PngStream
{
    const BYTE* data = nullptr; // reading
    size_t size = 0;
    size_t pos = 0;
    std::vector<BYTE>* out = nullptr; // writing
    char error[160] = "";
};

void onError(png_structp png, png_const_charp message)
{
    auto* stream = static_cast<PngStream*>(png_get_error_ptr(png));
    std::snprintf(stream->error, sizeof stream->error, "PNG: %s", message);
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

void readData(png_structp png, png_bytep buffer, size_t count)
{
    auto* stream = static_cast<PngStream*>(png_get_io_ptr(png));
    if (count > stream->size - stream->pos)
        png_error(png, "file cut short");
    std::memcpy(buffer, stream->data + stream->pos, count);
    stream->pos += count;
}

void writeData(png_structp png, png_bytep buffer, size_t count)
{
    auto* stream = static_cast<PngStream*>(png_get_io_ptr(png));
    bool ok = true;
    try {
        stream->out->insert(stream->out->end(), buffer, buffer + count);
    } catch (...) {
        ok = false;
    }
    if (!ok)
        png_error(png, "out of memory");
}

void flushData(png_structp) {}

// What the header says and how the rows will arrive after the transforms.
struct PngLayout
{
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bpp = 0;             // 8, 24 or 32
    bool grey = false;       // 8-bit grey ramp instead of PLTE
    int paletteCount = 0;
    png_color palette[256]{};
    int transIndex = -1;
    size_t dataSize = 0;
};

bool readHeader(png_structp png, png_infop info, PngLayout* layout)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    int depth = 0, type = 0;
    png_get_IHDR(png, info, &layout->width, &layout->height, &depth, &type, nullptr, nullptr, nullptr);
    if (!imageSizeIsSane(layout->width, layout->height))
        png_error(png, "picture size out of range");
    // Deflate packs at most about 1032 bytes into one; a pixel takes at least one bit.
    if (!imagecodec::sizeFitsData(layout->width, layout->height, layout->dataSize, 8 * 1056))
        png_error(png, "picture larger than its data");
    if (depth == 16)
        png_set_strip_16(png);
    png_bytep alpha = nullptr;
    int alphaCount = 0;
    png_color_16p transValue = nullptr;
    const bool hasTrns = png_get_tRNS(png, info, &alpha, &alphaCount, &transValue) != 0;

    if (type == PNG_COLOR_TYPE_PALETTE) {
        png_colorp colors = nullptr;
        int count = 0;
        if (!png_get_PLTE(png, info, &colors, &count) || count <= 0)
            png_error(png, "palette missing");
        // One fully transparent entry is a transparent index; anything
        // finer needs a real alpha channel.
        int clear = -1, partial = 0;
        for (int i = 0; hasTrns && alpha && i < alphaCount && i < count; ++i) {
            if (alpha[i] == 0 && clear < 0)
                clear = i;
            else if (alpha[i] != 255)
                ++partial;
        }
        if (partial) {
            png_set_palette_to_rgb(png);
            png_set_tRNS_to_alpha(png);
            layout->bpp = 32;
        } else {
            png_set_packing(png);
            layout->bpp = 8;
            layout->paletteCount = count > 256 ? 256 : count;
            std::memcpy(layout->palette, colors, sizeof(png_color) * static_cast<size_t>(layout->paletteCount));
            layout->transIndex = clear;
        }
    } else if (type == PNG_COLOR_TYPE_GRAY) {
        if (depth < 8)
            png_set_expand_gray_1_2_4_to_8(png);
        layout->bpp = 8;
        layout->grey = true;
        if (hasTrns && transValue) {
            const int v = transValue->gray;
            layout->transIndex = depth == 16 ? v >> 8 : (depth < 8 ? v * 255 / ((1 << depth) - 1) : v);
        }
    } else if (type == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
        layout->bpp = 32;
    } else if (type == PNG_COLOR_TYPE_RGB) {
        if (hasTrns)
            png_set_tRNS_to_alpha(png);
        layout->bpp = hasTrns ? 32 : 24;
    } else {
        layout->bpp = 32;
    }
    if (layout->bpp != 8)
        png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(layout->width) * static_cast<size_t>(layout->bpp / 8))
        png_error(png, "unexpected row layout");
    return true;
}

bool readRows(png_structp png, png_infop info, png_bytepp rows)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_image(png, rows);
    png_read_end(png, info);
    return true;
}

struct PngWriteSetup
{
    png_uint_32 width;
    png_uint_32 height;
    int colorType;
    int paletteCount;
    png_color palette[256];
    png_byte alpha[256];
    int alphaCount;
};

bool writeAll(png_structp png, png_infop info, const PngWriteSetup* setup, png_bytepp rows)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, setup->width, setup->height, 8, setup->colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (setup->colorType == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, setup->palette, setup->paletteCount);
        if (setup->alphaCount > 0)
            png_set_tRNS(png, info, setup->alpha, setup->alphaCount, nullptr);
    }
    png_write_info(png, info);
    if (setup->colorType != PNG_COLOR_TYPE_PALETTE)
        png_set_bgr(png);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

} // namespace

bool imagecodec::decodePng(const BYTE* data, size_t size, CRasterImage& image)
{
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0)
        return image.SetError("PNG: not a PNG file");
    char why[96];
    if (!chunksFitFile(data, size, why))
        return image.SetError(why);
    PngStream stream;
    stream.data = data;
    stream.size = size;
    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &stream, onError, onWarning, &stream,
                                               boundedMalloc, plainFree);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return image.SetError("PNG: out of memory");
    }
    png_set_read_fn(png, &stream, readData);
    png_set_user_limits(png, CRasterImage::kMaxSide, CRasterImage::kMaxSide);
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
    png_set_chunk_cache_max(png, kMaxStoredChunks);
    // Only the header, palette, transparency and image data make the
    // picture; every other chunk (text, time, colour profiles...) is skipped
    // unread instead of being held in memory.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);

    PngLayout layout;
    layout.dataSize = size;
    bool ok = readHeader(png, info, &layout) && image.Create(layout.width, layout.height, layout.bpp);
    if (ok) {
        std::vector<png_bytep> rows(layout.height);
        for (png_uint_32 y = 0; y < layout.height; ++y)
            rows[y] = image.GetBits(static_cast<long>(y));
        ok = readRows(png, info, rows.data());
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok)
        return stream.error[0] ? image.SetError(stream.error) : false;

    if (layout.bpp == 8 && !layout.grey) {
        std::vector<RGBQUAD> pal;
        for (int i = 0; i < layout.paletteCount; ++i)
            pal.push_back(RGBQUAD{layout.palette[i].blue, layout.palette[i].green, layout.palette[i].red, 0});
        image.SetPalette(pal.data(), layout.paletteCount);
    }
    image.SetTransIndex(layout.transIndex);
    return true;
}

bool imagecodec::encodePng(const CRasterImage& image, std::vector<BYTE>& out, CString& err)
{
    auto setup = std::make_unique<PngWriteSetup>();
    setup->width = static_cast<png_uint_32>(image.GetWidth());
    setup->height = static_cast<png_uint_32>(image.GetHeight());
    setup->alphaCount = 0;
    setup->paletteCount = 0;
    if (image.GetBpp() == 8) {
        setup->colorType = PNG_COLOR_TYPE_PALETTE;
        // Every index in use must name a palette entry, or readers reject the file.
        int used = image.GetNumColors();
        for (long y = 0; y < image.GetHeight(); ++y)
            for (long x = 0; x < image.GetWidth(); ++x)
                used = std::max(used, image.GetPixelIndex(x, y) + 1);
        setup->paletteCount = used;
        for (int i = 0; i < used; ++i) {
            const RGBQUAD c = image.GetPaletteColor(i);
            setup->palette[i] = png_color{c.rgbRed, c.rgbGreen, c.rgbBlue};
            setup->alpha[i] = 255;
        }
        if (image.GetTransIndex() >= 0) {
            setup->alpha[image.GetTransIndex()] = 0;
            setup->alphaCount = image.GetTransIndex() + 1;
        }
    } else {
        setup->colorType = image.GetBpp() == 32 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
    }

    std::vector<png_bytep> rows(setup->height);
    for (png_uint_32 y = 0; y < setup->height; ++y)
        rows[y] = const_cast<png_bytep>(image.GetBits(static_cast<long>(y)));

    PngStream stream;
    out.clear();
    stream.out = &out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &stream, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        err = "PNG: out of memory";
        return false;
    }
    png_set_write_fn(png, &stream, writeData, flushData);
    const bool ok = writeAll(png, info, setup.get(), rows.data());
    png_destroy_write_struct(&png, &info);
    if (!ok)
        err = stream.error[0] ? CString(stream.error) : CString("PNG: cannot write the picture");
    return ok;
}
