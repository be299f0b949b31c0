/*
 * Checks that pictures survive encoding and decoding, in memory and through files. A picture made
 * in code is encoded, its format is recognised from the bytes alone, and the decoded copy is
 * compared with the source by layout, colour, palette index and transparency. Further tests cover
 * what is lost on purpose, such as JPEG detail and partial alpha in GIF, and how saving and
 * loading behave when they fail.
 */
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "imagetestutil.h"
#include "platform/cp1252.h"

namespace {

// One row of the round-trip table: what is saved, and what must come back.
struct RoundTrip
{
    const char* name;
    ImageFormat format;
    int bpp;           // layout saved
    int loadedBpp;     // layout read back
    int tolerance;     // largest channel difference allowed
    bool keepsTrans;   // the transparent index survives
};

CRasterImage sample(int bpp)
{
    // An odd width makes row padding matter: 23 pixels at 24 bits are 69 bytes, which a BMP row
    // pads to 72.
    return bpp == 8 ? makeIndexed(23, 11) : makeGradient(23, 11, bpp);
}

} // namespace

TEST(ImageCodecs, RoundTripPerFormatAndLayout)
{
    // The lossless formats must return identical colours, so their tolerance is 0; only JPEG gets
    // some slack. BMP has no place for a transparent index, so bmp8 loses it.
    const RoundTrip cases[] = {
        {"bmp8", ImageFormat::Bmp, 8, 8, 0, false},
        {"bmp24", ImageFormat::Bmp, 24, 24, 0, false},
        {"bmp32", ImageFormat::Bmp, 32, 32, 0, false},
        {"png8", ImageFormat::Png, 8, 8, 0, true},
        {"png24", ImageFormat::Png, 24, 24, 0, false},
        {"png32", ImageFormat::Png, 32, 32, 0, false},
        {"gif8", ImageFormat::Gif, 8, 8, 0, true},
        {"jpeg24", ImageFormat::Jpeg, 24, 24, 12, false},
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.name);
        const CRasterImage source = sample(c.bpp);
        std::vector<BYTE> bytes;
        ASSERT_TRUE(source.Encode(bytes, c.format)) << source.GetLastError().c_str();
        EXPECT_EQ(CRasterImage::SniffFormat(bytes.data(), bytes.size()), c.format);
        CRasterImage loaded;
        // No format is passed, so the decoder has to recognise it from the data.
        ASSERT_TRUE(loaded.Decode(bytes.data(), bytes.size())) << loaded.GetLastError().c_str();
        EXPECT_EQ(loaded.GetType(), c.format);
        EXPECT_EQ(loaded.GetBpp(), c.loadedBpp);
        EXPECT_LE(maxChannelDifference(loaded, source), c.tolerance);
        if (c.bpp == 8) {
            // Pixel (5, 3) has index 8. Equal colours alone would not reveal a reordered palette.
            EXPECT_EQ(loaded.GetPixelIndex(5, 3), source.GetPixelIndex(5, 3)); // palette order kept
            // At least 16, because a format may round the palette size up.
            EXPECT_GE(loaded.GetNumColors(), 16);
        }
        // The colour samples have no transparent index to begin with, so they must report -1 as
        // well.
        EXPECT_EQ(loaded.GetTransIndex(), c.keepsTrans ? 3 : -1);
    }
}

TEST(ImageCodecs, JpegGreyAndQuality)
{
    CRasterImage grey;
    ASSERT_TRUE(grey.Create(16, 16, 8)); // grey ramp palette
    for (long y = 0; y < 16; ++y)
        for (long x = 0; x < 16; ++x)
            grey.SetPixelIndex(x, y, static_cast<BYTE>(x * 16));
    std::vector<BYTE> bytes;
    ASSERT_TRUE(grey.Encode(bytes, ImageFormat::Jpeg));
    CRasterImage loaded;
    ASSERT_TRUE(loaded.Decode(bytes.data(), bytes.size()));
    // Grey input has to come back as an 8-bit picture, not as three equal colour channels.
    EXPECT_EQ(loaded.GetBpp(), 8);
    EXPECT_TRUE(loaded.IsGrayScale());
    EXPECT_LE(maxChannelDifference(loaded, grey), 8);

    const CRasterImage photo = makePhoto(64, 64);
    // Two copies of one noisy picture differ only in quality. Fine noise is costly to keep, so the
    // file sizes clearly separate.
    CRasterImage low = photo, high = photo;
    low.SetJpegQuality(10);
    high.SetJpegQuality(95);
    std::vector<BYTE> lowBytes, highBytes;
    ASSERT_TRUE(low.Encode(lowBytes, ImageFormat::Jpeg));
    ASSERT_TRUE(high.Encode(highBytes, ImageFormat::Jpeg));
    EXPECT_LT(lowBytes.size(), highBytes.size());
}

TEST(ImageCodecs, GifSaveReducesColourPicturesAndKeepsAlphaAsTransparency)
{
    CRasterImage image = makeGradient(20, 10, 32);
    // Two neighbours get the extreme alpha values, because GIF knows only clear or opaque. The
    // rest of the gradient has values in between, which this test does not judge.
    image.AlphaSet(2, 2, 0);
    image.AlphaSet(3, 2, 255);
    std::vector<BYTE> bytes;
    ASSERT_TRUE(image.Encode(bytes, ImageFormat::Gif));
    CRasterImage loaded;
    ASSERT_TRUE(loaded.Decode(bytes.data(), bytes.size()));
    // Stops when there is no transparent index, since the next two checks compare against it.
    ASSERT_GE(loaded.GetTransIndex(), 0);
    EXPECT_EQ(loaded.GetPixelIndex(2, 2), loaded.GetTransIndex());
    EXPECT_NE(loaded.GetPixelIndex(3, 2), loaded.GetTransIndex());
    EXPECT_EQ(image.GetBpp(), 32); // the picture itself is untouched
}

TEST(ImageCodecs, SaveToFileIsAtomicAndLoadsByPath)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A Windows-1252 file name: \xE9 is e-acute.
    const CString path = fromQString(dir.path()) + "/caf\xE9.png";
    const CRasterImage source = makeGradient(12, 7, 32);
    ASSERT_TRUE(source.Save(path, ImageFormat::Png)) << source.GetLastError().c_str();
    // Exactly one file may be there, so a temporary file left behind by the save would fail this.
    // The name must also have been converted to Unicode.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QString::fromUtf8("caf\u00e9.png")});

    CRasterImage loaded;
    ASSERT_TRUE(loaded.Load(path, ImageFormat::Png));
    EXPECT_EQ(maxChannelDifference(loaded, source), 0);

    // The bytes decide, so a PNG named ".jpg" and asked for as JPEG still loads.
    const CString misnamed = fromQString(dir.path()) + "/really-png.jpg";
    ASSERT_TRUE(source.Save(misnamed, ImageFormat::Png));
    ASSERT_TRUE(loaded.Load(misnamed, CRasterImage::FormatFromExtension(misnamed)));
    EXPECT_EQ(loaded.GetType(), ImageFormat::Png);

    // A failed save reports it and leaves the old file whole.
    CRasterImage empty;
    // An empty picture cannot be encoded, and the save uses the path of the good file, which must
    // still load afterwards.
    EXPECT_FALSE(empty.Save(path, ImageFormat::Png));
    EXPECT_FALSE(empty.GetLastError().IsEmpty());
    EXPECT_TRUE(loaded.Load(path));
    EXPECT_FALSE(source.Save(fromQString(dir.path()) + "/missing-folder/x.png", ImageFormat::Png));

    EXPECT_FALSE(loaded.Load(fromQString(dir.path()) + "/nothing.png"));
    // The object held a picture from the earlier load; a failed load must not leave that old
    // picture in place.
    EXPECT_FALSE(loaded.IsValid());
}

TEST(ImageCodecs, FormatFromExtension)
{
    struct Case { const char* path; ImageFormat format; };
    // Case does not matter, and a bare "png" without a dot counts as an extension. A dot in a
    // folder name does not: "dir.png/file" is Unknown.
    const Case cases[] = {
        {"C:\\pics\\A.GIF", ImageFormat::Gif}, {"/x/y.jpeg", ImageFormat::Jpeg}, {"b.jpg", ImageFormat::Jpeg},
        {"png", ImageFormat::Png}, {"x.Bmp", ImageFormat::Bmp}, {"dir.png/file", ImageFormat::Unknown},
        {"a.tif", ImageFormat::Unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CRasterImage::FormatFromExtension(c.path), c.format) << c.path;
}
