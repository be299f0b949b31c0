/*
 * Checks the fixed system colours and scroll bar sizes, then text measurement, first with a
 * replaceable fake and then with real fonts. The measurer is shared by the whole program, so the
 * test that swaps it has to put the former one back before other tests measure.
 */
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QGuiApplication>

#include "platform/syscolors.h"
#include "platform/textmetrics.h"

namespace {

// Real font measurement needs a GUI application object.
QGuiApplication& guiApp()
{
    // QGuiApplication keeps references to argc and argv, so both must live as long as the
    // application; hence they are static too.
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return app;
}

} // namespace

TEST(SysColors, ClassicValuesIndependentOfTheDesktop)
{
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), 0xFFFFFFu);
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), 0u);
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), 0xC0C0C0u);
    EXPECT_EQ(GetSystemMetrics(SM_CXHSCROLL), 16);
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 16);
}

TEST(TextMetrics, FakeIsFixedAndReplaceable)
{
    auto previous = SetTextMetricsOverride(std::make_unique<FixedTextMetrics>(6));
    TextFont f;
    f.pointSize = 20;
    EXPECT_EQ(TextMetrics().TextWidth(f, "abcd"), 48);
    EXPECT_EQ(TextMetrics().LineHeight(f), 29);  // 20 pt = 26.67 px, rounded to 27
    EXPECT_EQ(TextMetrics().TextExtent(f, "ab"), CSize(24, 29));
    SetTextMetricsOverride(std::move(previous));
    // Fails if the fake is still installed, which would spoil the real measurements below.
    EXPECT_EQ(dynamic_cast<const FixedTextMetrics*>(&TextMetrics()), nullptr);
}

TEST(TextMetrics, RealFontsMeasureAt96DpiWithMetricCompatibleFaces)
{
    guiApp();
    // At 96 dpi a point is 96/72 of a pixel: 12 points make 16 pixels, and 10 make 13.33, rounded
    // to 13.
    EXPECT_EQ(PointsToPixels(12), 16);
    EXPECT_EQ(PointsToPixels(10), 13);

    TextFont arial;
    arial.face = "Arial";
    arial.pointSize = 12;
    TextFont liberation = arial;
    liberation.face = "Liberation Sans";
    const CString text = "The quick brown fox";
    int w = TextMetrics().TextWidth(arial, text);
    EXPECT_GT(w, 100);
    EXPECT_LT(w, 160);
    // "Arial" resolves to the metric-compatible face installed with the build.
    EXPECT_EQ(w, TextMetrics().TextWidth(liberation, text));

    TextFont big = arial;
    big.pointSize = 24;
    // Twice the size gives about twice the width; rounding to whole pixels accounts for a small
    // difference.
    EXPECT_NEAR(TextMetrics().TextWidth(big, text), 2 * w, 3);
    EXPECT_GE(TextMetrics().LineHeight(arial), 16);
}
