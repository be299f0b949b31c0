#pragma once
// Outlines shared by the shape and the logo: point lists in a unit space of
// U by V units, placed into a rectangle with integer arithmetic, so the same
// outline lands on the same pixels on the canvas and in exported pictures.
// A Bezier figure is a start point followed by three points per cubic
// segment; a polygon figure is its vertices in order.
#include <array>
#include <vector>

#include "platform/geometry.h"

namespace outlines {

struct UnitPoint
{
    int u;
    int v;
};

struct Figure
{
    const UnitPoint* points = nullptr;
    int count = 0;
};

struct Outline
{
    int spaceWidth = 100;   // U
    int spaceHeight = 100;  // V
    bool bezier = false;    // else a polygon
    std::array<Figure, 4> figures{};
    int figureCount = 0;
};

// number * numerator / denominator with a 64-bit product, rounded to the
// nearest integer, halves away from zero; -1 for a zero denominator or a
// result outside the int range.
int MulDiv(int number, int numerator, int denominator);

// (left + MulDiv(u, width, U), top + MulDiv(v, height, V)) for each point
// of the figure; u = U lands on left + width itself.
std::vector<CPoint> Place(const Figure& figure, const Outline& outline, const CRect& rect);

// The logo's placement in a floating-point box: each coordinate is the
// integer part of MulDiv(u, integer part of w, U) + x (and the same for y);
// sizes and coordinates beyond the page's range are taken at its edge.
std::vector<CPoint> PlaceInBox(const Figure& figure, const Outline& outline, float x, float y, float w, float h);

// Computed-free outlines given as tables.
const Outline& Heart();        // 200 x 200, Bezier, 13 points
const Outline& Diamond();      // percent polygon, 4 points
const Outline& Octagon();      // percent polygon, 8 points
const Outline& Hexagon();      // percent polygon, 6 points
const Outline& Parallelogram();
const Outline& Trapezoid();
const Outline& CubeOutline();  // the outer outline of the cube, 6 points
// Stars: 0 to 6 have 4 to 10 points, 7 and 8 are the two bursts; null
// outside 0 to 8.
const Outline* Star(int variant);

// Drawn outlines (outlines_drawn.cpp).
const Outline& Blob();
const Outline& Cloud();
const Outline& Flag();
const Outline& Flower();
const Outline* Sign(int variant);    // 0 to 6; null otherwise
const Outline* Bubble(int variant);  // 0 to 7; null otherwise

// The logo's shapes 2 to 20 (heart, diamond, octagon, hexagon, stars of 4 to
// 10 points, burst, flag and six signs); null for any other shape number.
const Outline* LogoShape(int shape);

} // namespace outlines
