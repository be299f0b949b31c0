#pragma once
// CWebLayer: an absolutely positioned block that holds other page objects.
// It shares the form's container behaviour (children by strict containment,
// moving, deletion, drawing, head code) and adds a title, opacity, a
// positioned background picture and placement in per cent of the page or
// against its right or bottom edge.
#include "objects/forms/webform.h"
#include "output/htmlgenerator.h"

// What the layer's sheet edits beyond the form's layout values.
struct LayerValues
{
    int opacity = 100;
    CString title;
    CString right;
    CString bottom;
    int relativeLeft = 0;
    int relativeWidth = 0;
    int relativeTop = 0;
    int relativeHeight = 0;
    int backRepeat = 0;
    int backPosX = 0;
    int backPosY = 0;
};

class CWebLayer : public CWebForm, public CEdgeAnchoredObject
{
    DECLARE_SERIAL(CWebLayer)
public:
    CWebLayer();
    explicit CWebLayer(const CRect& rect);

    void Serialize(CArchive& ar) override;
    CString GetTypeName() const override { return "Layer"; }
    int GetTypeCode() const override { return 41; }
    void Draw(QPainter* painter) override;
    void Properties() override;
    CWebBase* Clone(CVeltranoDoc* doc) const override;
    BOOL IsDivWrapped() const override { return FALSE; }
    CString GetBackColorCSS() const override { return CString(); }
    CString GetBackImage() const override { return CString(); }
    BOOL ExportFiles(const CString& folder) override;
    CString GetHTML(BOOL bare, BOOL preview) override;
    void DrawTiledImage(QPainter* painter, const CRect& area, CPictureSource& picture, CString& path,
                        BOOL map) override;

    CString GetRightOffset() const override { return m_right; }
    CString GetBottomOffset() const override { return m_bottom; }

    int GetOpacity() const { return m_opacity; }
    void SetOpacity(int opacity) { m_opacity = opacity; }
    const CString& GetTitle() const { return m_title; }
    void SetTitle(const CString& title) { m_title = title; }
    void SetRight(const CString& right) { m_right = right; }
    void SetBottom(const CString& bottom) { m_bottom = bottom; }
    void SetRelative(int left, int width, int top, int height);

    LayerValues GetLayerValues() const;
    // The sheet's OK: stores the layout and layer values, redraws, marks the
    // document modified and records one undo step. The rectangle stays.
    void ApplyLayerValues(const FormValues& layout, const LayerValues& values);

    // "0.50" for 50: always with a full stop, whatever the user's locale.
    static CString OpacityText(int opacity);

private:
    // The per-cent part of a position or size; a page extent of 0 (or less)
    // gives 0 rather than dividing by it.
    static CString Percent(int value, int extent);

    int m_opacity = 100;
    CString m_title;
    CString m_right;
    CString m_bottom;
    int m_relativeLeft = 0;
    int m_relativeWidth = 0;
    int m_relativeTop = 0;
    int m_relativeHeight = 0;
};
