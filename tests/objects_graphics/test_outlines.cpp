// The outline tables: the integer placement, the logo's shape numbers, and
// every drawn outline's size, starting points, closure and box.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "objects/graphics/outlines.h"

using namespace outlines;

// Pins the outline tables and the arithmetic that places them. An Outline holds figures made of
// integer points in a space of its own, spaceWidth by spaceHeight. Place scales a figure into an
// integer rectangle and PlaceInBox into a floating box, and the expected points follow MulDiv's
// rounding. LogoShape, Sign and Bubble look up a table by number and give null for a number that
// has none. Tables are compared by size, leading points, closure and box, so a mistyped point in
// the middle of a figure shows only if it leaves the box.
TEST(Outlines, MulDivRoundsHalvesAwayFromZero)
{
    struct Case { int a, b, c, expected; };
    // A result of -1 is ambiguous: it stands for a zero denominator or an overflow, but -0.5 also
    // rounds to it. A halfway value moves away from zero on both sides, so 49.5 gives 50 and -10.5
    // gives -11. The row 266 * 50 / 266 shows that a full space width maps to the full size with
    // no rounding loss.
    const Case cases[] = {
        {3, 100, 200, 2},      // 1.5
        {1, 100, 200, 1},      // 0.5
        {-1, 100, 200, -1},    // -0.5
        {2, 100, 300, 1},      // 0.67
        {266, 50, 266, 50},
        {133, 99, 266, 50},    // 49.5
        {7, -3, 2, -11},       // -10.5
        {5, 3, 0, -1},         // no denominator
        {0x7FFFFFFF, 4, 1, -1}, // overflow
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

TEST(Outlines, PlacementMapsTheSpaceEdgesOntoTheRectangleEdges)
{
    const Outline& diamond = Diamond();
    // The rectangle is 100 wide and 40 high. The top corner lies at half the width, so 10 + 50 =
    // 60, and the right corner at half the height, so 20 + 20 = 40.
    const auto pts = Place(diamond.figures[0], diamond, CRect(10, 20, 110, 60));
    ASSERT_EQ(pts.size(), 4u);
    EXPECT_EQ(pts[0], CPoint(60, 20));
    EXPECT_EQ(pts[1], CPoint(110, 40)) << "u = U lands on the right edge itself";
    EXPECT_EQ(pts[2], CPoint(60, 60));
    EXPECT_EQ(pts[3], CPoint(10, 40));
}

TEST(Outlines, TheLogoPlacesInAFloatingBoxByTruncation)
{
    const Outline& heart = Heart();
    // w = 101.9 counts as 101; x = 2.5 is added before truncation.
    const auto pts = PlaceInBox(heart.figures[0], heart, 2.5f, 3.75f, 101.9f, 50.2f);
    ASSERT_EQ(pts.size(), 13u);
    // Worked out: 99 * 101 / 200 = 49.995 rounds to 50, and 50 + 2.5 truncates to 52. Vertically
    // 197 * 50 / 200 = 49.25 rounds to 49, and 49 + 3.75 truncates to 52. Scaling rounds, while
    // adding the offset cuts off.
    EXPECT_EQ(pts[0], CPoint(MulDiv(99, 101, 200) + 2, MulDiv(197, 50, 200) + 3));
    // Point 8 lies near the top right: 199 * 101 / 200 rounds to 100, giving x = 102, and 4 * 50 /
    // 200 = 1 gives y = 4.
    EXPECT_EQ(pts[8], CPoint(MulDiv(199, 101, 200) + 2, MulDiv(4, 50, 200) + 3));
}

// A logo whose sizes and offsets a record sets far past the page: the box
// is taken at the page's edge, every point stays in the page's range (a
// conversion of such a float to int would overflow).
TEST(Outlines, TheLogoBoxBeyondThePageIsPlacedAtItsEdge)
{
    const Outline& heart = Heart();
    // 3.0e9 is above the largest 32-bit int, 2147483647, so it has to be limited while it is still
    // a float.
    const float huge = 3.0e9f, nan = std::numeric_limits<float>::quiet_NaN();
    // NaN acts differently by place. As a size it counts as zero, so the points collapse onto the
    // offset (10, 20). As an offset it spoils the sum, and the point lands at 0, not at the 50
    // that a zero offset would give. An infinite x is held at the page's edge while y is still
    // computed normally: 197 + 5 = 202.
    const struct
    {
        float x, y, w, h;
        CPoint first;   // where u = 99, v = 197 of 200 x 200 lands
    } cases[] = {
        {huge, huge, 100.0f, 100.0f, CPoint(kMaxPageCoordinate, kMaxPageCoordinate)},
        {-huge, -huge, 100.0f, 100.0f, CPoint(-kMaxPageCoordinate, -kMaxPageCoordinate)},
        {0.0f, 0.0f, huge, huge, CPoint(MulDiv(99, kMaxPageCoordinate, 200), MulDiv(197, kMaxPageCoordinate, 200))},
        {0.0f, 0.0f, -huge, -huge,
         CPoint(MulDiv(99, -kMaxPageCoordinate, 200), MulDiv(197, -kMaxPageCoordinate, 200))},
        {10.0f, 20.0f, nan, nan, CPoint(10, 20)},
        {nan, nan, 100.0f, 100.0f, CPoint(0, 0)},
        {std::numeric_limits<float>::infinity(), 5.0f, 200.0f, 200.0f, CPoint(kMaxPageCoordinate, 202)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << ", " << c.w << ", " << c.h);
        const auto pts = PlaceInBox(heart.figures[0], heart, c.x, c.y, c.w, c.h);
        ASSERT_EQ(pts.size(), 13u);
        EXPECT_EQ(pts[0], c.first);
        // The remaining points are checked too, since a box as large as the page can push some of
        // them further out than the first.
        for (const CPoint& p : pts) {
            EXPECT_LE(std::abs(p.x), kMaxPageCoordinate);
            EXPECT_LE(std::abs(p.y), kMaxPageCoordinate);
        }
    }
}

TEST(Outlines, LogoShapesTwoToTwentyAreTheirTables)
{
    struct Case { int shape; int count; int U, V; bool bezier; UnitPoint first; };
    // Rows 14 to 20 have the same counts, spaces and first points as the Flag and Signs 1 to 5 and
    // 7 in DrawnOutlines, so a change to one of those outlines may have to be made in both lists.
    // The rows with bezier false are plain corner lists, so their counts need not fit the pattern
    // of three points per segment.
    const Case cases[] = {
        {2, 13, 200, 200, true, {99, 197}},   {3, 4, 100, 100, false, {50, 0}},
        {4, 8, 100, 100, false, {25, 0}},     {5, 6, 100, 100, false, {50, 0}},
        {6, 8, 100, 100, false, {50, 0}},     {7, 10, 100, 100, false, {50, 0}},
        {8, 12, 176, 200, false, {88, 0}},    {9, 14, 196, 191, false, {98, 0}},
        {10, 16, 200, 200, false, {100, 0}},  {11, 18, 198, 196, false, {98, 0}},
        {12, 20, 192, 200, false, {95, 0}},   {13, 24, 100, 100, false, {36, 0}},
        {14, 109, 266, 266, true, {0, 38}},   {15, 73, 266, 266, true, {265, 37}},
        {16, 148, 266, 266, true, {266, 56}}, {17, 157, 267, 267, true, {266, 47}},
        {18, 112, 267, 267, true, {229, 0}},  {19, 58, 266, 266, true, {266, 16}},
        {20, 64, 266, 266, true, {262, 123}},
    };
    for (const Case& c : cases) {
        const Outline* o = LogoShape(c.shape);
        ASSERT_NE(o, nullptr) << c.shape;
        EXPECT_EQ(o->figureCount, 1) << c.shape;
        EXPECT_EQ(o->figures[0].count, c.count) << c.shape;
        EXPECT_EQ(o->spaceWidth, c.U) << c.shape;
        EXPECT_EQ(o->spaceHeight, c.V) << c.shape;
        EXPECT_EQ(o->bezier, c.bezier) << c.shape;
        EXPECT_EQ(o->figures[0].points[0].u, c.first.u) << c.shape;
        EXPECT_EQ(o->figures[0].points[0].v, c.first.v) << c.shape;
    }
    // The dialog's shape box has 22 entries and stores the index, so 0, 1 and 21 are numbers that
    // a logo can hold although they have no table. Code that calls LogoShape has to handle null
    // for them.
    for (int shape : {-1, 0, 1, 21, 22})
        EXPECT_EQ(LogoShape(shape), nullptr) << shape;
}

namespace {

struct Drawn
{
    std::string name;
    // May be null when a lookup by number fails; the test checks it before use.
    const Outline* outline;
    int U, V;
    // Its length is also the expected number of figures.
    std::vector<int> counts;                         // per figure
    // Needs one list for each entry in counts. A list may be as short as one point, as in Bubble
    // 4; just the points given are compared.
    std::vector<std::vector<UnitPoint>> firsts;      // leading points per figure, as given
};

// The names count from one but the lookups from zero, so "Sign 1" is Sign(0). Doubled points are
// intended: in the Flag, (0, 38) twice and then (0, 187) twice is a curve whose control points sit
// on its ends, which draws a straight side.
std::vector<Drawn> DrawnOutlines()
{
    return {
        {"Blob", &Blob(), 266, 266, {148}, {{{266, 84}, {265, 79}, {265, 73}, {262, 69}}}},
        {"Cloud", &Cloud(), 266, 266, {247}, {{{244, 171}, {247, 184}, {249, 198}, {243, 211}}}},
        {"Flag", &Flag(), 266, 266, {109}, {{{0, 38}, {0, 38}, {0, 187}, {0, 187}}}},
        {"Flower", &Flower(), 266, 266, {235}, {{{266, 106}, {266, 105}, {266, 103}, {266, 101}}}},
        {"Sign 1", Sign(0), 266, 266, {73}, {{{265, 37}, {255, 31}, {244, 27}, {234, 22}}}},
        {"Sign 2", Sign(1), 266, 266, {148}, {{{266, 56}, {266, 56}, {225, 15}, {225, 15}}}},
        {"Sign 3", Sign(2), 267, 267, {157}, {{{266, 47}, {266, 47}, {258, 23}, {258, 23}}}},
        {"Sign 4", Sign(3), 267, 267, {112}, {{{229, 0}, {225, 1}, {220, 3}, {216, 4}}}},
        {"Sign 5", Sign(4), 266, 266, {58}, {{{266, 16}, {265, 10}, {263, 4}, {257, 1}}}},
        {"Sign 6", Sign(5), 266, 266, {175}, {{{181, 133}, {181, 133}, {247, 66}, {247, 66}}}},
        {"Sign 7", Sign(6), 266, 266, {64}, {{{262, 123}, {262, 123}, {169, 30}, {169, 30}}}},
        {"Bubble 1", Bubble(0), 266, 266, {43, 22, 31},
         {{{133, 0}, {106, 0}, {80, 5}, {55, 16}},
          {{42, 241}, {35, 241}, {28, 243}, {24, 248}},
          {{81, 176}, {79, 176}, {76, 176}, {73, 176}}}},
        {"Bubble 2", Bubble(1), 100, 100, {40}, {{{26, 97}, {26, 97}, {36, 71}, {36, 71}}}},
        {"Bubble 3", Bubble(2), 100, 100, {109}, {{{86, 35}, {86, 35}, {94, 51}, {94, 51}}}},
        {"Bubble 4", Bubble(3), 100, 100, {13, 13, 13, 31},
         {{{74, 71}}, {{74, 84}}, {{71, 98}}, {{67, 65}, {59, 66}, {56, 60}, {56, 60}}}},
        {"Bubble 5", Bubble(4), 266, 266, {220}, {{{235, 74}, {238, 67}, {238, 59}, {237, 52}}}},
        {"Bubble 6", Bubble(5), 100, 100, {34}, {{{22, 51}, {22, 51}, {0, 11}, {0, 11}}}},
        {"Bubble 7", Bubble(6), 266, 266, {100}, {{{133, 0}, {94, 0}, {53, 14}, {27, 43}}}},
        {"Bubble 8", Bubble(7), 100, 100, {40}, {{{64, 84}, {64, 84}, {7, 84}, {7, 84}}}},
    };
}

} // namespace

TEST(Outlines, EveryDrawnOutlineHasItsSizeStartClosureAndBox)
{
    for (const Drawn& d : DrawnOutlines()) {
        SCOPED_TRACE(d.name);
        ASSERT_NE(d.outline, nullptr);
        const Outline& o = *d.outline;
        EXPECT_TRUE(o.bezier);
        EXPECT_EQ(o.spaceWidth, d.U);
        EXPECT_EQ(o.spaceHeight, d.V);
        // Has to stop the test on a mismatch, because the loop below uses the figure number as an
        // index into counts and firsts.
        ASSERT_EQ(o.figureCount, static_cast<int>(d.counts.size()));
        for (int f = 0; f < o.figureCount; ++f) {
            const Figure& fig = o.figures[static_cast<size_t>(f)];
            ASSERT_EQ(fig.count, d.counts[static_cast<size_t>(f)]) << "figure " << f;
            // Neighbouring curves share an end point. The Blob's 148 points are one start and 49
            // segments of three.
            EXPECT_EQ((fig.count - 1) % 3, 0) << "a start point and three points per segment";
            const auto& first = d.firsts[static_cast<size_t>(f)];
            for (size_t i = 0; i < first.size(); ++i) {
                EXPECT_EQ(fig.points[i].u, first[i].u) << "figure " << f << " point " << i;
                EXPECT_EQ(fig.points[i].v, first[i].v) << "figure " << f << " point " << i;
            }
            const UnitPoint& last = fig.points[fig.count - 1];
            // Bubble 2 starts at (26, 97) and ends at (28, 99), so whoever fills or strokes it
            // cannot count on the last point meeting the first.
            if (d.name == "Bubble 2") {
                EXPECT_EQ(last.u, 28);   // the one outline left open: its tail tip
                EXPECT_EQ(last.v, 99);
            } else {
                EXPECT_EQ(last.u, fig.points[0].u) << "figure " << f << " is closed";
                EXPECT_EQ(last.v, fig.points[0].v) << "figure " << f << " is closed";
            }
            // Control points are included. A Bezier curve stays within the hull of its points, so
            // this also keeps the drawn curve inside the box.
            for (int i = 0; i < fig.count; ++i) {
                EXPECT_GE(fig.points[i].u, 0);
                EXPECT_LE(fig.points[i].u, d.U);
                EXPECT_GE(fig.points[i].v, 0);
                EXPECT_LE(fig.points[i].v, d.V);
            }
        }
    }
    EXPECT_EQ(Sign(7), nullptr) << "the eighth sign is a polygon computed from the rectangle";
    EXPECT_EQ(Bubble(8), nullptr);
}
