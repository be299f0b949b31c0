// Damaged files: every decoder must say no, never crash or allocate from a
// size it has not checked.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "imagetestutil.h"

namespace {

struct Valid
{
    const char* name;
    std::vector<BYTE> bytes;
};

std::vector<Valid> validFiles()
{
    std::vector<Valid> files;
    auto add = [&](const char* name, const CRasterImage& image, ImageFormat format) {
        std::vector<BYTE> bytes;
        EXPECT_TRUE(image.Encode(bytes, format)) << name;
        files.push_back({name, bytes});
    };
    add("bmp8", makeIndexed(40, 30), ImageFormat::Bmp);
    add("bmp32", makeGradient(40, 30, 32), ImageFormat::Bmp);
    add("gif", makeIndexed(40, 30), ImageFormat::Gif);
    add("png8", makeIndexed(40, 30), ImageFormat::Png);
    add("png32", makeGradient(40, 30, 32), ImageFormat::Png);
    add("jpeg", makePhoto(40, 30), ImageFormat::Jpeg);
    return files;
}

void put32be(std::vector<BYTE>& out, DWORD v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<BYTE>(v >> shift));
}

void putChunk(std::vector<BYTE>& out, const char* type, const std::vector<BYTE>& data)
{
    put32be(out, static_cast<DWORD>(data.size()));
    std::vector<BYTE> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    put32be(out, static_cast<DWORD>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

// A PNG whose header (with a correct checksum) claims w x h RGB pixels.
std::vector<BYTE> pngClaiming(DWORD w, DWORD h)
{
    std::vector<BYTE> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<BYTE> ihdr;
    put32be(ihdr, w);
    put32be(ihdr, h);
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
    putChunk(out, "IHDR", ihdr);
    putChunk(out, "IDAT", {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
    putChunk(out, "IEND", {});
    return out;
}

void setLe(std::vector<BYTE>& bytes, size_t at, DWORD v, int count)
{
    for (int i = 0; i < count; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<BYTE>(v >> (8 * i));
}

} // namespace

TEST(ImageRobustness, TruncatedFilesAreRefused)
{
    for (const Valid& file : validFiles()) {
        const size_t size = file.bytes.size();
        CRasterImage check;
        ASSERT_TRUE(check.Decode(file.bytes.data(), size)) << file.name;
        const size_t cuts[] = {0, 1, 2, 5, 13, 20, 40, 60, size / 4, size / 2, size * 3 / 4, size - 2};
        for (size_t cut : cuts) {
            if (cut >= size)
                continue;
            // A heap copy of exactly the cut length, so a reader that runs
            // past the end is caught by AddressSanitizer builds.
            std::vector<BYTE> part(file.bytes.begin(), file.bytes.begin() + static_cast<long>(cut));
            CRasterImage image = makeGradient(3, 3, 24);
            EXPECT_FALSE(image.Decode(part.data(), part.size())) << file.name << " cut at " << cut;
            EXPECT_FALSE(image.IsValid());
            EXPECT_FALSE(image.GetLastError().IsEmpty());
        }
    }
}

TEST(ImageRobustness, FlippedHeaderBytesNeverCrash)
{
    for (const Valid& file : validFiles()) {
        int refused = 0;
        for (size_t at = 0; at < 64 && at < file.bytes.size(); ++at) {
            std::vector<BYTE> bytes = file.bytes;
            bytes[at] ^= 0xFF;
            CRasterImage image;
            if (image.Decode(bytes.data(), bytes.size())) {
                // A flip in a harmless field may still load; what loads is sane.
                EXPECT_TRUE(imageSizeIsSane(image.GetWidth(), image.GetHeight()));
                EXPECT_GT(image.GetBpp(), 0);
            } else {
                ++refused;
            }
        }
        EXPECT_GT(refused, 0) << file.name;
        // The signature itself always matters.
        std::vector<BYTE> bytes = file.bytes;
        bytes[0] ^= 0xFF;
        bytes[1] ^= 0xFF;
        CRasterImage image;
        EXPECT_FALSE(image.Decode(bytes.data(), bytes.size())) << file.name;
    }
}

TEST(ImageRobustness, HugeClaimedSizesAreRefusedBeforeAllocating)
{
    std::vector<std::pair<const char*, std::vector<BYTE>>> cases;
    cases.emplace_back("png over the side limit", pngClaiming(100000, 10));
    cases.emplace_back("png over the pixel limit", pngClaiming(30000, 30000));
    cases.emplace_back("png too big for its data", pngClaiming(16000, 16000));

    std::vector<BYTE> bmp;
    makeGradient(4, 4, 24).Encode(bmp, ImageFormat::Bmp);
    setLe(bmp, 18, 16000, 4);
    setLe(bmp, 22, 16000, 4);
    cases.emplace_back("bmp 16000 square", bmp);
    setLe(bmp, 22, 0x80000000u, 4); // the most negative height
    cases.emplace_back("bmp negative height", bmp);

    std::vector<BYTE> gif;
    makeIndexed(4, 4).Encode(gif, ImageFormat::Gif);
    std::vector<BYTE> bigScreen = gif;
    setLe(bigScreen, 6, 65535, 2);
    setLe(bigScreen, 8, 65535, 2);
    cases.emplace_back("gif huge screen", bigScreen);
    setLe(bigScreen, 6, 16000, 2);
    setLe(bigScreen, 8, 16000, 2);
    cases.emplace_back("gif screen too big for its data", bigScreen);

    std::vector<BYTE> jpeg;
    makePhoto(16, 16).Encode(jpeg, ImageFormat::Jpeg);
    size_t sof = 0;
    for (size_t i = 2; i + 9 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            sof = i;
            break;
        }
    ASSERT_NE(sof, 0u);
    jpeg[sof + 5] = 0x3E; // height 16000 (0x3E80), big-endian
    jpeg[sof + 6] = 0x80;
    jpeg[sof + 7] = 0x3E; // width 16000
    jpeg[sof + 8] = 0x80;
    cases.emplace_back("jpeg too big for its data", jpeg);

    for (const auto& [name, bytes] : cases) {
        CRasterImage image;
        EXPECT_FALSE(image.Decode(bytes.data(), bytes.size())) << name;
        EXPECT_FALSE(image.GetLastError().IsEmpty()) << name;
    }
}

TEST(ImageRobustness, HandMadeRle4Bitmap)
{
    // 6 x 3, 4 bits, RLE4: a run, an absolute run, a delta and the end mark.
    std::vector<BYTE> bmp = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<BYTE> info(40, 0);
    setLe(info, 0, 40, 4);
    setLe(info, 4, 6, 4);
    setLe(info, 8, 3, 4);
    setLe(info, 12, 1, 2);
    setLe(info, 14, 4, 2);
    setLe(info, 16, 2, 4); // BI_RLE4
    setLe(info, 32, 3, 4); // three colours
    bmp.insert(bmp.end(), info.begin(), info.end());
    const BYTE palette[] = {0, 0, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0};
    bmp.insert(bmp.end(), palette, palette + sizeof palette);
    setLe(bmp, 10, static_cast<DWORD>(bmp.size()), 4);
    const BYTE rle[] = {
        6, 0x12,                // bottom row: 1 2 1 2 1 2
        0, 0,                   // end of line
        0, 5, 0x21, 0x21, 0x20, // middle row: absolute 2 1 2 1 2 ...
        0,                      // ... padded to 16 bits
        0, 0,                   // end of line
        0, 2, 1, 0,             // delta: one to the right on the top row
        0, 1,                   // end of bitmap
    };
    bmp.insert(bmp.end(), rle, rle + sizeof rle);
    CRasterImage image;
    ASSERT_TRUE(image.Decode(bmp.data(), bmp.size())) << image.GetLastError().c_str();
    ASSERT_EQ(image.GetBpp(), 8);
    const int expected[3][6] = {{0, 0, 0, 0, 0, 0}, {2, 1, 2, 1, 2, 0}, {1, 2, 1, 2, 1, 2}}; // top row first
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(image.GetPixelIndex(x, y), expected[y][x]) << x << "," << y;
    EXPECT_EQ(image.GetPixelColor(0, 2).rgbRed, 255);

    // The same data without its end mark is refused.
    bmp.resize(bmp.size() - 2);
    EXPECT_FALSE(image.Decode(bmp.data(), bmp.size()));
}

namespace {

// A PNG of the picture with extra chunks placed between the image data and the end.
std::vector<BYTE> pngWithTrailingChunk(const std::vector<BYTE>& chunk)
{
    std::vector<BYTE> png;
    EXPECT_TRUE(makeIndexed(20, 10).Encode(png, ImageFormat::Png));
    const size_t iend = png.size() - 12; // length, "IEND", checksum
    png.insert(png.begin() + static_cast<long>(iend), chunk.begin(), chunk.end());
    return png;
}

// A progressive JPEG whose last scan is repeated: each copy is decoded over
// the whole picture again.
std::vector<BYTE> progressiveJpeg(int extraScans)
{
    const CRasterImage photo = makePhoto(64, 48);
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = 64;
    cinfo.image_height = 48;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&cinfo);
    jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(photo.GetBits(static_cast<long>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<BYTE> out(buffer, buffer + size);
    std::free(buffer);
    size_t lastScan = 0;
    for (size_t i = 0; i + 1 < out.size(); ++i)
        if (out[i] == 0xFF && out[i + 1] == 0xDA)
            lastScan = i;
    const std::vector<BYTE> scan(out.begin() + static_cast<long>(lastScan), out.end() - 2);
    for (int i = 0; i < extraScans; ++i)
        out.insert(out.end() - 2, scan.begin(), scan.end());
    return out;
}

} // namespace

// A chunk's claimed length is refused before libpng allocates for it; real
// text chunks of ordinary size still read.
TEST(ImageRobustness, PngChunkLengthsAreBounded)
{
    CRasterImage image;
    const std::vector<BYTE> hostile = readFileBytes(QStringLiteral(VELTRANO_TEST_DATA "/hostile/png-text-chunk-2GiB.png"));
    ASSERT_EQ(hostile.size(), 216u);
    EXPECT_FALSE(image.Decode(hostile.data(), hostile.size()));
    EXPECT_TRUE(image.GetLastError().Find("more bytes than the file holds") >= 0) << image.GetLastError().c_str();

    std::vector<BYTE> text(std::begin("Comment"), std::end("Comment"));
    text.resize(100000, 'x');
    std::vector<BYTE> chunk;
    putChunk(chunk, "tEXt", text);
    const std::vector<BYTE> ordinary = pngWithTrailingChunk(chunk);
    ASSERT_TRUE(image.Decode(ordinary.data(), ordinary.size())) << image.GetLastError().c_str();
    EXPECT_EQ(image.GetWidth(), 20);
}

TEST(ImageRobustness, JpegScanCountIsBounded)
{
    CRasterImage image;
    const std::vector<BYTE> fine = progressiveJpeg(0);
    ASSERT_TRUE(image.Decode(fine.data(), fine.size())) << image.GetLastError().c_str();
    const std::vector<BYTE> endless = progressiveJpeg(2000);
    EXPECT_FALSE(image.Decode(endless.data(), endless.size()));
    EXPECT_TRUE(image.GetLastError().Find("scans") >= 0) << image.GetLastError().c_str();
}
