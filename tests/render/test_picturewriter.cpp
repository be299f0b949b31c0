/*
 * Checks that CPictureWriter turns QImages into GIF and PNG files with the right size, colours and
 * transparency, and that it refuses what it cannot write. Results are read back through
 * CRasterImage, and in several tests also by Python's PIL or ImageMagick's identify, so that an
 * error shared by the project's own writer and reader would still show. Tests about palette choice
 * use MakeGif, which fills an image in memory, and the others go through a file in a temporary
 * folder. The GIF tests compare palette indexes and not just colours, because an opaque entry may
 * have the same colour as the transparent one.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <set>

#include "platform/image/picturelimit.h"
#include "platform/image/rasterimage.h"
#include "render/picturewriter.h"

namespace {

// A picture of many colours, none near magenta, with a transparent hole.
QImage sample(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgba(x * 255 / w, y * 255 / h, (x * y) % 128, 255));
    // Integer division places the hole: for 97 x 61 it spans x 32 to 63 and y 20 to 39, so (48,
    // 30) is inside and (2, 2) outside. Blue stays below 128 elsewhere, which keeps the painted
    // colours away from magenta.
    for (int y = h / 3; y < 2 * h / 3; ++y)
        for (int x = w / 3; x < 2 * w / 3; ++x)
            img.setPixel(x, y, qRgba(0, 0, 0, 0));
    return img;
}

// Returns the trimmed output, or "failed: " with the error text, so a comparison that fails prints
// the reason. A program that cannot start or runs past 30 seconds takes the same path. The
// arguments go to the program without a shell, so paths need no quoting.
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// Only joins the names. Nothing is created or checked, so it can also name a file in a folder that
// does not exist.
CString pathIn(const QTemporaryDir& dir, const char* name)
{
    return CString(dir.filePath(QString::fromLatin1(name)).toStdString());
}

} // namespace

TEST(PictureWriter, GifDecodesEverywhereWithItsTransparentIndex)
{
    QTemporaryDir dir;
    const CString path = pathIn(dir, "out.gif");
    CPictureWriter writer;
    CPictureWriter::GifOptions options;
    // No key is set here, so the magenta expected below is the default key. The hole has alpha 0
    // and black colour values, and must still end up on the key's entry.
    options.transparency = CPictureWriter::Transparency::ExactKey;
    ASSERT_TRUE(writer.SaveGif(sample(97, 61), path, options)) << writer.ErrorText().c_str();

    CRasterImage back;
    ASSERT_TRUE(back.Load(path));
    EXPECT_EQ(back.GetType(), ImageFormat::Gif);
    EXPECT_EQ(back.GetWidth(), 97);
    EXPECT_EQ(back.GetHeight(), 61);
    EXPECT_EQ(back.GetBpp(), 8);
    EXPECT_LE(back.GetNumColors(), 256);
    const int trans = back.GetTransIndex();
    // Fatal, because the value is used as a palette index on the next line.
    ASSERT_GE(trans, 0);
    const RGBQUAD key = back.GetPaletteColor(trans);
    EXPECT_EQ(key.rgbRed, 255);
    EXPECT_EQ(key.rgbGreen, 0);
    EXPECT_EQ(key.rgbBlue, 255);
    EXPECT_EQ(back.GetPixelIndex(48, 30), trans); // the hole
    EXPECT_NE(back.GetPixelIndex(2, 2), trans);
    std::set<int> used;
    for (long y = 0; y < 61; ++y)
        for (long x = 0; x < 97; ++x)
            used.insert(back.GetPixelIndex(x, y));
    EXPECT_GT(used.size(), 64u); // a many-coloured picture keeps many colours

    // Independent decoders agree on size, colour count and transparency.
    const QString file = QString::fromStdString(path.str());
    const QString pil = run(QStringLiteral("/usr/bin/python3"),
                            {QStringLiteral("-c"),
                             QStringLiteral("import sys; from PIL import Image; im = Image.open(sys.argv[1]); "
                                            "print(im.format, im.size[0], im.size[1], im.mode, "
                                            "len(im.getcolors(256) or []) <= 256, im.info.get('transparency'))"),
                             file});
    // Mode P means a palette picture, and the transparent index PIL reports must be the one read
    // back above.
    EXPECT_EQ(pil, QStringLiteral("GIF 97 61 P True %1").arg(trans));
    // The format asks for type, width, height, whether there is transparency, and the number of
    // distinct colours, which gives the five fields checked below.
    const QStringList identify =
        run(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%m %w %h %A %k"), file}).split(' ');
    ASSERT_EQ(identify.size(), 5) << identify.join(' ').toStdString();
    EXPECT_EQ(identify.mid(0, 4).join(' '), QStringLiteral("GIF 97 61 True"));
    EXPECT_LE(identify[4].toInt(), 256);
    EXPECT_GT(identify[4].toInt(), 64);
}

TEST(PictureWriter, ExactKeyIsTransparentOnlyWhenThePaletteHoldsIt)
{
    QImage noKey(20, 20, QImage::Format_RGB32);
    noKey.fill(qRgb(10, 200, 30));
    // The copy shares its pixels with noKey until setPixel changes it, so noKey stays without
    // magenta.
    QImage withKey = noKey;
    withKey.setPixel(3, 3, qRgb(255, 0, 255));
    CPictureWriter writer;
    CPictureWriter::GifOptions options;
    options.transparency = CPictureWriter::Transparency::ExactKey;

    CRasterImage gif;
    ASSERT_TRUE(writer.MakeGif(noKey, options, gif));
    EXPECT_EQ(gif.GetTransIndex(), -1);
    // The same gif object takes each result in turn, so every call must also set the transparent
    // index anew: from -1 to an entry here, and back to -1 for the default options below.
    ASSERT_TRUE(writer.MakeGif(withKey, options, gif));
    ASSERT_GE(gif.GetTransIndex(), 0);
    EXPECT_EQ(gif.GetPixelIndex(3, 3), gif.GetTransIndex());
    EXPECT_NE(gif.GetPixelIndex(4, 4), gif.GetTransIndex());

    // Default options make nothing transparent, even though the picture holds a magenta pixel.
    ASSERT_TRUE(writer.MakeGif(withKey, CPictureWriter::GifOptions(), gif));
    EXPECT_EQ(gif.GetTransIndex(), -1);
}

// Only pixels of exactly the transparent colour turn transparent, however
// near other colours lie and however many colours compete for the palette;
// checked in the written file by an independent decoder.
TEST(PictureWriter, OnlyTheExactKeyColourIsTransparent)
{
    struct Case
    {
        const char* name;
        QRgb key;
        QRgb background;   // fills the picture unless it is a gradient
        bool gradient;     // many colours, more than the palette holds
        QRgb nearA, nearB; // two blocks of colours next to the key
        bool keyBlock;     // a 4 x 4 block of the key itself
    };
    // The gradient gives each of the 3072 pixels its own red and green pair, far more than 256
    // colours. Its red goes no higher than 252, so it never produces the magenta key by itself and
    // only the key block does.
    const Case cases[] = {
        {"near-white text on white", qRgb(255, 255, 255), qRgb(255, 255, 255), false, qRgb(254, 254, 254),
         qRgb(250, 251, 252), false},
        {"near-magenta among many colours", qRgb(255, 0, 255), 0, true, qRgb(254, 1, 254), qRgb(253, 0, 255), true},
        {"no key in the picture", qRgb(255, 0, 255), 0, true, qRgb(254, 1, 254), qRgb(253, 0, 255), false},
        {"black key", qRgb(0, 0, 0), qRgb(0, 0, 0), false, qRgb(1, 1, 1), qRgb(0, 0, 2), false},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        QImage img(64, 48, QImage::Format_RGB32);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                img.setPixel(x, y, c.gradient ? qRgb(x * 4, y * 5, (x * y) % 200) : c.background);
        // Two 10 x 10 blocks, at x 8 to 17 and x 28 to 37. The script probes (12, 15) and (32,
        // 15), one pixel inside each.
        for (int y = 10; y < 20; ++y)
            for (int x = 8; x < 18; ++x) {
                img.setPixel(x, y, c.nearA);
                img.setPixel(x + 20, y, c.nearB);
            }
        if (c.keyBlock)
            for (int y = 30; y < 34; ++y)
                for (int x = 40; x < 44; ++x)
                    img.setPixel(x, y, c.key);
        // Counted from the source, so it covers every case: 3072 - 200 = 2872 where the background
        // is the key, 16 for the key block and 0 without a key. The mask removes the alpha byte.
        int keyPixels = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                keyPixels += (img.pixel(x, y) & 0xFFFFFF) == (c.key & 0xFFFFFF);

        const CString path = pathIn(dir, "key.gif");
        CPictureWriter writer;
        CPictureWriter::GifOptions options;
        options.transparency = CPictureWriter::Transparency::ExactKey;
        // Converted part by part, since QRgb keeps red in the third byte and COLORREF in the
        // lowest.
        options.key = RGB(qRed(c.key), qGreen(c.key), qBlue(c.key));
        ASSERT_TRUE(writer.SaveGif(img, path, options)) << c.name;

        // Transparent pixel count, then each near block's opacity and colour.
        const QString pil = run(
            QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys; from PIL import Image; im = Image.open(sys.argv[1]); t = im.info.get('transparency'); "
                            "px = im.load(); rgb = im.convert('RGB').load(); "
                            "n = sum(1 for y in range(im.size[1]) for x in range(im.size[0]) if px[x, y] == t); "
                            "print(n, px[12, 15] == t, px[32, 15] == t, *rgb[12, 15], *rgb[32, 15])"),
             QString::fromStdString(path.str())});
        const QStringList got = pil.split(' ');
        // One count, two flags and two colours of three parts make nine fields. The colour of
        // block b starts at field 3 + 3 * b, so the second one starts at 6.
        ASSERT_EQ(got.size(), 9) << c.name << ": " << pil.toStdString();
        EXPECT_EQ(got[0].toInt(), keyPixels) << c.name;
        EXPECT_EQ(got[1], QStringLiteral("False")) << c.name;
        EXPECT_EQ(got[2], QStringLiteral("False")) << c.name;
        // Two colours get exact entries; among many the octree shares them.
        const int slack = c.gradient ? 40 : 0;
        const QRgb nears[2] = {c.nearA, c.nearB};
        for (int b = 0; b < 2; ++b) {
            EXPECT_NEAR(got[3 + b * 3].toInt(), qRed(nears[b]), slack) << c.name;
            EXPECT_NEAR(got[4 + b * 3].toInt(), qGreen(nears[b]), slack) << c.name;
            EXPECT_NEAR(got[5 + b * 3].toInt(), qBlue(nears[b]), slack) << c.name;
        }
    }
}

TEST(PictureWriter, UncoveredPixelsAloneTakeTheTransparentEntry)
{
    // Painted pixels of the key colour itself and of a colour one step off
    // it, around a hole that nothing painted.
    QImage picture(30, 20, QImage::Format_ARGB32);
    // qRgb sets alpha to 255, so these magenta pixels count as painted. In this mode alpha decides
    // what is transparent, not the colour.
    picture.fill(qRgb(255, 0, 255));
    for (int x = 0; x < 15; ++x)
        picture.setPixel(x, 0, qRgb(254, 0, 254));
    // A hole of 10 x 10 pixels, the 100 counted below.
    for (int y = 5; y < 15; ++y)
        for (int x = 10; x < 20; ++x)
            picture.setPixel(x, y, qRgba(0, 0, 0, 0));
    CPictureWriter writer;
    CPictureWriter::GifOptions options;
    options.transparency = CPictureWriter::Transparency::Uncovered;
    options.key = RGB(255, 0, 255);

    CRasterImage gif;
    ASSERT_TRUE(writer.MakeGif(picture, options, gif)) << writer.ErrorText().c_str();
    const int trans = gif.GetTransIndex();
    ASSERT_GE(trans, 0);
    // The transparent entry carries the key colour, yet painted pixels of that same colour, such
    // as (25, 10), must use another index.
    const RGBQUAD key = gif.GetPaletteColor(trans);
    EXPECT_EQ(key.rgbRed, 255);
    EXPECT_EQ(key.rgbGreen, 0);
    EXPECT_EQ(key.rgbBlue, 255);
    int clear = 0;
    for (long y = 0; y < 20; ++y)
        for (long x = 0; x < 30; ++x)
            clear += gif.GetPixelIndex(x, y) == trans;
    EXPECT_EQ(clear, 100) << "exactly the hole";
    EXPECT_NE(gif.GetPixelIndex(3, 0), trans);
    EXPECT_NE(gif.GetPixelIndex(25, 10), trans);
    EXPECT_EQ(gif.GetPixelIndex(12, 7), trans);

    // Nothing uncovered: no transparent colour at all.
    QImage covered(8, 8, QImage::Format_ARGB32);
    covered.fill(qRgb(255, 0, 255));
    // Every pixel has the key colour but all are painted, so no entry may be marked transparent.
    ASSERT_TRUE(writer.MakeGif(covered, options, gif));
    EXPECT_EQ(gif.GetTransIndex(), -1);
    // Nothing painted: every pixel is the transparent one.
    QImage empty(8, 8, QImage::Format_ARGB32);
    empty.fill(Qt::transparent);
    ASSERT_TRUE(writer.MakeGif(empty, options, gif));
    ASSERT_GE(gif.GetTransIndex(), 0);
    EXPECT_EQ(gif.GetPixelIndex(7, 7), gif.GetTransIndex());
}

TEST(PictureWriter, PngKeepsAlpha)
{
    QTemporaryDir dir;
    const CString path = pathIn(dir, "out.png");
    QImage img(4, 2, QImage::Format_ARGB32);
    img.fill(qRgba(10, 20, 30, 255));
    // The two special pixels sit in different rows, so the checks below would also notice a
    // picture stored upside down.
    img.setPixel(1, 1, qRgba(200, 100, 50, 128));
    img.setPixel(2, 0, qRgba(0, 0, 0, 0));
    CPictureWriter writer;
    ASSERT_TRUE(writer.SavePng(img, path));
    CRasterImage back;
    ASSERT_TRUE(back.Load(path));
    EXPECT_EQ(back.GetType(), ImageFormat::Png);
    // Fatal, because the alpha checks that follow expect a 32-bit picture.
    ASSERT_EQ(back.GetBpp(), 32);
    EXPECT_EQ(back.AlphaGet(1, 1), 128);
    EXPECT_EQ(back.AlphaGet(2, 0), 0);
    // Red must come back as 200. Had the colour been multiplied by its alpha of 128, it would be
    // about 100.
    EXPECT_EQ(back.GetPixelColor(1, 1).rgbRed, 200);
    EXPECT_EQ(back.AlphaGet(0, 0), 255);

    // An opaque picture is written with an alpha channel too.
    QImage rgb(3, 3, QImage::Format_RGB32);
    rgb.fill(qRgb(1, 2, 3));
    // Writes over the earlier file, so the mode read below belongs to the opaque picture.
    ASSERT_TRUE(writer.SavePng(rgb, path));
    const QString mode = run(QStringLiteral("/usr/bin/python3"),
                             {QStringLiteral("-c"), QStringLiteral("import sys; from PIL import Image; print(Image.open(sys.argv[1]).mode)"),
                              QString::fromStdString(path.str())});
    EXPECT_EQ(mode, QStringLiteral("RGBA"));
}

TEST(PictureWriter, FailuresAreReportedAndLeaveNoFile)
{
    QTemporaryDir dir;
    CPictureWriter writer;
    // The writer has to fail and not create the folders on the way.
    const CString inMissingFolder = pathIn(dir, "no/such/folder/out.gif");
    EXPECT_FALSE(writer.SaveGif(sample(8, 8), inMissingFolder));
    EXPECT_FALSE(writer.ErrorText().IsEmpty());
    EXPECT_FALSE(writer.SavePng(sample(8, 8), pathIn(dir, "no/such/out.png")));
    // A default QImage is null. It must be refused before a file is made, even though the folder
    // exists.
    EXPECT_FALSE(writer.SaveGif(QImage(), pathIn(dir, "empty.gif")));
    EXPECT_FALSE(writer.SavePng(QImage(), pathIn(dir, "empty.png")));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("empty.gif"))));
    // Covers all the failed saves at once: no file may be left in the folder, under any name.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// Pictures past the picture limit are refused with the limit in the message
// and no file; a picture at the limit is written.
TEST(PictureWriter, PicturesPastTheLimitAreRefused)
{
    QTemporaryDir dir;
    CPictureWriter writer;
    const struct
    {
        int width, height;
        bool written;
    } cases[] = {
        {static_cast<int>(picturelimit::kMaxSide), 1, true},
        {static_cast<int>(picturelimit::kMaxSide) + 1, 1, false},
        {1, static_cast<int>(picturelimit::kMaxSide) + 1, false},
    };
    for (const auto& c : cases) {
        QImage picture(c.width, c.height, QImage::Format_ARGB32);
        picture.fill(qRgba(10, 20, 30, 255));
        for (const bool gif : {true, false}) {
            const CString path = pathIn(dir, gif ? "p.gif" : "p.png");
            const bool ok = gif ? writer.SaveGif(picture, path) : writer.SavePng(picture, path);
            EXPECT_EQ(ok, c.written) << c.width << " x " << c.height;
            EXPECT_EQ(QFile::exists(QString::fromStdString(path.str())), c.written);
            if (!c.written) {
                // Find gives the position of the text, so 0 or more means that the message names
                // the limit.
                EXPECT_GE(writer.ErrorText().Find("16384 pixels a side"), 0) << writer.ErrorText().str();
            }
            // Clears the way for the next case, whose existence check would otherwise find this
            // file. Where nothing was written the call just returns false.
            QFile::remove(QString::fromStdString(path.str()));
        }
    }
    // The area counts too: 4097 x 4096 is within the sides but past the pixels.
    EXPECT_TRUE(picturelimit::Fits(4096, 4096));
    EXPECT_FALSE(picturelimit::Fits(4097, 4096));
    EXPECT_FALSE(picturelimit::Fits(0, 10));
    EXPECT_TRUE(picturelimit::Make(4097, 4096, QImage::Format_RGB32).isNull());
}
