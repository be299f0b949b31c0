#pragma once
// CWebImageMap: a picture with clickable areas (hot spots). On the canvas
// the areas are outlined over the picture and the selected one can be moved
// and resized with its own handles; in the page it is an img with a usemap
// attribute followed by the map element with one area line per hot spot.
#include "objects/images/hotspot.h"
#include "objects/images/webimage.h"

class CWebImageMap : public CWebImage
{
    DECLARE_SERIAL(CWebImageMap)
public:
    CWebImageMap() = default;
    explicit CWebImageMap(const CRect& rect) : CWebImage(rect) {}

    void Serialize(CArchive& ar) override;
    CString GetTypeName() const override;
    int GetHandleCount() const override;
    CPoint GetHandlePoint(int handle) const override;
    Qt::CursorShape GetHandleCursor(int handle) const override;
    void Draw(QPainter* painter) override;
    void SetRect(const CRect& rect, CPageViewInterface* view) override;
    void MoveHandleTo(int handle, CPoint point, CPageViewInterface* view) override;
    void Properties() override;
    CWebBase* Clone(CVeltranoDoc* doc) const override;
    void OnLButtonDown(CPageViewInterface* view, UINT flags, CPoint point) override;
    CString GetHTML(BOOL bare, BOOL preview) override;

    // Appends a copy and redraws; the selection stays as it is.
    void AddHotSpot(const CHotSpot& spot);
    // Removes the selected hot spot when there is one; the selection is
    // cleared in every case.
    void DeleteSelectedHotSpot();
    // The first hot spot that contains the page point, or -1.
    int HotSpotAt(CPoint point) const;

    // The sheet's OK: the "General" values and the hot spots are stored,
    // the rectangle fitted, the views redrawn, the document marked modified
    // and a snapshot taken.
    void ApplyMapProperties(const ImageGeneralValues& general, const CHotSpotArray& spots);

    int GetSelectedHotSpot() const { return m_nSelected; }
    // Any index; one outside the list counts as no selection.
    void SetSelectedHotSpot(int index) { m_nSelected = index; }
    bool HasSelectedHotSpot() const { return m_nSelected >= 0 && m_nSelected < m_hotSpots.GetSize(); }
    const CHotSpotArray& GetHotSpots() const { return m_hotSpots; }
    CHotSpotArray& HotSpots() { return m_hotSpots; }
    COLORREF GetOutlineColor() const { return m_crOutline; }

private:
    void ResizeCircle(CHotSpot& spot, int handle, CPoint mouse);
    void ResizeRectangle(CHotSpot& spot, int handle, CPoint mouse);
    bool ResizePolygon(CHotSpot& spot, int handle, CPoint mouse);
    void MoveSelectedHotSpot(int dx, int dy);
    void GeometryChanged();

    COLORREF m_crOutline = 0;
    CHotSpotArray m_hotSpots;
    int m_nSelected = -1;   // transient
};
