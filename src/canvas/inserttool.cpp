// The insertion tools (one per insert command, objects from the factory),
// the form-control tool, and the container membership rules.
#include <memory>

#include "canvas/canvassettings.h"
#include "canvas/drawtool.h"
#include "canvas/objectfactory.h"
#include "canvas/pagecontainer.h"
#include "canvas/veltranoview.h"
#include "model/veltranodoc.h"

namespace {

// The object the last insertion created; the release finishes only that
// one, never an older selection the click happened to leave in place.
CWebBase* g_inserted = nullptr;
// Whether the page was modified before the press that began the insertion.
bool g_modifiedBefore = false;

constexpr int kHandleBottomRight = 5;

void RemoveAndDelete(CVeltranoView* view, CWebBase* obj)
{
    view->GetDocument()->RemoveObject(obj);
    view->RemoveFromSelection(obj);
    obj->Delete();
}

// Takes back an insertion that was cancelled or refused: the object goes,
// and the page is marked as it was before, since nothing of it changed
// (adding, sizing and removing the object marked it on the way).
void WithdrawInsertion(CVeltranoView* view, CWebBase* obj)
{
    RemoveAndDelete(view, obj);
    g_inserted = nullptr;
    CVeltranoDoc* doc = view->GetDocument();
    doc->SetGeometryChanged(FALSE);
    doc->SetModifiedFlag(g_modifiedBefore ? TRUE : FALSE);
}

// Starts an insertion with obj, already in the document: it alone is selected.
void BeginInsertion(CVeltranoView* view, CWebBase* obj, bool modifiedBefore)
{
    view->Select(obj, false);
    g_inserted = obj;
    g_modifiedBefore = modifiedBefore;
}

CWebBase* PendingInserted(CVeltranoView* view)
{
    CWebBase* first = view->FirstSelected();
    return first && first == g_inserted ? first : nullptr;
}

} // namespace

// ------------------------------------------------------------- insertion

CInsertTool::CInsertTool(int id) : CDrawTool(id) {}

void CInsertTool::OnLButtonDown(CVeltranoView* view, unsigned flags, CPoint point)
{
    CDrawTool::OnLButtonDown(view, flags, point);
    const CPoint p = view->ClientToPage(point);
    s_state.dragState = Size;
    s_state.dragHandle = kHandleBottomRight;
    g_inserted = nullptr;
    CVeltranoDoc* doc = view->GetDocument();
    if (CWebBase* obj = objectfactory::Create(GetId(), CRect(p, p), doc)) {
        const bool modified = doc->IsModified();
        doc->AddObject(obj);
        BeginInsertion(view, obj, modified);
    } else {
        // Nothing to size: the drag must not resize what was selected before.
        s_state.dragState = None;
        s_state.dragHandle = 0;
    }
    s_state.lastPage = p;
}

void CInsertTool::OnMouseMove(CVeltranoView* view, unsigned flags, CPoint point)
{
    view->SetToolCursor(Qt::CrossCursor);
    CSelectTool::Instance().OnMouseMove(view, flags, point);
}

bool CInsertTool::DiscardOnClick(CVeltranoView* view, CWebBase* obj, unsigned flags, CPoint point)
{
    if (point != s_state.downPoint)
        return false;
    WithdrawInsertion(view, obj);
    // The click without a drag selects as the select tool would.
    CSelectTool::Instance().OnLButtonDown(view, flags, point);
    CSelectTool::Instance().OnLButtonUp(view, flags, point);
    return true;
}

void CInsertTool::OnLButtonUp(CVeltranoView* view, unsigned flags, CPoint point)
{
    CWebBase* obj = PendingInserted(view);
    if (!obj) {
        CSelectTool::Instance().OnLButtonUp(view, flags, point);
        return;
    }
    if (DiscardOnClick(view, obj, flags, point))
        return;
    CRect r = obj->GetNormalizedRect();
    if (r.IsRectEmpty()) {
        // Objects refuse mirrored rectangles while they grow, so a drag up or
        // left leaves the new one empty: it takes the dragged box instead.
        CRect dragged(view->ClientToPage(s_state.downPoint), view->ClientToPage(point));
        dragged.NormalizeRect();
        if (!dragged.IsRectEmpty())
            r = dragged;
    }
    obj->SetRectDirect(r);
    // The new object is an edit even when no drag step resized it.
    view->GetDocument()->SetGeometryChanged(TRUE);
    // The drag ends before the kind's own step, which may open a dialog.
    CSelectTool::Instance().OnLButtonUp(view, flags, point);
    g_inserted = nullptr;
    const ObjectKind* kind = objectfactory::Find(GetId());
    if (kind && kind->finish && !kind->finish(obj, view)) {
        // Nothing is left of the insertion to record as an edit.
        WithdrawInsertion(view, obj);
        view->InvalidateAll();
    }
}

// ---------------------------------------------------------- form controls

CFormControlTool::CFormControlTool(int id) : CInsertTool(id) {}

void CFormControlTool::OnLButtonDown(CVeltranoView* view, unsigned flags, CPoint point)
{
    CDrawTool::OnLButtonDown(view, flags, point);
    const CPoint p = view->ClientToPage(point);
    auto* placeholder = new CWebBase(CRect(p, p));
    const bool modified = view->GetDocument()->IsModified();
    view->GetDocument()->AddObject(placeholder);
    BeginInsertion(view, placeholder, modified);
    s_state.dragState = Size;
    s_state.dragHandle = kHandleBottomRight;
    s_state.lastPage = p;
}

void CFormControlTool::OnLButtonUp(CVeltranoView* view, unsigned flags, CPoint point)
{
    CWebBase* placeholder = PendingInserted(view);
    if (!placeholder) {
        CSelectTool::Instance().OnLButtonUp(view, flags, point);
        return;
    }
    if (DiscardOnClick(view, placeholder, flags, point))
        return;
    RemoveAndDelete(view, placeholder);
    g_inserted = nullptr;
    const CPoint p = view->ClientToPage(s_state.downPoint);
    CVeltranoDoc* doc = view->GetDocument();
    if (CWebBase* control = objectfactory::Create(GetId(), CRect(p, p), doc)) {
        doc->AddObject(control);
        view->Select(control, false);
        // Buttons take a fixed size; check boxes and radio buttons a small square.
        const CSize size = GetId() == 5010 ? CSize(75, 24) : CSize(10, 10);
        control->SetRect(CRect(p, size), view);
        UpdateFormMembership(view, control);
        view->OnObjectsChanged();
    }
    CSelectTool::Instance().OnLButtonUp(view, flags, point);
}

// ------------------------------------------------------ container membership

bool StrictlyContains(const CRect& outer, const CRect& inner)
{
    return outer.left < inner.left && outer.top < inner.top && inner.right < outer.right &&
           inner.bottom < outer.bottom;
}

void UpdateFormMembership(CVeltranoView* view, CWebBase* obj)
{
    if (!obj || AsContainer(obj))
        return;
    CVeltranoDoc* doc = view->GetDocument();
    const CRect r = obj->GetNormalizedRect();
    for (const auto& ptr : doc->GetObjects()) {
        CWebBase* form = ptr.get();
        CPageContainer* container = AsContainer(form);
        if (!container || !form->IsVisible() || !StrictlyContains(form->GetNormalizedRect(), r))
            continue;
        const int old = obj->GetParentId();
        if (old != -1 && old != form->GetId()) {
            if (CWebBase* previous = doc->FindObjectById(old))
                previous->RemoveChild(obj->GetId());
        }
        container->AddChild(obj->GetId());
        obj->SetParentId(form->GetId());
        return;
    }
    if (obj->GetParentId() != -1) {
        if (CWebBase* previous = doc->FindObjectById(obj->GetParentId()))
            previous->RemoveChild(obj->GetId());
        obj->SetParentId(-1);
    }
}

void HighlightFormUnder(CVeltranoView* view, CWebBase* obj)
{
    if (!obj || AsContainer(obj))
        return;
    const CRect r = obj->GetNormalizedRect();
    for (const auto& ptr : view->GetDocument()->GetObjects()) {
        CPageContainer* container = AsContainer(ptr.get());
        if (!container || !ptr->IsVisible())
            continue;
        if (StrictlyContains(ptr->GetNormalizedRect(), r)) {
            container->SetDropHighlight(true);
            return;
        }
        container->SetDropHighlight(false);
    }
}

// ---------------------------------------------------------------- registry

namespace {

// Every tool, in registration order; ids 5012 (Link), 5038 and 5040 have none.
CSelectTool s_selectTool;
CInsertTool s_line(5001), s_text(5002), s_image(5003), s_marquee(5004);
CFormControlTool s_pushButton(5010), s_radio(5008), s_checkBox(5007);

struct InsertTools
{
    std::vector<std::unique_ptr<CInsertTool>> tools;
    InsertTools()
    {
        for (int id : {5005, 5006, 5009, 5011, 5013, 5014, 5015, 5016, 5017, 5020, 5019, 5018})
            tools.push_back(std::make_unique<CInsertTool>(id));
        for (int id = 5021; id <= 5037; ++id)
            tools.push_back(std::make_unique<CInsertTool>(id));
        tools.push_back(std::make_unique<CInsertTool>(5039));
        for (int id = 5041; id <= 5052; ++id)
            tools.push_back(std::make_unique<CInsertTool>(id));
    }
};
InsertTools s_insertTools;

} // namespace

CSelectTool& CSelectTool::Instance() { return s_selectTool; }
