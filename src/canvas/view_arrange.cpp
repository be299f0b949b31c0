// Arranging the selection: alignment to the last selected object, even
// spacing, centring in the page, stacking order, locks and groups. Each
// command is one undo step.
#include <algorithm>

#include "canvas/canvassettings.h"
#include "canvas/pagecontainer.h"
#include "canvas/veltranoview.h"
#include "model/veltranodoc.h"
#include "shell/commandids.h"

// Changes the places, sizes, stacking, locks or groups of objects, taking them from m_selection
// or, for locking all, from the whole document. The commands write straight into the objects and
// then call AfterEdit, which repaints, has the document record the edit, and only then clears the
// geometry flag, so the flag still stands as the edit left it while recording. Alignment, spacing
// and centring also call OnObjectsChanged afterwards. A command that returns early does so before
// AfterEdit and so records no edit.
void CVeltranoView::AfterEdit()
{
    InvalidateAll();
    m_doc->RecordEdit();
    m_doc->SetGeometryChanged(FALSE);
}

void CVeltranoView::OnAlign(int id)
{
    if (m_selection.size() < 2)
        return;
    const CRect ref = m_selection.back()->GetNormalizedRect();
    // SetRect is handed this view, so the loop runs over a copy that stays valid even if
    // m_selection changes meanwhile.
    const std::vector<CWebBase*> sel = m_selection;
    for (CWebBase* obj : sel) {
        if (obj == sel.back())
            continue;
        CRect r = obj->GetNormalizedRect();
        switch (id) {
        case cmd::AlignLeft: r.OffsetRect(ref.left - r.left, 0); break;
        case cmd::AlignRight: r.OffsetRect(ref.right - r.right, 0); break;
        case cmd::AlignTop: r.OffsetRect(0, ref.top - r.top); break;
        case cmd::AlignBottom: r.OffsetRect(0, ref.bottom - r.bottom); break;
        // The size commands keep the left or top edge and move only the opposite one.
        case cmd::SameWidth: r.right = r.left + ref.Width(); break;
        case cmd::SameHeight: r.bottom = r.top + ref.Height(); break;
        case cmd::SameBoth:
            r.right = r.left + ref.Width();
            r.bottom = r.top + ref.Height();
            break;
        case cmd::AlignHorzCenter:
            // Halves are whole-number divisions. With the reference at left 100 and width 51 its
            // centre is 125; an object at left 10 and width 20 has centre 20, so it shifts by 105
            // to left 115.
            r.OffsetRect((ref.left + ref.Width() / 2) - (r.left + r.Width() / 2), 0);
            break;
        case cmd::AlignVertCenter:
            r.OffsetRect(0, (ref.top + ref.Height() / 2) - (r.top + r.Height() / 2));
            break;
        // The id is the same for every object, so an unknown one leaves here before any rectangle
        // is set.
        default: return;
        }
        obj->SetRect(r, this);
    }
    AfterEdit();
    OnObjectsChanged();
}

void CVeltranoView::OnSpaceEvenly(int id)
{
    if (m_selection.size() < 2)
        return;
    const bool across = id == cmd::SpaceAcross;
    // Sorting a copy keeps m_selection in its own order, on which OnAlign depends for its
    // reference object.
    std::vector<CWebBase*> work = m_selection;
    auto key = [across](const CWebBase* o) {
        const CRect r = o->GetNormalizedRect();
        return across ? r.left : r.top;
    };
    // A stable sort: equal keys keep their selection order.
    std::stable_sort(work.begin(), work.end(), [&](const CWebBase* a, const CWebBase* b) { return key(a) < key(b); });
    const CAppSettings& s = CanvasSettings();
    const CRect first = work.front()->GetNormalizedRect();
    // The first object in sorted order stays put and next is where the following one starts. With
    // a space of 10 and a first right edge of 50, an object 30 wide goes to 60 and the one after
    // it to 100.
    int next = across ? first.right + s.m_nHorzSpace : first.bottom + s.m_nVertSpace;
    for (size_t i = 1; i < work.size(); ++i) {
        CRect r = work[i]->GetNormalizedRect();
        if (across) {
            r.OffsetRect(next - r.left, 0);
            next += s.m_nHorzSpace + r.Width();
        } else {
            r.OffsetRect(0, next - r.top);
            next += s.m_nVertSpace + r.Height();
        }
        // Stored directly: spacing ignores locks and leaves children in place.
        work[i]->SetRectDirect(r);
    }
    AfterEdit();
    OnObjectsChanged();
}

void CVeltranoView::OnCenterInPage(bool vertical)
{
    if (m_selection.empty())
        return;
    // The box grows to hold the whole selection, so the objects move as one block and keep their
    // distances from each other.
    CRect box = m_selection.front()->GetNormalizedRect();
    for (CWebBase* obj : m_selection) {
        const CRect r = obj->GetNormalizedRect();
        box.SetRect(std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right),
                    std::max(box.bottom, r.bottom));
    }
    const CSize page = m_doc->GetPageSize();
    // On a page 750 wide, a box at left 100 and 200 wide gives 375 - 100 - 100, a shift of 175 to
    // left 275.
    const int dx = vertical ? 0 : page.cx / 2 - box.Width() / 2 - box.left;
    const int dy = vertical ? page.cy / 2 - box.Height() / 2 - box.top : 0;
    for (CWebBase* obj : std::vector<CWebBase*>(m_selection)) {
        // The stored rectangle is shifted, not the normalized one, so its edges keep the order
        // they had.
        CRect r = obj->GetRect();
        r.OffsetRect(dx, dy);
        obj->SetRect(r, this);
    }
    AfterEdit();
    OnObjectsChanged();
}

// ---------------------------------------------------------------- stacking

namespace {

// A parent id of -1 means no parent. Callers skip the container's own stacking step on null.
CPageContainer* ContainerOf(CVeltranoDoc* doc, const CWebBase* obj)
{
    if (obj->GetParentId() == -1)
        return nullptr;
    return AsContainer(doc->FindObjectById(obj->GetParentId()));
}

} // namespace

void CVeltranoView::OnMoveToFront()
{
    CWebBase* o = FirstSelected();
    if (!o)
        return;
    // The front is the last index of the document's list. A child is also raised in its container,
    // which keeps an order of its own.
    m_doc->MoveObjectTo(o, m_doc->GetObjectCount() - 1);
    if (CPageContainer* c = ContainerOf(m_doc, o))
        c->BringToFront(o->GetId());
    AfterEdit();
}

void CVeltranoView::OnMoveToBack()
{
    CWebBase* o = FirstSelected();
    if (!o)
        return;
    m_doc->MoveObjectTo(o, 0);
    if (CPageContainer* c = ContainerOf(m_doc, o))
        c->SendToBack(o->GetId());
    AfterEdit();
}

void CVeltranoView::OnMoveForward()
{
    CWebBase* o = FirstSelected();
    if (!o)
        return;
    const int at = m_doc->GetObjects().Find(o);
    // A negative index means the object is not in the list. With five objects, index 4 is already
    // the front, so nothing is moved or recorded.
    if (at < 0 || at + 1 >= m_doc->GetObjectCount())
        return;
    m_doc->MoveObjectTo(o, at + 1);
    if (CPageContainer* c = ContainerOf(m_doc, o))
        c->BringForward(o->GetId());
    AfterEdit();
}

void CVeltranoView::OnMoveBackward()
{
    CWebBase* o = FirstSelected();
    if (!o)
        return;
    const int at = m_doc->GetObjects().Find(o);
    // Covers both an object that is not in the list and one already at the back.
    if (at <= 0)
        return;
    m_doc->MoveObjectTo(o, at - 1);
    if (CPageContainer* c = ContainerOf(m_doc, o))
        c->SendBackward(o->GetId());
    AfterEdit();
}

// ------------------------------------------------------------ lock, group

void CVeltranoView::OnLock()
{
    if (m_selection.empty())
        return;
    // The first selected object decides for all: if it is locked and the second is not, both end
    // up unlocked.
    const BOOL locked = m_selection.front()->IsLocked() ? FALSE : TRUE;
    for (CWebBase* obj : m_selection)
        obj->SetLocked(locked);
    AfterEdit();
}

void CVeltranoView::SetAllLocked(bool locked)
{
    for (const auto& obj : m_doc->GetObjects())
        obj->SetLocked(locked ? TRUE : FALSE);
    AfterEdit();
}

void CVeltranoView::OnGroup()
{
    if (m_selection.size() < 2)
        return;
    // The id is fetched once before the loop so that all selected objects share it; it replaces a
    // group id they had before.
    const int group = m_doc->GetFreeGroupId();
    for (CWebBase* obj : m_selection)
        obj->SetGroupId(group);
    AfterEdit();
}

void CVeltranoView::OnUngroup()
{
    // -1 is the value the Ungroup command's enable test reads as no group.
    for (CWebBase* obj : m_selection)
        obj->SetGroupId(-1);
    AfterEdit();
}
