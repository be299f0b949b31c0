// The image map and its hot spots: records, page text, drawing rules,
// hit testing, the hot-spot handles, resizing and moving a hot spot.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <climits>

#include "canvas/drawtool.h"
#include "images_env.h"
#include "model/veltranodoc.h"
#include "objects/images/hotspotdlg.h"
#include "objects/images/webimagemap.h"

using namespace images_test;

namespace {

// The kind is left as a new CHotSpot has it. The tests rely on that default being the circle,
// since the expected area lines read shape="circle".
CHotSpot Circle(int x, int y, int r, const char* link = "")
{
    CHotSpot s;
    s.m_nX = x;
    s.m_nY = y;
    s.m_nRadius = r;
    s.m_strLink = link;
    return s;
}

// Takes a width and a height, not a right and bottom edge. The area line adds them up, so Rect(1,
// 2, 30, 40) is written as coords 1,2,31,42.
CHotSpot Rect(int x, int y, int w, int h, const char* link = "")
{
    CHotSpot s;
    s.m_nKind = CHotSpot::Rectangle;
    s.m_nX = x;
    s.m_nY = y;
    s.m_nWidth = w;
    s.m_nHeight = h;
    s.m_strLink = link;
    return s;
}

// Width, height and radius stay at their defaults, because a polygon is described by its points
// alone. An empty list is a valid argument and gives a polygon without points.
CHotSpot Polygon(std::initializer_list<CPoint> points, const char* link = "")
{
    CHotSpot s;
    s.m_nKind = CHotSpot::Polygon;
    for (const CPoint& p : points)
        s.m_points.Add(p);
    s.m_strLink = link;
    return s;
}

// A map placed at (100, 50) of 200 x 100 in a document with a view.
class MapOnPage : public testing::Test
{
protected:
    // Hot-spot coordinates are relative to the map's top-left corner, while mouse and handle
    // positions are in page coordinates. Throughout these tests page = relative + (100, 50), so
    // relative (50, 50) is page (150, 100).
    MapOnPage()
    {
        doc.AddView(&view);
        map = new CWebImageMap(CRect(100, 50, 300, 150));
        doc.AddObject(map);
    }
    // Members are destroyed in reverse order, so the view goes before the document. It has to be
    // taken off the document first, or the document would hold a pointer to a dead view. The tool
    // state is static and would otherwise carry over into the next test.
    ~MapOnPage() override
    {
        doc.RemoveView(&view);
        CDrawTool::ResetState();
    }
    CVeltranoDoc doc;
    FakeView view;
    // The fixture hands this object to the document and does not delete it. The pointer is only
    // kept for use within the test.
    CWebImageMap* map = nullptr;
};

// Drags with the select tool are moves while this lives.
class MovingScope : public CSelectTool
{
public:
    MovingScope() { s_state.dragState = Move; }
    ~MovingScope() { ResetState(); }
};

} // namespace

// ------------------------------------------------------------------ records

TEST(HotSpot, AreaLines)
{
    CHotSpot circle = Circle(10, 20, 5, "a.html");
    circle.m_strTarget = "_top";
    circle.m_strAltText = "round";
    CHotSpot rect = Rect(1, 2, 30, 40, "http://x.example/");
    // Quotes and angle brackets have to come out as entities. A raw quote in the link would close
    // the href attribute, and the rest would be read as an attribute of its own.
    CHotSpot quoted = Rect(0, 0, 1, 1, "a\"onclick=\"x");
    quoted.m_strAltText = "<b>";
    const struct
    {
        CHotSpot spot;
        const char* line;
    } cases[] = {
        {circle, "<area shape=\"circle\" coords=\"10,20,5\" href=\"a.html\" target=\"_top\" alt=\"round\">\r\n"},
        {rect, "<area shape=\"rect\" coords=\"1,2,31,42\" href=\"http://x.example/\" target=\"\" alt=\"\">\r\n"},
        {Polygon({{1, 2}, {30, 4}, {5, 60}}, "p.html"),
         "<area shape=\"polygon\" coords=\"1,2,30,4,5,60\" href=\"p.html\" target=\"\" alt=\"\">\r\n"},
        {quoted, "<area shape=\"rect\" coords=\"0,0,1,1\" href=\"a&quot;onclick=&quot;x\" target=\"\" "
                 "alt=\"&lt;b&gt;\">\r\n"},
        {Polygon({}), "<area shape=\"polygon\" coords=\"\" href=\"\" target=\"\" alt=\"\">\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.spot.GetAreaLine(), c.line);
    EXPECT_EQ(circle.GetAppearance(), "Radius: 5, x:10, y:20");
    EXPECT_EQ(rect.GetAppearance(), "Left: 1, Top:2, Width:30, Height:40");
    // Index 2 is the polygon in the table above, so this line depends on the order of the cases. A
    // polygon's appearance is the same comma-separated list as its coords.
    EXPECT_EQ(cases[2].spot.GetAppearance(), "1,2,30,4,5,60");
}

TEST(HotSpot, RectangleCoordinatesFromAFileDoNotOverflow)
{
    // The right edge is x + width = 2147483647 + 10 = 2147483657, which does not fit in an int.
    // The sum has to be formed in a wider type, otherwise it would overflow and the written edge
    // would be wrong.
    EXPECT_EQ(Rect(INT_MAX, 0, 10, 1).GetAreaLine(),
              "<area shape=\"rect\" coords=\"2147483647,0,2147483657,1\" href=\"\" target=\"\" alt=\"\">\r\n");
}

TEST(ImageMap, RecordWithEveryGate)
{
    CHotSpot rect = Rect(1, 2, 3, 4, "r.html");
    rect.m_strTarget = "_blank";
    rect.m_strAltText = "box";
    rect.m_points.Add(CPoint(9, 9));   // kept though a rectangle does not use it
    // The part common to the three versions: outline colour, a 16-bit count, then the hot spots.
    // Each is six 32-bit values starting with the kind, three strings in the order link,
    // alternative text, target, and a 16-bit point count followed by that many x,y pairs.
    auto hotSpots = [](Bytes& b) {
        b.u32(0x00112233).u16(2);
        b.u32(1).u32(1).u32(2).u32(3).u32(4).u32(0).str("r.html").str("box").str("_blank").u16(1).u32(9).u32(9);
        // Coordinates are signed, so 0xFFFFFFFF has to be read back as -1.
        b.u32(2).u32(0).u32(0).u32(0).u32(0).u32(0).str("").str("").str("").u16(2).u32(5).u32(6).u32(0xFFFFFFFF).u32(8);
    };
    // The three versions lie on different sides of the two gates below: 760 has neither optional
    // block, 800 has the one from 770 on, and 910 has both.
    for (int version : {760, 800, 910}) {
        CVeltranoDoc doc;
        doc.SetFileVersion(version);
        Bytes fixture;
        fixture.base(version, CRect(0, 0, 40, 20), version >= 900 ? "ImageMap1" : "");
        fixture.str("C:\\pics\\map.gif").u32(1).str("alt").u32(2).str("").str("");
        if (version >= 770)
            fixture.u32(40).u32(20).u32(0x0000FF);
        if (version >= 900)
            fixture.str("").str("").u16(0);
        // The hot spots follow the picture's own fields, so they are appended after the
        // version-dependent blocks. A gate read wrongly would shift each later value.
        hotSpots(fixture);
        CWebImageMap map;
        // Loading has to consume exactly the whole record. The check is fatal because after a
        // misaligned read the comparisons below would mean nothing.
        ASSERT_EQ(LoadRecord(map, fixture.data(), &doc), fixture.data().size()) << version;
        EXPECT_EQ(map.GetImageFile(), "C:\\pics\\map.gif");
        EXPECT_EQ(map.GetOutlineColor(), 0x00112233u);
        ASSERT_EQ(map.GetHotSpots().GetSize(), 2);
        const CHotSpot& first = map.GetHotSpots()[0];
        EXPECT_EQ(first.m_nKind, CHotSpot::Rectangle);
        EXPECT_EQ(first.m_strLink, "r.html");
        EXPECT_EQ(first.m_strAltText, "box");
        EXPECT_EQ(first.m_strTarget, "_blank");
        EXPECT_EQ(first.m_points.GetSize(), 1);
        const CHotSpot& second = map.GetHotSpots()[1];
        ASSERT_EQ(second.m_points.GetSize(), 2);
        EXPECT_EQ(second.m_points[1].x, -1);
        EXPECT_EQ(map.GetSelectedHotSpot(), -1);
        // Only the newest layout is compared on writing, since the older fixtures lack fields that
        // the 910 record contains.
        if (version == 910) {
            EXPECT_EQ(StoreRecord(map), fixture.data()) << "written back byte for byte";
        }
    }
}

TEST(ImageMap, ACountLargerThanTheRecordIsRefused)
{
    CVeltranoDoc doc;
    Bytes fixture;
    fixture.base(910, CRect(0, 0, 40, 20), "M").str("m.gif").u32(1).str("").u32(0).str("").str("");
    fixture.u32(0).u32(0).u32(0).str("").str("").u16(0);
    // The count claims 65534 hot spots, yet the record ends right behind it. Loading has to give
    // up with an exception instead of returning a map filled with made-up entries.
    fixture.u32(0).u16(0xFFFE);   // far more hot spots than bytes
    CWebImageMap map;
    EXPECT_ANY_THROW(LoadRecord(map, fixture.data(), &doc));
}

// --------------------------------------------------------------------- HTML

TEST(ImageMap, PageText)
{
    CWebImageMap map(CRect(0, 0, 200, 100));
    map.SetId(7);
    map.SetName("ImageMap1");
    map.SetImageFileDirect("C:\\pics\\world.gif");
    map.SetAltText("world");
    map.SetLinkUrl("ignored.html");   // a map writes no link of its own
    map.AddHotSpot(Circle(50, 50, 20, "europe.html"));
    map.AddHotSpot(Rect(100, 10, 50, 30, "asia.html"));
    const CString areas =
        "<area shape=\"circle\" coords=\"50,50,20\" href=\"europe.html\" target=\"\" alt=\"\">\r\n"
        "<area shape=\"rect\" coords=\"100,10,150,40\" href=\"asia.html\" target=\"\" alt=\"\">\r\n";
    // The picture path is reduced to its file name and the map name is built from the id 7, in
    // usemap and in the map element alike, because the browser joins the two by that name. The
    // $...$ marks stay in the text at this stage.
    EXPECT_EQ(map.GetHTML(FALSE, TRUE),
              "<img src=\"world.gif\" id=\"ImageMap1\" alt=\"world\" usemap=\"#ImageMapImageMap7\" align=\"top\" "
              "border=\"0\" width=\"200\" height=\"100\" style=\"position:absolute;left:$LEFT$px;top:$TOP$px;"
              "width:200px;height:100px;z-index:$Z_INDEX$\">\r\n<map name=\"ImageMapImageMap7\">\r\n"
                  + areas + "</map>\r\n");

    map.SetBorderWidth(2);
    map.SetBorderColor(RGB(0x12, 0x34, 0x56));
    // With stretching off, the natural size 150 x 80 replaces the object's 200 x 100 in the width
    // and height attributes, and the style no longer carries a size. The area coordinates are not
    // scaled: the same text is expected before and after.
    map.SetStretch(0);
    map.SetNaturalSize(CSize(150, 80));
    map.SetHtmlBefore("<b>");
    map.SetHtmlInside("title=\"t\"");
    map.SetHtmlAfter("</b>");
    EXPECT_EQ(map.GetHTML(FALSE, FALSE),
              "<b><img src=\"world.gif\" id=\"ImageMap1\" alt=\"world\" usemap=\"#ImageMapImageMap7\" align=\"top\" "
              "border=\"2\" width=\"150\" height=\"80\" title=\"t\" style=\"position:absolute;left:$LEFT$px;"
              "top:$TOP$px;border-color:#123456;z-index:$Z_INDEX$\">\r\n<map name=\"ImageMapImageMap7\">\r\n"
                  + areas + "</map>\r\n</b>");
    // With TRUE as the first argument the style attribute and the user's HTML before, inside and
    // after the picture are left out, although all of them are still set. The border keeps its
    // width but loses its colour, which lives in the style.
    EXPECT_EQ(map.GetHTML(TRUE, FALSE),
              "<img src=\"world.gif\" id=\"ImageMap1\" alt=\"world\" usemap=\"#ImageMapImageMap7\" align=\"top\" "
              "border=\"2\" width=\"150\" height=\"80\">\r\n<map name=\"ImageMapImageMap7\">\r\n"
                  + areas + "</map>\r\n");

    map.SetSelectedHotSpot(0);
    map.DeleteSelectedHotSpot();
    // The rectangle has moved up to index 0 after the first deletion. It is selected explicitly,
    // so the test does not depend on what the selection is after a delete.
    map.SetSelectedHotSpot(0);
    map.DeleteSelectedHotSpot();
    EXPECT_EQ(map.GetHTML(TRUE, FALSE),
              "<img src=\"world.gif\" id=\"ImageMap1\" alt=\"world\" usemap=\"#ImageMapImageMap7\" align=\"top\" "
              "border=\"2\" width=\"150\" height=\"80\">\r\n<map name=\"ImageMapImageMap7\">\r\n</map>\r\n")
        << "an empty map is still written";
}

// ---------------------------------------------------------- hit and handles

TEST_F(MapOnPage, HitTestTakesTheFirstAreaAndTheCircleSquare)
{
    map->AddHotSpot(Circle(50, 50, 20));             // square 130..170 x 80..120
    map->AddHotSpot(Rect(40, 40, 60, 30));           // 140..200 x 90..120, overlaps the circle
    map->AddHotSpot(Polygon({{150, 10}, {190, 10}, {170, 60}}));
    const struct
    {
        CPoint page;
        int hit;
    } cases[] = {
        {{150, 100}, 0},   // centre
        {{131, 81}, 0},    // inside the square, outside the disc
        {{170, 100}, 1},   // the square's right edge is open: the rectangle
        {{199, 119}, 1},
        {{200, 100}, -1},  // the rectangle's right edge is open
        {{270, 65}, 2},    // inside the triangle
        {{252, 58}, -1},   // in its box, outside the triangle
        {{90, 100}, -1},   // outside the map
    };
    for (const auto& c : cases) {
        // A press outside the hot spots also writes the selection: it becomes -1. The cases run on
        // the same map, so a hit left over from the case before would show up as a failure.
        map->OnLButtonDown(&view, 0, c.page);
        EXPECT_EQ(map->GetSelectedHotSpot(), c.hit) << c.page.x << "," << c.page.y;
    }
}

TEST_F(MapOnPage, HandlesOfTheSelectedHotSpot)
{
    map->AddHotSpot(Circle(50, 50, 20));
    map->AddHotSpot(Rect(10, 20, 40, 30));
    map->AddHotSpot(Polygon({{5, 6}, {70, 8}, {30, 90}}));
    map->AddHotSpot(Circle(10, 50, 10));   // its square touches the left edge
    map->AddHotSpot(Rect(190, 0, 20, 10)); // reaches beyond the right edge
    // Adding hot spots selects none of them, so only the object's own eight handles exist at
    // first. Those of a selected hot spot are numbered from 9 on.
    EXPECT_EQ(map->GetHandleCount(), 8);

    map->SetSelectedHotSpot(0);
    EXPECT_EQ(map->GetHandleCount(), 12);
    // The circle's square is 130..170 x 80..120 on the page, and its handles sit 3 pixels outside
    // the corners, hence 127 and 173. The order is top-left, bottom-right, top-right, bottom-left,
    // not clockwise.
    EXPECT_EQ(map->GetHandlePoint(9), CPoint(127, 77));
    EXPECT_EQ(map->GetHandlePoint(10), CPoint(173, 123));
    EXPECT_EQ(map->GetHandlePoint(11), CPoint(173, 77));
    EXPECT_EQ(map->GetHandlePoint(12), CPoint(127, 123));
    // Handles of a hot spot borrow the cursor of the object handle that drags in the same
    // direction, so the top-left one looks like object handle 1.
    EXPECT_EQ(map->GetHandleCursor(9), map->CWebImage::GetHandleCursor(1));
    EXPECT_EQ(map->GetHandleCursor(11), map->CWebImage::GetHandleCursor(3));

    map->SetSelectedHotSpot(1);
    // A rectangle has eight handles, clockwise from the top-left: 10 is the top middle, 13 the
    // bottom-right corner and 16 the left middle. They too lie 3 pixels outside 110..150 x
    // 70..100.
    EXPECT_EQ(map->GetHandleCount(), 16);
    EXPECT_EQ(map->GetHandlePoint(9), CPoint(107, 67));
    EXPECT_EQ(map->GetHandlePoint(10), CPoint(130, 67));
    EXPECT_EQ(map->GetHandlePoint(13), CPoint(153, 103));
    EXPECT_EQ(map->GetHandlePoint(16), CPoint(107, 85));

    map->SetSelectedHotSpot(2);
    EXPECT_EQ(map->GetHandleCount(), 11);
    // A polygon has one handle per point, with handle 9 + i on point i. Handle 10 is therefore
    // point 1, (70, 8), and it sits exactly on the point without the 3 pixel offset.
    EXPECT_EQ(map->GetHandlePoint(10), CPoint(170, 58));
    EXPECT_EQ(map->GetHandleCursor(10), Qt::PointingHandCursor);

    map->SetSelectedHotSpot(3);
    EXPECT_EQ(map->GetHandlePoint(9), CPoint(97, 87)) << "touching the edge keeps the handles";
    map->SetSelectedHotSpot(4);
    // The rectangle ends at 190 + 20 = 210, beyond the width of 200. Its handles are then reported
    // at (0, 0) in place of a position around the hot spot.
    EXPECT_EQ(map->GetHandlePoint(9), CPoint(0, 0));
    EXPECT_EQ(map->GetHandlePoint(1), map->CWebImage::GetHandlePoint(1)) << "the object's own handles stay";
}

TEST_F(MapOnPage, OutlinesAreDrawnOnlyInsideTheMap)
{
    // Each call paints on a fresh white canvas, so two results differ only through what the map
    // itself draws.
    auto render = [&] {
        QImage canvas(400, 200, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        map->Draw(&painter);
        painter.end();
        return canvas;
    };
    // Taken while the map has no hot spots. Everything else about the map stays the same
    // afterwards, so a difference from this picture means that an outline was drawn.
    const QImage bare = render();
    auto drawn = [&](const CHotSpot& spot) {
        map->HotSpots().RemoveAll();
        map->AddHotSpot(spot);
        return render() != bare;
    };
    EXPECT_TRUE(drawn(Rect(20, 20, 40, 30)));
    EXPECT_TRUE(drawn(Rect(0, 0, 200, 100))) << "a rectangle may touch the edges";
    EXPECT_FALSE(drawn(Rect(0, 0, 201, 100)));
    EXPECT_TRUE(drawn(Circle(50, 50, 20)));
    // The square runs from 20 - 20 = 0 on the left. For a circle the edge itself already counts as
    // outside, unlike for the rectangle and the polygon in the neighbouring checks.
    EXPECT_FALSE(drawn(Circle(20, 50, 20))) << "a circle touching the edge is not drawn";
    EXPECT_TRUE(drawn(Polygon({{10, 10}, {190, 10}, {100, 100}})));
    EXPECT_FALSE(drawn(Polygon({})));
    // Coordinates far outside the picture are kept and never drawn.
    EXPECT_FALSE(drawn(Polygon({{10, 10}, {INT_MAX, 10}, {10, INT_MIN}})));
    EXPECT_FALSE(drawn(Circle(INT_MAX, INT_MAX, INT_MAX)));
    // Drawing leaves out the outline but must not clamp the stored value, or merely showing a page
    // would alter the user's data.
    EXPECT_EQ(map->GetHotSpots()[0].m_nRadius, INT_MAX);
}

TEST_F(MapOnPage, FarOutCoordinatesNeitherHitNorOverflow)
{
    // Right and bottom edges would be INT_MAX + INT_MAX, and the circle's left edge INT_MIN -
    // INT_MAX. Both overflow an int, so the hit test has to calculate them in a wider type.
    map->AddHotSpot(Rect(INT_MAX, INT_MAX, INT_MAX, INT_MAX));
    map->AddHotSpot(Circle(INT_MIN, 0, INT_MAX));
    map->AddHotSpot(Polygon({{-5, -5}, {INT_MAX, -5}, {INT_MAX, INT_MAX}, {-5, INT_MAX}}));
    map->OnLButtonDown(&view, 0, CPoint(150, 100));
    EXPECT_EQ(map->GetSelectedHotSpot(), 2) << "the polygon covering the whole map is hit";
    // The point is (250, 50) relative to the map and lies within the huge polygon. The map's own
    // bounds have to be tested as well, or this press would select it.
    map->OnLButtonDown(&view, 0, CPoint(350, 100));
    EXPECT_EQ(map->GetSelectedHotSpot(), -1) << "nothing outside the map";
    map->SetSelectedHotSpot(0);
    EXPECT_EQ(map->GetHandlePoint(9), CPoint(0, 0));
}

// ---------------------------------------------------------------- resizing

TEST_F(MapOnPage, ResizingARectangleStopsAtTheEdges)
{
    map->AddHotSpot(Rect(20, 20, 40, 30));   // 120..160 x 70..100
    map->SetSelectedHotSpot(0);
    const struct
    {
        int handle;
        CPoint mouse;
        CRect expected;   // x, y, width, height
    } cases[] = {
        {13, {400, 400}, {20, 20, 180, 80}},   // bottom-right past the edge: to the edge
        {9, {110, 60}, {10, 10, 50, 40}},      // top-left outward
        {9, {200, 120}, {100, 70, 0, 0}},      // past the opposite corner: width and height 0
        {10, {0, 60}, {20, 10, 40, 40}},       // top-middle changes only the top
        {14, {400, 140}, {20, 20, 40, 70}},    // bottom-middle
    };
    for (const auto& c : cases) {
        // Each case starts from the same rectangle. Assigning to the element keeps the selection
        // on index 0, and clearing the flag next makes sure that it was set by this drag.
        map->HotSpots()[0] = Rect(20, 20, 40, 30);
        doc.SetGeometryChanged(FALSE);
        map->MoveHandleTo(c.handle, c.mouse, &view);
        const CHotSpot& s = map->GetHotSpots()[0];
        EXPECT_EQ(CRect(s.m_nX, s.m_nY, s.m_nWidth, s.m_nHeight), c.expected) << c.handle;
        EXPECT_TRUE(doc.GetGeometryChanged());
    }
    EXPECT_EQ(map->GetRect(), CRect(100, 50, 300, 150)) << "the map itself stays";
}

TEST_F(MapOnPage, ResizingACircleKeepsTheOppositeCorner)
{
    const struct
    {
        int handle;
        CPoint mouse;
        int x, y, r;
    } cases[] = {
        {10, {180, 130}, 60, 60, 30},   // bottom-right out by 10,10: r 20 -> 30, top-left stays at 30,30
        {9, {125, 75}, 45, 45, 25},     // top-left out by 5,5
        {10, {500, 500}, 64, 64, 34},   // limited by the bottom: (100 - 30) / 2 - 0.5
        {9, {0, 0}, 36, 36, 34},        // limited by the left and top: 70 / 2 - 0.5
        {10, {0, 0}, 30, 30, 0},        // dragged inward past the corner: radius 0
    };
    for (const auto& c : cases) {
        map->HotSpots().RemoveAll();
        map->AddHotSpot(Circle(50, 50, 20));   // square 30..70 relative
        map->SetSelectedHotSpot(0);
        map->MoveHandleTo(c.handle, c.mouse, &view);
        const CHotSpot& s = map->GetHotSpots()[0];
        EXPECT_EQ(s.m_nX, c.x) << c.handle << " " << c.mouse.x;
        EXPECT_EQ(s.m_nY, c.y) << c.handle << " " << c.mouse.x;
        EXPECT_EQ(s.m_nRadius, c.r) << c.handle << " " << c.mouse.x;
    }
}

TEST_F(MapOnPage, MovingAPolygonPointIsClampedIntoTheMap)
{
    map->AddHotSpot(Polygon({{10, 10}, {50, 10}, {30, 40}}));
    map->SetSelectedHotSpot(0);
    doc.SetGeometryChanged(FALSE);
    // Handle 10 is point 1 at (50, 10), which is page (150, 60). A drag that ends where it began
    // must not mark the document as changed.
    map->MoveHandleTo(10, CPoint(150, 60), &view);
    EXPECT_FALSE(doc.GetGeometryChanged()) << "the mouse on the point changes nothing";
    // Relative to the map the mouse is (800, -50). Each axis is limited separately, and the edge
    // itself is allowed, which gives (200, 0).
    map->MoveHandleTo(10, CPoint(900, 0), &view);
    EXPECT_EQ(map->GetHotSpots()[0].m_points[1], CPoint(200, 0));
    EXPECT_TRUE(doc.GetGeometryChanged());
}

// ------------------------------------------------------------------ moving

TEST_F(MapOnPage, DraggingMovesOnlyTheSelectedHotSpotAlongFreeAxes)
{
    map->AddHotSpot(Rect(150, 20, 40, 30));   // 10 px from the right edge
    map->AddHotSpot(Circle(50, 50, 20));
    map->AddHotSpot(Polygon({{10, 80}, {40, 90}}));
    // Has to be in force before the SetRect calls. In this state SetRect reads the shift of the
    // map's rectangle as a drag and passes it to the selected hot spot.
    MovingScope moving;
    map->SetSelectedHotSpot(0);
    map->SetRect(CRect(120, 60, 320, 160), &view);   // by 20, 10
    EXPECT_EQ(map->GetRect(), CRect(100, 50, 300, 150));
    // An axis is either moved in full or not at all: the right edge would reach 190 + 20 = 210, so
    // x stays at 150 and the 10 free pixels are not used up.
    EXPECT_EQ(CPoint(map->GetHotSpots()[0].m_nX, map->GetHotSpots()[0].m_nY), CPoint(150, 30))
        << "blocked horizontally, moved vertically";
    map->SetSelectedHotSpot(1);
    // The same rectangle again means a shift of 20, 10, because the map stayed where it was during
    // the first drag.
    map->SetRect(CRect(120, 60, 320, 160), &view);
    EXPECT_EQ(CPoint(map->GetHotSpots()[1].m_nX, map->GetHotSpots()[1].m_nY), CPoint(70, 60));
    map->SetSelectedHotSpot(2);
    map->SetRect(CRect(90, 70, 290, 170), &view);   // by -10, 20
    // The second point would reach 90 + 20 = 110, so the whole polygon is blocked vertically and
    // keeps its shape. Horizontally 10 - 10 = 0 just touches the edge, which is allowed.
    EXPECT_EQ(map->GetHotSpots()[2].m_points[0], CPoint(0, 80)) << "the low point would leave the bottom";

    map->SetSelectedHotSpot(-1);
    map->SetRect(CRect(120, 60, 320, 160), &view);
    EXPECT_EQ(map->GetRect(), CRect(120, 60, 320, 160)) << "without a hot spot the map moves";
}

TEST_F(MapOnPage, CloneKeepsTheHotSpotsAndNotTheSelection)
{
    map->AddHotSpot(Rect(1, 2, 3, 4, "r.html"));
    map->SetSelectedHotSpot(0);
    map->SetImageFileDirect("m.gif");
    // The caller owns the clone, so it is held in a smart pointer and released even if an
    // assertion ends the test early.
    std::unique_ptr<CWebBase> copy(map->Clone(nullptr));
    auto* other = static_cast<CWebImageMap*>(copy.get());
    ASSERT_EQ(other->GetHotSpots().GetSize(), 1);
    EXPECT_EQ(other->GetHotSpots()[0].m_strLink, "r.html");
    EXPECT_EQ(other->GetSelectedHotSpot(), -1);
    EXPECT_EQ(other->GetImageFile(), "m.gif");
    // The list of hot spots has to be copied in depth. With shared storage this change would show
    // in the original as well.
    other->HotSpots()[0].m_nX = 99;
    EXPECT_EQ(map->GetHotSpots()[0].m_nX, 1) << "copies share nothing";
}

// ------------------------------------------------------------- the dialogs

TEST(HotSpotDialog, LinkTypeAndBrowsedLinks)
{
    const struct
    {
        const char* link;
        int type;
        const char* expected;
    } cases[] = {
        {"http://www.example.com/a", 4, "mailto:www.example.com/a"},
        {"news:comp.lang", 3, "http://comp.lang"},
        {"mailto:me@example.com", 1, "ftp://me@example.com"},
        {"telnet:host", 0, "file://host"},
        {"page.html", 6, "telnet:page.html"},
        {"", 1, "ftp://"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CHotSpotDlg::ReplacePrefix(c.link, c.type), c.expected) << c.link;
    // The result is relative to the folder of the current document, and the project extension is
    // exchanged for that of the published page.
    EXPECT_EQ(CHotSpotDlg::BrowsedLink("/home/u/site/other.wzq", "/home/u/site/page.wzq"), "other.html");
    EXPECT_EQ(CHotSpotDlg::BrowsedLink("/home/u/site/sub/a.wzq", "/home/u/site/page.wzq"), "sub/a.html");
}
