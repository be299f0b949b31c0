// The selection: exclusive and additive selection, groups, containers and
// their children, the rubber band, Select All, Tab order and arrow keys.
#include <algorithm>

#include "canvas/canvassettings.h"
#include "canvas/drawtool.h"
#include "canvas/inplaceeditor.h"
#include "canvas/kindhooks.h"
#include "canvas/pagecontainer.h"
#include "canvas/veltranoview.h"
#include "model/veltranodoc.h"

// Compares pointers only, so obj is not dereferenced and a null obj may be passed.
bool CVeltranoView::IsSelected(const CWebBase* obj) const
{
    return std::find(m_selection.begin(), m_selection.end(), obj) != m_selection.end();
}

// Keeps the order of the remaining objects, because SelectNextObject starts from the front one. It
// does not repaint; Deselect adds that.
void CVeltranoView::RemoveFromSelection(const CWebBase* obj)
{
    m_selection.erase(std::remove(m_selection.begin(), m_selection.end(), obj), m_selection.end());
}

void CVeltranoView::ClearSelection()
{
    m_selection.clear();
    InvalidateAll();
}

// Takes out this one object only: the other members of its group stay selected.
void CVeltranoView::Deselect(CWebBase* obj)
{
    if (!IsSelected(obj))
        return;
    RemoveFromSelection(obj);
    InvalidateAll();
}

// Ends an open text edit first, then clears the selection unless add is true. The clearing comes
// before the checks on obj, so a null obj with add false simply empties the selection.
void CVeltranoView::Select(CWebBase* obj, bool add)
{
    if (IsTextEditing()) {
        EndTextEditing();
        setFocus();
    }
    if (!add) {
        InvalidateAll();
        m_selection.clear();
    }
    if (!obj || IsSelected(obj) || !obj->IsVisible())
        return;
    if (obj->GetGroupId() == -1) {
        // A container and its own children are never selected together.
        if (const CPageContainer* c = AsContainer(obj)) {
            for (int id : std::vector<int>(c->GetChildIds()))
                if (CWebBase* child = m_doc->FindObjectById(id))
                    Deselect(child);
        }
        // The same rule from the child's side: adding child 7 of form 3 drops form 3 and keeps the
        // other selected children.
        if (obj->GetParentId() != -1)
            if (CWebBase* parent = m_doc->FindObjectById(obj->GetParentId()))
                Deselect(parent);
        m_selection.push_back(obj);
        InvalidateAll();
        return;
    }
    // A group comes whole, visible or not, in document order after the member.
    m_selection.push_back(obj);
    InvalidateAll();
    for (const auto& other : m_doc->GetObjects())
        if (other->GetGroupId() == obj->GetGroupId() && !IsSelected(other.get()))
            m_selection.push_back(other.get());
}

// Adds to what is already selected; a caller that wants only the band's objects has to clear the
// selection first.
void CVeltranoView::SelectInRect(const CRect& clientRect, bool forms)
{
    const CRect r = ClientToPageRect(clientRect);
    std::vector<CWebBase*> objects;
    for (const auto& obj : m_doc->GetObjects())
        objects.push_back(obj.get());
    for (CWebBase* obj : objects)
        if (obj->Intersects(r))
            Select(obj, true);
    if (forms) {
        // Selecting a container again drops its children: the band over a
        // form and its contents ends with the form alone.
        for (CWebBase* obj : objects) {
            if (!AsContainer(obj) || !obj->Intersects(r))
                continue;
            // Select returns early for an object that is already selected, before it reaches the
            // step that drops the children, so the container is taken out first.
            Deselect(obj);
            Select(obj, true);
        }
    } else if (CWebBase* under = m_doc->ObjectAt(r.TopLeft()); under && !AsContainer(under)) {
        // Without forms, the object at the band's top-left corner is left out, unless it is a
        // container.
        Deselect(under);
    }
}

// Objects are added in document order under the rules of Select: an ungrouped form followed by its
// ungrouped, visible child ends with the child alone.
void CVeltranoView::SelectAll()
{
    if (IsTextEditing()) {
        m_pTextEditor->SelectAll();
        return;
    }
    for (const auto& obj : m_doc->GetObjects())
        Select(obj.get(), true);
}

void CVeltranoView::SelectNextObject(bool backwards)
{
    // Read before the edit is ended, because the cell hook below still needs to know that one was
    // open.
    const bool editing = IsTextEditing();
    if (editing) {
        EndTextEditing();
        setFocus();
    }
    if (auto nextCell = KindHooks().selectNextCell; nextCell && !m_selection.empty() &&
                                                   nextCell(m_selection.front(), editing, backwards))
        return;
    const auto& objects = m_doc->GetObjects();
    const int count = objects.GetCount();
    if (count == 0)
        return;
    if (m_selection.empty()) {
        Select(objects.GetAt(0), false);
        return;
    }
    // Wraps at both ends: with three objects, forward from 2 gives 0 and backward from 0 gives 2.
    // An object not found counts as before the first.
    const int at = objects.Find(m_selection.front());
    int next;
    if (backwards)
        next = at <= 0 ? count - 1 : at - 1;
    else
        next = (at < 0 || at + 1 >= count) ? 0 : at + 1;
    Select(objects.GetAt(next), false);
}

void CVeltranoView::MoveSelectionBy(int dx, int dy, bool move)
{
    if (m_selection.empty())
        return;
    const CAppSettings& s = CanvasSettings();
    // The key's direction is kept apart, since the loop below can change dx and dy, even to zero,
    // and the grid step further down depends on the direction.
    const int keyDx = dx, keyDy = dy;
    auto hotSpot = KindHooks().hasSelectedHotSpot;
    for (CWebBase* obj : m_selection) {
        CRect r = obj->GetRect();
        r.OffsetRect(dx, dy);
        r = SnapRect(r);
        if (hotSpot && hotSpot(obj))
            continue;
        // One step is shared by the whole selection. A left edge of 3 with dx -10, without
        // snapping, lands at -7, so dx becomes -3, and later objects are tested with -3.
        if (r.left < 0)
            dx += -r.left;
        if (r.top < 0)
            dy += -r.top;
    }
    // Works on a copy, so the loop stays valid even if a call made for an object changes
    // m_selection.
    const std::vector<CWebBase*> sel = m_selection;
    for (CWebBase* obj : sel) {
        // Keys never resize grouped objects.
        if (obj->GetGroupId() != -1 && !move)
            continue;
        CRect r = obj->GetRect();
        if (move) {
            r.OffsetRect(dx, dy);
        } else {
            r.right += dx;
            r.bottom += dy;
        }
        if (s.m_bSnapToGrid) {
            const int hs = CAppSettings::ClampSpace(s.m_nHorzSpace);
            const int vs = CAppSettings::ClampSpace(s.m_nVertSpace);
            const CPoint down = SnapPoint(r.TopLeft());
            // Right and down keys add one grid space to the snapped corner: if SnapPoint gives 20
            // and the spacing is 10, the left edge goes to 30. Left and up keys take the snapped
            // corner as it is.
            const int m = down.x + (keyDx > 0 ? hs : 0);
            const int n = down.y + (keyDy > 0 ? vs : 0);
            if (m != r.left || n != r.top)
                r.OffsetRect(m - r.left, n - r.top);
        }
        obj->SetRect(r, this);
        if (CDrawTool::FindTool(CDrawTool::CurrentTool()))
            UpdateFormMembership(this, obj);
    }
    OnObjectsChanged();
    InvalidateAll();
    // Every key is a step, also when nothing could move (an object at the
    // edge, a locked one); SetRect marked the page for what did move.
    m_doc->TakeSnapshot();
    m_doc->SetGeometryChanged(FALSE);
}
