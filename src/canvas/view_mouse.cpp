// Mouse, keys and auto-scroll: events reach the current tool here, and the
// release of a drag records one undo step.
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "canvas/canvassettings.h"
#include "canvas/drawtool.h"
#include "canvas/inplaceeditor.h"
#include "canvas/pagecontainer.h"
#include "canvas/veltranoview.h"
#include "model/veltranodoc.h"

namespace {

// Twenty ticks a second while a button is held; AutoScrollPeriod counts in these ticks.
constexpr int kAutoScrollMs = 50;

unsigned KeyFlags(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons)
{
    unsigned flags = 0;
    // Qt leaves the button just released out of buttons(), so a plain left release arrives without
    // kMkLButton, while moves during the drag carry it.
    if (buttons & Qt::LeftButton)
        flags |= kMkLButton;
    if (mods & Qt::ShiftModifier)
        flags |= kMkShift;
    if (mods & Qt::ControlModifier)
        flags |= kMkControl;
    return flags;
}

// The cast drops the fraction: 10.9 becomes 10.
CPoint ToCPoint(const QPointF& p) { return CPoint(static_cast<int>(p.x()), static_cast<int>(p.y())); }

// A padlock over the arrow: the object under the cursor is locked.
QCursor LockedCursor()
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QPolygon arrow({QPoint(0, 0), QPoint(0, 15), QPoint(4, 11), QPoint(7, 17), QPoint(9, 16),
                          QPoint(6, 10), QPoint(11, 10)});
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawPolygon(arrow);
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, so 180 * 16 is the upper half circle, the
    // shackle of the padlock.
    p.drawArc(QRect(15, 12, 8, 10), 0, 180 * 16);
    p.fillRect(QRect(13, 17, 12, 9), Qt::black);
    // Inset by one pixel on each side, this fill leaves the black rectangle beneath showing as an
    // outline.
    p.fillRect(QRect(14, 18, 10, 7), QColor(220, 180, 40));
    // Painting must end before the pixmap is handed to the cursor, as the painter is still in
    // scope. The hot spot (0, 0) is the tip of the arrow.
    p.end();
    return QCursor(pm, 0, 0);
}

} // namespace

// ----------------------------------------------------------- Qt events

void CVeltranoView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    HandleLButtonDown(KeyFlags(event->modifiers(), event->buttons()), ToCPoint(event->position()));
}

void CVeltranoView::mouseMoveEvent(QMouseEvent* event)
{
    HandleMouseMove(KeyFlags(event->modifiers(), event->buttons()), ToCPoint(event->position()));
}

void CVeltranoView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    HandleLButtonUp(KeyFlags(event->modifiers(), event->buttons()), ToCPoint(event->position()));
}

void CVeltranoView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt delivers the second press of a double click here instead of to mousePressEvent, and its
    // release still reaches HandleLButtonUp.
    if (event->button() == Qt::LeftButton)
        HandleLButtonDblClk(KeyFlags(event->modifiers(), event->buttons()), ToCPoint(event->position()));
}

void CVeltranoView::wheelEvent(QWheelEvent* event)
{
    // With Shift or Ctrl held the wheel event is consumed, so the page does not scroll.
    if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) {
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

// -------------------------------------------------------------- handlers

void CVeltranoView::HandleLButtonDown(unsigned flags, CPoint point)
{
    if (!m_bActive)
        return;
    // The editor is closed before the tool sees the press, and the keyboard focus comes back to
    // the view.
    if (IsTextEditing()) {
        EndTextEditing();
        setFocus();
    }
    if (CDrawTool* tool = CDrawTool::FindTool(CDrawTool::CurrentTool())) {
        // The timer runs from press to release, and only if there is a tool to drag with.
        m_scrollTimer.start(kAutoScrollMs, this);
        tool->OnLButtonDown(this, flags, point);
    }
    UpdateRulers(3, point.x, point.y);
}

void CVeltranoView::HandleMouseMove(unsigned flags, CPoint point)
{
    if (!m_bActive)
        return;
    // Moves are passed on with or without a button down; the tool tells them apart by the flags.
    if (CDrawTool* tool = CDrawTool::FindTool(CDrawTool::CurrentTool()))
        tool->OnMouseMove(this, flags, point);
    UpdateRulers(3, point.x, point.y);
}

void CVeltranoView::HandleLButtonUp(unsigned flags, CPoint point)
{
    if (!m_bActive)
        return;
    m_scrollTimer.stop();
    if (CDrawTool* tool = CDrawTool::FindTool(CDrawTool::CurrentTool()))
        tool->OnLButtonUp(this, flags, point);
    UpdateScrollSize(true);
    // Shift held at the release keeps the current tool for another object; otherwise the view
    // falls back to selecting. The tool has had its release by now, so the switch cannot cut its
    // work short.
    if (!(flags & kMkShift))
        CDrawTool::SetCurrentTool(CDrawTool::kSelectTool);
    // A whole drag is one undo step, recorded here at the release.
    if (m_doc && m_doc->GetGeometryChanged()) {
        m_doc->RecordEdit();
        m_doc->SetGeometryChanged(FALSE);
        InvalidateAll();
    }
    ClearFormHighlights();
}

void CVeltranoView::HandleLButtonDblClk(unsigned flags, CPoint point)
{
    if (!m_bActive)
        return;
    if (IsTextEditing()) {
        EndTextEditing();
        setFocus();
    }
    if (CDrawTool* tool = CDrawTool::FindTool(CDrawTool::CurrentTool()))
        tool->OnLButtonDblClk(this, flags, point);
}

void CVeltranoView::HandleCancel()
{
    ReleaseCapture();
    SetRubberBand(CRect(), false);
    // The tool in use must hear of the cancel before the select tool replaces it.
    if (CDrawTool* tool = CDrawTool::FindTool(CDrawTool::CurrentTool()))
        tool->OnCancel();
    CDrawTool::SetCurrentTool(CDrawTool::kSelectTool);
}

// ----------------------------------------------------------- tool support

void CVeltranoView::SetToolCursor(Qt::CursorShape shape) { viewport()->setCursor(shape); }

void CVeltranoView::SetLockedCursor()
{
    // Built at the first call and then reused; a QPixmap cannot be made before the application
    // object exists, so this is not a file-level constant.
    static const QCursor locked = LockedCursor();
    viewport()->setCursor(locked);
}

void CVeltranoView::SetRubberBand(const CRect& client, bool show)
{
    m_rubberBand = client;
    m_bShowRubberBand = show;
    viewport()->update();
}

void CVeltranoView::ClearFormHighlights()
{
    if (!m_doc)
        return;
    bool any = false;
    for (const auto& obj : m_doc->GetObjects()) {
        if (CPageContainer* c = AsContainer(obj.get()); c && c->GetDropHighlight()) {
            c->SetDropHighlight(false);
            any = true;
        }
    }
    // Repaints only if some highlight was really on, since this runs at every release.
    if (any)
        InvalidateAll();
}

namespace {

// The next cascade point: one grid step on, back to the start past x 500.
CPoint AdvanceInsertPoint(CPoint p)
{
    const CAppSettings& s = CanvasSettings();
    p.x += s.m_nHorzSpace;
    p.y += s.m_nVertSpace;
    // Only x is tested, but both coordinates start over. With a spacing of 10 by 10, (480, 480)
    // leads to (490, 490), and the next step reaches 500 and gives (10, 10).
    if (p.x >= 500)
        p = CPoint(s.m_nHorzSpace, s.m_nVertSpace);
    return SnapPoint(p);
}

} // namespace

void CVeltranoView::OnToolCommand(int id)
{
    CDrawTool::SetCurrentTool(id);
    // With drag and drop enabled the command only arms the tool, and the user places the object
    // with the mouse. Otherwise the rest of the method places one at once.
    if (CanvasSettings().m_bEnableDragDrop)
        return;
    // Moves on before the active test, so the point advances even when nothing is placed.
    m_ptNextInsert = AdvanceInsertPoint(m_ptNextInsert);
    if (!m_bActive)
        return;
    EndTextEditing();
    setFocus();
    if (CDrawTool* tool = CDrawTool::FindTool(id)) {
        const CPoint end = SnapPoint(m_ptNextInsert + CSize(150, 150));
        // A press, move and release are played to the tool as if the user had dragged out 150 by
        // 150. They go straight to the tool and not through the Handle methods, so no scroll timer
        // starts and the undo step has to be recorded below.
        tool->OnLButtonDown(this, 0, m_ptNextInsert);
        tool->OnMouseMove(this, 0, end);
        tool->OnLButtonUp(this, 0, end);
    }
    if (m_doc && m_doc->GetGeometryChanged()) {
        m_doc->RecordEdit();
        m_doc->SetGeometryChanged(FALSE);
    }
    CDrawTool::SetCurrentTool(CDrawTool::kSelectTool);
}

void CVeltranoView::InsertObjectAtNextPoint(int id)
{
    CDrawTool::SetCurrentTool(id);
    // Plays the same drag as OnToolCommand, but whatever the drag and drop setting or active
    // state, and without snapping the end point. The cascade point advances only if the tool
    // exists.
    if (CDrawTool* tool = CDrawTool::FindTool(id)) {
        m_ptNextInsert = AdvanceInsertPoint(m_ptNextInsert);
        const CPoint end = m_ptNextInsert + CSize(150, 150);
        tool->OnLButtonDown(this, 0, m_ptNextInsert);
        tool->OnMouseMove(this, 0, end);
        tool->OnLButtonUp(this, 0, end);
    }
    if (m_doc && m_doc->GetGeometryChanged()) {
        m_doc->RecordEdit();
        m_doc->SetGeometryChanged(FALSE);
    }
    CDrawTool::SetCurrentTool(CDrawTool::kSelectTool);
    setFocus();
}

// ------------------------------------------------------------------- keys

void CVeltranoView::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Tab:
        SelectNextObject(false);
        return;
    // Qt reports Shift+Tab as its own key, Backtab. Both reach this switch only because
    // focusNextPrevChild refuses to move the focus.
    case Qt::Key_Backtab:
        SelectNextObject(true);
        return;
    case Qt::Key_Left: MoveSelectionBy(-1, 0, !ctrl); return;
    case Qt::Key_Up: MoveSelectionBy(0, -1, !ctrl); return;
    case Qt::Key_Right: MoveSelectionBy(1, 0, !ctrl); return;
    case Qt::Key_Down: MoveSelectionBy(0, 1, !ctrl); return;
    case Qt::Key_Escape: HandleCancel(); return;
    default: break;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

// Tab belongs to the page's object order, not to focus changes.
bool CVeltranoView::focusNextPrevChild(bool) { return false; }

// ------------------------------------------------------------ auto-scroll

int CVeltranoView::AutoScrollPeriod(int distance) { return std::max(1, 5 - distance / 20); }

void CVeltranoView::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_scrollTimer.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    // The cursor position is read afresh at each tick, so scrolling goes on while the mouse is
    // held still outside the zone.
    AutoScrollTick(QCursor::pos());
}

void CVeltranoView::AutoScrollTick(QPoint c)
{
    if (CDrawTool::IsNetSelecting())
        return;
    // One counter serves both scroll bars, and each step below tests it against its own period.
    ++m_nScrollTicks;
    // The client rectangle in global coordinates, shifted (not shrunk) by 10.
    QRect z(viewport()->mapToGlobal(QPoint(0, 0)), viewport()->size());
    // For a viewport at global (100, 100) sized 400 by 300 the zone is 110 to 510 across and 110
    // to 410 down. A cursor at y 105, still inside the viewport, already scrolls up, while
    // scrolling down starts only below 410.
    z.translate(10, 10);
    // The far edges are computed because QRect::bottom() and right() give one less than top plus
    // height and left plus width.
    const int top = z.top(), bottom = z.top() + z.height(), left = z.left(), right = z.left() + z.width();
    auto step = [this](QScrollBar* bar, int distance, int direction) {
        // The farther out the cursor, the shorter the wait: 10 pixels give a period of 5, a step
        // each 250 ms; 40 give 3, or 150 ms; from 80 on it is 1, every tick. The floor of 1 also
        // keeps this from dividing by zero at 100.
        if (m_nScrollTicks % AutoScrollPeriod(distance) == 0)
            bar->triggerAction(direction < 0 ? QAbstractSlider::SliderSingleStepSub
                                             : QAbstractSlider::SliderSingleStepAdd);
    };
    if (c.y() < top)
        step(verticalScrollBar(), top - c.y(), -1);
    else if (c.y() > bottom)
        step(verticalScrollBar(), c.y() - bottom, 1);
    // Tested apart from the vertical case, so a cursor beyond a corner scrolls both ways.
    if (c.x() < left)
        step(horizontalScrollBar(), left - c.x(), -1);
    else if (c.x() > right)
        step(horizontalScrollBar(), c.x() - right, 1);
}
