/*
 * Paints two-colour gradients into an off-screen image, then draws that image at the rectangle's
 * corner, so the shapes are worked out in coordinates that start at 0, 0. The linear one collects
 * parallel lines as pairs of end points, takes one colour per line from InterpolateColors and
 * plots them with a bounds check. The radial one computes its own colour steps and strokes
 * ellipses that grow from the centre. Nothing is kept between calls.
 */
#include "render/gradient.h"

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/image/picturelimit.h"
#include "render/gdiline.h"

namespace {

// COLORREF has red in its lowest byte and QRgb has blue there, so the channels are repacked:
// 0x000000FF, pure red, becomes the opaque 0xFFFF0000.
QRgb toRgb(DWORD c)
{
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

// A transparent buffer the size of the rectangle; only what the gradient
// paints covers the destination. Null past the picture limit.
QImage makeBuffer(const CRect& rect)
{
    QImage buffer = picturelimit::Make(rect.Width(), rect.Height(), QImage::Format_ARGB32_Premultiplied);
    if (!buffer.isNull())
        buffer.fill(Qt::transparent);
    return buffer;
}

// Rounds toward zero, so -1.7 gives -1. Colour steps therefore err toward the first colour whether
// a channel rises or falls.
int truncToInt(double v)
{
    return static_cast<int>(std::trunc(v));
}

} // namespace

int CGradient::InterpolateColors(COLORREF first, COLORREF second, int n, CDWordArray& colors)
{
    if (n < 2)
        n = 2;
    colors.SetSize(n);
    const int r0 = GetRValue(first), g0 = GetGValue(first), b0 = GetBValue(first);
    // Dividing by n and not n - 1 is why the second colour is not reached: from 0 to 255 with n =
    // 2 the step is 127.5 and the entries are 0 and 127.
    const double dr = static_cast<double>(GetRValue(second) - r0) / n;
    const double dg = static_cast<double>(GetGValue(second) - g0) / n;
    const double db = static_cast<double>(GetBValue(second) - b0) / n;
    for (int k = 0; k < n; ++k) {
        const int r = r0 + truncToInt(dr * k);
        const int g = g0 + truncToInt(dg * k);
        const int b = b0 + truncToInt(db * k);
        colors[k] = RGB(r, g, b);
    }
    return n;
}

void CGradient::RotatePoint(double cx, double cy, QPointF& point, double angle)
{
    const double a = angle * 0.017453292519943278;
    // Both offsets are taken before setX changes the point, since the y formula needs the old x.
    // Turning (1, 0) about (0, 0) by 90 gives (0, -1), up on the screen.
    const double dx = point.x() - cx;
    const double dy = point.y() - cy;
    point.setX(cx + std::cos(a) * dx + std::sin(a) * dy);
    point.setY(cy - std::sin(a) * dx + std::cos(a) * dy);
}

void CGradient::LinearGradient(QPainter& dc, const CRect& rect, COLORREF first, COLORREF second, double angle) const
{
    const int w = rect.Width();
    const int h = rect.Height();
    if (w < 1 || h < 1)
        return;
    if (!std::isfinite(angle))
        angle = 0; // a NaN angle would give no line to sweep

    // A line through the centre, longer than the diagonal, turned by the angle.
    const double cx = w / 2, cy = h / 2;
    const double m = std::max(w, h);
    // Half the diagonal of a square on the longer side, plus one. For 100 x 50 that is (141.42 +
    // 2) / 2 = 71.71, so the unturned line runs from x = -21.71 to 121.71.
    const double t = (std::sqrt(2 * m * m) + 2) * 0.5;
    QPointF p0(cx - t, cy), p1(cx + t, cy);
    RotatePoint(cx, cy, p0, angle);
    RotatePoint(cx, cy, p1, angle);

    // Sweep across the line's direction, starting where the first colour lies.
    const bool mostlyHorizontal = std::abs(truncToInt(p0.x() - p1.x())) > std::abs(truncToInt(p0.y() - p1.y()));
    const bool quadrant0 = angle >= 0 && angle < 90;
    const bool quadrant1 = angle >= 90 && angle < 180;
    const bool quadrant2 = angle >= 180 && angle < 270;
    double offX = 0, offY = 0;
    int stepX = 0, stepY = 0;
    if (mostlyHorizontal) {
        if (quadrant0 || quadrant1) {
            offY = h - std::min(p0.y(), p1.y()); // start below
            stepY = -1;
        } else {
            offY = -std::max(p0.y(), p1.y()); // start above
            stepY = 1;
        }
    } else if (quadrant1 || quadrant2) {
        offX = w - std::min(p0.x(), p1.x()); // start right
        stepX = -1;
    } else {
        offX = -std::max(p0.x(), p1.x()); // start left
        stepX = 1;
    }

    // A slanted line with one end past the far edge can still cross the rectangle, so the sweep
    // stops only when the two newest points are both beyond it.
    auto beyondFarEdge = [&](const CPoint& p) {
        if (stepX > 0) return p.x > w;
        if (stepX < 0) return p.x < 0;
        if (stepY > 0) return p.y > h;
        return p.y < 0;
    };
    std::vector<CPoint> points;
    points.reserve(1000);
    points.emplace_back(truncToInt(p0.x() + offX), truncToInt(p0.y() + offY));
    points.emplace_back(truncToInt(p1.x() + offX), truncToInt(p1.y() + offY));
    for (;;) {
        // The ends alternate in the list, so two back is the same end of the previous line. The
        // sums are computed before emplace_back can move the storage this reference points into.
        const CPoint& back2 = points[points.size() - 2];
        points.emplace_back(back2.x + stepX, back2.y + stepY);
        const size_t n = points.size();
        if (beyondFarEdge(points[n - 1]) && beyondFarEdge(points[n - 2]))
            break;
    }

    // The sweep may stop after the first end of a line; the division drops that unpaired point.
    // For 100 x 50 at angle 0 the lines run from y = 50 to y = -1, which makes 52.
    const int lines = static_cast<int>(points.size() / 2);
    CDWordArray colors;
    InterpolateColors(first, second, lines, colors);

    QImage buffer = makeBuffer(rect);
    if (buffer.isNull()) { // a rectangle past the picture limit gets one plain colour
        dc.fillRect(QRect(rect.left, rect.top, w, h), QColor(toRgb(first)));
        return;
    }
    for (int k = 0; k < lines; ++k) {
        const QRgb colour = toRgb(colors[k]);
        const CPoint a = points[static_cast<size_t>(2 * k)];
        const CPoint b = points[static_cast<size_t>(2 * k + 1)];
        const bool xMajor = std::abs(b.x - a.x) >= std::abs(b.y - a.y);
        auto plot = [&](int x, int y) {
            if (x >= 0 && y >= 0 && x < w && y < h)
                reinterpret_cast<QRgb*>(buffer.scanLine(y))[x] = colour;
        };
        gdiline::rasterize(a.x, a.y, b.x, b.y, plot, 0, xMajor ? w : h);
    }
    dc.drawImage(QPoint(rect.left, rect.top), buffer);
}

void CGradient::RadialGradient(QPainter& dc, const CRect& rect, COLORREF first, COLORREF second, BOOL swap) const
{
    const COLORREF start = swap ? second : first;
    const COLORREF end = swap ? first : second;
    const int w = rect.Width();
    const int h = rect.Height();
    if (w < 1 || h < 1)
        return;

    const int halfW = w / 2, halfH = h / 2;
    // A 1 x 1 rectangle has no radius; one ring still paints its pixel.
    const int n = std::max(1, truncToInt(std::sqrt(static_cast<double>(halfH) * halfH + static_cast<double>(halfW) * halfW)));
    const double incR = static_cast<double>(GetRValue(end) - GetRValue(start)) / n;
    const double incG = static_cast<double>(GetGValue(end) - GetGValue(start)) / n;
    const double incB = static_cast<double>(GetBValue(end) - GetBValue(start)) / n;
    // Each side moves out by this much per ring, so the last rings pass the rectangle's edges and
    // the corners get painted too. For 100 x 50, n is 55 and sx is 1.82; the corners are met near
    // i = 39, about 70% of the way to the end colour.
    const double sx = static_cast<double>(w) / n;
    const double sy = static_cast<double>(h) / n;

    QImage buffer = makeBuffer(rect);
    if (buffer.isNull()) { // a rectangle past the picture limit gets one plain colour
        dc.fillRect(QRect(rect.left, rect.top, w, h), QColor(toRgb(start)));
        return;
    }
    QPainter p(&buffer);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    double left = halfW, top = halfH, right = halfW, bottom = halfH;
    for (int i = 0; i < n; ++i) {
        const int r = GetRValue(start) + truncToInt(i * incR);
        const int g = GetGValue(start) + truncToInt(i * incG);
        const int b = GetBValue(start) + truncToInt(i * incB);
        // The pen is wider than one pixel because neighbouring rings can lie about two pixels
        // apart.
        p.setPen(QPen(QColor(r & 0xFF, g & 0xFF, b & 0xFF), 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        const int l = truncToInt(left), t = truncToInt(top);
        const int rr = truncToInt(right), bb = truncToInt(bottom);
        if (rr == l && bb == t)
            p.drawPoint(l, t); // the centre ring is a single point
        else
            p.drawEllipse(QRect(l, t, rr - l, bb - t));
        left -= sx;
        top -= sy;
        right += sx;
        bottom += sy;
    }
    p.end();
    dc.drawImage(QPoint(rect.left, rect.top), buffer);
}
