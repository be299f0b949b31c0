/*
 * Paints a ruler and turns drags of its handle into new page sizes. SetState only stores the
 * view's state, so MoveMark or Refresh has to follow before the change shows. Geometry picks the
 * values of the ruler's own axis, and both painting and hit testing use it, so the handle is
 * caught where it is drawn. A drag runs from press through moves to release: each move reports the
 * new size, and the release reports the old one if the size has changed.
 */
#include "shell/rulerview.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/syscolors.h"

namespace {

// COLORREF keeps red in its low byte and QColor's number form keeps it higher up, so the channels
// are passed one by one.
QColor Qc(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

void SetMenuBackground(QWidget* widget)
{
    // Without this Qt would not fill the widget with the palette's Window colour.
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qc(GetSysColor(COLOR_MENU)));
    widget->setPalette(palette);
}

} // namespace

CRulerView::CRulerView(QWidget* parent) : QWidget(parent)
{
    // Without tracking, moves arrive only while a button is held, and the cursor could not change
    // over the handle.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);   // the page view keeps the focus
    SetMenuBackground(this);
}

// Each ruler stores both axes, since a drag reports the whole page size, but measures along one.
RulerGeometry CRulerView::Geometry() const
{
    RulerGeometry g;
    g.zoom = m_zoom;
    g.scroll = IsHorizontal() ? m_scrollX : m_scrollY;
    g.pageSize = IsHorizontal() ? m_pageWidth : m_pageHeight;
    return g;
}

void CRulerView::SetState(int scrollX, int scrollY, int pageWidth, int pageHeight, float zoom, CVeltranoDoc* doc)
{
    m_scrollX = scrollX;
    m_scrollY = scrollY;
    // While the handle is dragged the ruler's own size leads.
    if (!m_dragging) {
        m_pageWidth = pageWidth;
        m_pageHeight = pageHeight;
    }
    m_zoom = zoom;
    m_doc = doc;
}

void CRulerView::Refresh()
{
    m_markX = m_markY = 0;
    update();
}

void CRulerView::MoveMark(int coordinate)
{
    const int page = IsHorizontal() ? m_pageWidth : m_pageHeight;
    // A coordinate beyond the page leaves the mark where it was. With a page of 200 at zoom 1.5,
    // 300 is still taken and 301 is ignored.
    if (static_cast<float>(coordinate) > static_cast<float>(page) * m_zoom)
        return;
    (IsHorizontal() ? m_markX : m_markY) = coordinate;
    update();
}

int CRulerView::Origin() const
{
    // The QPointer turns null when the canvas is deleted, so this covers both a canvas not yet set
    // and one that is gone.
    if (!m_canvas)
        return 0;
    // Both corners are mapped to the window they share, as neither widget need contain the other.
    // A ruler at x 17 and a canvas at x 19 give an origin of 2.
    const QPoint offset = m_canvas->mapTo(window(), QPoint(0, 0)) - mapTo(window(), QPoint(0, 0));
    return IsHorizontal() ? offset.x() : offset.y();
}

void CRulerView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const RulerGeometry geometry = Geometry();
    painter.fillRect(rect(), Qc(GetSysColor(COLOR_BTNFACE)));
    // Page coordinates line up with the canvas's client area.
    const int origin = Origin();
    // From here on 0 is the canvas's first pixel. Along takes off the same origin for mouse
    // points, so the two must stay alike.
    if (IsHorizontal())
        painter.translate(origin, 0);
    else
        painter.translate(0, origin);
    const int edge = geometry.PageEdge();
    if (edge > 0) {
        // The band begins at the ruler's own first pixel, which is -origin after the shift. Origin
        // 2 and edge 300 give a band from -2, 302 long, ending just before 300.
        const QRect band = IsHorizontal() ? QRect(-origin, 0, edge + origin, height())
                                          : QRect(0, -origin, width(), edge + origin);
        painter.fillRect(band, Qt::white);
    }
    DrawTicks(painter, geometry);
    DrawHandle(painter, geometry);

    // The mark is a client point of the view: scrolling does not move it.
    const int mark = MarkPosition();
    // 0 means no mark, so the canvas's very first pixel cannot show one.
    if (mark != 0) {
        const int at = mark;
        // Inverts what is already painted, so the line shows on white, grey and digits alike. It
        // must therefore be drawn last.
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        if (IsHorizontal())
            painter.fillRect(QRect(at, 0, 1, height()), Qt::black);
        else
            painter.fillRect(QRect(0, at, width(), 1), Qt::black);
    }
}

void CRulerView::DrawTicks(QPainter& painter, const RulerGeometry& geometry)
{
    const int thickness = IsHorizontal() ? height() : width();
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(IsHorizontal() ? 12 : 10);
    painter.setFont(font);
    painter.setPen(Qt::black);
    auto line = [&](int at, int from) {
        if (IsHorizontal())
            painter.drawLine(at, from, at, thickness - 1);
        else
            painter.drawLine(from, at, thickness - 1, at);
    };
    // At the usual thickness of 16 the ticks are 16, 6 and 4 pixels long for steps of 100, 10 and
    // 5. A place shared by several steps is drawn again, but the shorter line lies within the
    // longer.
    for (const RulerTick& tick : geometry.Ticks(100)) {
        line(tick.position, 0);
        const QString text = QString::number(tick.value);
        if (IsHorizontal()) {
            // The number ends just before its tick: for a tick at 300 the box covers 100 to 298,
            // which leaves one column free.
            const QRect box(tick.position - 200, 0, 200 - 1, thickness);
            painter.drawText(box, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, text);
        } else {
            // Written upwards from the tick, as text turned by 90 degrees.
            painter.save();
            // The origin moves to the tick before the turn, so the text rotates about the tick and
            // its x axis runs up the ruler. Restoring the painter keeps the turn from the next
            // tick.
            painter.translate(0, tick.position);
            painter.rotate(-90);
            painter.drawText(QRect(1, 0, 200, thickness), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
            painter.restore();
        }
    }
    for (const RulerTick& tick : geometry.Ticks(10))
        line(tick.position, 10);
    for (const RulerTick& tick : geometry.Ticks(5))
        line(tick.position, 12);
}

void CRulerView::DrawHandle(QPainter& painter, const RulerGeometry& geometry)
{
    const int thickness = IsHorizontal() ? height() : width();
    const QRect r = geometry.HandleRect(IsHorizontal(), thickness);
    painter.fillRect(r, QColor(128, 128, 128));
    const QColor light(192, 192, 192);
    // right() and bottom() are the last pixels inside a QRect, so lines drawn on them stay on the
    // handle.
    const int l = r.left(), t = r.top(), rr = r.right(), b = r.bottom();
    // Dark lines at the top and left make the handle look pressed in during a drag; at the bottom
    // and right they make it look raised.
    if (m_dragging) {
        painter.setPen(Qt::black);
        painter.drawLine(l, t, rr, t);
        painter.drawLine(l, t, l, b);
        painter.setPen(light);
        painter.drawLine(rr - 1, t + 1, rr - 1, b - 1);
        painter.drawLine(l + 1, b - 1, rr - 1, b - 1);
    } else {
        painter.setPen(Qt::black);
        painter.drawLine(l, b, rr, b);
        painter.drawLine(rr, t, rr, b);
        painter.setPen(light);
        painter.drawLine(l + 1, t + 1, rr - 1, t + 1);
        painter.drawLine(l + 1, t + 1, l + 1, b - 1);
    }
}

void CRulerView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !Geometry().HitsHandle(Along(event->position().toPoint())))
        return;
    m_dragPoint = event->position().toPoint();
    // Kept until the release, which compares against it and reports it.
    m_dragStartSize = PageSize();
    m_dragging = true;
    Refresh();
}

void CRulerView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (!m_dragging) {
        const bool over = Geometry().HitsHandle(Along(p));
        setCursor(over ? (IsHorizontal() ? Qt::SizeHorCursor : Qt::SizeVerCursor) : Qt::ArrowCursor);
        return;
    }
    // A page keeps at least one pixel: the view cannot show an empty page.
    if (IsHorizontal())
        m_pageWidth = std::max(1, m_pageWidth + (p.x() - m_dragPoint.x()));
    else
        m_pageHeight = std::max(1, m_pageHeight + (p.y() - m_dragPoint.y()));
    // Each move adds only the distance since the one before. A page of 800 dragged by 5 and then 3
    // pixels goes to 805 and 808; with the old point kept, the second move would add 8.
    m_dragPoint = p;
    // Calling an empty std::function throws, so a ruler without a listener must be tested for.
    if (onPageSizeChanged)
        onPageSizeChanged(CSize(m_pageWidth, m_pageHeight));
    Refresh();
}

void CRulerView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragging || event->button() != Qt::LeftButton)
        return;
    // Cleared first, so that the handle is repainted raised and a SetState made from the callback
    // can set the page size again.
    m_dragging = false;
    Refresh();
    // A click without movement, or a drag that returns to the starting size, reports nothing.
    if (PageSize() != m_dragStartSize && onPageSizeDragged)
        onPageSizeDragged(m_dragStartSize);
}

CRulerCornerView::CRulerCornerView(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    SetMenuBackground(this);
}
