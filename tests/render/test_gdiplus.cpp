/*
 * Checks bitmap pixel access, the counted start and stop of GDI+, and blits painted onto a QImage.
 * Pixels set through the bitmap are also read as raw bytes, which fixes their order in memory.
 * CGdiHelper objects count as users of the single CGdiPlusLoader, so the loader test relies on the
 * order in which scopes close, and it shuts the loader down at its end.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "render/gdiplus.h"

TEST(GdiPlusBitmap, PixelsKeepTheirLayoutPerFormat)
{
    CGdiPlusBitmap argb(3, 2, PixelFormat32bppARGB);
    argb.LockBits();
    argb.BeginAccess();
    argb.SetPixel(1, 1, 0x80112233u);
    EXPECT_EQ(argb.GetPixel(1, 1), 0x80112233u);
    argb.EndAccess();
    argb.UnlockBits();
    // The second pixel of the row starts at byte 4, with four bytes a pixel.
    const uchar* p = argb.Image().constScanLine(1) + 4;
    EXPECT_EQ(p[0], 0x33); // blue, green, red, alpha in memory
    EXPECT_EQ(p[1], 0x22);
    EXPECT_EQ(p[2], 0x11);
    EXPECT_EQ(p[3], 0x80);

    CGdiPlusBitmap rgb(3, 2, PixelFormat24bppRGB);
    rgb.SetPixel(2, 0, 0xFF445566u);
    EXPECT_EQ(rgb.GetPixel(2, 0), 0x00445566u); // a 24-bit pixel reads alpha 0
    // The third pixel starts at byte 6, with three bytes a pixel.
    const uchar* q = rgb.Image().constScanLine(0) + 6;
    EXPECT_EQ(q[0], 0x66);
    EXPECT_EQ(q[2], 0x44);

    EXPECT_EQ(argb.GetPixel(3, 0), 0u);
    EXPECT_EQ(argb.GetPixel(-1, 0), 0u);
    CGdiPlusBitmap other(3, 2, 0x00030802); // a format it does not hold
    EXPECT_FALSE(other.IsValid());
    EXPECT_EQ(other.GetPixel(0, 0), 0u);
    other.SetPixel(0, 0, 1); // ignored, no crash
}

TEST(GdiPlusLoader, HelpersNeverShutDownWhileTheApplicationsHelperLives)
{
    CGdiPlusLoader& loader = CGdiPlusLoader::Instance();
    {
        CGdiHelper application;
        ASSERT_TRUE(StartGdiPlus());
        // Later counts are compared with this one, so the test does not assume how many users
        // there are at the start.
        const int users = loader.GetUserCount();
        for (int i = 0; i < 2; ++i) {
            CGdiHelper h;
            EXPECT_EQ(loader.GetUserCount(), users + 1);
        }
        EXPECT_TRUE(loader.IsStarted());
        EXPECT_EQ(loader.GetUserCount(), users);
    }
    // The last user leaving shuts down; a later start works again.
    EXPECT_FALSE(loader.IsStarted());
    loader.ReleaseUser(); // unmatched: ignored
    EXPECT_EQ(loader.GetUserCount(), 0);
    EXPECT_TRUE(StartGdiPlus());
    EXPECT_TRUE(loader.IsStarted());
    loader.Shutdown();
}

TEST(GdiHelper, BlitsSkipTheTransparentColourAndBlendByConstantAlpha)
{
    QImage source(2, 1, QImage::Format_RGB32);
    source.setPixel(0, 0, qRgb(255, 0, 255));
    source.setPixel(1, 0, qRgb(0, 0, 255));
    QImage dest(4, 2, QImage::Format_RGB32);
    dest.fill(qRgb(0, 255, 0));
    CGdiHelper helper;
    {
        QPainter p(&dest);
        // Two source pixels fill four columns, so each covers two; the magenta pair is skipped and
        // stays green.
        EXPECT_EQ(helper.TransparentBlt(p, 0, 0, 4, 1, source, 0, 0, 2, 1, RGB(255, 0, 255)), 1);
        // With alpha 128 of 255, blue becomes 128 and green keeps 255 - 128 = 127.
        EXPECT_EQ(helper.AlphaBlend(p, 0, 1, 2, 1, source, 1, 0, 1, 1, BLENDFUNCTION{AC_SRC_OVER, 0, 128, 0}), 1);
        // Columns 1 and 2 are asked of a source two wide. The call returns 0 and leaves the pixels
        // checked below as they were.
        EXPECT_EQ(helper.TransparentBlt(p, 0, 0, 4, 1, source, 1, 0, 2, 1, 0), 0); // outside the source
    }
    EXPECT_EQ(dest.pixel(0, 0), qRgb(0, 255, 0));
    EXPECT_EQ(dest.pixel(1, 0), qRgb(0, 255, 0)); // stretched twice as wide
    EXPECT_EQ(dest.pixel(2, 0), qRgb(0, 0, 255));
    EXPECT_EQ(dest.pixel(3, 0), qRgb(0, 0, 255));
    EXPECT_NEAR(qBlue(dest.pixel(1, 1)), 128, 2);
    EXPECT_NEAR(qGreen(dest.pixel(1, 1)), 127, 2);
    EXPECT_EQ(dest.pixel(2, 1), qRgb(0, 255, 0));
}
