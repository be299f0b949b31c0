// The shape's figures against the numbers of their tables: points computed
// from the rectangle with truncating divisions, and unit-space tables placed
// with MulDiv.
#include <gtest/gtest.h>

#include "objects/graphics/shapefigures.h"

using namespace shapefigures;

namespace {

// Subtracting the rectangle's corner lets a test write its expected points from (0, 0) wherever
// the shape was placed. `at` throws when the figure index is missing, so a shape that computed
// nothing fails the test and is not read past its end.
std::vector<CPoint> Relative(const Figure& f, size_t figure = 0)
{
    std::vector<CPoint> out;
    for (const CPoint& p : f.points.at(figure))
        out.emplace_back(p.x - f.rect.left, p.y - f.rect.top);
    return out;
}

// Each shape reads its own selector, so the rest can stay 0. All four selectors are plain ints:
// passing them in the wrong order still compiles and picks another variant.
Figure Make(int kind, const CRect& r, int direction = 0, int star = 0, int sign = 0, int bubble = 0)
{
    Params p;
    p.direction = direction;
    p.starVariant = star;
    p.signVariant = sign;
    p.bubbleVariant = bubble;
    return Compute(kind, r, p);
}

} // namespace

TEST(ShapeFigures, PolygonsComeFromTheRectangle)
{
    // 101 x 41 at (10, 20): X1 = 110, Y1 = 60, CX = 60, CY = 40; h/4 = 10.
    const CRect r(10, 20, 111, 61);
    struct Case { int kind; int direction; std::vector<CPoint> points; };
    // Directions run 0 left, 1 up, 2 right, 3 down. Arrow 0 has its tip at (10, 40), its barbs at
    // x = 10 + 25 = 35 and its shaft at y = 40 - 2 and 40 + 2.
    const Case cases[] = {
        {Diamond, 0, {{60, 20}, {110, 40}, {60, 60}, {10, 40}}},
        {Hexagon, 0, {{60, 20}, {110, 30}, {110, 50}, {60, 60}, {10, 50}, {10, 30}}},
        {Triangle, 0, {{110, 20}, {110, 60}, {10, 40}}},
        {Triangle, 1, {{60, 20}, {110, 60}, {10, 60}}},
        {Triangle, 2, {{10, 20}, {110, 40}, {10, 60}}},
        {Triangle, 3, {{10, 20}, {110, 20}, {60, 60}}},
        // w/4 = 25, h/16 = 2
        {Arrow, 0, {{110, 38}, {35, 38}, {35, 20}, {10, 40}, {35, 60}, {35, 42}, {110, 42}}},
        // w/16 = 6, h/4 = 10
        {Arrow, 3, {{54, 20}, {54, 50}, {10, 50}, {60, 60}, {110, 50}, {66, 50}, {66, 20}}},
        // w/8 = 12, h/8 = 5
        {FatArrow, 2, {{10, 25}, {98, 25}, {98, 20}, {110, 40}, {98, 60}, {98, 55}, {10, 55}}},
        {FatArrow, 1, {{22, 60}, {22, 25}, {10, 25}, {60, 20}, {110, 25}, {98, 25}, {98, 60}}},
        // w/3 = 33, h/3 = 13
        {Pyramid, 0, {{77, 60}, {60, 20}, {10, 60}, {77, 60}, {110, 47}, {60, 20}}},
        {Sign, 0, {}},
    };
    for (const Case& c : cases) {
        // A row without points makes no check. Signs are picked by a variant, which a row has no
        // field for, so one is computed after the loop.
        if (c.points.empty())
            continue;
        const Figure f = Make(c.kind, r, c.direction);
        // ASSERT ends the test here, before `points[0]` could index an empty list.
        ASSERT_EQ(f.points.size(), 1u) << c.kind;
        EXPECT_EQ(f.points[0], c.points) << "kind " << c.kind << " direction " << c.direction;
        EXPECT_EQ(f.primitive, Primitive::Polygon);
    }
    // Variants count from 0, so 7 is the eighth.
    const Figure eighth = Make(Sign, r, 0, 0, 7);
    EXPECT_EQ(eighth.points.at(0), (std::vector<CPoint>{{60, 20}, {110, 40}, {110, 60}, {10, 60}, {10, 40}}));
}

TEST(ShapeFigures, TablesArePlacedInTheirSpaces)
{
    // Placed tables span the full width: the right tip lies at 100 of 100, where the computed
    // polygons above stop one pixel short, at X1.
    EXPECT_EQ(Relative(Make(Star, CRect(200, 100, 300, 200), 0, 0)),
              (std::vector<CPoint>{{50, 0}, {67, 32}, {100, 50}, {67, 67}, {50, 100}, {32, 67}, {0, 50}, {32, 32}}));
    EXPECT_EQ(Relative(Make(Parallelogram, CRect(5, 5, 105, 45))),
              (std::vector<CPoint>{{0, 0}, {75, 0}, {100, 40}, {25, 40}}));
    EXPECT_EQ(Relative(Make(Trapezoid, CRect(0, 0, 40, 10))), (std::vector<CPoint>{{0, 0}, {40, 0}, {30, 10}, {10, 10}}));
    // A 6-point star in its 176 x 200 space on an 88 x 100 rectangle: halves.
    const auto star6 = Relative(Make(Star, CRect(0, 0, 88, 100), 0, 2));
    // Six tips and six notches. The two points below separate rounding from truncation: 113 * 88 /
    // 176 = 56.5 gives 57, and 143 * 100 / 200 = 71.5 gives 72.
    ASSERT_EQ(star6.size(), 12u);
    EXPECT_EQ(star6[1], CPoint(57, 28));    // (113, 56): 56.5 rounds up
    EXPECT_EQ(star6[7], CPoint(31, 72));    // (62, 143): 71.5 rounds up

    const Figure heart = Make(Heart, CRect(30, 40, 230, 240));
    EXPECT_TRUE(heart.bezier);
    const auto hearts = Relative(heart);
    // One start point and four cubic segments of three points each; the curve closes because the
    // last point repeats the first.
    ASSERT_EQ(hearts.size(), 13u);
    EXPECT_EQ(hearts.front(), CPoint(99, 197));
    EXPECT_EQ(hearts.back(), CPoint(99, 197));

    const Figure cube = Make(Cube, CRect(0, 0, 100, 100));
    ASSERT_EQ(cube.innerEdges.size(), 3u);
    EXPECT_EQ(cube.innerEdges[0], std::make_pair(CPoint(75, 25), CPoint(0, 25)));
    EXPECT_EQ(cube.innerEdges[1].second, CPoint(100, 0));
    EXPECT_EQ(cube.innerEdges[2].second, CPoint(75, 100));

    const Figure bubble = Make(TalkBubble, CRect(0, 0, 266, 266), 0, 0, 0, 3);
    EXPECT_EQ(bubble.points.size(), 4u) << "three ellipses and the main bubble";
}

TEST(ShapeFigures, ABowlIsTheHalfOfTheEllipseItsDirectionNames)
{
    const CRect r(0, 0, 100, 50);
    const Figure up = Make(Bowl, r, 1);
    EXPECT_EQ(up.primitive, Primitive::Pie);
    const QRectF upper = up.region.boundingRect();
    EXPECT_NEAR(upper.top(), 0, 0.5);
    EXPECT_NEAR(upper.height(), 25, 0.5) << "the upper half of a 50-high ellipse";
    EXPECT_TRUE(up.region.contains(QPointF(50, 10)));
    EXPECT_FALSE(up.region.contains(QPointF(50, 40)));
    // Both probes lie on the horizontal centre line, so only the left or right half decides. The
    // outline must be cut to the same half as the region.
    const Figure left = Make(Bowl, r, 0);
    EXPECT_TRUE(left.region.contains(QPointF(20, 25)));
    EXPECT_FALSE(left.region.contains(QPointF(80, 25)));
    EXPECT_TRUE(left.outline.contains(QPointF(20, 25)));
    EXPECT_FALSE(left.outline.contains(QPointF(80, 25)));
}

TEST(ShapeFigures, ADonutLeavesItsCentreOut)
{
    const Figure donut = Make(Donut, CRect(0, 0, 100, 100));
    EXPECT_FALSE(donut.region.contains(QPointF(50, 50)));
    // 12 is 38 pixels from the centre, so it hits the ring only while the hole's radius stays
    // below that. (1, 1) is inside the rectangle but outside the ellipse.
    EXPECT_TRUE(donut.region.contains(QPointF(12, 50)));
    EXPECT_FALSE(donut.region.contains(QPointF(1, 1)));
}

TEST(ShapeFigures, UnknownKindsAndVariantsDrawNothing)
{
    // Arrow direction 4 is one past the last. The braced list keeps its temporaries alive for the
    // whole loop, so binding by reference is valid.
    for (const Figure& f : {Make(23, CRect(0, 0, 50, 50)), Make(-1, CRect(0, 0, 50, 50)),
                            Make(Star, CRect(0, 0, 50, 50), 0, 9), Make(TalkBubble, CRect(0, 0, 50, 50), 0, 0, 0, 8),
                            Make(Arrow, CRect(0, 0, 50, 50), 4)}) {
        EXPECT_TRUE(f.points.empty());
        EXPECT_TRUE(f.outline.isEmpty());
    }
}
