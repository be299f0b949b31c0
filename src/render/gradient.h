#pragma once
// Two-colour gradients painted into a rectangle: linear at any angle, drawn
// as parallel one-pixel lines, or radial, drawn as widening rings. Both are
// rasterised without antialiasing into a buffer of the rectangle's size
// that is then drawn at the rectangle, so a page object's canvas drawing and
// the picture it exports have the same pixels.
#include "platform/collections.h"
#include "platform/geometry.h"
#include "platform/wintypes.h"

class QPainter;
class QPointF;

class CGradient
{
public:
    virtual ~CGradient() = default;

    // Fills `colors` with n entries (n below 2 becomes 2) running from the
    // first colour toward the second, which is never reached; returns n.
    static int InterpolateColors(COLORREF first, COLORREF second, int n, CDWordArray& colors);

    // Turns the point about (cx, cy) by `angle` degrees, counter-clockwise on
    // a screen whose y axis points down.
    static void RotatePoint(double cx, double cy, QPointF& point, double angle);

    // The first colour lies on the side the angle names (0 bottom, 90 right,
    // 180 top, 270 left, diagonals between). Painting stays inside `rect`.
    void LinearGradient(QPainter& dc, const CRect& rect, COLORREF first, COLORREF second, double angle) const;

    // Rings from the centre outward: the first colour at the centre, or the
    // second when `swap` is set. Nothing is drawn for an empty rectangle.
    void RadialGradient(QPainter& dc, const CRect& rect, COLORREF first, COLORREF second, BOOL swap) const;
};
