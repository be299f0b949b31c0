/*
 * Adds clickable areas to an image: they are saved with it, outlined on the canvas, edited by
 * mouse and written out as an HTML map. Hot spots are stored relative to the top-left of the
 * normalised rectangle; Frame and the box helpers turn them into absolute positions, which
 * drawing, hit testing and handle code share. A left click sets m_nSelected through HotSpotAt;
 * from then on handles above 8 belong to that area, and MoveHandleTo passes them to the resize
 * method for its kind. While a move is under way, SetRect shifts the selected area instead of the
 * map.
 */
#include "objects/images/webimagemap.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <climits>

#include "canvas/drawtool.h"
#include "model/richhtml.h"
#include "model/utils.h"
#include "model/veltranodoc.h"
#include "platform/archive.h"

IMPLEMENT_SERIAL(CWebImageMap, CWebImage, 0)

namespace {

// The map's rectangle, normalised. Hot-spot values come from files and may
// be anything, so every sum is taken in 64 bits.
struct Frame
{
    long long L, T, R, B;
    explicit Frame(const CRect& r) : L(r.left), T(r.top), R(r.right), B(r.bottom) {}
};

// Bounds in the same absolute coordinates as Frame, so the two can be compared directly.
struct Box
{
    long long left, top, right, bottom;
};

Box CircleBox(const Frame& f, const CHotSpot& s)
{
    const long long x = f.L + s.m_nX, y = f.T + s.m_nY, r = s.m_nRadius;
    return {x - r, y - r, x + r, y + r};
}

Box RectangleBox(const Frame& f, const CHotSpot& s)
{
    const long long x = f.L + s.m_nX, y = f.T + s.m_nY;
    return {x, y, x + s.m_nWidth, y + s.m_nHeight};
}

Box PolygonBox(const Frame& f, const CHotSpot& s)
{
    // The extremes start reversed so that the first corner replaces all four. An empty polygon
    // would return them unchanged and even pass InsideTouching, so callers must test for corners
    // first, as Draw does.
    Box b{LLONG_MAX, LLONG_MAX, LLONG_MIN, LLONG_MIN};
    for (const CPoint& p : s.m_points) {
        b.left = std::min(b.left, f.L + p.x);
        b.right = std::max(b.right, f.L + p.x);
        b.top = std::min(b.top, f.T + p.y);
        b.bottom = std::max(b.bottom, f.T + p.y);
    }
    return b;
}

bool InsideTouching(const Box& b, const Frame& f)
{
    return b.left >= f.L && b.top >= f.T && b.right <= f.R && b.bottom <= f.B;
}

// Circles are drawn under this stricter test: one that touches the map's edge fails it, while a
// rectangle may fill the whole map.
bool StrictlyInside(const Box& b, const Frame& f)
{
    return b.left > f.L && b.top > f.T && b.right < f.R && b.bottom < f.B;
}

// Values beyond the int range stop at its ends instead of wrapping round.
int ToInt(long long v)
{
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// The absolute corners of a polygon that lies inside the frame.
QPolygon AbsolutePolygon(const Frame& f, const CHotSpot& s)
{
    QPolygon polygon;
    for (const CPoint& p : s.m_points)
        polygon << QPoint(ToInt(f.L + p.x), ToInt(f.T + p.y));
    return polygon;
}

// Where CWebBase puts handle n (1 to 8) around a box: 3 pixels outside it.
CPoint BoxHandle(const Box& b, int n)
{
    const long long midX = b.left + (b.right - b.left) / 2;
    const long long midY = b.top + (b.bottom - b.top) / 2;
    // Handles run clockwise from the top-left corner. x and y start as handle 1 and each case
    // replaces what differs: for a box from 10 to 30 both ways, handle 5 is at (33, 33) and handle
    // 8 at (7, 20).
    long long x = b.left - 3, y = b.top - 3;
    switch (n) {
    case 2: x = midX; break;
    case 3: x = b.right + 3; break;
    case 4: x = b.right + 3; y = midY; break;
    case 5: x = b.right + 3; y = b.bottom + 3; break;
    case 6: x = midX; y = b.bottom + 3; break;
    case 7: y = b.bottom + 3; break;
    case 8: y = midY; break;
    default: break;
    }
    return CPoint(ToInt(x), ToInt(y));
}

} // namespace

void CWebImageMap::Serialize(CArchive& ar)
{
    // Loading must read in the order of storing: the image's own record, the outline colour, then
    // the hot spots.
    CWebImage::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<DWORD>(m_crOutline);
    } else {
        DWORD color = 0;
        ar >> color;
        m_crOutline = color;
        // The selection is not stored, and an index from before loading would point into a list
        // that is about to be replaced.
        m_nSelected = -1;
    }
    SerializeHotSpots(ar, m_hotSpots);
}

CString CWebImageMap::GetTypeName() const { return "ImageMap"; }

// ----------------------------------------------------------------- handles

int CWebImageMap::GetHandleCount() const
{
    if (!HasSelectedHotSpot())
        return 8;
    const CHotSpot& s = m_hotSpots[m_nSelected];
    // The map's own 8 handles come first, then 4 for a circle, 8 for a rectangle or one per
    // polygon corner, so a selected triangle gives 11.
    switch (s.m_nKind) {
    case CHotSpot::Circle: return 12;
    case CHotSpot::Rectangle: return 16;
    case CHotSpot::Polygon: return 8 + s.m_points.GetSize();
    default: return 8;
    }
}

CPoint CWebImageMap::GetHandlePoint(int handle) const
{
    if (handle <= 8)
        return CWebImage::GetHandlePoint(handle);
    if (!HasSelectedHotSpot())
        return CPoint(0, 0);
    const Frame f(GetNormalizedRect());
    const CHotSpot& s = m_hotSpots[m_nSelected];
    switch (s.m_nKind) {
    case CHotSpot::Circle: {
        const Box b = CircleBox(f, s);
        // A shape reaching outside the map has no usable handles and yields (0, 0). The limit of
        // 12 also keeps the table index below within 0 to 3.
        if (!InsideTouching(b, f) || handle > 12)
            return CPoint(0, 0);
        // Box corners for handles 9 to 12. GetHandleCursor holds the same table and ResizeCircle
        // relies on the same order, so the three must change together.
        static constexpr int kCorner[] = {1, 5, 3, 7};
        return BoxHandle(b, kCorner[handle - 9]);
    }
    case CHotSpot::Rectangle: {
        const Box b = RectangleBox(f, s);
        if (!InsideTouching(b, f) || handle > 16)
            return CPoint(0, 0);
        // Handles 9 to 16 become box positions 1 to 8.
        return BoxHandle(b, handle - 8);
    }
    case CHotSpot::Polygon:
        if (handle - 9 < s.m_points.GetSize()) {
            const CPoint& p = s.m_points[handle - 9];
            // Polygon handles sit exactly on the corners, not 3 pixels outside like the others.
            return CPoint(ToInt(f.L + p.x), ToInt(f.T + p.y));
        }
        return CPoint(0, 0);
    default:
        return CPoint(0, 0);
    }
}

Qt::CursorShape CWebImageMap::GetHandleCursor(int handle) const
{
    if (handle <= 8 || !HasSelectedHotSpot())
        return CWebImage::GetHandleCursor(handle);
    switch (m_hotSpots[m_nSelected].m_nKind) {
    case CHotSpot::Circle: {
        static constexpr int kCorner[] = {1, 5, 3, 7};
        // A handle past 12 falls back to the cursor of corner 1, which keeps the index inside the
        // table.
        return CWebImage::GetHandleCursor(handle <= 12 ? kCorner[handle - 9] : 1);
    }
    case CHotSpot::Rectangle:
        return CWebImage::GetHandleCursor(handle - 8);
    default:
        return Qt::PointingHandCursor;
    }
}

// ----------------------------------------------------------------- drawing

void CWebImageMap::Draw(QPainter* painter)
{
    if (!painter)
        return;
    // The picture has to be painted first, since the outlines invert the pixels already there.
    CWebImage::Draw(painter);
    const Frame f(GetNormalizedRect());
    painter->save();
    // Inverting what lies beneath keeps the outlines visible on any picture.
    painter->setCompositionMode(QPainter::RasterOp_NotDestination);
    QPen pen(QColor(GetRValue(m_crOutline), GetGValue(m_crOutline), GetBValue(m_crOutline)));
    pen.setWidth(2);
    pen.setJoinStyle(Qt::MiterJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // Only shapes that lie inside the map are drawn, so their integer
    // coordinates are safe; the pen of width 2 stays inside the shape.
    for (const CHotSpot& s : m_hotSpots) {
        // Circles and rectangles are inset by 1 for the pen: a box from 10 to 30 is drawn from 11
        // to 29, and the 2 pixel line then covers 10 to 30.
        switch (s.m_nKind) {
        case CHotSpot::Circle: {
            const Box b = CircleBox(f, s);
            if (StrictlyInside(b, f))
                painter->drawEllipse(QRectF(b.left + 1, b.top + 1, b.right - b.left - 2, b.bottom - b.top - 2));
            break;
        }
        case CHotSpot::Rectangle: {
            const Box b = RectangleBox(f, s);
            if (InsideTouching(b, f))
                painter->drawRect(QRectF(b.left + 1, b.top + 1, b.right - b.left - 2, b.bottom - b.top - 2));
            break;
        }
        case CHotSpot::Polygon:
            if (!s.m_points.IsEmpty() && InsideTouching(PolygonBox(f, s), f))
                painter->drawPolygon(AbsolutePolygon(f, s));
            break;
        default:
            break;
        }
    }
    painter->restore();
}

// ------------------------------------------------------------- hit testing

int CWebImageMap::HotSpotAt(CPoint point) const
{
    const Frame f(GetNormalizedRect());
    // A click outside the map meets none of its areas, however far the
    // stored coordinates reach.
    if (point.x < f.L || point.x >= f.R || point.y < f.T || point.y >= f.B)
        return -1;
    // Areas are tried in list order, so where two overlap the earlier one is selected.
    for (int i = 0; i < m_hotSpots.GetSize(); ++i) {
        const CHotSpot& s = m_hotSpots[i];
        Box b{};
        switch (s.m_nKind) {
        // A circle is tested by its bounding box: with the map at (0, 0), centre (50, 50) and
        // radius 20, a click at (31, 31) hits it.
        case CHotSpot::Circle: b = CircleBox(f, s); break;
        case CHotSpot::Rectangle: b = RectangleBox(f, s); break;
        case CHotSpot::Polygon: {
            if (s.m_points.IsEmpty())
                continue;
            // Corners far outside the map are pulled to just beyond it: the
            // part inside the map keeps its shape closely enough for a click
            // and no sum can overflow.
            QPolygon polygon;
            for (const CPoint& p : s.m_points)
                polygon << QPoint(ToInt(std::clamp<long long>(f.L + p.x, f.L - 1000000, f.R + 1000000)),
                                  ToInt(std::clamp<long long>(f.T + p.y, f.T - 1000000, f.B + 1000000)));
            // Under the odd-even rule, a part that a self-crossing outline encloses twice counts
            // as outside.
            if (polygon.containsPoint(QPoint(point.x, point.y), Qt::OddEvenFill))
                return i;
            continue;
        }
        default:
            continue;
        }
        // The right and bottom edges are excluded, so an area of zero width or height cannot be
        // hit.
        if (point.x >= b.left && point.x < b.right && point.y >= b.top && point.y < b.bottom)
            return i;
    }
    return -1;
}

void CWebImageMap::OnLButtonDown(CPageViewInterface*, UINT, CPoint point)
{
    // A click that meets no area stores -1, which drops the selection and gives the handles back
    // to the map.
    m_nSelected = HotSpotAt(point);
    UpdateAllViews();
}

// ---------------------------------------------------------------- editing

void CWebImageMap::GeometryChanged()
{
    if (m_pDocument)
        m_pDocument->SetGeometryChanged(TRUE);
}

void CWebImageMap::AddHotSpot(const CHotSpot& spot)
{
    m_hotSpots.Add(spot);
    UpdateAllViews();
}

void CWebImageMap::DeleteSelectedHotSpot()
{
    if (HasSelectedHotSpot()) {
        m_hotSpots.RemoveAt(m_nSelected);
        UpdateAllViews();
    }
    // After a removal the same index would name the following hot spot, so it must not be kept.
    m_nSelected = -1;
}

void CWebImageMap::MoveHandleTo(int handle, CPoint point, CPageViewInterface* view)
{
    // Without a selected area, or for handles 1 to 8, the drag resizes the map itself.
    if (handle <= 8 || !HasSelectedHotSpot()) {
        CWebImage::MoveHandleTo(handle, point, view);
        return;
    }
    CHotSpot& s = m_hotSpots[m_nSelected];
    bool changed = true;
    switch (s.m_nKind) {
    case CHotSpot::Circle:
        if (handle <= 12)
            ResizeCircle(s, handle, point);
        break;
    case CHotSpot::Rectangle:
        if (handle <= 16)
            ResizeRectangle(s, handle, point);
        break;
    case CHotSpot::Polygon:
        // A polygon reports whether a corner really moved; a drag without effect then leaves the
        // document's geometry flag alone.
        changed = ResizePolygon(s, handle, point);
        break;
    default:
        break;
    }
    if (view)
        view->InvalidateAll();
    if (changed)
        GeometryChanged();
}

void CWebImageMap::ResizeCircle(CHotSpot& s, int handle, CPoint mouse)
{
    const Frame f(GetNormalizedRect());
    const long long r = s.m_nRadius;
    // Edges relative to the map. The corner opposite the dragged one stays fixed, and the centre
    // is worked out again from it at the end.
    const long long left0 = s.m_nX - r, top0 = s.m_nY - r, right0 = s.m_nX + r, bottom0 = s.m_nY + r;
    // Handles 9 to 12: top-left, bottom-right, top-right, bottom-left.
    const bool dragRight = handle == 10 || handle == 11;
    const bool dragBottom = handle == 10 || handle == 12;
    // Both distances are positive when the mouse moves outward from the circle, whichever corner
    // is dragged.
    const long long ox = dragRight ? mouse.x - (f.L + right0) : (f.L + left0) - mouse.x;
    const long long oy = dragBottom ? mouse.y - (f.T + bottom0) : (f.T + top0) - mouse.y;
    // The two distances are averaged into one change of radius: from 20, dragging handle 10 by 10
    // right and 6 down gives 20 + 16 / 2 = 28.
    const long long r1 = r + (ox + oy) / 2;
    double limited = static_cast<double>(r1);
    if (dragRight) {
        // A radius that would pass the map's edge is cut back. With a map 100 wide and the left
        // edge at 60, a radius of 28 would reach 116; the limit is 40 / 2 - 0.5 = 19.5, cut to 19,
        // and the circle ends at 98.
        if (left0 + 2 * r1 + f.L > f.R)
            limited = std::min(limited, (f.R - f.L - left0) / 2.0 - 0.5);
    } else if (right0 - 2 * r1 < 0) {
        limited = std::min(limited, right0 / 2.0 - 0.5);
    }
    if (dragBottom) {
        if (top0 + 2 * r1 + f.T > f.B)
            limited = std::min(limited, (f.B - f.T - top0) / 2.0 - 0.5);
    } else if (bottom0 - 2 * r1 < 0) {
        limited = std::min(limited, bottom0 / 2.0 - 0.5);
    }
    // Dragging past the fixed corner makes the radius negative, so it stops at 0.
    const long long radius = std::max<long long>(static_cast<long long>(limited), 0);
    s.m_nRadius = ToInt(radius);
    s.m_nX = ToInt(dragRight ? left0 + radius : right0 - radius);
    s.m_nY = ToInt(dragBottom ? top0 + radius : bottom0 - radius);
}

void CWebImageMap::ResizeRectangle(CHotSpot& s, int handle, CPoint mouse)
{
    const Frame f(GetNormalizedRect());
    // The mouse is held inside the map first, so a dragged edge cannot leave it.
    const long long mx = std::clamp<long long>(mouse.x, f.L, f.R);
    const long long my = std::clamp<long long>(mouse.y, f.T, f.B);
    const int n = handle - 8;   // the CWebBase handle position 1 to 8
    long long x = s.m_nX, y = s.m_nY, w = s.m_nWidth, h = s.m_nHeight;
    // Moving the left edge must keep the right one still, so the width takes up the difference: x
    // 20 and width 30 with the mouse at 15 give x 15 and width 35, both ending at 50. The old edge
    // is read before x changes.
    if (n == 1 || n == 7 || n == 8) {
        const long long oldLeft = f.L + x;
        x = mx - f.L;
        w += oldLeft - mx;
    } else if (n == 3 || n == 4 || n == 5) {
        w = mx - x - f.L;
    }
    // Tested apart from the horizontal case, so that a corner handle changes both directions.
    if (n == 1 || n == 2 || n == 3) {
        const long long oldTop = f.T + y;
        y = my - f.T;
        h += oldTop - my;
    } else if (n == 5 || n == 6 || n == 7) {
        h = my - y - f.T;
    }
    s.m_nX = ToInt(x);
    s.m_nY = ToInt(y);
    // A drag past the opposite edge leaves a size of 0; the rectangle does not flip over.
    s.m_nWidth = ToInt(std::max<long long>(w, 0));
    s.m_nHeight = ToInt(std::max<long long>(h, 0));
}

bool CWebImageMap::ResizePolygon(CHotSpot& s, int handle, CPoint mouse)
{
    const int i = handle - 9;
    if (i >= s.m_points.GetSize())
        return false;
    const Frame f(GetNormalizedRect());
    CPoint& p = s.m_points[i];
    if (f.L + p.x == mouse.x && f.T + p.y == mouse.y)
        return false;
    // The corner is held within the map and stored relative to its top-left, like the other
    // hot-spot values.
    p.x = ToInt(std::clamp<long long>(mouse.x, f.L, f.R) - f.L);
    p.y = ToInt(std::clamp<long long>(mouse.y, f.T, f.B) - f.T);
    return true;
}

// ----------------------------------------------------------------- moving

void CWebImageMap::MoveSelectedHotSpot(int dx, int dy)
{
    const Frame f(GetNormalizedRect());
    // Indexes without a check, so the caller must have made sure that a hot spot is selected;
    // SetRect does.
    CHotSpot& s = m_hotSpots[m_nSelected];
    switch (s.m_nKind) {
    case CHotSpot::Circle: {
        const Box b = CircleBox(f, s);
        // Each direction is judged separately, so an area stopped at one side can still slide
        // along it. A step that does not fit is dropped whole, not shortened: with the right edge
        // at 95 of 100, a dx of 10 moves nothing sideways.
        if (b.left + dx > f.L && b.right + dx < f.R)
            s.m_nX += dx;
        if (b.top + dy > f.T && b.bottom + dy < f.B)
            s.m_nY += dy;
        break;
    }
    case CHotSpot::Rectangle: {
        const Box b = RectangleBox(f, s);
        if (b.left + dx >= f.L && b.right + dx <= f.R)
            s.m_nX += dx;
        if (b.top + dy >= f.T && b.bottom + dy <= f.B)
            s.m_nY += dy;
        break;
    }
    case CHotSpot::Polygon:
        // The first pass cancels a direction as soon as one corner would leave the map; the second
        // moves the corners by what remains. Doing both in one loop could shift some corners and
        // not others, and bend the shape.
        for (const CPoint& p : s.m_points) {
            const long long x = f.L + p.x + dx, y = f.T + p.y + dy;
            if (x < f.L || x > f.R)
                dx = 0;
            if (y < f.T || y > f.B)
                dy = 0;
        }
        for (CPoint& p : s.m_points) {
            p.x += dx;
            p.y += dy;
        }
        break;
    default:
        break;
    }
    GeometryChanged();
}

void CWebImageMap::SetRect(const CRect& rect, CPageViewInterface* view)
{
    // During a move the new rectangle serves just to find the step: a left of 110 against the
    // current 100 gives dx 10. The map's own position stays, because the base method is not
    // reached.
    if (HasSelectedHotSpot() && CDrawTool::FindTool(CDrawTool::CurrentTool()) && CDrawTool::IsMoving()) {
        MoveSelectedHotSpot(rect.left - m_rcPosition.left, rect.top - m_rcPosition.top);
        if (view)
            view->InvalidateAll();
        return;
    }
    CRect r = rect;
    r.NormalizeRect();
    // A rectangle that starts left of or above the page's origin is refused whole, and the map
    // keeps its old one.
    if (r.left < 0 || r.top < 0)
        return;
    CWebImage::SetRect(rect, view);
}

// -------------------------------------------------------------------- HTML

CString CWebImageMap::GetHTML(BOOL bare, BOOL)
{
    if (m_nStretch == 0)
        LearnNaturalSize();
    const int b = m_nBorderWidth;
    const CSize size = SizeInPage();
    CString mapName;
    // The same name goes into usemap and the map element, which is how the browser connects them.
    // The id keeps maps apart: id 7 gives ImageMapImageMap7.
    mapName.Format("ImageMapImageMap%d", m_nId);
    CString html = "<img src=\"" + RichHtml::EscapeAddress(PictureReference(m_strImageFile)) + "\" id=\"" + m_strName
                   + "\" alt=\"" + RichHtml::EscapeAttribute(m_strAltText) + "\" usemap=\"#" + mapName
                   + "\" align=\"top\" border=\"" + IntToString(b) + "\" width=\"" + IntToString(size.cx)
                   + "\" height=\"" + IntToString(size.cy) + "\"";
    if (!bare) {
        if (!m_strHtmlInside.IsEmpty())
            html += " " + m_strHtmlInside;
        html += " style=\"position:absolute;left:$LEFT$px;top:$TOP$px;";
        if (m_nStretch == 1)
            html += "width:" + IntToString(size.cx) + "px;height:" + IntToString(size.cy) + "px;";
        // A colour of 0 stands for the default, so no style is written for it. Otherwise RGB(255,
        // 128, 0) becomes #FF8000.
        if (m_crBorderColor != 0 && b != 0) {
            CString color;
            color.Format("border-color:#%02X%02X%02X;", GetRValue(m_crBorderColor), GetGValue(m_crBorderColor),
                         GetBValue(m_crBorderColor));
            html += color;
        }
        html += "z-index:$Z_INDEX$\"";
    }
    html += ">\r\n<map name=\"" + mapName + "\">\r\n";
    // List order matters here too: browsers let the first of two overlapping areas win, as
    // HotSpotAt does.
    for (const CHotSpot& s : m_hotSpots)
        html += s.GetAreaLine();
    html += "</map>\r\n";
    return bare ? html : m_strHtmlBefore + html + m_strHtmlAfter;
}

// ------------------------------------------------------------------ copies

CWebBase* CWebImageMap::Clone(CVeltranoDoc* doc) const
{
    // The selection is not among the copied fields, so the copy starts with none.
    auto* copy = new CWebImageMap(m_rcPosition);
    CopyImageFieldsTo(*copy);
    copy->m_nNaturalWidth = m_nNaturalWidth;
    copy->m_nNaturalHeight = m_nNaturalHeight;
    copy->m_crOutline = m_crOutline;
    copy->m_hotSpots = m_hotSpots;
    if (doc)
        doc->AddObject(copy);
    return copy;
}

void CWebImageMap::ApplyMapProperties(const ImageGeneralValues& general, const CHotSpotArray& spots)
{
    if (general.file != m_strImageFile) {
        m_strImageFile = general.file;
        m_picture.Clear();
        LoadPicture();
    }
    m_nStretch = general.stretch;
    m_strAltText = general.alt;
    m_crBorderColor = general.borderColor;
    m_nBorderWidth = general.border;
    m_hotSpots = spots;
    // The new list may be shorter, so the index is checked after the assignment: index 3 is
    // dropped when 3 spots remain.
    if (!HasSelectedHotSpot())
        m_nSelected = -1;
    FitToImageSize();
    UpdateAllViews();
    if (m_pDocument) {
        // Values are not compared with the old ones, so an OK without changes also marks the
        // document and takes a snapshot. The snapshot comes last, after the fields and the
        // rectangle are final.
        m_pDocument->SetModifiedFlag(TRUE);
        m_pDocument->TakeSnapshot();
    }
}
