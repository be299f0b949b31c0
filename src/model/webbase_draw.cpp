// Drawing helpers that the kinds share: handles, outline, marker icon, fake
// scrollbars and background pictures. Everything is drawn in page
// coordinates on the painter the canvas hands over.
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include "model/webbase.h"
#include "platform/syscolors.h"

namespace {

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// Width and height are passed because CRect's right and bottom edges lie just outside the area:
// left 2 and right 5 give a QRect three pixels wide, columns 2 to 4.
QRect ToQRect(const CRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

// A one-pixel frame inside r: top and left in one colour, bottom and right in another.
void Frame3d(QPainter* p, const CRect& r, COLORREF topLeft, COLORREF bottomRight)
{
    // An empty or mirrored rectangle draws nothing, so a caller whose rectangle may be mirrored
    // has to normalise it first, as DrawOutline does.
    if (r.Width() <= 0 || r.Height() <= 0)
        return;
    const QColor tl = ToQColor(topLeft), br = ToQColor(bottomRight);
    // The top and left strips stop one pixel short, which leaves the top-right and bottom-left
    // corners to the second colour. In a 10 x 10 frame at the origin the top strip covers columns
    // 0 to 8, and the right strip fills column 9 over its full height.
    p->fillRect(QRect(r.left, r.top, r.Width() - 1, 1), tl);
    p->fillRect(QRect(r.left, r.top, 1, r.Height() - 1), tl);
    p->fillRect(QRect(r.right - 1, r.top, 1, r.Height()), br);
    p->fillRect(QRect(r.left, r.bottom - 1, r.Width(), 1), br);
}

// The classic raised look: two frames and the button face inside.
void DrawRaised(QPainter* p, CRect r)
{
    p->fillRect(ToQRect(r), ToQColor(GetSysColor(COLOR_BTNFACE)));
    Frame3d(p, r, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    // r is a by-value copy, so shrinking it for the inner frame leaves the caller's rectangle as
    // it was.
    r.DeflateRect(1, 1);
    Frame3d(p, r, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
}

enum class Arrow { Up, Down, Left, Right };

void DrawArrowButton(QPainter* p, const CRect& r, Arrow dir)
{
    DrawRaised(p, r);
    // A quarter of the shorter side sets the arrow's scale, with at least 1 so that a tiny button
    // still gets one. A 16 x 16 button at the origin has size 4 and centre (8, 8), so Up puts its
    // tip at (8, 4) and its base from (1, 12) to (15, 12).
    const int size = std::max(1, std::min(r.Width(), r.Height()) / 4);
    const int cx = r.left + r.Width() / 2, cy = r.top + r.Height() / 2;
    QPolygon tri;
    switch (dir) {
    case Arrow::Up: tri << QPoint(cx, cy - size) << QPoint(cx - size * 2 + 1, cy + size) << QPoint(cx + size * 2 - 1, cy + size); break;
    case Arrow::Down: tri << QPoint(cx, cy + size) << QPoint(cx - size * 2 + 1, cy - size) << QPoint(cx + size * 2 - 1, cy - size); break;
    case Arrow::Left: tri << QPoint(cx - size, cy) << QPoint(cx + size, cy - size * 2 + 1) << QPoint(cx + size, cy + size * 2 - 1); break;
    case Arrow::Right: tri << QPoint(cx + size, cy) << QPoint(cx - size, cy - size * 2 + 1) << QPoint(cx - size, cy + size * 2 - 1); break;
    }
    p->save();
    p->setRenderHint(QPainter::Antialiasing, false);
    p->setPen(Qt::NoPen);
    p->setBrush(ToQColor(GetSysColor(COLOR_BTNTEXT)));
    p->drawPolygon(tri);
    p->restore();
}

} // namespace

void CWebBase::Draw(QPainter*) {}

void CWebBase::DrawHandles(QPainter* painter, int state)
{
    // Only states 1 and 2 show handles, and both look the same here.
    if (state != 1 && state != 2)
        return;
    const QColor color = ToQColor(GetSysColor(COLOR_HIGHLIGHT));
    const int count = GetHandleCount();
    // Handle numbers start at 1, so the count itself is the last valid number.
    for (int h = 1; h <= count; ++h)
        painter->fillRect(ToQRect(GetHandleRect(h)), color);
}

void CWebBase::DrawOutline(QPainter* painter)
{
    Frame3d(painter, GetNormalizedRect(), RGB(0, 0, 0), RGB(0, 0, 0));
}

void CWebBase::DrawMarkerIcon(QPainter* painter)
{
    const CRect r = GetNormalizedRect();
    // The icon starts one pixel in from the corner and is 11 pixels wide, so 12 is the smallest
    // side that holds it. The marker count must be raised before the call, otherwise nothing is
    // drawn.
    if (m_nMarkerCount == 0 || r.Width() < 12 || r.Height() < 12)
        return;
    // A warning sign, 11 x 11: yellow triangle, dark border, '!' inside.
    const qreal x = r.left + 1, y = r.top + 1;
    QPainterPath tri;
    // The half-pixel offsets put the one-pixel pen on pixel centres, so the base line fills row y
    // + 10 instead of blurring over two rows.
    tri.moveTo(x + 5.5, y + 0.5);
    tri.lineTo(x + 10.5, y + 10.5);
    tri.lineTo(x + 0.5, y + 10.5);
    tri.closeSubpath();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(QColor(96, 64, 0), 1));
    painter->setBrush(QColor(255, 204, 0));
    painter->drawPath(tri);
    painter->setRenderHint(QPainter::Antialiasing, false);
    // The bar covers rows 3 to 6 and the dot row 8; the free row between them makes it read as an
    // exclamation mark.
    painter->fillRect(QRect(int(x) + 5, int(y) + 3, 1, 4), Qt::black);
    painter->fillRect(QRect(int(x) + 5, int(y) + 8, 1, 1), Qt::black);
    painter->restore();
}

void CWebBase::DrawScrollbar(QPainter* painter, const CRect& rect, BOOL vertical)
{
    const int length = vertical ? rect.Height() : rect.Width();
    int a = GetSystemMetrics(SM_CXHSCROLL);
    // A bar too short for two full buttons splits its length between them. With a metric of 16 and
    // a length of 20 each button gets 10 pixels, and the empty track is then skipped by
    // DrawScrollbarTrack.
    if (length < 2 * a)
        a = length / 2;
    if (vertical) {
        DrawScrollbarTrack(painter, CRect(rect.left, rect.top + a, rect.right, rect.bottom - a), TRUE);
        DrawArrowButton(painter, CRect(rect.left, rect.top, rect.right, rect.top + a), Arrow::Up);
        DrawArrowButton(painter, CRect(rect.left, rect.bottom - a, rect.right, rect.bottom), Arrow::Down);
    } else {
        DrawScrollbarTrack(painter, CRect(rect.left + a, rect.top, rect.right - a, rect.bottom), FALSE);
        DrawArrowButton(painter, CRect(rect.left, rect.top, rect.left + a, rect.bottom), Arrow::Left);
        DrawArrowButton(painter, CRect(rect.right - a, rect.top, rect.right, rect.bottom), Arrow::Right);
    }
}

void CWebBase::DrawScrollbarTrack(QPainter* painter, const CRect& track, BOOL vertical)
{
    if (track.Width() <= 0 || track.Height() <= 0)
        return;
    // The classic scrollbar brush: a checkerboard of face and highlight.
    painter->fillRect(ToQRect(track), ToQColor(GetSysColor(COLOR_BTNFACE)));
    // The dense pattern paints only part of the pixels, so the solid face colour has to be laid
    // down first or the page would show through the gaps.
    painter->fillRect(ToQRect(track), QBrush(ToQColor(GetSysColor(COLOR_BTNHIGHLIGHT)), Qt::Dense4Pattern));
    // The thumb has the fixed system size and sits at the start of the track, as if nothing had
    // been scrolled. A track shorter than the thumb stays without one.
    const int thumb = GetSystemMetrics(vertical ? SM_CYVTHUMB : SM_CXHTHUMB);
    if ((vertical ? track.Height() : track.Width()) < thumb)
        return;
    if (vertical)
        DrawRaised(painter, CRect(track.left, track.top, track.right, track.top + thumb));
    else
        DrawRaised(painter, CRect(track.left, track.top, track.left + thumb, track.bottom));
}
