/*
 * Turns a kind, a rectangle and the variant parameters into a Figure. Compute normalises the
 * rectangle, derives the edges and centre that the cases share, and then builds Qt paths directly,
 * passes vertices to SetPolygon or places an outline table through SetTable. The region is a copy
 * of the outline except for the bowl and the pyramid, which build their own. A case that rejects
 * its direction or variant leaves the figure as it was initialised, with empty paths.
 */
#include "objects/graphics/shapefigures.h"

#include "objects/graphics/outlines.h"

namespace shapefigures {

namespace {

// Winding fill keeps areas solid where a polygon overlaps itself; Qt's default odd-even rule would
// punch holes there.
QPainterPath PolygonPath(const std::vector<CPoint>& points)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    if (points.empty())
        return path;
    path.moveTo(points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i)
        path.lineTo(points[i].x, points[i].y);
    path.closeSubpath();
    return path;
}

// A start point and three points per cubic segment; each figure is closed
// back to its start.
QPainterPath BezierPath(const std::vector<std::vector<CPoint>>& figures)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const auto& pts : figures) {
        if (pts.empty())
            continue;
        path.moveTo(pts[0].x, pts[0].y);
        // Only whole segments are drawn: 13 points give four, starting at 1, 4, 7 and 10, and one
        // or two left-over points would be ignored.
        for (size_t i = 1; i + 2 < pts.size(); i += 3)
            path.cubicTo(pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, pts[i + 2].x, pts[i + 2].y);
        path.closeSubpath();
    }
    return path;
}

// The paths are built before pts is moved into the figure, as it is empty afterwards. Callers that
// need another region must set it after this call.
void SetPolygon(Figure& f, std::vector<CPoint> pts)
{
    f.primitive = Primitive::Polygon;
    f.outline = PolygonPath(pts);
    f.region = f.outline;
    f.points.push_back(std::move(pts));
}

// Expects f.rect to be set and, for a polygon table, at least one figure in it.
void SetTable(Figure& f, const outlines::Outline& table)
{
    for (int i = 0; i < table.figureCount; ++i)
        f.points.push_back(outlines::Place(table.figures[static_cast<size_t>(i)], table, f.rect));
    if (table.bezier) {
        f.bezier = true;
        f.primitive = Primitive::Region;
        f.outline = BezierPath(f.points);
        f.region = f.outline;
    } else {
        // Only the first figure of a polygon table is used. It is taken out and the list cleared
        // because SetPolygon appends the points again; without that they would be listed twice.
        std::vector<CPoint> pts = f.points.front();
        f.points.clear();
        SetPolygon(f, std::move(pts));
    }
}

QPainterPath EllipsePath(double left, double top, double width, double height)
{
    QPainterPath path;
    path.addEllipse(QRectF(left, top, width, height));
    return path;
}

} // namespace

Figure Compute(int kind, const CRect& rect, const Params& p)
{
    Figure f;
    CRect r = rect;
    r.NormalizeRect();
    f.rect = r;
    const int X0 = r.left, Y0 = r.top, w = r.Width(), h = r.Height();
    // Vertices computed here end on the last pixel inside the rectangle, while box spans the full
    // size. For 0 to 100, X1 is 99 and CX is 50.
    const int X1 = r.right - 1, Y1 = r.bottom - 1;
    const int CX = X0 + w / 2, CY = Y0 + h / 2;
    const QRectF box(X0, Y0, w, h);

    switch (kind) {
    case Rectangle:
        f.primitive = Primitive::Rect;
        f.outline.addRect(box);
        f.region = f.outline;
        break;
    case RoundRect:
        f.primitive = Primitive::RoundRect;
        // Qt takes radii, and cornerRadius counts as the full width of the corner's ellipse, so 20
        // gives a radius of 10.
        f.outline.addRoundedRect(box, p.cornerRadius / 2.0, p.cornerRadius / 2.0);
        f.region = f.outline;
        break;
    case Ellipse:
        f.primitive = Primitive::Ellipse;
        f.outline = EllipsePath(X0, Y0, w, h);
        f.region = f.outline;
        break;
    case Bowl: {
        if (p.direction < 0 || p.direction > 3)
            break;
        f.primitive = Primitive::Pie;
        // Counter-clockwise from the first radial point (Qt counts angles
        // counter-clockwise from three o'clock).
        static const double kStart[] = {90, 0, 270, 180};
        f.outline.moveTo(box.center());
        // arcTo first draws a line from the centre to the start of the arc, and closing returns to
        // the centre. Direction 0 starts at 90 degrees and sweeps 180 through the left side.
        f.outline.arcTo(box, kStart[p.direction], 180);
        f.outline.closeSubpath();
        // Indexed by direction like kStart: left, upper, right and lower half. The two tables must
        // keep the same order, or fills would be clipped to another half than the one outlined.
        const CRect halves[] = {CRect(X0, Y0, X0 + w / 2, Y0 + h), CRect(X0, Y0, X0 + w, Y0 + h / 2),
                                CRect(X0 + w / 2, Y0, X0 + w, Y0 + h), CRect(X0, Y0 + h / 2, X0 + w, Y0 + h)};
        const CRect& half = halves[p.direction];
        QPainterPath halfPath;
        halfPath.addRect(QRectF(half.left, half.top, half.Width(), half.Height()));
        f.region = EllipsePath(X0, Y0, w, h).intersected(halfPath);
        break;
    }
    case Diamond:
        SetPolygon(f, {{CX, Y0}, {X1, CY}, {CX, Y1}, {X0, CY}});
        break;
    case Hexagon:
        SetPolygon(f, {{CX, Y0}, {X1, Y0 + h / 4}, {X1, Y1 - h / 4}, {CX, Y1}, {X0, Y1 - h / 4}, {X0, Y0 + h / 4}});
        break;
    case Octagon:
        SetTable(f, outlines::Octagon());
        break;
    case Parallelogram:
        SetTable(f, outlines::Parallelogram());
        break;
    case Triangle: {
        // One triangle per direction, its tip pointing left, up, right or down.
        const std::vector<CPoint> kTriangles[] = {{{X1, Y0}, {X1, Y1}, {X0, CY}},
                                                  {{CX, Y0}, {X1, Y1}, {X0, Y1}},
                                                  {{X0, Y0}, {X1, CY}, {X0, Y1}},
                                                  {{X0, Y0}, {X1, Y0}, {CX, Y1}}};
        if (p.direction >= 0 && p.direction <= 3)
            SetPolygon(f, kTriangles[p.direction]);
        break;
    }
    case Trapezoid:
        SetTable(f, outlines::Trapezoid());
        break;
    case Arrow: {
        // The head takes a quarter of the length and the shaft a sixteenth of the height on either
        // side of the middle. At 160 by 80, the left arrow's head ends at x 40 and its shaft runs
        // from y 35 to 45. Below 16 pixels the division gives 0 and the shaft shrinks to a line.
        const int h16 = h / 16, w16 = w / 16, w4 = w / 4, h4 = h / 4;
        const std::vector<CPoint> kArrows[] = {
            {{X1, CY - h16}, {X0 + w4, CY - h16}, {X0 + w4, Y0}, {X0, CY}, {X0 + w4, Y1}, {X0 + w4, CY + h16}, {X1, CY + h16}},
            {{CX - w16, Y1}, {CX - w16, Y0 + h4}, {X0, Y0 + h4}, {CX, Y0}, {X1, Y0 + h4}, {CX + w16, Y0 + h4}, {CX + w16, Y1}},
            {{X0, CY - h16}, {X1 - w4, CY - h16}, {X1 - w4, Y0}, {X1, CY}, {X1 - w4, Y1}, {X1 - w4, CY + h16}, {X0, CY + h16}},
            {{CX - w16, Y0}, {CX - w16, Y1 - h4}, {X0, Y1 - h4}, {CX, Y1}, {X1, Y1 - h4}, {CX + w16, Y1 - h4}, {CX + w16, Y0}}};
        if (p.direction >= 0 && p.direction <= 3)
            SetPolygon(f, kArrows[p.direction]);
        break;
    }
    case FatArrow: {
        // Here the eighths are insets from the outer edges, so the shaft keeps about three
        // quarters of the breadth.
        const int w8 = w / 8, h8 = h / 8;
        const std::vector<CPoint> kArrows[] = {
            {{X1, Y0 + h8}, {X0 + w8, Y0 + h8}, {X0 + w8, Y0}, {X0, CY}, {X0 + w8, Y1}, {X0 + w8, Y1 - h8}, {X1, Y1 - h8}},
            {{X0 + w8, Y1}, {X0 + w8, Y0 + h8}, {X0, Y0 + h8}, {CX, Y0}, {X1, Y0 + h8}, {X1 - w8, Y0 + h8}, {X1 - w8, Y1}},
            {{X0, Y0 + h8}, {X1 - w8, Y0 + h8}, {X1 - w8, Y0}, {X1, CY}, {X1 - w8, Y1}, {X1 - w8, Y1 - h8}, {X0, Y1 - h8}},
            {{X0 + w8, Y0}, {X0 + w8, Y1 - h8}, {X0, Y1 - h8}, {CX, Y1}, {X1, Y1 - h8}, {X1 - w8, Y1 - h8}, {X1 - w8, Y0}}};
        if (p.direction >= 0 && p.direction <= 3)
            SetPolygon(f, kArrows[p.direction]);
        break;
    }
    case Blob:
        SetTable(f, outlines::Blob());
        break;
    case Cloud:
        SetTable(f, outlines::Cloud());
        break;
    case Cube: {
        SetTable(f, outlines::CubeOutline());
        // The first point is the corner that the three front edges share; the others are their far
        // ends. In a 200 by 100 cube at the origin the edges run from (150, 25) to (0, 25), (200,
        // 0) and (150, 100).
        const outlines::UnitPoint inner[] = {{75, 25}, {0, 25}, {100, 0}, {75, 100}};
        const outlines::Outline percent{100, 100, false, {{outlines::Figure{inner, 4}}}, 1};
        const std::vector<CPoint> e = outlines::Place(percent.figures[0], percent, r);
        for (int i = 1; i < 4; ++i)
            f.innerEdges.emplace_back(e[0], e[static_cast<size_t>(i)]);
        break;
    }
    case Donut: {
        f.primitive = Primitive::Region;
        // With odd-even filling the inner ellipse becomes the hole; winding would fill it. At a
        // width of 100 the hole runs from 25 to 74. The region copies the fill rule along with the
        // path.
        f.outline.setFillRule(Qt::OddEvenFill);
        f.outline.addEllipse(QRectF(X0, Y0, X1 - X0, Y1 - Y0));
        f.outline.addEllipse(QRectF(X0 + w / 4, Y0 + h / 4, (X1 - w / 4) - (X0 + w / 4), (Y1 - h / 4) - (Y0 + h / 4)));
        f.region = f.outline;
        break;
    }
    case Flag:
        SetTable(f, outlines::Flag());
        break;
    case Flower:
        SetTable(f, outlines::Flower());
        break;
    case Heart:
        SetTable(f, outlines::Heart());
        break;
    case Pyramid: {
        // Walks around the front face back to its start, then around the side face, so a single
        // polygon also draws the edge between the two.
        const std::vector<CPoint> front{{X1 - w / 3, Y1}, {CX, Y0}, {X0, Y1}, {X1 - w / 3, Y1}, {X1, Y1 - h / 3}, {CX, Y0}};
        SetPolygon(f, front);
        // Replaces the region set by SetPolygon with the four-cornered silhouette, which has no
        // inner edge.
        f.region = PolygonPath({{X0, Y1}, {X1 - w / 3, Y1}, {X1, Y1 - h / 3}, {CX, Y0}});
        break;
    }
    case Sign:
        // Variant 7 is built here because the sign tables end at 6 and give null for it.
        if (p.signVariant == 7)
            SetPolygon(f, {{CX, Y0}, {X1, CY}, {X1, Y1}, {X0, Y1}, {X0, CY}});
        else if (const outlines::Outline* sign = outlines::Sign(p.signVariant))
            SetTable(f, *sign);
        break;
    case Star:
        if (const outlines::Outline* star = outlines::Star(p.starVariant))
            SetTable(f, *star);
        break;
    case TalkBubble:
        if (const outlines::Outline* bubble = outlines::Bubble(p.bubbleVariant))
            SetTable(f, *bubble);
        break;
    default:
        break;
    }
    return f;
}

} // namespace shapefigures
