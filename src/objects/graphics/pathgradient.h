#pragma once
// The path gradient of the logo fills: the centre colour at the centre of
// an outline, blending linearly (no gamma) into the surround colour where a
// ray from the centre leaves the outline. Focus scales hold the centre
// colour over that fraction of every ray before the blend starts.
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRect>

namespace pathgradient {

// The centre of the outline: the centroid of the area its flattened
// figures enclose, or the middle of its bounds when they enclose none.
QPointF Centre(const QPainterPath& outline);

// The gradient over `area` (in the outline's coordinates, one pixel per
// unit), sampled at pixel centres; pixels beyond the outline take the
// surround colour. Opaque, premultiplied ARGB.
QImage Render(const QPainterPath& outline, const QRect& area, QRgb centre, QRgb surround, double focusX = 0.0,
              double focusY = 0.0);

} // namespace pathgradient
