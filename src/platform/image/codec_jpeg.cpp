// JPEG through libjpeg: RGB, grey and CMYK on read (grey becomes an 8-bit
// grey-palette picture); RGB or grey on write at the picture's quality.
//
// libjpeg's error exit longjmps back; the setjmp sits in functions that
// hold no C++ objects, so a jump never skips a destructor. A file cut short
// is an error here, although libjpeg itself would only warn and pad it.
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include "platform/image/imagecodecs.h"

namespace {

struct JpegError
{
    jpeg_error_mgr mgr; // first, so libjpeg's pointer to it is ours too
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void onErrorExit(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

void onMessage(j_common_ptr cinfo, int level)
{
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF)
        onErrorExit(cinfo);
}

void setupErrors(JpegError* err)
{
    jpeg_std_error(&err->mgr);
    err->mgr.error_exit = onErrorExit;
    err->mgr.emit_message = onMessage;
    err->message[0] = '\0';
}

// A progressive file may split its data into any number of scans, each
// decoded over the whole picture: thousands of tiny scans cost minutes.
constexpr int kMaxScans = 500;
// The bound for libjpeg's whole-picture buffers: a progressive file keeps
// every coefficient (at most 6 bytes a pixel at full colour resolution).
// Asking for more than this ends the decode instead of allocating.
constexpr long kJpegFixedMemory = 32L * 1024 * 1024;
constexpr long kJpegBytesPerPixel = 8;

void onProgress(j_common_ptr cinfo)
{
    auto* decompress = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (cinfo->is_decompressor && decompress->input_scan_number > kMaxScans) {
        auto* err = reinterpret_cast<JpegError*>(cinfo->err);
        std::snprintf(err->message, sizeof err->message, "too many scans");
        std::longjmp(err->jump, 1);
    }
}

struct JpegHeader
{
    JDIMENSION width;
    JDIMENSION height;
    bool grey;
    bool cmyk;
    bool invertedCmyk; // Adobe writers store CMYK inverted
};

bool readHeader(jpeg_decompress_struct* cinfo, JpegError* err, jpeg_progress_mgr* progress, const BYTE* data, size_t size,
                JpegHeader* header)
{
    if (setjmp(err->jump))
        return false;
    jpeg_create_decompress(cinfo);
    cinfo->mem->max_memory_to_use = kJpegFixedMemory;
    cinfo->progress = progress;
    jpeg_mem_src(cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(cinfo, TRUE);
    header->width = cinfo->image_width;
    header->height = cinfo->image_height;
    // Checked by the caller before decoding starts; the bound grows with
    // the picture, never with what the file merely claims elsewhere.
    cinfo->mem->max_memory_to_use = kJpegFixedMemory +
        static_cast<long>(std::min<unsigned long long>(static_cast<unsigned long long>(header->width) * header->height,
                                                        CRasterImage::kMaxPixels)) * kJpegBytesPerPixel;
    header->grey = cinfo->jpeg_color_space == JCS_GRAYSCALE;
    header->cmyk = cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK;
    header->invertedCmyk = cinfo->saw_Adobe_marker;
    cinfo->out_color_space = header->grey ? JCS_GRAYSCALE : (header->cmyk ? JCS_CMYK : JCS_EXT_BGR);
    return true;
}

bool readRows(jpeg_decompress_struct* cinfo, JpegError* err, const JpegHeader* header, BYTE** rows, BYTE* cmykRow)
{
    if (setjmp(err->jump))
        return false;
    jpeg_start_decompress(cinfo);
    const int components = header->grey ? 1 : (header->cmyk ? 4 : 3);
    if (cinfo->output_width != header->width || cinfo->output_height != header->height
        || cinfo->output_components != components) {
        std::snprintf(err->message, sizeof err->message, "unexpected output layout");
        return false;
    }
    while (cinfo->output_scanline < cinfo->output_height) {
        const JDIMENSION y = cinfo->output_scanline;
        JSAMPROW row = header->cmyk ? cmykRow : rows[y];
        if (jpeg_read_scanlines(cinfo, &row, 1) != 1) {
            std::snprintf(err->message, sizeof err->message, "cannot read row %u", y);
            return false;
        }
        if (header->cmyk) {
            for (JDIMENSION x = 0; x < header->width; ++x) {
                int c = cmykRow[x * 4], m = cmykRow[x * 4 + 1], ye = cmykRow[x * 4 + 2], k = cmykRow[x * 4 + 3];
                if (!header->invertedCmyk)
                    c = 255 - c, m = 255 - m, ye = 255 - ye, k = 255 - k;
                rows[y][x * 3] = static_cast<BYTE>(ye * k / 255);
                rows[y][x * 3 + 1] = static_cast<BYTE>(m * k / 255);
                rows[y][x * 3 + 2] = static_cast<BYTE>(c * k / 255);
            }
        }
    }
    jpeg_finish_decompress(cinfo);
    return true;
}

struct JpegWriteSetup
{
    const CRasterImage* image;
    int quality;
    bool grey;
    BYTE* rowBuffer; // one row for 8-bit pictures
    unsigned char* output;
    unsigned long outputSize;
};

bool writeAll(jpeg_compress_struct* cinfo, JpegError* err, JpegWriteSetup* setup)
{
    if (setjmp(err->jump))
        return false;
    jpeg_create_compress(cinfo);
    jpeg_mem_dest(cinfo, &setup->output, &setup->outputSize);
    const CRasterImage& image = *setup->image;
    const int bpp = image.GetBpp();
    cinfo->image_width = static_cast<JDIMENSION>(image.GetWidth());
    cinfo->image_height = static_cast<JDIMENSION>(image.GetHeight());
    if (setup->grey) {
        cinfo->input_components = 1;
        cinfo->in_color_space = JCS_GRAYSCALE;
    } else if (bpp == 32) {
        cinfo->input_components = 4;
        cinfo->in_color_space = JCS_EXT_BGRX; // alpha is dropped
    } else {
        cinfo->input_components = 3;
        cinfo->in_color_space = JCS_EXT_BGR;
    }
    jpeg_set_defaults(cinfo);
    jpeg_set_quality(cinfo, setup->quality, TRUE);
    jpeg_start_compress(cinfo, TRUE);
    while (cinfo->next_scanline < cinfo->image_height) {
        const long y = static_cast<long>(cinfo->next_scanline);
        JSAMPROW row = const_cast<JSAMPROW>(image.GetBits(y));
        if (bpp == 8) {
            for (long x = 0; x < image.GetWidth(); ++x) {
                const RGBQUAD c = image.GetPaletteColor(image.GetPixelIndex(x, y));
                if (setup->grey) {
                    setup->rowBuffer[x] = c.rgbRed;
                } else {
                    setup->rowBuffer[x * 3] = c.rgbBlue;
                    setup->rowBuffer[x * 3 + 1] = c.rgbGreen;
                    setup->rowBuffer[x * 3 + 2] = c.rgbRed;
                }
            }
            row = setup->rowBuffer;
        }
        jpeg_write_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_compress(cinfo);
    return true;
}

} // namespace

bool imagecodec::decodeJpeg(const BYTE* data, size_t size, CRasterImage& image)
{
    jpeg_decompress_struct cinfo;
    std::memset(&cinfo, 0, sizeof cinfo);
    JpegError err;
    setupErrors(&err);
    cinfo.err = &err.mgr;
    JpegHeader header{};
    jpeg_progress_mgr progress{};
    progress.progress_monitor = onProgress;
    bool ok = readHeader(&cinfo, &err, &progress, data, size, &header);
    // A generous bound: Huffman-coded data needs well over a bit per block.
    if (ok && (!imageSizeIsSane(header.width, header.height)
               || !imagecodec::sizeFitsData(header.width, header.height, size, 8192))) {
        jpeg_destroy_decompress(&cinfo);
        return image.SetError("JPEG: picture size out of range");
    }
    if (ok && !image.Create(static_cast<long>(header.width), static_cast<long>(header.height), header.grey ? 8 : 24)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    if (ok) {
        std::vector<BYTE*> rows(header.height);
        for (JDIMENSION y = 0; y < header.height; ++y)
            rows[y] = image.GetBits(static_cast<long>(y));
        std::vector<BYTE> cmykRow(header.cmyk ? static_cast<size_t>(header.width) * 4 : 0);
        ok = readRows(&cinfo, &err, &header, rows.data(), cmykRow.data());
    }
    jpeg_destroy_decompress(&cinfo);
    if (!ok)
        return image.SetError(CString("JPEG: ") + (err.message[0] ? err.message : "cannot decode"));
    return true;
}

bool imagecodec::encodeJpeg(const CRasterImage& image, std::vector<BYTE>& out, CString& err)
{
    std::vector<BYTE> rowBuffer(static_cast<size_t>(image.GetWidth()) * 3);
    JpegWriteSetup setup{&image, image.GetJpegQuality(), image.GetBpp() == 8 && image.IsGrayScale(),
                         rowBuffer.data(), nullptr, 0};
    jpeg_compress_struct cinfo;
    std::memset(&cinfo, 0, sizeof cinfo);
    JpegError jerr;
    setupErrors(&jerr);
    cinfo.err = &jerr.mgr;
    const bool ok = writeAll(&cinfo, &jerr, &setup);
    jpeg_destroy_compress(&cinfo);
    if (ok)
        out.assign(setup.output, setup.output + setup.outputSize);
    std::free(setup.output);
    if (!ok)
        err = CString("JPEG: ") + (jerr.message[0] ? jerr.message : "cannot encode");
    return ok;
}
