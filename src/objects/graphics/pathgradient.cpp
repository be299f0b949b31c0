/*
 * Paints the gradient in two passes, so that no pixel has to search the outline. Render first
 * measures, for 2048 directions around the centre, how far the outline reaches and which fraction
 * the focus scales hold, then places each pixel between two neighbouring directions. Centre
 * supplies the rays' origin and Reach their lengths, both from the outline's flattened polygons,
 * whose last point is joined to the first.
 */
#include "objects/graphics/pathgradient.h"

#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/image/picturelimit.h"

namespace pathgradient {
namespace {

// Rays cast from the centre; the reach between two rays is interpolated.
constexpr int kRays = 2048;

// Solves origin + s * ray = a + u * edge with cross products. The ray must have unit length for s
// to be a distance. From (0, 0) along (1, 0), the edge (10, -5) to (10, 5) gives den 10, s 10 and
// u 0.5. Without a crossing the result is 0, which Render paints in the surround colour.
double Reach(double ox, double oy, double dx, double dy, const QList<QPolygonF>& figures)
{
    // The farthest crossing with any edge, so an outline that folds back
    // (letters, stars) still runs its gradient out to its outer reach.
    double best = 0.0;
    for (const QPolygonF& poly : figures) {
        const int n = poly.size();
        for (int i = 0; i < n; ++i) {
            const QPointF a = poly[i];
            const QPointF b = poly[(i + 1) % n];
            const double ex = b.x() - a.x(), ey = b.y() - a.y();
            const double den = dx * ey - dy * ex;
            // A parallel edge, or the zero-length one left when a polygon repeats its start point,
            // would divide by zero.
            if (std::fabs(den) < 1e-12)
                continue;
            const double ax = a.x() - ox, ay = a.y() - oy;
            const double s = (ax * ey - ay * ex) / den;   // along the ray
            const double u = (ax * dy - ay * dx) / den;   // along the edge
            if (s > 0 && u >= 0 && u <= 1)
                best = std::max(best, s);
        }
    }
    return best;
}

} // namespace

// The cross products add up to twice the signed area, hence 3 * area below instead of the centroid
// formula's 6. The sign cancels out, so either winding gives the same point, while figures wound
// against each other subtract.
QPointF Centre(const QPainterPath& outline)
{
    double area = 0, cx = 0, cy = 0;
    for (const QPolygonF& poly : outline.toSubpathPolygons()) {
        const int n = poly.size();
        for (int i = 0; i < n; ++i) {
            const QPointF a = poly[i], b = poly[(i + 1) % n];
            const double cross = a.x() * b.y() - b.x() * a.y();
            area += cross;
            cx += (a.x() + b.x()) * cross;
            cy += (a.y() + b.y()) * cross;
        }
    }
    if (std::fabs(area) < 1e-9)
        return outline.boundingRect().center();
    return QPointF(cx / (3.0 * area), cy / (3.0 * area));
}

QImage Render(const QPainterPath& outline, const QRect& area, QRgb centre, QRgb surround, double focusX,
              double focusY)
{
    QImage image = picturelimit::Make(area.width(), area.height(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    const QList<QPolygonF> figures = outline.toSubpathPolygons();
    const QPointF c = Centre(outline);
    std::vector<double> reach(kRays + 1);
    std::vector<double> focus(kRays + 1);
    const double fx = std::clamp(focusX, 0.0, 1.0), fy = std::clamp(focusY, 0.0, 1.0);
    for (int k = 0; k < kRays; ++k) {
        const double angle = 2.0 * M_PI * k / kRays;
        const double dx = std::cos(angle), dy = std::sin(angle);
        reach[k] = Reach(c.x(), c.y(), dx, dy, figures);
        // The scaled outline's point on this ray, as a fraction of the reach.
        focus[k] = std::min(1.0, std::hypot(fx * dx, fy * dy));
    }
    // The extra last entry repeats the first, so pixels between the last ray and ray 0 interpolate
    // without a wrap-around test.
    reach[kRays] = reach[0];
    focus[kRays] = focus[0];

    const int r0 = qRed(centre), g0 = qGreen(centre), b0 = qBlue(centre);
    const int dr = qRed(surround) - r0, dg = qGreen(surround) - g0, db = qBlue(surround) - b0;
    for (int y = 0; y < area.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double py = area.top() + y + 0.5 - c.y();
        for (int x = 0; x < area.width(); ++x) {
            const double px = area.left() + x + 0.5 - c.x();
            const double r = std::hypot(px, py);
            double angle = std::atan2(py, px);
            if (angle < 0)
                angle += 2.0 * M_PI;
            const double pos = angle * kRays / (2.0 * M_PI);
            // A tiny negative angle plus a full turn can round to exactly kRays; the limit keeps k
            // + 1 inside the tables.
            const int k = std::min(kRays - 1, static_cast<int>(pos));
            const double f = pos - k;
            const double d = reach[k] * (1 - f) + reach[k + 1] * f;
            const double hold = focus[k] * (1 - f) + focus[k + 1] * f;
            double t = d > 0 ? r / d : 1.0;
            // Stretches what lies beyond the held part to 0..1: at half the reach with a hold of
            // 0.25, t is 0.25 / 0.75, a third. A hold of 1 would divide by zero, so it becomes a
            // hard edge at the outline.
            t = hold >= 1.0 ? (t >= 1.0 ? 1.0 : 0.0) : (t - hold) / (1.0 - hold);
            t = std::clamp(t, 0.0, 1.0);
            line[x] = qRgb(r0 + static_cast<int>(std::lround(dr * t)), g0 + static_cast<int>(std::lround(dg * t)),
                           b0 + static_cast<int>(std::lround(db * t)));
        }
    }
    return image;
}

} // namespace pathgradient
