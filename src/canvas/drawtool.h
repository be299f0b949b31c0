#pragma once
// Canvas tools. A tool is identified by the insert command that selects it
// (5000 the select tool, 5001-5052 the insertion tools); every tool is a
// static object that registers itself, and the view hands each mouse event
// to the current one. The drag state is shared by all tools and views: one
// mouse interaction runs at a time.
#include <vector>

#include "platform/geometry.h"

class CVeltranoView;
class CWebBase;

class CDrawTool
{
public:
    enum DragState { None = 0, NetSelect = 1, Move = 2, Size = 3 };
    static constexpr int kSelectTool = 5000;

    explicit CDrawTool(int id);
    virtual ~CDrawTool();
    CDrawTool(const CDrawTool&) = delete;
    CDrawTool& operator=(const CDrawTool&) = delete;

    int GetId() const { return m_nId; }

    // Points are client points of the view; flags are kMk* key flags.
    virtual void OnLButtonDown(CVeltranoView* view, unsigned flags, CPoint point);
    virtual void OnLButtonDblClk(CVeltranoView* view, unsigned flags, CPoint point);
    virtual void OnLButtonUp(CVeltranoView* view, unsigned flags, CPoint point);
    virtual void OnMouseMove(CVeltranoView* view, unsigned flags, CPoint point);
    virtual void OnProperties(CVeltranoView* view);
    virtual void OnEditHTML(CVeltranoView* view);
    virtual void OnCancel();

    // The first registered tool with this id, or null.
    static CDrawTool* FindTool(int id);
    static const std::vector<CDrawTool*>& Tools();

    // --- shared state ---
    static int CurrentTool() { return s_state.currentTool; }
    static void SetCurrentTool(int id) { s_state.currentTool = id; }
    static int GetDragState() { return s_state.dragState; }
    static int GetDragHandle() { return s_state.dragHandle; }
    static bool IsNetSelecting() { return s_state.dragState == NetSelect; }
    static bool IsMoving() { return s_state.dragState == Move; }
    static CPoint LastClientPoint() { return s_state.lastClient; }
    static CPoint DownPoint() { return s_state.downPoint; }
    // Back to the start-up state (tests, and a view that is closed mid-drag).
    static void ResetState();

protected:
    struct SharedState
    {
        int currentTool = kSelectTool;
        int dragState = None;
        int dragHandle = 0;
        CPoint lastPage;
        CPoint downPoint;
        CPoint lastClient;
        unsigned downFlags = 0;
    };
    static SharedState s_state;

private:
    int m_nId;
};

class CSelectTool : public CDrawTool
{
public:
    CSelectTool();
    void OnLButtonDown(CVeltranoView* view, unsigned flags, CPoint point) override;
    void OnLButtonDblClk(CVeltranoView* view, unsigned flags, CPoint point) override;
    void OnLButtonUp(CVeltranoView* view, unsigned flags, CPoint point) override;
    void OnMouseMove(CVeltranoView* view, unsigned flags, CPoint point) override;
    void OnProperties(CVeltranoView* view) override;
    void OnEditHTML(CVeltranoView* view) override;

    // The one select tool, for the insertion tools that hand events on.
    static CSelectTool& Instance();

private:
    void DragTo(CVeltranoView* view, unsigned flags, CPoint point);
    void Hover(CVeltranoView* view, CPoint point);
};

// Creates the object of its command through the object factory.
class CInsertTool : public CDrawTool
{
public:
    explicit CInsertTool(int id);
    void OnLButtonDown(CVeltranoView* view, unsigned flags, CPoint point) override;
    void OnLButtonUp(CVeltranoView* view, unsigned flags, CPoint point) override;
    void OnMouseMove(CVeltranoView* view, unsigned flags, CPoint point) override;

protected:
    // The click without a drag: the new object goes and the click selects.
    bool DiscardOnClick(CVeltranoView* view, CWebBase* obj, unsigned flags, CPoint point);
};

// Check box (5007), radio button (5008) and push button (5010): dragged as a
// placeholder, then placed at a fixed size at the mouse-down point.
class CFormControlTool : public CInsertTool
{
public:
    explicit CFormControlTool(int id);
    void OnLButtonDown(CVeltranoView* view, unsigned flags, CPoint point) override;
    void OnLButtonUp(CVeltranoView* view, unsigned flags, CPoint point) override;
};

// Makes the object a child of the first visible container, in document
// order, that strictly contains it; takes it out of its container otherwise.
void UpdateFormMembership(CVeltranoView* view, CWebBase* obj);
// Sets the drop highlight of the first container that would take the object
// and clears it on those examined before.
void HighlightFormUnder(CVeltranoView* view, CWebBase* obj);
// form.left < left, form.top < top, right < form.right, bottom < form.bottom.
bool StrictlyContains(const CRect& outer, const CRect& inner);
