// Marker icon, handles, outline, fake scrollbar and background pictures.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "fakes.h"
#include "model/webbase.h"
#include "platform/syscolors.h"

namespace {

// Paints objects into small in-memory images and checks selected pixels, and checks tiled
// backgrounds through a fake picture that records what it was asked to draw. The pixel tests run
// their drawing call through Paint and then probe the returned image. The tile tests hand over a
// null, shifted or clipped painter and compare the recorded destination and clip rectangles, which
// depend on area, picture size and painter window. Each test builds its own objects, so order does
// not matter.
QRgb Rgb(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

// Runs a drawing call on a white canvas and returns the picture.
template <typename F>
QImage Paint(int w, int h, F draw)
{
    QImage img(w, h, QImage::Format_RGB32);
    // A new QImage holds uninitialised memory, so without this fill the search for non-white
    // pixels would read noise.
    img.fill(Qt::white);
    QPainter p(&img);
    draw(&p);
    // The painter has to finish before the image leaves the function, because QPainter needs its
    // device until painting ends.
    p.end();
    return img;
}

bool AnyInk(const QImage& img, const QRect& area)
{
    // QRect's bottom() and right() name the last row and column inside the area, hence <= here.
    // The area must lie within the image, as pixel() is not valid outside it.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (img.pixel(x, y) != qRgb(255, 255, 255))
                return true;
    return false;
}

} // namespace

TEST(MarkerIcon, NeedsCounterAndTwelvePixels)
{
    struct Case { CRect rect; int markers; bool drawn; };
    // Rectangles exclude right and bottom, so 10 to 21 is 11 pixels and one too few, while 10 to
    // 22 is just enough. The first row shows that a higher counter does not make up for a narrow
    // object.
    const Case cases[] = {
        {CRect(10, 10, 21, 50), 3, false},   // 11 wide
        {CRect(10, 10, 50, 21), 1, false},   // 11 high
        {CRect(10, 10, 50, 50), 0, false},
        {CRect(10, 10, 22, 22), 1, true},
        {CRect(50, 50, 10, 10), 1, true},    // mirrored: normalised first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rect.Width() << "x" << c.rect.Height() << " m" << c.markers);
        CWebBase obj(c.rect);
        // The counter has no setter here; it is raised one call at a time, and zero calls leave
        // the 40 x 40 object without an icon.
        for (int i = 0; i < c.markers; ++i)
            obj.RaiseMarker();
        const QImage img = Paint(64, 64, [&](QPainter* p) { obj.DrawMarkerIcon(p); });
        EXPECT_EQ(AnyInk(img, img.rect()), c.drawn);
        if (c.drawn) {
            // Only inside the 11 x 11 box at (left+1, top+1).
            QImage outside = img;
            // The temporary painter is destroyed at the end of this statement, so the fill is
            // complete before the next line reads the pixels. Painting also detaches the copy from
            // img. The erased box covers pixels 11 to 21, which fits inside a 12 pixel object
            // starting at 10.
            QPainter(&outside).fillRect(QRect(11, 11, 11, 11), Qt::white);
            EXPECT_FALSE(AnyInk(outside, outside.rect()));
        }
    }
}

TEST(Handles, StatesOneAndTwoFillHighlightSquares)
{
    CWebBase obj(CRect(10, 10, 40, 30));
    for (int state : {0, 1, 2, 3}) {
        SCOPED_TRACE(state);
        const QImage img = Paint(60, 50, [&](QPainter* p) { obj.DrawHandles(p, state); });
        const bool drawn = state == 1 || state == 2;
        for (int h = 1; h <= 8; ++h) {
            const CRect r = obj.GetHandleRect(h);
            // Comparing the match with drawn tests both directions: states 1 and 2 must show the
            // highlight colour here, states 0 and 3 must not.
            EXPECT_EQ(img.pixel(r.left, r.top) == Rgb(GetSysColor(COLOR_HIGHLIGHT)), drawn);
            // Right and bottom lie outside the square. For handle 5 the square runs from (40, 30)
            // to (46, 36), so its last pixel is (45, 35).
            EXPECT_EQ(img.pixel(r.right - 1, r.bottom - 1) == Rgb(GetSysColor(COLOR_HIGHLIGHT)), drawn);
        }
        // The centre of the object stays white in all four states, so handles do not fill the
        // body.
        EXPECT_EQ(img.pixel(25, 20), qRgb(255, 255, 255));
    }
}

TEST(Outline, OnePixelBlackFrameInsideTheNormalisedRectangle)
{
    CWebBase obj(CRect(40, 30, 10, 10));
    const QImage img = Paint(50, 40, [&](QPainter* p) { obj.DrawOutline(p); });
    EXPECT_EQ(img.pixel(10, 10), qRgb(0, 0, 0));
    // The normalised rectangle is (10, 10, 40, 30) with right and bottom excluded, so the frame's
    // far corner is pixel (39, 29). The white checks at x = 40 and y = 30 catch a frame drawn one
    // pixel too far.
    EXPECT_EQ(img.pixel(39, 29), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(39, 10), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(11, 11), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(40, 20), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(20, 30), qRgb(255, 255, 255));
}

TEST(Scrollbar, ThumbOnlyWhenTheTrackHoldsIt)
{
    // Inside the thumb two neighbouring pixels share the face colour; on the
    // bare track the checkerboard makes them differ.
    const QRgb face = Rgb(GetSysColor(COLOR_BTNFACE));
    struct Case { int length; bool thumb; };
    for (const Case& c : {Case{100, true}, Case{40, false}}) {
        SCOPED_TRACE(c.length);
        CWebBase obj;
        const QImage img = Paint(16, c.length, [&](QPainter* p) {
            obj.DrawScrollbar(p, CRect(0, 0, 16, c.length), TRUE);
        });
        // An arrow button takes 16 pixels, or half the bar if that is less. Both lengths give 16
        // here.
        const int a = std::min(16, c.length / 2);
        // Length 100 probes row 24, the middle of a thumb from 16 to 32. Length 40 leaves a track
        // from 16 to 24 and probes row 20.
        const int y = a + 8 - (c.thumb ? 0 : 4);   // thumb middle, or the short track's middle
        const bool same = img.pixel(7, y) == face && img.pixel(8, y) == face;
        EXPECT_EQ(same, c.thumb);
        // Arrow buttons: raised face at both ends.
        EXPECT_EQ(img.pixel(3, 3), face);
        // Row length - 4 mirrors row 3 from the other end, for example 96 in a bar of 100.
        EXPECT_EQ(img.pixel(3, c.length - 4), face);
    }
}

TEST(TiledImage, TilesFromTheTopLeftCutAtTheArea)
{
    FakePicture pic;
    CString path = "p.gif";
    CWebBase obj;
    // The null painter works because the fake ignores it; with no painter there is no visible
    // window to limit the tiling.
    obj.DrawTiledImage(nullptr, CRect(0, 0, 25, 15), pic, path, FALSE);
    EXPECT_EQ(pic.loadedPath, "p.gif");
    // A width of 25 needs three columns of 10 and a height of 15 needs two rows, so six tiles.
    ASSERT_EQ(pic.tiles.size(), 6u);
    EXPECT_EQ(pic.tiles[1].dest, CRect(10, 0, 20, 10));   // row by row, left to right
    EXPECT_EQ(pic.tiles[3].dest, CRect(0, 10, 10, 20));
    EXPECT_EQ(pic.tiles[5].dest, CRect(20, 10, 30, 20));
    // The destination keeps the full picture size so that the image is not squeezed; the clip
    // alone stops at the area's edge (25, 15).
    EXPECT_EQ(pic.tiles[5].clip, CRect(20, 10, 25, 15));
}

// The painter carries the view's scroll offset, so tiles and their clips
// stay in page coordinates whatever the map flag says.
TEST(TiledImage, MapFlagKeepsTheClipInThePaintersCoordinates)
{
    FakeView view;
    // Mapping through this view would shift the second clip from (10, 0, 15, 10) to (5, -7, 10,
    // 3), so an unwanted conversion shows up in the checks.
    view.offset = CSize(5, 7);
    for (int parent : {-1, 3}) {
        SCOPED_TRACE(parent);
        FakePicture pic;
        CString path = "p.gif";
        CWebBase obj;
        obj.SetView(&view);
        obj.SetParentId(parent);
        obj.DrawTiledImage(nullptr, CRect(0, 0, 15, 10), pic, path, TRUE);
        ASSERT_EQ(pic.tiles.size(), 2u);
        EXPECT_EQ(pic.tiles[1].dest, CRect(10, 0, 20, 10));
        EXPECT_EQ(pic.tiles[1].clip, CRect(10, 0, 15, 10));
    }
}

// A huge object under a small painter: only the tiles the painter can show
// are drawn, on the object's own tile grid, wherever the painter looks.
TEST(TiledImage, OnlyThePaintedPartIsTiled)
{
    // Tiling this area in full would take a million tiles, so the small counts below prove that
    // the loop is limited to what is visible.
    const CRect area(3, 5, 10003, 10005);    // 10 x 10 picture
    const CRect odd(3, 5, 10008, 10009);     // right and bottom put the corner tile at (-2, -1)
    struct Case {
        const char* what;
        CRect area;
        bool background;                     // DrawBackgroundImage from the right and bottom
        QPoint scroll;                       // the painter's translation, negated
        QRect clip;                          // the painter's clip (page), when set
        size_t tiles;
        CRect first, firstClip;
    };
    // In the first row the 40 x 30 canvas shows page x 5000 to 5040 and y 7000 to 7030. Columns
    // start at 4993, 5003, 5013, 5023 and 5033, rows at 6995, 7005, 7015 and 7025, which gives 5 x
    // 4 = 20 tiles.
    const Case cases[] = {
        {"scrolled", area, false, {5000, 7000}, {}, 20, CRect(4993, 6995, 5003, 7005), CRect(5000, 7000, 5003, 7005)},
        {"clipped", area, false, {0, 0}, {10, 8, 20, 12}, 6, CRect(3, 5, 13, 15), CRect(10, 8, 13, 15)},
        {"scrolled and clipped", area, false, {90, 90}, {100, 100, 30, 20}, 12, CRect(93, 95, 103, 105),
         CRect(100, 100, 103, 105)},
        {"outside", area, false, {-1000, -1000}, {}, 0, CRect(), CRect()},
        {"background from the far corner", odd, true, {90, 90}, {100, 100, 30, 20}, 12, CRect(98, 99, 108, 109),
         CRect(100, 100, 108, 109)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QImage img(40, 30, QImage::Format_RGB32);
        QPainter p(&img);
        // The translation must come before setClipRect, which reads its rectangle in the current
        // coordinates. In the other order a clip at (100, 100) would fall outside the 40 x 30
        // canvas.
        p.translate(-c.scroll.x(), -c.scroll.y());
        if (!c.clip.isNull())
            p.setClipRect(c.clip);
        FakePicture pic;
        CString path = "p.gif";
        CWebBase obj;
        if (c.background) {
            obj.SetBackPosX(2);
            obj.SetBackPosY(2);
            obj.DrawBackgroundImage(&p, c.area, pic, path, FALSE);
        } else {
            obj.DrawTiledImage(&p, c.area, pic, path, FALSE);
        }
        ASSERT_EQ(pic.tiles.size(), c.tiles);
        // The "outside" row records no tile, and front() on an empty vector is undefined.
        if (c.tiles == 0)
            continue;
        EXPECT_EQ(pic.tiles.front().dest, c.first);
        EXPECT_EQ(pic.tiles.front().clip, c.firstClip);
    }
}

TEST(TiledImage, LoadingRules)
{
    CWebBase obj;
    FakePicture failing;
    failing.loadSucceeds = false;
    CString path = "missing.gif";
    obj.DrawTiledImage(nullptr, CRect(0, 0, 50, 50), failing, path, FALSE);
    EXPECT_TRUE(failing.tiles.empty());
    // A failed load leaves the caller's path as it was.
    EXPECT_EQ(path, "missing.gif");

    FakePicture downloaded;
    downloaded.localFile = "/tmp/cache/b.gif";
    path = "http://example.com/b.gif";
    obj.DrawBackgroundImage(nullptr, CRect(0, 0, 5, 5), downloaded, path, FALSE);
    // The path is an in-out argument: once the picture reports a local file, that file replaces
    // the web address.
    EXPECT_EQ(path, "/tmp/cache/b.gif");

    FakePicture empty;
    // Loading succeeds here, so it is the zero width that must stop the drawing; a tile step of 0
    // would not advance.
    empty.width = 0;
    obj.DrawTiledImage(nullptr, CRect(0, 0, 50, 50), empty, path, FALSE);
    EXPECT_TRUE(empty.tiles.empty());
}

TEST(BackgroundImage, RepeatAndPosition)
{
    const CRect area(0, 0, 35, 40);   // 10 x 10 picture
    struct Case {
        const char* what;
        int repeat, posX, posY;
        size_t tiles;
        CRect first, last;            // destinations
    };
    // Repeat 0 tiles both ways, 1 across, 2 down and 3 draws once; positions 0, 1 and 2 mean
    // start, centre and far end. Centring across gives (35 - 10) / 2 = 12, and repeating from
    // there steps back over 2 to -8, so five tiles cover the width.
    const Case cases[] = {
        {"horizontal, centred vertically", 1, 0, 1, 4, CRect(0, 15, 10, 25), CRect(30, 15, 40, 25)},
        {"horizontal, centred both", 1, 1, 1, 5, CRect(-8, 15, 2, 25), CRect(32, 15, 42, 25)},
        {"vertical, centred horizontally", 2, 1, 0, 4, CRect(12, 0, 22, 10), CRect(12, 30, 22, 40)},
        {"once, bottom right", 3, 2, 2, 1, CRect(25, 30, 35, 40), CRect(25, 30, 35, 40)},
        {"both, bottom right stepped back", 0, 2, 2, 16, CRect(-5, 0, 5, 10), CRect(25, 30, 35, 40)},
        {"both, top left", 0, 0, 0, 16, CRect(0, 0, 10, 10), CRect(30, 30, 40, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakePicture pic;
        CString path = "p.gif";
        CWebBase obj;
        obj.SetBackRepeat(c.repeat);
        obj.SetBackPosX(c.posX);
        obj.SetBackPosY(c.posY);
        obj.DrawBackgroundImage(nullptr, area, pic, path, FALSE);
        ASSERT_EQ(pic.tiles.size(), c.tiles);
        EXPECT_EQ(pic.tiles.front().dest, c.first);
        EXPECT_EQ(pic.tiles.back().dest, c.last);
        // Destinations may start at -8 or end at 42, so the limit to the area has to be carried by
        // the clip.
        for (const auto& t : pic.tiles) {
            EXPECT_GE(t.clip.left, area.left);
            EXPECT_GE(t.clip.top, area.top);
            EXPECT_LE(t.clip.right, area.right);
            EXPECT_LE(t.clip.bottom, area.bottom);
        }
    }
}

namespace {

// The holder's calling conventions: BOOL results and an out parameter.
struct MiniHolder
{
    BOOL IsValid() const { return valid; }
    BOOL Load(const CString& path) { valid = path == "http://x/a.gif"; return valid; }
    // The path is written even when the call returns FALSE, so a caller has to look at the result
    // before using it.
    BOOL GetLocalFile(CString& out) const { out = "/cache/a.gif"; return valid && hasLocal; }
    CSize GetSize() const { return {8, 4}; }
    void DrawClipped(QPainter&, const CRect& dest, const CRect&) { drawn.push_back(dest); }
    bool valid = false, hasLocal = true;
    std::vector<CRect> drawn;
};

} // namespace

TEST(PictureAdapter, CarriesTheHolderThrough)
{
    MiniHolder holder;
    CPictureSourceAdapter<MiniHolder> source(holder);
    CString path = "http://x/a.gif";
    CWebBase obj;
    QImage img(20, 20, QImage::Format_RGB32);
    QPainter p(&img);
    // A real painter is needed here, because the holder takes it by reference while the source
    // interface passes a pointer.
    obj.DrawTiledImage(&p, CRect(0, 0, 16, 4), source, path, FALSE);
    EXPECT_EQ(path, "/cache/a.gif");
    EXPECT_EQ(holder.drawn, (std::vector<CRect>{CRect(0, 0, 8, 4), CRect(8, 0, 16, 4)}));

    // The adapter refers to this same holder, so the change takes effect without building a new
    // one.
    holder.hasLocal = false;
    EXPECT_EQ(source.GetLocalFile(), "");   // a failed query gives no path, whatever it left behind
}
