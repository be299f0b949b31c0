/*
 * Moves and stretches child controls when the dialog changes size. InitResizing records the
 * dialog's size and each listed control's rectangle, and packs the size of a group into the flags
 * of its first item; resizeEvent then has RepositionControls walk these items and PlaceControl
 * compute each new rectangle. Flagged edges are worked out from the recorded rectangles, not the
 * current ones, so rounding does not add up over many resizes. The recorded rectangles are in
 * dialog coordinates and are converted when a control has another parent.
 */
#include "controls/resizabledlg.h"

#include <QEvent>
#include <QResizeEvent>
#include <QSizeGrip>

#include "platform/wintypes.h"

namespace {

// Edges with the right and bottom exclusive, as the layout arithmetic uses them.
struct Edges
{
    int l, t, r, b;
};

// QRect::right() is left + width - 1, so the far edges are computed here: left 10 and width 50
// give r = 60, not 59.
Edges ToEdges(const QRect& rc)
{
    return {rc.left(), rc.top(), rc.left() + rc.width(), rc.top() + rc.height()};
}

QRect FromEdges(const Edges& e)
{
    return QRect(e.l, e.t, e.r - e.l, e.b - e.t);
}

// Where v lands when the span [lo, hi) grows by delta, relative to lo.
int Scale(int v, int lo, int hi, int delta)
{
    if (hi == lo)
        return v - lo;   // an empty span has nothing to share
    // With lo 10, hi 110 and delta 20, an edge at 60 gives 50 * 120 / 100 = 60, and the caller
    // adds lo to reach 70.
    return MulDiv(v - lo, hi - lo + delta, hi - lo);
}

constexpr int kGroupCountShift = 16;

} // namespace

CResizableDlg::CResizableDlg(QWidget* parent) : QDialog(parent) {}

void CResizableDlg::InitResizing(bool createGrip, bool useMinSize)
{
    m_items.clear();
    m_initialSize = size();
    setMinimumSize(0, 0);

    if (createGrip) {
        m_grip = findChild<QSizeGrip*>(QStringLiteral("id_%1").arg(kGripId));
        if (!m_grip) {
            m_grip = new QSizeGrip(this);
            m_grip->setObjectName(QStringLiteral("id_%1").arg(kGripId));
        }
        m_grip->show();
        PlaceGrip();
    }
    if (useMinSize)
        setMinimumSize(m_initialSize);

    int groupFirst = -1;
    for (const LayoutEntry& entry : GetLayoutTable()) {
        if (entry.id == -1) {
            if (entry.flags == 0)
                break;
            if (entry.flags == kGroupStart) {
                groupFirst = static_cast<int>(m_items.size());
            } else if (entry.flags == kGroupEnd && groupFirst >= 0) {
                const int count = static_cast<int>(m_items.size()) - groupFirst;
                // The count has eight bits, so a group can hold at most 255 items. A group left
                // open keeps a count of 0, and its controls are then placed one by one.
                if (count > 0)
                    m_items[static_cast<size_t>(groupFirst)].flags |= (count & 0xFF) << kGroupCountShift;
                groupFirst = -1;
            }
            continue;
        }
        QWidget* control = findChild<QWidget*>(QStringLiteral("id_%1").arg(entry.id));
        if (!control)
            continue;   // a control the dialog lacks simply has no item
        int flags = entry.flags & 0x1F;
        // The mark goes to the first control found after the group start, so a missing control at
        // the head of a group does not lose the group.
        if (groupFirst == static_cast<int>(m_items.size()))
            flags |= kGroupStart;
        m_items.push_back({control, flags, CurrentRect(control)});
    }
}

QRect CResizableDlg::CurrentRect(const QWidget* control) const
{
    const QRect geo = control->geometry();
    if (control->parentWidget() == this)
        return geo;
    return QRect(control->parentWidget()->mapTo(this, geo.topLeft()), geo.size());
}

// The parent's position at the time of the call is used: when a container and a control inside it
// are both listed, the container has to come first, or moving it would carry the control off its
// computed place.
void CResizableDlg::SetRect(QWidget* control, const QRect& rect) const
{
    if (control->parentWidget() == this)
        control->setGeometry(rect);
    else
        control->setGeometry(QRect(control->parentWidget()->mapFrom(this, rect.topLeft()), rect.size()));
}

void CResizableDlg::PlaceGrip()
{
    if (!m_grip)
        return;
    const QSize hint = m_grip->sizeHint();
    m_grip->setGeometry(width() - hint.width(), height() - hint.height(), hint.width(), hint.height());
    // Raising keeps the grip above controls that reach into the corner.
    m_grip->raise();
}

void CResizableDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (windowState() & Qt::WindowMinimized)
        return;
    if (m_grip) {
        m_grip->setVisible(!(windowState() & Qt::WindowMaximized));
        PlaceGrip();
    }
    // Resize events that arrive before InitResizing find an invalid size and move nothing.
    if (m_initialSize.isValid())
        RepositionControls(width(), height());
}

void CResizableDlg::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && m_grip)
        m_grip->setVisible(!(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)));
}

void CResizableDlg::RepositionControls(int width, int height)
{
    const size_t n = m_items.size();
    for (size_t i = 0; i < n;) {
        const LayoutItem& first = m_items[i];
        const int count = (first.flags & kGroupStart) ? (first.flags >> kGroupCountShift) & 0xFF : 0;
        if (count <= 0 || i + static_cast<size_t>(count) > n) {
            PlaceControl(width, height, QRect(), first, false, nullptr);
            ++i;
            continue;
        }
        // A null rectangle united with another gives the other, so bounds ends as the box around
        // the members' initial rectangles, which is the span they scale in.
        QRect bounds;
        for (size_t k = i; k < i + static_cast<size_t>(count); ++k)
            bounds |= m_items[k].initial;
        for (size_t k = i; k < i + static_cast<size_t>(count); ++k) {
            const LayoutItem& item = m_items[k];
            int next = 0;
            const int* origin = nullptr;
            if (k + 1 < i + static_cast<size_t>(count)) {
                const LayoutItem& after = m_items[k + 1];
                const Edges cur = ToEdges(CurrentRect(item.control));
                const Edges curNext = ToEdges(CurrentRect(after.control));
                // The next member's initial edge keeps the gap between the two.
                if ((item.flags & kStretchH) && (after.flags & kStretchH)) {
                    if (curNext.l >= cur.r) {
                        next = after.initial.left();
                        origin = &next;
                    }
                } else if ((item.flags & kStretchV) && (after.flags & kStretchV)) {
                    if (curNext.t >= cur.b) {
                        next = after.initial.top();
                        origin = &next;
                    }
                }
            }
            PlaceControl(width, height, bounds, item, true, origin);
        }
        i += static_cast<size_t>(count);
    }
    update();
}

void CResizableDlg::PlaceControl(int width, int height, const QRect& group, const LayoutItem& item, bool inGroup,
                                 const int* nextOrigin)
{
    const int dx = width - m_initialSize.width();
    const int dy = height - m_initialSize.height();
    const Edges init = ToEdges(item.initial);
    const Edges g = ToEdges(group);
    // Edges that no flag covers keep their current value.
    Edges rc = ToEdges(CurrentRect(item.control));
    const int flags = item.flags;

    if (inGroup) {
        // Take a group from 0 to 200, this control from 0 to 95, the next one starting at 100, and
        // dx 100. That start lands on 150 and the right edge on 150 - 5 = 145, so the gap stays 5.
        // Scaling 95 by itself would give about 142 and widen the gap.
        if (flags & (kStretchH | kMoveH)) {
            rc.l = g.l + Scale(init.l, g.l, g.r, dx);
            if (!(flags & kStretchH))
                rc.r = rc.l + (init.r - init.l);
            else if (nextOrigin)
                rc.r = g.l + Scale(*nextOrigin, g.l, g.r, dx) + (init.r - *nextOrigin);
            else
                rc.r = g.l + Scale(init.r, g.l, g.r, dx);
        }
        if (flags & (kStretchV | kMoveV)) {
            rc.t = g.t + Scale(init.t, g.t, g.b, dy);
            if (!(flags & kStretchV))
                rc.b = rc.t + (init.b - init.t);
            else if (nextOrigin)
                rc.b = g.t + Scale(*nextOrigin, g.t, g.b, dy) + (init.b - *nextOrigin);
            else
                rc.b = g.t + Scale(init.b, g.t, g.b, dy);
        }
    } else {
        // Alone, a control takes the whole growth: one from 20 to 100 with dx 30 becomes 20 to 130
        // when stretched and 50 to 130 when moved. With both flags set, moving decides here, while
        // in a group stretching does.
        if (flags & (kStretchH | kMoveH)) {
            rc.r = init.r + dx;
            if (flags & kMoveH)
                rc.l = init.l + dx;
        }
        if (flags & (kStretchV | kMoveV)) {
            rc.b = init.b + dy;
            if (flags & kMoveV)
                rc.t = init.t + dy;
        }
    }
    if (flags & kRepaint)
        item.control->update();
    if (flags & 0x1F)
        SetRect(item.control, FromEdges(rc));
}
