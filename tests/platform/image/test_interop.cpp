// Our files read by other decoders, and other encoders' files read by us.
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gif_lib.h>
#include <gtest/gtest.h>

#include "imagetestutil.h"
#include "platform/cp1252.h"
#include "support/requiretool.h"

namespace {

// Gives each test its own temporary folder, removed with the fixture, so the tests can reuse file
// names such as "ours.gif".
class ImageInterop : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

    // The GIF every reader below checks: a photo reduced to the uniform
    // palette, with a transparent index.
    CRasterImage writeGif(const QString& path, int transIndex)
    {
        CRasterImage image = makePhoto(61, 37);
        EXPECT_TRUE(image.DecreaseBpp(8, true));
        // Set after the reduction, because the index refers to the palette that the reduction
        // creates.
        image.SetTransIndex(transIndex);
        EXPECT_TRUE(image.Save(fromQString(path), ImageFormat::Gif)) << image.GetLastError().c_str();
        return image;
    }

    QTemporaryDir m_dir;
};

// Alpha of our pixel as a reader that knows transparency would see it.
int alphaOf(const CRasterImage& image, long x, long y)
{
    // An 8-bit picture has one clear index and no partial alpha. Without a transparent index
    // GetTransIndex is -1, which equals no pixel, so everything is opaque.
    if (image.GetBpp() == 8)
        return image.GetPixelIndex(x, y) == image.GetTransIndex() ? 0 : 255;
    return image.AlphaGet(x, y);
}

} // namespace

TEST_F(ImageInterop, OurGifReadByPillow)
{
    const QString python = pythonWithPil();
    if (python.isEmpty())
        SKIP_OR_FAIL_IN_CI("no Python with PIL installed");
    const QString path = file("ours.gif");
    const CRasterImage image = writeGif(path, 5);
    // Prints seven values separated by spaces: width, height, mode, palette entries, transparent
    // index and two pixels. The palette comes as a flat list of channels, hence the division by 3.
    const char* script =
        "import sys\n"
        "from PIL import Image\n"
        "im = Image.open(sys.argv[1]); im.load()\n"
        "print(im.size[0], im.size[1], im.mode, len(im.getpalette()) // 3, im.info.get('transparency', -1),"
        " im.getpixel((3, 2)), im.getpixel((60, 36)))\n";
    bool ok = false;
    const QStringList out = runProgram(python, {"-c", script, path}, &ok).split(' ', Qt::SkipEmptyParts);
    // A failed script gives an empty output, so this and the size check must pass before the
    // fields are indexed.
    ASSERT_TRUE(ok);
    ASSERT_EQ(out.size(), 7);
    EXPECT_EQ(out[0].toInt(), 61);
    EXPECT_EQ(out[1].toInt(), 37);
    // Mode P means Pillow kept the palette, so getpixel returns indexes that can be compared with
    // ours directly.
    EXPECT_EQ(out[2], "P");
    EXPECT_LE(out[3].toInt(), 256);
    // The reader may report more entries than we use, so the count is only bounded from both
    // sides.
    EXPECT_GE(out[3].toInt(), image.GetNumColors());
    EXPECT_EQ(out[4].toInt(), 5);
    EXPECT_EQ(out[5].toInt(), image.GetPixelIndex(3, 2));
    // (60, 36) is the last pixel of the 61 x 37 picture, so the compressed data was decoded right
    // to its end. The last field still carries the newline of print.
    EXPECT_EQ(out[6].trimmed().toInt(), image.GetPixelIndex(60, 36));
}

TEST_F(ImageInterop, OurGifReadByGiflib)
{
    const QString path = file("ours.gif");
    const CRasterImage image = writeGif(path, 200);
    int err = 0;
    GifFileType* gif = DGifOpenFileName(path.toLocal8Bit().constData(), &err);
    ASSERT_NE(gif, nullptr) << GifErrorString(err);
    // Opening reads only the header; this call loads all frames and extensions, which the checks
    // below need.
    ASSERT_EQ(DGifSlurp(gif), GIF_OK) << GifErrorString(gif->Error);
    EXPECT_EQ(gif->SWidth, 61);
    EXPECT_EQ(gif->SHeight, 37);
    ASSERT_EQ(gif->ImageCount, 1);
    ASSERT_NE(gif->SColorMap, nullptr);
    EXPECT_EQ(gif->SColorMap->ColorCount, 256);
    GraphicsControlBlock gcb;
    // The transparent index is stored in an extension block of the frame, not in the palette.
    ASSERT_EQ(DGifSavedExtensionToGCB(gif, 0, &gcb), GIF_OK);
    EXPECT_EQ(gcb.TransparentColor, 200);
    const SavedImage& frame = gif->SavedImages[0];
    int mismatches = 0;
    for (long y = 0; y < 37; ++y)
        for (long x = 0; x < 61; ++x) {
            // The frame is stored row by row without padding: pixel (60, 36) is at 36 * 61 + 60 =
            // 2256, the last of 2257.
            const int index = frame.RasterBits[y * 61 + x];
            mismatches += index != image.GetPixelIndex(x, y);
            const GifColorType c = gif->SColorMap->Colors[index];
            // Comparing a colour as well catches a palette written in the wrong order while the
            // indexes are right. Counting mismatches gives one failure instead of thousands.
            mismatches += c.Red != image.GetPixelColor(x, y).rgbRed;
        }
    EXPECT_EQ(mismatches, 0);
    DGifCloseFile(gif, &err);
}

TEST_F(ImageInterop, ImageMagickFilesReadByUs)
{
    if (QStandardPaths::findExecutable("convert").isEmpty())
        SKIP_OR_FAIL_IN_CI("ImageMagick is not installed");
    struct Case
    {
        const char* name;
        QStringList args; // convert arguments before the output name
        int bpp;          // the layout we are expected to choose
        int tolerance;
    };
    // The rows cover layouts that our own writer tests do not produce, such as interlaced, 16-bit,
    // CMYK, run-length and 1-bit files. Tolerance 1 allows for rounding when 16-bit samples or
    // fractional alpha become 8 bits, and 3 for differences between JPEG decoders.
    const Case cases[] = {
        {"gradient.gif", {"-size", "7x5", "gradient:red-blue"}, 8, 0},
        {"rose.gif", {"rose:"}, 8, 0},
        {"interlaced.gif", {"rose:", "-interlace", "GIF"}, 8, 0},
        {"clear.gif", {"-size", "9x7", "xc:none", "-fill", "red", "-draw", "rectangle 2,2 5,4"}, 8, 0},
        {"gradient.png", {"-size", "7x5", "gradient:red-blue", "PNG24:"}, 24, 0},
        {"rose.png", {"rose:"}, 24, 0},
        {"interlaced.png", {"rose:", "-interlace", "PNG"}, 24, 0},
        {"rgb16.png", {"rose:", "-depth", "16", "PNG48:"}, 24, 1},
        {"grey2.png", {"rose:", "-colorspace", "Gray", "-define", "png:bit-depth=2", "-define", "png:color-type=0"}, 8, 0},
        {"grey16.png", {"rose:", "-colorspace", "Gray", "-depth", "16", "-define", "png:color-type=0"}, 8, 1},
        {"greyalpha.png", {"rose:", "-colorspace", "Gray", "-alpha", "set", "-channel", "A", "-evaluate", "set", "50%",
                           "+channel", "-define", "png:color-type=4"}, 32, 1},
        {"rgba.png", {"-size", "9x7", "gradient:rgba(255,0,0,0.2)-blue", "PNG32:"}, 32, 1},
        {"palette-trns.png", {"-size", "9x7", "xc:none", "-fill", "red", "-draw", "rectangle 2,2 5,4", "PNG8:"}, 8, 0},
        {"rose.jpg", {"rose:", "-quality", "90"}, 24, 3},
        {"progressive.jpg", {"rose:", "-interlace", "JPEG"}, 24, 3},
        {"grey.jpg", {"rose:", "-colorspace", "Gray"}, 8, 3},
        {"cmyk.jpg", {"rose:", "-colorspace", "CMYK"}, 24, 3},
        {"rose.bmp", {"rose:", "BMP3:"}, 24, 0},
        {"mono.bmp", {"rose:", "-monochrome", "BMP3:"}, 8, 0},
        {"four-bit.bmp", {"rose:", "-colors", "12", "BMP3:"}, 8, 0},
        {"rle8.bmp", {"rose:", "-colors", "200", "-compress", "RLE", "BMP3:"}, 8, 0},
        {"alpha.bmp", {"-size", "9x7", "gradient:rgba(255,0,0,0.2)-blue", "BMP:"}, 32, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = file(c.name);
        // A copy, because the prefix is taken off the list below and the table is const.
        QStringList args = c.args;
        // A trailing "FMT:" prefix belongs to the output name.
        const QString prefix = args.last().endsWith(':') && args.size() > 1 ? args.takeLast() : QString();
        bool ok = false;
        runProgram("convert", args << prefix + path, &ok);
        ASSERT_TRUE(ok) << "convert failed";
        const QString refPath = file(QString(c.name) + ".rgba");
        // The same tool decodes its file to raw RGBA, four bytes a pixel with no header, which
        // serves as the expected picture.
        runProgram("convert", {path, "-depth", "8", "rgba:" + refPath}, &ok);
        ASSERT_TRUE(ok) << "convert could not decode its own file";
        const std::vector<BYTE> ref = readFileBytes(refPath);

        CRasterImage image;
        ASSERT_TRUE(image.Load(fromQString(path))) << image.GetLastError().c_str();
        EXPECT_EQ(image.GetBpp(), c.bpp);
        // Besides checking the dimensions, this keeps the indexing into ref below within its
        // bounds.
        ASSERT_EQ(ref.size(), static_cast<size_t>(image.GetWidth() * image.GetHeight() * 4));
        int worst = 0;
        for (long y = 0; y < image.GetHeight(); ++y)
            for (long x = 0; x < image.GetWidth(); ++x) {
                // In a picture 7 pixels wide, pixel (2, 1) starts at byte (7 + 2) * 4 = 36.
                const BYTE* want = &ref[static_cast<size_t>((y * image.GetWidth() + x) * 4)];
                const RGBQUAD got = image.GetPixelColor(x, y);
                // Alpha is compared before the skip below, so a pixel that should be clear but
                // loads opaque still counts.
                worst = std::max(worst, std::abs(alphaOf(image, x, y) - want[3]));
                if (want[3] == 0)
                    continue; // the colour under a clear pixel is anyone's guess
                worst = std::max({worst, std::abs(got.rgbRed - want[0]), std::abs(got.rgbGreen - want[1]),
                                  std::abs(got.rgbBlue - want[2])});
            }
        // One check on the worst channel of the whole picture keeps the output short when a file
        // decodes wrongly.
        EXPECT_LE(worst, c.tolerance);
    }
}
