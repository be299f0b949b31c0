#pragma once
// The geometry of the 23 figures a shape can take, computed from the
// normalised rectangle: the points of each figure, the outline the pen
// follows (and a solid brush paints), and the region that clips gradient
// and picture fills.
#include <QPainterPath>
#include <vector>

#include "platform/geometry.h"

namespace shapefigures {

enum Kind {
    Rectangle = 0, RoundRect, Ellipse, Bowl, Diamond, Hexagon, Octagon, Parallelogram, Triangle, Trapezoid,
    Arrow, Blob, Cloud, Cube, Donut, FatArrow, Flag, Flower, Heart, Pyramid, Sign, Star, TalkBubble,
    KindCount
};

// How the outline is drawn.
enum class Primitive {
    Rect,       // the rectangle; the pen lies inside it
    RoundRect,  // the rectangle with round corners; the pen lies inside it
    Ellipse,    // the inscribed ellipse; the pen lies inside it
    Pie,        // half of the inscribed ellipse; the pen lies inside it
    Polygon,    // a closed polygon, the pen centred on its edges
    Region      // a region painted by the brush and framed inside its edge
};

struct Params
{
    int direction = 0;     // 0 left, 1 up, 2 right, 3 down
    int cornerRadius = 20;
    int starVariant = 0;
    int bubbleVariant = 0;
    int signVariant = 0;
};

struct Figure
{
    Primitive primitive = Primitive::Rect;
    CRect rect;                                  // the normalised rectangle
    std::vector<std::vector<CPoint>> points;     // polygon vertices or Bezier points, per figure
    bool bezier = false;
    QPainterPath outline;                        // what the pen follows and a solid brush paints
    QPainterPath region;                         // the clip of gradient and picture fills
    std::vector<std::pair<CPoint, CPoint>> innerEdges;   // the cube's three front edges
};

// The figure of a kind; an unknown kind (or variant) gives an empty figure
// with no points whose outline and region are empty.
Figure Compute(int kind, const CRect& rect, const Params& params);

} // namespace shapefigures
