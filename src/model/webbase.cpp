/*
 * Holds the behaviour page objects share: the saved record, colour and visibility taken through
 * containers, the rectangle with its drag handles, and defaults for the hooks that publishing,
 * templates and undo call. Containers are linked by id and looked up through the document whenever
 * needed, so an object without a document has no parent. Loading sets the document pointer first,
 * because the version test later in the record asks the document. Rectangle changes from the mouse
 * pass through MoveHandleTo into SetRect, which decides whether they are accepted.
 */
#include "model/webbase.h"

#include <QFile>
#include <QFileInfo>

#include "model/utils.h"
#include "model/veltranodoc.h"
#include "platform/paths.h"

IMPLEMENT_SERIAL(CWebBase, CObject, 0)

namespace {

// Container chains longer than this can only come from a damaged file whose
// parent ids form a loop; walking stops there instead of never ending.
constexpr int kMaxContainerDepth = 256;

// Not owned here. While it is null, EditObjectHTML does nothing.
CObjectHtmlEditor* g_htmlEditor = nullptr;

} // namespace

void SetObjectHtmlEditor(CObjectHtmlEditor* editor) { g_htmlEditor = editor; }
CObjectHtmlEditor* GetObjectHtmlEditor() { return g_htmlEditor; }

CWebBase::CWebBase() = default;

CWebBase::CWebBase(const CRect& rect) : m_rcPosition(rect) {}

CWebBase::~CWebBase() = default;

// ---------------------------------------------------------------- record

void CWebBase::Serialize(CArchive& ar)
{
    // Storing has no version test and always writes the newest layout. The field order must match
    // the reading half below, since nothing in the record names its fields.
    if (ar.IsStoring()) {
        ar << static_cast<DWORD>(m_nId) << static_cast<DWORD>(m_nParentId)
           << static_cast<DWORD>(m_nGroupId);
        ar << m_rcPosition.left << m_rcPosition.top << m_rcPosition.right << m_rcPosition.bottom;
        ar << static_cast<DWORD>(m_crBackColor) << static_cast<DWORD>(m_bInheritBackColor);
        ar << static_cast<DWORD>(m_nHorzAlign) << static_cast<DWORD>(m_nVertAlign);
        ar << m_strHtmlAfter << m_strHtmlInside << m_strHtmlBefore;
        ar << static_cast<DWORD>(m_bLocked);
        ar << m_strName << static_cast<DWORD>(m_bVisible);
        SerializeEventArray(ar, m_events);
        return;
    }

    CObject* doc = ar.m_pDocument;
    // Must be set before GetFileVersion is asked below. Any other kind of document leaves it null,
    // and the record is then read as the current version.
    m_pDocument = doc && doc->IsKindOf(RUNTIME_CLASS(CVeltranoDoc)) ? static_cast<CVeltranoDoc*>(doc)
                                                                    : nullptr;
    DWORD id = 0, parent = 0, group = 0, back = 0, inherit = 0, halign = 0, valign = 0, locked = 0;
    ar >> id >> parent >> group;
    ar >> m_rcPosition.left >> m_rcPosition.top >> m_rcPosition.right >> m_rcPosition.bottom;
    ar >> back >> inherit >> halign >> valign;
    ar >> m_strHtmlAfter >> m_strHtmlInside >> m_strHtmlBefore;
    ar >> locked;
    // The cast brings back negative values: a parent of -1 is stored as 0xFFFFFFFF and becomes -1
    // again, which FindParent takes as no container.
    m_nId = static_cast<int>(id);
    m_nParentId = static_cast<int>(parent);
    m_nGroupId = static_cast<int>(group);
    m_crBackColor = back;
    m_bInheritBackColor = static_cast<BOOL>(inherit);
    m_nHorzAlign = static_cast<int>(halign);
    m_nVertAlign = static_cast<int>(valign);
    m_bLocked = static_cast<BOOL>(locked);
    // Name, visibility and events were added with file version 900.
    if (GetFileVersion() >= 900) {
        DWORD visible = 1;
        ar >> m_strName >> visible;
        m_bVisible = static_cast<BOOL>(visible);
        SerializeEventArray(ar, m_events);
    }
}

// While a page loads, the document answers with the file's version, so a record from version 760
// ends after the lock flag and its name, visibility and events are not read.
int CWebBase::GetFileVersion() const
{
    return m_pDocument ? m_pDocument->GetFileVersion() : kCurrentFileVersion;
}

// ------------------------------------------------------------- kind info

CString CWebBase::GetTypeName() const { return "Unknown"; }
int CWebBase::GetTypeCode() const { return 0; }
int CWebBase::GetHandleCount() const { return 8; }

// ----------------------------------------------------------------- colour

void CWebBase::SetForeColor(COLORREF)
{
    // The base keeps no foreground colour, so the argument is unused; what remains is the redraw
    // and the modified mark.
    UpdateAllViews();
    if (m_pDocument)
        m_pDocument->SetModifiedFlag(TRUE);
}

// The qualified call runs the base version even when a derived class has its own SetForeColor, so
// the 0 never reaches that class as a colour.
void CWebBase::SetBackColor(COLORREF) { CWebBase::SetForeColor(0); }

COLORREF CWebBase::GetBackColor() const
{
    return m_bInheritBackColor ? GetParentBackColor() : m_crBackColor;
}

COLORREF CWebBase::GetParentBackColor() const
{
    // Guards a damaged file whose parent ids loop (A in B in A).
    static int depth = 0;
    // GetBackColor and this method call each other up the chain until an object does not inherit.
    // If object 5 inherits from form 2 and form 2 has its own colour, that colour is the result;
    // if form 2 inherits too and has no parent, the page colour is.
    if (CWebBase* parent = FindParent(); parent && depth < kMaxContainerDepth) {
        // The counter is shared by all objects, so each increment needs its decrement. A return
        // between the two would lower the limit for every later call.
        ++depth;
        COLORREF c = parent->GetBackColor();
        --depth;
        return c;
    }
    return m_pDocument ? m_pDocument->GetPageBackColor() : 0xFFFFFF;
}

CString CWebBase::GetBackColorCSS() const { return CString(); }
CString CWebBase::GetBackImage() const { return CString(); }

// ------------------------------------------------------------- containers

CWebBase* CWebBase::FindParent() const
{
    if (m_nParentId == -1 || !m_pDocument)
        return nullptr;
    return m_pDocument->FindObjectById(m_nParentId);
}

BOOL CWebBase::IsVisible() const
{
    const CWebBase* obj = this;
    // An object shows only if it and its containers are all visible. A loop with no hidden member
    // stops at the limit and counts as visible.
    for (int depth = 0; obj && depth < kMaxContainerDepth; ++depth) {
        if (!obj->m_bVisible)
            return FALSE;
        obj = obj->FindParent();
    }
    return TRUE;
}

void CWebBase::RemoveChild(int) {}

// The object must have been created with new, and no pointer to it may be used afterwards. The
// parent is told first, while the id can still be read.
void CWebBase::Delete()
{
    if (CWebBase* parent = FindParent())
        parent->RemoveChild(m_nId);
    delete this;
}

// -------------------------------------------------------------- geometry

void CWebBase::SetRect(const CRect& rect, CPageViewInterface* view)
{
    if (!view || m_bLocked)
        return;
    // Negative, empty and reversed rectangles are refused, not corrected, and the old position
    // stays.
    if (rect.left < 0 || rect.top < 0 || rect.right < 0 || rect.bottom < 0)
        return;
    if (rect.left >= rect.right || rect.top >= rect.bottom || rect == m_rcPosition)
        return;
    view->InvalidateAll();
    m_rcPosition = rect;
    view->InvalidateAll();
    view->OnObjectsChanged();
    if (m_pDocument) {
        m_pDocument->SetModifiedFlag(TRUE);
        m_pDocument->SetGeometryChanged(TRUE);
    }
}

void CWebBase::MoveHandleTo(int handle, CPoint point, CPageViewInterface* view)
{
    // Works on a copy, so a refused move changes nothing. With left 10 and right 50, dragging
    // handle 4 to x 80 widens the object to 80, while dragging it to x 5 would put right before
    // left and SetRect ignores it.
    CRect r = m_rcPosition;
    switch (handle) {
    case 2: r.top = point.y; break;
    case 3: r.right = point.x; r.top = point.y; break;
    case 4: r.right = point.x; break;
    case 5: r.right = point.x; r.bottom = point.y; break;
    case 6: r.bottom = point.y; break;
    case 7: r.left = point.x; r.bottom = point.y; break;
    case 8: r.left = point.x; break;
    default: r.left = point.x; r.top = point.y; break;
    }
    SetRect(r, view);
}

CPoint CWebBase::GetHandlePoint(int handle) const
{
    // Handles run clockwise from 1 at the top left. The normalized rectangle keeps them outside
    // the object even if the stored one is reversed. For left 10, top 10, right 50, bottom 40,
    // handle 4 is centred at (53, 25) and its rectangle spans x 50 to 56.
    const CRect n = GetNormalizedRect();
    const int midX = m_rcPosition.left + (m_rcPosition.right - m_rcPosition.left) / 2;
    const int midY = m_rcPosition.top + (m_rcPosition.bottom - m_rcPosition.top) / 2;
    switch (handle) {
    case 2: return {midX, n.top - 3};
    case 3: return {n.right + 3, n.top - 3};
    case 4: return {n.right + 3, midY};
    case 5: return {n.right + 3, n.bottom + 3};
    case 6: return {midX, n.bottom + 3};
    case 7: return {n.left - 3, n.bottom + 3};
    case 8: return {n.left - 3, midY};
    default: return {n.left - 3, n.top - 3};
    }
}

CRect CWebBase::GetHandleRect(int handle) const
{
    const CPoint p = GetHandlePoint(handle);
    return CRect(p.x - 3, p.y - 3, p.x + 3, p.y + 3);
}

Qt::CursorShape CWebBase::GetHandleCursor(int handle) const
{
    // A reversed rectangle mirrors the corners, so the diagonal cursors swap. Reversed both ways,
    // handle 1 becomes 3 and then 5, which has the same cursor as 1. Side handles need no swap.
    if (m_rcPosition.right < m_rcPosition.left) {
        switch (handle) {
        case 1: handle = 3; break;
        case 3: handle = 1; break;
        case 5: handle = 7; break;
        case 7: handle = 5; break;
        }
    }
    if (m_rcPosition.bottom < m_rcPosition.top) {
        switch (handle) {
        case 1: handle = 7; break;
        case 7: handle = 1; break;
        case 3: handle = 5; break;
        case 5: handle = 3; break;
        }
    }
    switch (handle) {
    case 2: case 6: return Qt::SizeVerCursor;
    case 3: case 7: return Qt::SizeBDiagCursor;
    case 4: case 8: return Qt::SizeHorCursor;
    default: return Qt::SizeFDiagCursor;
    }
}

// Zero means no hit. With handles set, the result is the handle number and the body is not tested;
// otherwise 1 means the body. Where handles overlap on a small object, the lowest number wins.
int CWebBase::HitTest(CPoint point, CPageViewInterface*, BOOL handles)
{
    if (!IsVisible())
        return 0;
    if (handles) {
        const int count = GetHandleCount();
        for (int h = 1; h <= count; ++h)
            if (GetHandleRect(h).PtInRect(point))
                return h;
        return 0;
    }
    return GetNormalizedRect().PtInRect(point) ? 1 : 0;
}

BOOL CWebBase::Intersects(const CRect& rect) const
{
    if (!IsVisible())
        return FALSE;
    CRect other = rect;
    // The caller's rectangle may be reversed, and an intersection needs both in normal order.
    other.NormalizeRect();
    CRect cut;
    return cut.IntersectRect(GetNormalizedRect(), other) ? TRUE : FALSE;
}

void CWebBase::DocToViewRect(CRect& rect) const
{
    // Without a document or a page view the rectangle stays in page coordinates.
    if (!m_pDocument)
        return;
    if (CPageViewInterface* view = m_pDocument->GetFirstPageView())
        rect = view->PageToClient(rect);
}

// ------------------------------------------------------------ interaction

void CWebBase::OnDoubleClick(CPageViewInterface*)
{
    if (m_pDocument)
        m_pDocument->RunProperties(this);
    else
        Properties();
}
void CWebBase::Properties() {}
void CWebBase::OnLButtonDown(CPageViewInterface*, UINT, CPoint) {}
void CWebBase::OnLButtonUp(CPageViewInterface*, UINT, CPoint) {}

void CWebBase::EditObjectHTML()
{
    CObjectHtmlEditor* editor = GetObjectHtmlEditor();
    if (!editor)
        return;
    // The editor works on copies, so a FALSE answer leaves the object's code untouched.
    CString before = m_strHtmlBefore, inside = m_strHtmlInside, after = m_strHtmlAfter;
    if (editor->EditObjectHtml(GetHTML(TRUE, FALSE), before, inside, after)) {
        m_strHtmlBefore = before;
        m_strHtmlInside = inside;
        m_strHtmlAfter = after;
    }
}

void CWebBase::UpdateAllViews()
{
    if (m_pDocument)
        m_pDocument->UpdateAllViews(nullptr, 0, this);
}

// ------------------------------------------------------------------ copies

void CWebBase::CopyBaseTo(CWebBase& other) const
{
    // Id, parent and group are left out, as lookups by id need them to be distinct for each
    // object. Clone passes the position through the constructor.
    CopyHtmlAndNameTo(other);
    other.m_crBackColor = m_crBackColor;
    other.m_bVisible = m_bVisible;
}

void CWebBase::CopyHtmlAndNameTo(CWebBase& other) const
{
    other.m_nHorzAlign = m_nHorzAlign;
    other.m_nVertAlign = m_nVertAlign;
    other.m_strHtmlAfter = m_strHtmlAfter;
    other.m_strHtmlInside = m_strHtmlInside;
    other.m_strHtmlBefore = m_strHtmlBefore;
    other.m_strName = m_strName;
}

CVeltranoDoc* CWebBase::EmbeddingDocument(const CArchive& ar) const
{
    // Null is possible when neither the object nor the archive has a CVeltranoDoc, so callers must
    // test for it.
    if (m_pDocument)
        return m_pDocument;
    if (ar.m_pDocument && ar.m_pDocument->IsKindOf(RUNTIME_CLASS(CVeltranoDoc)))
        return static_cast<CVeltranoDoc*>(ar.m_pDocument);
    return nullptr;
}

void CWebBase::RedrawAndRecordStep()
{
    UpdateAllViews();
    if (m_pDocument) {
        m_pDocument->SetModifiedFlag(TRUE);
        // The snapshot records the state after the edit, so callers must finish their change
        // before calling this.
        m_pDocument->TakeSnapshot();
    }
}

// Derived kinds need their own version, since this one creates a plain CWebBase. With a null doc
// the copy is left to the caller.
CWebBase* CWebBase::Clone(CVeltranoDoc* doc) const
{
    auto* copy = new CWebBase(m_rcPosition);
    CopyBaseTo(*copy);
    if (doc)
        doc->AddObject(copy);
    return copy;
}

// --------------------------------------------------------- generation hooks

BOOL CWebBase::IsDivWrapped() const { return TRUE; }

BOOL CWebBase::IsObjectDivWrapped(const CString& name) const
{
    if (!m_pDocument)
        return FALSE;
    // If several objects share the name, the first in the list decides.
    for (const auto& obj : m_pDocument->GetObjects())
        if (obj->GetName() == name)
            return obj->IsDivWrapped();
    return FALSE;
}

void CWebBase::ResetGeneratedFile() {}
// Templates call this for each object in list order, both storing and loading. An override must
// read exactly what it wrote, or the records after it are misread.
void CWebBase::SerializeEmbeddedFile(CArchive&) {}
BOOL CWebBase::ExportFiles(const CString&) { return TRUE; }
CString CWebBase::GetHTML(BOOL, BOOL) { return CString(); }
CString CWebBase::GetHeadCode() { return CString(); }
CString CWebBase::GetValidationScript() { return CString(); }
BOOL CWebBase::UsesPng() const { return FALSE; }
void CWebBase::GetGeneratedFileNames(CStringArray&) const {}
// Undo calls this only on an object with the same id and class, and only when no other object
// holds one of the names.
void CWebBase::AdoptGeneratedFileNames(const CStringArray&) {}
// An override must pass its stored strings themselves, because GatherPath rewrites the path
// through the reference.
void CWebBase::ForEachImagePath(const std::function<void(CString&)>&) {}

// Visitors get read-only paths and must accept an empty one, since GetBackImage returns an empty
// string by default.
void CWebBase::ForEachGeneratedPicture(const std::function<void(const CString&)>& visit)
{
    ForEachImagePath([&visit](CString& path) { visit(path); });
    visit(GetBackImage());
}
DWORD CWebBase::GetPageNeeds() const { return 0; }
