/*
 * Checks how CImageHolder loads, draws, caches and copies pictures, by painting them on plain
 * canvases and reading single pixels or whole images back. The pictures are made on the spot, as
 * files in a temporary folder or as bitmaps in memory, so the expected colours are known
 * beforehand. Whether alpha drawing is on is a setting outside the holder, so tests that depend on
 * it change it through a guard that puts the old value back. The checks on the cached bitmap come
 * after a draw, because drawing with that setting on is what leads to a cache.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "platform/image/rasterimage.h"
#include "render/imageholder.h"

namespace {

// A 4 x 2 GIF: left half red, right half magenta, magenta transparent.
CString writeTransparentGif(const QTemporaryDir& dir)
{
    CRasterImage gif;
    // EXPECT and not ASSERT in this helper: a failing ASSERT returns without a value, which a
    // function returning CString cannot do.
    EXPECT_TRUE(gif.Create(4, 2, 8));
    // RGBQUAD lists blue first, so {0, 0, 255, 0} is red and {255, 0, 255, 0} is magenta. Entry 1,
    // green, is used by no pixel.
    const RGBQUAD pal[3] = {{0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 255, 0}};
    gif.SetPalette(pal, 3);
    for (long y = 0; y < 2; ++y)
        for (long x = 0; x < 4; ++x)
            gif.SetPixelIndex(x, y, x < 2 ? 0 : 2);
    gif.SetTransIndex(2);
    const CString path = CString(dir.path().toStdString()) + "/trans.gif";
    EXPECT_TRUE(gif.Save(path, ImageFormat::Gif));
    return path;
}

// Blue occurs in none of the pictures drawn on this canvas, so a pixel that is still blue was
// either not painted or painted as transparent.
QImage blueCanvas()
{
    QImage canvas(12, 6, QImage::Format_RGB32);
    canvas.fill(qRgb(0, 0, 255));
    return canvas;
}

// Switches alpha drawing for one scope. The old value is read in the initialiser, before the body
// changes it, and the destructor restores it even when a failing ASSERT leaves the test early, so
// later tests see the setting unchanged.
struct GdiPlusFlag
{
    explicit GdiPlusFlag(bool on) : was(IsGdiPlusInUse()) { SetGdiPlusInUse(on); }
    ~GdiPlusFlag() { SetGdiPlusInUse(was); }
    bool was;
};

} // namespace

TEST(ImageHolder, FormatComesFromTheLastComponentsExtension)
{
    // The cases fix three rules: letter case does not matter, both slash and backslash end a
    // folder name (so the dot in "C:\dir.png\file" is no extension), and only the text after the
    // last dot counts. "jpeg" is not accepted as a spelling of "jpg".
    struct Case { const char* path; ImageFormat format; };
    const Case cases[] = {
        {"photo.JPG", ImageFormat::Jpeg},     {"photo.jpeg", ImageFormat::Unknown},
        {"/a/b/logo.Png", ImageFormat::Png},  {"C:\\pics\\x.gif", ImageFormat::Gif},
        {"pic.bmp", ImageFormat::Bmp},        {"C:\\dir.png\\file", ImageFormat::Unknown},
        {"noext", ImageFormat::Unknown},      {"x.gif.bak", ImageFormat::Unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CImageHolder::FormatForPath(c.path), c.format) << c.path;
}

TEST(ImageHolder, LoadFailuresReportFalse)
{
    QTemporaryDir dir;
    CImageHolder holder;
    ASSERT_TRUE(holder.Load(writeTransparentGif(dir)));
    EXPECT_FALSE(holder.Load("")); // an empty path leaves the picture
    EXPECT_TRUE(holder.IsValid());

    // An https address is not a web address here: a local path that does not exist.
    EXPECT_FALSE(holder.Load("https://127.0.0.1:1/logo.png"));
    // Unlike the empty path above, a failed load from a real path drops the earlier picture, and
    // the size falls back to 0 x 0.
    EXPECT_FALSE(holder.IsValid());
    EXPECT_EQ(holder.GetSize(), CSize(0, 0));
    EXPECT_FALSE(holder.Load(CString(dir.path().toStdString()) + "/missing.png"));
    // The output argument must stay untouched on failure, so it starts with a value that would
    // show an overwrite.
    CString local = "unchanged";
    EXPECT_FALSE(holder.GetLocalFile(local));
    EXPECT_EQ(local, "unchanged");
}

TEST(ImageHolder, StretchedTransparentGifShowsThroughAndKeepsItsAlpha)
{
    QTemporaryDir dir;
    CImageHolder holder;
    ASSERT_TRUE(holder.Load(writeTransparentGif(dir)));
    EXPECT_EQ(holder.GetSize(), CSize(4, 2));
    GdiPlusFlag flag(true);

    QImage canvas = blueCanvas();
    {
        // The inner scope ends the painter before the canvas is read. The 4 x 2 picture fills 8 x
        // 4 pixels, so source columns 0 and 1 land on x 2 to 5 and the transparent columns 2 and 3
        // on x 6 to 9.
        QPainter p(&canvas);
        holder.DrawStretched(p, CRect(2, 1, 10, 5)); // twice the size
    }
    for (int x = 2; x < 6; ++x)
        EXPECT_EQ(canvas.pixel(x, 2), qRgb(255, 0, 0)) << x;
    for (int x = 6; x < 10; ++x)
        EXPECT_EQ(canvas.pixel(x, 2), qRgb(0, 0, 255)) << x; // transparent: background shows
    EXPECT_EQ(canvas.pixel(0, 0), qRgb(0, 0, 255));

    // The picture itself now carries the alpha, and the cache is reused.
    ASSERT_NE(holder.GetCachedBitmap(), nullptr);
    // Kept to compare addresses later: a second draw at another size must hand back this same
    // bitmap, not an equal one built anew.
    const CGdiPlusBitmap* cache = holder.GetCachedBitmap();
    EXPECT_TRUE(holder.GetImage().AlphaIsValid());
    EXPECT_EQ(holder.GetImage().AlphaGet(3, 1), 0);
    EXPECT_EQ(holder.GetImage().AlphaGet(0, 1), 255);
    // Cache pixels hold alpha in the top byte, so the shift leaves alpha alone and 0xFFFF0000 is
    // opaque red.
    EXPECT_EQ(cache->GetPixel(3, 0) >> 24, 0u);
    EXPECT_EQ(cache->GetPixel(0, 0), 0xFFFF0000u);
    QImage again = blueCanvas();
    QPainter p(&again);
    holder.DrawStretched(p, CRect(0, 0, 4, 2));
    EXPECT_EQ(holder.GetCachedBitmap(), cache);
    holder.DropCachedBitmap();
    EXPECT_EQ(holder.GetCachedBitmap(), nullptr);
}

TEST(ImageHolder, WithoutAlphaDrawingNoCacheIsBuilt)
{
    QTemporaryDir dir;
    CImageHolder holder;
    ASSERT_TRUE(holder.Load(writeTransparentGif(dir)));
    GdiPlusFlag flag(false);
    QImage canvas = blueCanvas();
    {
        QPainter p(&canvas);
        holder.DrawStretched(p, CRect(0, 0, 8, 4));
    }
    EXPECT_EQ(holder.GetCachedBitmap(), nullptr);
    // Still 8 bits: drawing without alpha leaves the picture in its palette form.
    EXPECT_EQ(holder.GetImage().GetBpp(), 8);
    // At twice the size, canvas pixel (1, 1) comes from source pixel (0, 0), which is red.
    EXPECT_EQ(canvas.pixel(1, 1), qRgb(255, 0, 0));
}

TEST(ImageHolder, DrawAndDrawClippedKeepThePaintersOwnClip)
{
    CImageHolder holder;
    QImage red(3, 3, QImage::Format_ARGB32);
    red.fill(qRgba(255, 0, 0, 10)); // alpha dropped, as from a screen bitmap
    ASSERT_TRUE(holder.CreateFromBitmap(red));
    EXPECT_EQ(holder.GetSize(), CSize(3, 3));

    QImage canvas = blueCanvas();
    {
        QPainter p(&canvas);
        // The 1 x 1 rectangle gives only the position. The 3 x 3 picture covers x 8 to 10 and y 2
        // to 4, so (10, 4) is its last pixel and (11, 4) stays blue.
        holder.Draw(p, CRect(8, 2, 9, 3)); // natural size at the top-left corner
        p.setClipRect(QRect(0, 0, 6, 6));
        // The picture is stretched over 6 x 6 but only x and y 1 to 2 may change. The painter's
        // own 6 x 6 clip must be back afterwards, not replaced by the smaller one.
        holder.DrawClipped(p, CRect(0, 0, 6, 6), CRect(1, 1, 3, 3));
        EXPECT_EQ(p.clipBoundingRect().toRect(), QRect(0, 0, 6, 6));
    }
    EXPECT_EQ(canvas.pixel(10, 4), qRgb(255, 0, 0));
    EXPECT_EQ(canvas.pixel(11, 4), qRgb(0, 0, 255));
    EXPECT_EQ(canvas.pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(canvas.pixel(2, 2), qRgb(255, 0, 0));
    EXPECT_EQ(canvas.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(canvas.pixel(3, 3), qRgb(0, 0, 255));

    // The copy must outlive a Clear of its source.
    CImageHolder copy(holder);
    EXPECT_TRUE(copy.IsValid());
    holder.Clear();
    EXPECT_FALSE(holder.IsValid());
    EXPECT_TRUE(copy.IsValid());
}

// Pictures decoded once are reused for later loads of the same file, but a
// file written again (same name, same size) is read afresh, and a picture
// changed by its holder (an effect) does not reach the next holder.
TEST(ImageHolder, ReusesADecodedPictureOnlyWhileItsFileIsUnchanged)
{
    QTemporaryDir dir;
    const CString path = CString(dir.path().toStdString()) + "/photo.png";
    // A failing ASSERT in here ends only the lambda, not the test that calls it.
    auto write = [&](COLORREF color) {
        CRasterImage picture;
        ASSERT_TRUE(picture.Create(3, 2, 24));
        for (long y = 0; y < 2; ++y)
            for (long x = 0; x < 3; ++x)
                picture.SetPixelColor(x, y, color);
        ASSERT_TRUE(picture.Save(path, ImageFormat::Png));
    };
    write(RGB(255, 0, 0));
    CImageHolder first;
    ASSERT_TRUE(first.Load(path));
    EXPECT_EQ(first.GetImage().GetPixelColor(0, 0).rgbRed, 255);
    // If the holder shared its pixels with the stored decoded picture, the second load would read
    // black here instead of red.
    first.GetImage().SetPixelColor(0, 0, RGB(0, 0, 0));   // the holder's own copy

    CImageHolder second;
    ASSERT_TRUE(second.Load(path));
    EXPECT_EQ(second.GetImage().GetPixelColor(0, 0).rgbRed, 255);

    write(RGB(0, 255, 0));   // same name, same size, new pixels
    CImageHolder third;
    ASSERT_TRUE(third.Load(path));
    EXPECT_EQ(third.GetImage().GetPixelColor(0, 0).rgbRed, 0);
    EXPECT_EQ(third.GetImage().GetPixelColor(0, 0).rgbGreen, 255);

    ASSERT_TRUE(QFile::remove(QString::fromStdString(path.str())));
    CImageHolder gone;
    EXPECT_FALSE(gone.Load(path)) << "a file deleted is not served from memory";
}

// Tiling in one fill gives the pixels that drawing each tile by itself gave,
// for pictures smaller and larger than the prepared tile, with and without
// alpha drawing (the transparent colour), under a translated painter, and
// after the picture changed.
TEST(ImageHolder, TiledFillMatchesTileByTileDrawing)
{
    QTemporaryDir dir;
    const CString gif = writeTransparentGif(dir);
    // For the GIF cases the size is only informative; the loops below take width and height from
    // the holder.
    struct Case { const char* what; QSize size; bool fromGif; bool alpha; };
    const Case cases[] = {
        {"one pixel", {1, 1}, false, true},
        {"odd sizes", {3, 2}, false, false},
        {"wider than the tile", {70, 5}, false, true},
        {"transparent colour, alpha drawing", {4, 2}, true, true},
        {"transparent colour, plain drawing", {4, 2}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GdiPlusFlag flag(c.alpha);
        CImageHolder holder;
        if (c.fromGif) {
            ASSERT_TRUE(holder.Load(gif));
        } else {
            QImage picture(c.size, QImage::Format_RGB32);
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    picture.setPixel(x, y, qRgb(37 * x % 256, 90 * y % 256, 200));
            ASSERT_TRUE(holder.CreateFromBitmap(picture));
        }
        const int w = holder.GetSize().cx, h = holder.GetSize().cy;
        // The origin lies left of and above the clip, so the pattern starts inside a tile: with
        // the 70 pixel picture the first visible column is 4. The reference loops only step right
        // and down, so they need an origin that is not past the clip's left or top edge.
        const CPoint origin(-7, 11);
        const CRect clip(-3, 13, 150, 95);   // page coordinates
        auto paint = [&](bool oneFill) {
            QImage canvas(120, 90, QImage::Format_RGB32);
            canvas.fill(qRgb(0, 0, 255));
            QPainter p(&canvas);
            // On the canvas the clip becomes x -23 to 130 and y 22 to 104, so it reaches past the
            // left, right and bottom edges while the top 22 rows stay blue.
            p.translate(-20, 9);   // a view scrolled to (20, -9)
            if (oneFill) {
                holder.DrawTiled(p, origin, clip);
            } else {
                for (int y = origin.y; y < clip.bottom; y += h)
                    for (int x = origin.x; x < clip.right; x += w) {
                        const CRect tile(x, y, x + w, y + h);
                        const CRect cut = tile & clip;
                        // Narrow tiles can lie wholly outside the clip, such as those at x -7 to
                        // -4 for the one pixel picture.
                        if (!cut.IsRectEmpty())
                            holder.DrawClipped(p, tile, cut);
                    }
            }
            return canvas;
        };
        const QImage expected = paint(false);
        EXPECT_EQ(paint(true), expected);
        EXPECT_EQ(paint(true), expected);   // from the prepared tile
    }

    // A changed picture makes a new tile.
    CImageHolder holder;
    QImage red(2, 2, QImage::Format_RGB32), green(2, 2, QImage::Format_RGB32);
    red.fill(Qt::red);
    green.fill(Qt::green);
    // A new QImage has undefined content, but the 8 x 8 fill covers all of it. Pixel (5, 5)
    // belongs to the tile at (4, 4), so it also shows that the picture repeats.
    QImage canvas(8, 8, QImage::Format_RGB32);
    QPainter p(&canvas);
    ASSERT_TRUE(holder.CreateFromBitmap(red));
    holder.DrawTiled(p, CPoint(0, 0), CRect(0, 0, 8, 8));
    EXPECT_EQ(canvas.pixel(5, 5), qRgb(255, 0, 0));
    ASSERT_TRUE(holder.CreateFromBitmap(green));
    holder.DrawTiled(p, CPoint(0, 0), CRect(0, 0, 8, 8));
    EXPECT_EQ(canvas.pixel(5, 5), qRgb(0, 255, 0));
}
