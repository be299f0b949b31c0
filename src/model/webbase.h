#pragma once
// CWebBase: the base of every page object. Holds what all objects share and
// the virtual interface through which the document, the canvas, the files
// and the HTML generator drive each kind without knowing it.
#include <functional>

#include <Qt>

#include "model/event.h"
#include "model/pageview.h"
#include "platform/archive.h"
#include "platform/collections.h"
#include "platform/cstring.h"
#include "platform/geometry.h"
#include "platform/object.h"
#include "platform/wintypes.h"

class QPainter;
// The base uses these members of the document (model/veltranodoc.h):
//   int GetFileVersion() const;                 version of the record being read
//   CWebBase* FindObjectById(int id) const;
//   COLORREF GetPageBackColor() const;
//   const COwnedList<CWebBase>& GetObjects() const;  list order
//   int AddObject(CWebBase* obj);
//   void SetModifiedFlag(BOOL modified = TRUE);
//   void SetGeometryChanged(BOOL changed);
//   void UpdateAllViews(CPageViewInterface* sender, long hint, CObject* hintObject);
//   CPageViewInterface* GetFirstPageView() const;    null when there is none
class CVeltranoDoc;
class COleClientItem;

// Page-level scripts an object needs; see CWebBase::GetPageNeeds.
enum PageNeed : DWORD {
    NeedMenuBar = 0x01,             // the page carries a menu bar
    NeedGoMenu = 0x02,              // the page carries a go menu
    NeedSwapImageNavBar = 0x04,     // a navigation bar swaps pictures or colours on mouse-over
    NeedNavBarSound = 0x08,         // a navigation bar plays a sound
};

class CWebBase : public CObject
{
    DECLARE_SERIAL(CWebBase)
public:
    CWebBase();
    explicit CWebBase(const CRect& rect);
    ~CWebBase() override;
    CWebBase(const CWebBase&) = delete;
    CWebBase& operator=(const CWebBase&) = delete;

    void Serialize(CArchive& ar) override;

    // --- page-object interface (virtual, in slot order) ---
    virtual CString GetTypeName() const;
    virtual int GetTypeCode() const;
    virtual int GetHandleCount() const;
    virtual CPoint GetHandlePoint(int handle) const;
    virtual Qt::CursorShape GetHandleCursor(int handle) const;
    virtual void SetForeColor(COLORREF color);
    virtual void SetBackColor(COLORREF color);
    virtual COLORREF GetBackColor() const;
    virtual void Draw(QPainter* painter);
    virtual void DrawHandles(QPainter* painter, int state);
    virtual void SetRect(const CRect& rect, CPageViewInterface* view);
    virtual int HitTest(CPoint point, CPageViewInterface* view, BOOL handles);
    virtual BOOL Intersects(const CRect& rect) const;
    virtual void MoveHandleTo(int handle, CPoint point, CPageViewInterface* view);
    virtual void OnDoubleClick(CPageViewInterface* view);
    virtual void Properties();
    virtual void EditObjectHTML();
    virtual CWebBase* Clone(CVeltranoDoc* doc) const;
    // Detaches the object from its container, then destroys it.
    virtual void Delete();
    virtual void OnLButtonDown(CPageViewInterface* view, UINT flags, CPoint point);
    virtual void OnLButtonUp(CPageViewInterface* view, UINT flags, CPoint point);
    virtual BOOL IsDivWrapped() const;
    virtual BOOL IsObjectDivWrapped(const CString& name) const;
    virtual void ResetGeneratedFile();
    virtual void SerializeEmbeddedFile(CArchive& ar);
    virtual BOOL HasEventAction(int action) const;
    // Copies the pictures of the SetImage actions into folder; a picture that
    // cannot be copied is left out and the result is always TRUE.
    virtual BOOL CopyEventFiles(const CString& folder) const;
    virtual CString GetBackColorCSS() const;
    virtual CString GetBackImage() const;
    // folder ends in a path separator; false at the first file that failed.
    virtual BOOL ExportFiles(const CString& folder);
    virtual CString GetHTML(BOOL bare, BOOL preview);
    virtual CString GetHeadCode();
    virtual CString GetValidationScript();
    virtual BOOL UsesPng() const;
    virtual void DrawTiledImage(QPainter* painter, const CRect& area, CPictureSource& picture,
                                CString& path, BOOL map);
    virtual COLORREF GetParentBackColor() const;

    // --- hooks that spare the document and the generator a switch on kind ---
    // Containers (forms, layers) drop the child with this id from their list.
    virtual void RemoveChild(int childId);
    // The ids a container (form, layer) lists as its children, in stacking
    // order; null for every kind that holds no children.
    virtual const std::vector<int>* GetContainedIds() const { return nullptr; }
    // Names of generated files the object currently claims, so the document
    // never hands out the same name twice.
    virtual void GetGeneratedFileNames(CStringArray& names) const;
    // Files the object writes always alike, under names that fixed page
    // code refers to (support scripts and pictures): the generator claims
    // them before the page's own files, which then never take them.
    virtual void GetSupportFileNames(CStringArray&) const {}
    // Takes back names that GetGeneratedFileNames listed for this object
    // before an undo or redo read it from a snapshot without them, for the
    // files that have no name of their own; kinds that generate no file
    // ignore it.
    virtual void AdoptGeneratedFileNames(const CStringArray& names);
    // Visits every picture path the object refers to, in the object's order;
    // the visitor may replace the path (image gathering on save).
    virtual void ForEachImagePath(const std::function<void(CString&)>& visit);
    // Visits every picture the object loads while its page is written (for
    // its HTML, its files or the pictures it renders), so that those given by
    // web address can be fetched together beforehand. Unlike the walk above,
    // it gathers nothing on save. By default the walk's pictures and the
    // background picture.
    virtual void ForEachGeneratedPicture(const std::function<void(const CString&)>& visit);
    // PageNeed bits for the page-level scripts this object requires.
    virtual DWORD GetPageNeeds() const;
    // The anchor name of a bookmark (unique bookmark names); empty for others.
    virtual CString GetAnchorName() const { return CString(); }
    // The embedded item the object holds, which the document lists in its
    // record after the objects; null for every kind but the OLE object.
    virtual COleClientItem* GetClientItem() const { return nullptr; }

    // --- non-virtual helpers ---
    void UpdateAllViews();
    BOOL IsVisible() const;
    CRect GetHandleRect(int handle) const;
    void DrawMarkerIcon(QPainter* painter);
    void DrawOutline(QPainter* painter);
    void DocToViewRect(CRect& rect) const;
    void DrawScrollbar(QPainter* painter, const CRect& rect, BOOL vertical);
    void DrawScrollbarTrack(QPainter* painter, const CRect& track, BOOL vertical);
    void DrawBackgroundImage(QPainter* painter, const CRect& area, CPictureSource& picture,
                             CString& path, BOOL map);
    CString BuildEventAttributes() const;

    // --- accessors ---
    const CRect& GetRect() const { return m_rcPosition; }
    CRect GetNormalizedRect() const { CRect r = m_rcPosition; r.NormalizeRect(); return r; }
    // Sets the rectangle with no checks and no notification (loaders, tools).
    void SetRectDirect(const CRect& rect) { m_rcPosition = rect; }
    CVeltranoDoc* GetDocument() const { return m_pDocument; }
    void SetDocument(CVeltranoDoc* doc) { m_pDocument = doc; }
    CPageViewInterface* GetView() const { return m_pView; }
    void SetView(CPageViewInterface* view) { m_pView = view; }
    int GetId() const { return m_nId; }
    void SetId(int id) { m_nId = id; }
    int GetParentId() const { return m_nParentId; }
    void SetParentId(int id) { m_nParentId = id; }
    int GetGroupId() const { return m_nGroupId; }
    void SetGroupId(int id) { m_nGroupId = id; }
    int GetHorzAlign() const { return m_nHorzAlign; }
    void SetHorzAlign(int a) { m_nHorzAlign = a; }
    int GetVertAlign() const { return m_nVertAlign; }
    void SetVertAlign(int a) { m_nVertAlign = a; }
    BOOL IsLocked() const { return m_bLocked; }
    void SetLocked(BOOL locked) { m_bLocked = locked; }
    BOOL NeedsLayout() const { return m_bNeedsLayout; }
    void SetNeedsLayout(BOOL needs) { m_bNeedsLayout = needs; }
    const CString& GetHtmlAfter() const { return m_strHtmlAfter; }
    void SetHtmlAfter(const CString& s) { m_strHtmlAfter = s; }
    const CString& GetHtmlInside() const { return m_strHtmlInside; }
    void SetHtmlInside(const CString& s) { m_strHtmlInside = s; }
    const CString& GetHtmlBefore() const { return m_strHtmlBefore; }
    void SetHtmlBefore(const CString& s) { m_strHtmlBefore = s; }
    BOOL GetInheritBackColor() const { return m_bInheritBackColor; }
    void SetInheritBackColor(BOOL inherit) { m_bInheritBackColor = inherit; }
    COLORREF GetOwnBackColor() const { return m_crBackColor; }
    const CString& GetName() const { return m_strName; }
    void SetName(const CString& name) { m_strName = name; }
    BOOL GetVisibleFlag() const { return m_bVisible; }
    void SetVisibleFlag(BOOL visible) { m_bVisible = visible; }
    int GetBackRepeat() const { return m_nBackRepeat; }
    void SetBackRepeat(int r) { m_nBackRepeat = r; }
    int GetBackPosX() const { return m_nBackPosX; }
    void SetBackPosX(int x) { m_nBackPosX = x; }
    int GetBackPosY() const { return m_nBackPosY; }
    void SetBackPosY(int y) { m_nBackPosY = y; }
    CEventArray& GetEvents() { return m_events; }
    const CEventArray& GetEvents() const { return m_events; }
    // Raised by kinds around their own DrawMarkerIcon call for a missing picture.
    void RaiseMarker() { ++m_nMarkerCount; }
    void LowerMarker() { --m_nMarkerCount; }
    int GetMarkerCount() const { return m_nMarkerCount; }

protected:
    // The object holding parentId, or null (no document, -1, or no such object).
    CWebBase* FindParent() const;
    // The file version of the record being read (the document's), or the
    // current version when the object has no document.
    int GetFileVersion() const;
    // Copies what the base Clone copies into another object.
    void CopyBaseTo(CWebBase& other) const;
    // Copies the alignment, the user's HTML and the name: the part of
    // CopyBaseTo without the back colour and visibility.
    void CopyHtmlAndNameTo(CWebBase& other) const;
    // After a change from a sheet: redraws, marks the document modified and
    // records one undo step.
    void RedrawAndRecordStep();
    // The document whose embedded files a record carries: the object's own,
    // else the archive's when it is a page document (a template being read);
    // null when there is neither.
    CVeltranoDoc* EmbeddingDocument(const CArchive& ar) const;

    CRect m_rcPosition;                   // page pixels; may be mirrored while dragging
    CVeltranoDoc* m_pDocument = nullptr;
    CPageViewInterface* m_pView = nullptr; // the view that drew the object last
    int m_nId = -1;
    int m_nParentId = -1;                 // container id, -1 top-level
    int m_nGroupId = -1;
    int m_nHorzAlign = -1;                // 0 left, 1 center, 2 right, 3 justify
    int m_nVertAlign = -1;                // 0 top, 1 middle, 2 bottom
    BOOL m_bLocked = FALSE;
    BOOL m_bNeedsLayout = TRUE;           // not stored; for kinds that lay out lazily
    CString m_strHtmlAfter;
    CString m_strHtmlInside;
    CString m_strHtmlBefore;
    BOOL m_bInheritBackColor = TRUE;
    COLORREF m_crBackColor = 0xFFFFFF;
    CString m_strName;
    BOOL m_bVisible = TRUE;
    int m_nBackRepeat = 0;                // 0 both, 1 horizontal, 2 vertical, 3 once
    int m_nBackPosX = 0;                  // 0 left, 1 centre, 2 right
    int m_nBackPosY = 0;                  // 0 top, 1 centre, 2 bottom
    CEventArray m_events;
    int m_nMarkerCount = 0;               // not stored; non-zero draws the warning icon
};

// The file version written by this program and assumed for objects without
// a document.
constexpr int kCurrentFileVersion = 910;
