// The tool registry, the base tool and the select tool.
#include "canvas/drawtool.h"

#include <QApplication>
#include <algorithm>

#include "canvas/canvassettings.h"
#include "canvas/kindhooks.h"
#include "canvas/veltranoview.h"
#include "model/veltranodoc.h"
#include "shell/pagecommandcalls.h"

// One state for all tools: the select tool's drag and the base tool's press and release work on
// the same fields.
CDrawTool::SharedState CDrawTool::s_state;

namespace {

// A local static is built on first use, so a tool constructed during static initialisation in
// another source file finds the list ready. The list does not own the tools.
std::vector<CDrawTool*>& Registry()
{
    static std::vector<CDrawTool*> tools;
    return tools;
}

// A table's column and row strips are not size handles.
constexpr int kTableColumnStrip = 12;
constexpr int kTableRowStrip = 13;

// The class is looked up once, on the first call; if the name is not registered by then, no object
// counts as a table.
bool IsTable(const CWebBase* obj)
{
    static const CRuntimeClass* table = CRuntimeClass::FromName("CWebTable");
    return table && obj->IsKindOf(table);
}

// The image map moves its selected hot spot instead of itself.
bool IsImageMapWithHotSpot(const CWebBase* obj)
{
    // The hook is optional; without it no object is taken for an image map with a selected spot.
    auto query = KindHooks().hasSelectedHotSpot;
    return query && query(obj);
}

} // namespace

// ---------------------------------------------------------------- registry

CDrawTool::CDrawTool(int id) : m_nId(id) { Registry().push_back(this); }

// Leaves the list so that FindTool and Tools cannot hand out a pointer to a destroyed tool.
CDrawTool::~CDrawTool()
{
    auto& tools = Registry();
    tools.erase(std::remove(tools.begin(), tools.end(), this), tools.end());
}

// With two tools of the same id, the one registered first is found; an unknown id gives null.
CDrawTool* CDrawTool::FindTool(int id)
{
    for (CDrawTool* tool : Registry())
        if (tool->m_nId == id)
            return tool;
    return nullptr;
}

const std::vector<CDrawTool*>& CDrawTool::Tools() { return Registry(); }

void CDrawTool::ResetState() { s_state = SharedState(); }

// -------------------------------------------------------------- base tool

void CDrawTool::OnLButtonDown(CVeltranoView* view, unsigned flags, CPoint point)
{
    // Capture keeps moves and the release coming here when the pointer leaves the view. The points
    // stored below are client points, not page points.
    view->SetCapture();
    s_state.downFlags = flags;
    s_state.downPoint = point;
    s_state.lastClient = point;
}

void CDrawTool::OnLButtonDblClk(CVeltranoView*, unsigned, CPoint) {}

void CDrawTool::OnLButtonUp(CVeltranoView* view, unsigned, CPoint point)
{
    view->ReleaseCapture();
    // A release exactly on the press point counts as a plain click and returns to the select tool;
    // a drag of even one pixel keeps the current tool.
    if (point == s_state.downPoint)
        s_state.currentTool = kSelectTool;
}

void CDrawTool::OnMouseMove(CVeltranoView* view, unsigned, CPoint point)
{
    s_state.lastClient = point;
    view->SetToolCursor(Qt::ArrowCursor);
}

void CDrawTool::OnProperties(CVeltranoView*) {}
void CDrawTool::OnEditHTML(CVeltranoView*) {}
void CDrawTool::OnCancel() { s_state.currentTool = kSelectTool; }

// ------------------------------------------------------------ select tool

CSelectTool::CSelectTool() : CDrawTool(kSelectTool) {}

// Decides what the drag will be, in this order: sizing by a handle of the single selected object,
// moving the object under the pointer, or a rubber band when neither applies. The base call at the
// end of each path captures the mouse, which OnMouseMove and OnLButtonUp test for.
void CSelectTool::OnLButtonDown(CVeltranoView* view, unsigned flags, CPoint point)
{
    const CPoint p = view->ClientToPage(point);
    s_state.dragState = None;
    const auto& sel = view->Selection();

    if (sel.size() == 1 && sel.front()->IsVisible()) {
        CWebBase* only = sel.front();
        const int h = only->HitTest(p, view, TRUE);
        s_state.dragHandle = h;
        if (h != 0)
            s_state.dragState = Size;
        // A strip hit is not a sizing drag, so the press goes on to the object lookup below.
        if (IsTable(only) && (h == kTableColumnStrip || h == kTableRowStrip))
            s_state.dragState = None;
    }
    // Returns before the lookup, so pressing a handle does not change the selection even if
    // another object lies under it.
    if (s_state.dragState == Size) {
        s_state.lastPage = p;
        CDrawTool::OnLButtonDown(view, flags, point);
        return;
    }

    CWebBase* obj = view->GetDocument()->ObjectAt(p);
    // With Ctrl only an object already selected can be dragged. On anything else the state stays
    // None and a rubber band starts below.
    if (flags & kMkControl) {
        if (obj && obj->IsVisible() && view->IsSelected(obj)) {
            s_state.dragState = Move;
            obj->OnLButtonDown(view, flags, p);
        }
    } else if (obj && obj->IsVisible()) {
        s_state.dragState = (IsTable(obj) && view->IsTextEditing()) ? None : Move;
        if (!view->IsSelected(obj))
            view->Select(obj, (flags & kMkShift) != 0);
        else if (flags & kMkShift)
            view->Deselect(obj);
        // Asked again because Shift may just have deselected the object, which then is not told of
        // the press.
        if (view->IsSelected(obj))
            obj->OnLButtonDown(view, flags, p);
    }

    if (s_state.dragState == None) {
        if (!(flags & kMkShift)) {
            view->Select(nullptr, false);
            view->Repaint();
        }
        s_state.dragState = NetSelect;
        view->SetRubberBand(CRect(point, point), true);
    }
    // The press point is stored unsnapped; DragTo measures its first step from it.
    s_state.lastPage = p;
    CDrawTool::OnLButtonDown(view, flags, point);
}

void CSelectTool::OnMouseMove(CVeltranoView* view, unsigned flags, CPoint point)
{
    if (!view->HasCapture()) {
        if (s_state.currentTool == kSelectTool)
            Hover(view, point);
        return;
    }
    if (s_state.dragState == NetSelect) {
        view->SetRubberBand(CRect(s_state.downPoint, point), true);
        CDrawTool::OnMouseMove(view, flags, point);
        return;
    }
    DragTo(view, flags, point);
}

// Moves or sizes by the step since the last call, not since the press. With an effective spacing
// of 10, a press at x 12 and a move to 27 give p 20 and a step of 8; an object at 10 goes to 18
// and snaps back to 10. The next move, to 31, gives a step of 10 and puts it at 20.
void CSelectTool::DragTo(CVeltranoView* view, unsigned flags, CPoint point)
{
    const bool snap = CanvasSettings().m_bSnapToGrid;
    CPoint p = view->ClientToPage(point);
    // Not snapped while the pointer rests: a press at 12 would become 10 and shift the objects
    // although nothing moved.
    if (p != s_state.lastPage && snap)
        p = SnapPoint(p);
    CSize d = p - s_state.lastPage;
    const bool moved = d.cx != 0 || d.cy != 0;
    // Copy: form membership may not change the selection, but a kind's
    // SetRect may call back into the view.
    const std::vector<CWebBase*> sel = view->Selection();

    if (s_state.dragState == Move) {
        // Nothing goes to a negative coordinate: the whole selection stops
        // when its first object reaches the edge.
        for (CWebBase* obj : sel) {
            CRect r = obj->GetRect();
            r.OffsetRect(d);
            if (snap && moved)
                r = SnapRect(r);
            // Here the hot spot moves and not the object, so the object's own rectangle must not
            // hold back the step.
            if (IsImageMapWithHotSpot(obj))
                continue;
            // The shortened step carries over to the next objects. With lefts of 5 and 20 and a
            // step of -8, the first would land at -3, so the step becomes -5 and they end at 0 and
            // 15, their distance kept.
            if (r.left < 0)
                d.cx += -r.left;
            if (r.top < 0)
                d.cy += -r.top;
        }
    }
    for (CWebBase* obj : sel) {
        if (flags & kMkShift)
            QApplication::beep();
        if (s_state.dragState == Move) {
            CRect r = obj->GetRect();
            r.OffsetRect(d);
            if (snap && (d.cx != 0 || d.cy != 0))
                r = SnapRect(r);
            obj->SetRect(r, view);
            UpdateFormMembership(view, obj);
            HighlightFormUnder(view, obj);
        } else if (s_state.dragHandle != 0) {
            // A handle is not taken to a negative coordinate; the object keeps its last size until
            // the pointer is back on the page.
            if (p.x >= 0 && p.y >= 0) {
                obj->MoveHandleTo(s_state.dragHandle, p, view);
                UpdateFormMembership(view, obj);
            }
            HighlightFormUnder(view, obj);
        }
    }
    view->InvalidateAll();
    s_state.lastPage = p;
    s_state.lastClient = point;

    // The calls above may have changed the tool; the cursor is then no longer this tool's to set.
    if (s_state.currentTool != kSelectTool)
        return;
    if (s_state.dragState == Size && !sel.empty())
        view->SetToolCursor(sel.front()->GetHandleCursor(s_state.dragHandle));
    else if (s_state.dragState == Move)
        view->SetToolCursor(Qt::SizeAllCursor);
    else
        CDrawTool::OnMouseMove(view, flags, point);
}

// Handles are tested before the body because they share its edges and need their own cursor. With
// several objects selected only their rectangles are tested, so no handle cursor appears.
void CSelectTool::Hover(CVeltranoView* view, CPoint point)
{
    const CPoint p = view->ClientToPage(point);
    s_state.lastClient = point;
    const auto& sel = view->Selection();
    if (sel.size() == 1) {
        CWebBase* obj = sel.front();
        if (const int h = obj->HitTest(p, view, TRUE); h != 0) {
            if (obj->IsLocked())
                view->SetLockedCursor();
            else
                view->SetToolCursor(obj->GetHandleCursor(h));
            return;
        }
        if (obj->HitTest(p, view, FALSE) != 0) {
            if (obj->IsLocked())
                view->SetLockedCursor();
            else
                view->SetToolCursor(Qt::SizeAllCursor);
            return;
        }
    }
    for (CWebBase* obj : sel) {
        // Normalized because a rectangle with swapped edges contains no point.
        if (obj->GetNormalizedRect().PtInRect(p)) {
            view->SetToolCursor(Qt::SizeAllCursor);
            return;
        }
    }
    view->SetToolCursor(Qt::ArrowCursor);
}

void CSelectTool::OnLButtonUp(CVeltranoView* view, unsigned flags, CPoint point)
{
    if (view->HasCapture()) {
        if (s_state.dragState == NetSelect) {
            view->SetRubberBand(CRect(), false);
            // Uses the last move's point, so the area selected is the band last drawn. Dragging up
            // or left swaps its edges, hence the normalizing.
            CRect band(s_state.downPoint, s_state.lastClient);
            band.NormalizeRect();
            view->SelectInRect(band, (flags & kMkControl) == 0);
        } else if (s_state.dragState == Move || s_state.dragState == Size) {
            view->GetDocument()->UpdateAllViews(view, 0, nullptr);
        }
        if (s_state.dragState == Move) {
            // Objects take page points, as on mouse-down.
            const CPoint p = view->ClientToPage(point);
            CWebBase* obj = view->GetDocument()->ObjectAt(p);
            // The release reaches the topmost hit only if it is selected, so an unselected object
            // under the pointer hears nothing.
            if (obj && view->IsSelected(obj))
                obj->OnLButtonUp(view, flags, p);
        }
    }
    // Comes last because it releases the capture tested above.
    CDrawTool::OnLButtonUp(view, flags, point);
}

// With Shift a double click only deselects; otherwise it opens nothing unless exactly one object
// is selected.
void CSelectTool::OnLButtonDblClk(CVeltranoView* view, unsigned flags, CPoint point)
{
    if (flags & kMkShift) {
        if (CWebBase* obj = view->GetDocument()->ObjectAt(view->ClientToPage(point)))
            view->Deselect(obj);
        return;
    }
    if (view->Selection().size() == 1)
        view->Selection().front()->OnDoubleClick(view);
}

// Does nothing for an empty or multiple selection.
void CSelectTool::OnProperties(CVeltranoView* view)
{
    if (view->Selection().size() == 1)
        view->OpenObjectProperties(view->Selection().front());
}

void CSelectTool::OnEditHTML(CVeltranoView* view)
{
    // The command marks the page modified and takes a snapshot on OK.
    if (view->Selection().size() == 1)
        PageCommandCalls().objectHtml(*view->Selection().front());
}

