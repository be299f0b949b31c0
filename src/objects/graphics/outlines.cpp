/*
 * Scales fixed point tables to a box on the page. Each outline names the unit space its points are
 * measured in, and MulDiv maps a point from that space to the box. Place works on integer
 * rectangles, while PlaceInBox takes floating-point boxes and holds the results within the page's
 * range. The lookups hand out constants that live as long as the program, so callers neither copy
 * nor free them.
 */
#include "objects/graphics/outlines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <limits>

namespace outlines {

// Multiplies in 64 bits before dividing, so the product cannot overflow, and rounds halves away
// from zero. A zero denominator or a result outside the int range gives -1.
int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    const int64_t product = static_cast<int64_t>(number) * numerator;
    // Half the denominator is added to the magnitudes and the sign is set afterwards: 5 * 1 / 2 is
    // (5 + 1) / 2 = 3, and -5 * 1 / 2 is -3.
    int64_t magnitude = (std::llabs(product) + std::llabs(static_cast<int64_t>(denominator)) / 2)
                        / std::llabs(static_cast<int64_t>(denominator));
    const bool negative = (product < 0) != (denominator < 0);
    const int64_t result = negative ? -magnitude : magnitude;
    if (result > std::numeric_limits<int>::max() || result < std::numeric_limits<int>::min())
        return -1;
    return static_cast<int>(result);
}

std::vector<CPoint> Place(const Figure& figure, const Outline& outline, const CRect& rect)
{
    std::vector<CPoint> out;
    out.reserve(static_cast<size_t>(figure.count));
    const int w = rect.Width();
    const int h = rect.Height();
    for (int i = 0; i < figure.count; ++i) {
        const UnitPoint& p = figure.points[i];
        // With a width of 50, u 25 in a space of 100 is 12.5 and lands 13 right of the left edge.
        // A width of 0 puts all points on that edge.
        out.emplace_back(rect.left + MulDiv(p.u, w, outline.spaceWidth), rect.top + MulDiv(p.v, h, outline.spaceHeight));
    }
    return out;
}

namespace {

// The integer part of a coordinate, kept within the page's range: a box that
// a record's sizes and offsets place beyond the int range (or that is not a
// number) gives points at the range's edge instead of an overflow.
int TruncatedWithinPage(double v)
{
    // Tested first because clamp lets a NaN through, and converting that to int is undefined.
    if (std::isnan(v))
        return 0;
    // Clamping has to come before the cast for the same reason. The cast cuts towards zero: 7.9
    // gives 7 and -7.9 gives -7.
    return static_cast<int>(std::clamp(v, -static_cast<double>(kMaxPageCoordinate),
                                       static_cast<double>(kMaxPageCoordinate)));
}

} // namespace

std::vector<CPoint> PlaceInBox(const Figure& figure, const Outline& outline, float x, float y, float w, float h)
{
    std::vector<CPoint> out;
    out.reserve(static_cast<size_t>(figure.count));
    // The size is cut before scaling and the sum again after the offset is added. With w 101.7 and
    // x 10.5, u 50 of 100 is scaled to 51 on a width of 101, and 61.5 becomes 61.
    const int iw = TruncatedWithinPage(w);
    const int ih = TruncatedWithinPage(h);
    for (int i = 0; i < figure.count; ++i) {
        const UnitPoint& p = figure.points[i];
        out.emplace_back(TruncatedWithinPage(static_cast<float>(MulDiv(p.u, iw, outline.spaceWidth)) + x),
                         TruncatedWithinPage(static_cast<float>(MulDiv(p.v, ih, outline.spaceHeight)) + y));
    }
    return out;
}

namespace {

// Wraps one array as an outline with a single figure. The count is taken from the array's type, so
// it follows when points are added or removed.
template <size_t N>
Outline Table(int U, int V, bool bezier, const UnitPoint (&points)[N])
{
    return Outline{U, V, bezier, {{Figure{points, static_cast<int>(N)}}}, 1};
}

// A start point and four groups of three for the curves, the last of which returns to the start.
// Points have to be added in threes.
const UnitPoint kHeart[] = {{99, 197}, {81, 146},  {0, 131},   {0, 80},    {0, 4},    {74, 0}, {99, 53},
                            {125, 0},  {199, 4},   {199, 80},  {199, 131}, {118, 148}, {99, 197}};
// Polygons do not repeat their first point; ShapePath closes them.
const UnitPoint kDiamond[] = {{50, 0}, {100, 50}, {50, 100}, {0, 50}};
const UnitPoint kOctagon[] = {{25, 0}, {75, 0}, {100, 25}, {100, 75}, {75, 100}, {25, 100}, {0, 75}, {0, 25}};
const UnitPoint kHexagon[] = {{50, 0}, {100, 25}, {100, 75}, {50, 100}, {0, 75}, {0, 25}};
const UnitPoint kParallelogram[] = {{0, 0}, {75, 0}, {100, 100}, {25, 100}};
const UnitPoint kTrapezoid[] = {{0, 0}, {100, 0}, {75, 100}, {25, 100}};
const UnitPoint kCube[] = {{25, 0}, {100, 0}, {100, 75}, {75, 100}, {0, 100}, {0, 25}};

// In the regular stars outer and inner corners take turns, clockwise from the top, so a star of n
// points has 2n entries.
const UnitPoint kStar4[] = {{50, 0}, {67, 32}, {100, 50}, {67, 67}, {50, 100}, {32, 67}, {0, 50}, {32, 32}};
const UnitPoint kStar5[] = {{50, 0},  {64, 32}, {100, 37}, {74, 64}, {80, 100},
                            {50, 82}, {19, 100}, {25, 64}, {0, 37},  {34, 32}};
const UnitPoint kStar6[] = {{88, 0},    {113, 56}, {174, 50}, {138, 100}, {174, 149}, {113, 143},
                            {88, 200},  {62, 143}, {0, 149},  {37, 100},  {0, 50},    {62, 56}};
const UnitPoint kStar7[] = {{98, 0},   {119, 54}, {175, 38}, {146, 88}, {196, 122}, {137, 131}, {141, 191},
                            {98, 150}, {54, 191}, {58, 131}, {0, 122},  {49, 88},   {20, 38},   {75, 54}};
const UnitPoint kStar8[] = {{100, 0},   {119, 53},  {170, 29}, {146, 80}, {200, 100}, {146, 119},
                            {170, 170}, {119, 146}, {100, 200}, {80, 146}, {29, 170},  {53, 119},
                            {0, 100},   {53, 80},   {29, 29},   {80, 53}};
const UnitPoint kStar9[] = {{98, 0},   {116, 52}, {162, 23}, {142, 74}, {198, 82}, {148, 108},
                            {185, 149}, {131, 138}, {133, 193}, {98, 150}, {64, 193}, {66, 138},
                            {12, 149},  {49, 108},  {0, 82},    {55, 74},  {34, 23},  {81, 52}};
const UnitPoint kStar10[] = {{95, 0},   {111, 52}, {154, 19}, {136, 70}, {190, 69}, {146, 100}, {190, 130},
                             {136, 129}, {154, 180}, {111, 147}, {96, 200}, {80, 147}, {37, 180}, {55, 129},
                             {0, 130},   {45, 100},  {0, 69},    {55, 70},  {37, 19},  {80, 52}};
const UnitPoint kBurst1[] = {{29, 19}, {38, 33}, {64, 0},  {55, 36}, {100, 55}, {51, 69}, {60, 90},
                             {42, 75}, {30, 100}, {27, 76}, {12, 76}, {20, 59},  {0, 44},  {29, 38}};
const UnitPoint kBurst2[] = {{36, 0},  {50, 33}, {58, 18}, {58, 35}, {85, 14}, {64, 41}, {81, 41}, {66, 50},
                             {100, 63}, {64, 59}, {72, 73}, {58, 65}, {62, 100}, {49, 67}, {41, 82}, {41, 65},
                             {14, 86},  {35, 59}, {18, 59}, {32, 50}, {0, 37},  {34, 41}, {27, 27}, {41, 35}};

// The space has to match the range of the table's points, or the shape no longer fills its box: 88
// in the 176 wide space of kStar6 is the middle.
const Outline kHeartOutline = Table(200, 200, true, kHeart);
const Outline kDiamondOutline = Table(100, 100, false, kDiamond);
const Outline kOctagonOutline = Table(100, 100, false, kOctagon);
const Outline kHexagonOutline = Table(100, 100, false, kHexagon);
const Outline kParallelogramOutline = Table(100, 100, false, kParallelogram);
const Outline kTrapezoidOutline = Table(100, 100, false, kTrapezoid);
const Outline kCubeOutline = Table(100, 100, false, kCube);
// The index is the variant number of Star: 0 to 6 have four to ten points, and 7 and 8 are the
// bursts. A further entry also needs the bound in Star raised.
const Outline kStars[] = {Table(100, 100, false, kStar4), Table(100, 100, false, kStar5),
                          Table(176, 200, false, kStar6), Table(196, 191, false, kStar7),
                          Table(200, 200, false, kStar8), Table(198, 196, false, kStar9),
                          Table(192, 200, false, kStar10), Table(100, 100, false, kBurst1),
                          Table(100, 100, false, kBurst2)};

} // namespace

const Outline& Heart() { return kHeartOutline; }
const Outline& Diamond() { return kDiamondOutline; }
const Outline& Octagon() { return kOctagonOutline; }
const Outline& Hexagon() { return kHexagonOutline; }
const Outline& Parallelogram() { return kParallelogramOutline; }
const Outline& Trapezoid() { return kTrapezoidOutline; }
const Outline& CubeOutline() { return kCubeOutline; }

const Outline* Star(int variant)
{
    // A variant outside 0 to 8 gives null instead of reading past the array.
    return variant >= 0 && variant < 9 ? &kStars[variant] : nullptr;
}

// Translates the logo's shape numbers to outlines. Null means no outline belongs to the number;
// ShapePath handles rectangle and ellipse before it asks here.
const Outline* LogoShape(int shape)
{
    switch (shape) {
    case 2: return &Heart();
    case 3: return &Diamond();
    case 4: return &Octagon();
    case 5: return &Hexagon();
    // Shape 9 is variant 3, the star with seven points.
    case 6: case 7: case 8: case 9: case 10: case 11: case 12: return Star(shape - 6);
    case 13: return Star(8);          // the burst is the second star burst
    case 14: return &Flag();
    // 15 to 19 become the signs 0 to 4, and sign 5 has no logo number.
    case 15: case 16: case 17: case 18: case 19: return Sign(shape - 15);
    case 20: return Sign(6);          // the logo's sixth sign is the shape's seventh
    default: return nullptr;
    }
}

} // namespace outlines
