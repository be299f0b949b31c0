#pragma once
// CWebShape: one of 23 vector figures, filled with a colour, a gradient or
// a picture, or left empty, with an optional outline; published as a GIF
// whose background is transparent, shown by an img element (optionally
// linked, with the object's events) that the generator positions.
#include <QImage>

#include "objects/graphics/generatedpicture.h"
#include "objects/graphics/shapefigures.h"
#include "platform/cstring.h"

// What the shape's "General" page edits.
struct ShapeValues
{
    COLORREF fillColor = 0xC0C0C0;
    COLORREF lineColor = 0;
    COLORREF secondColor = 0xFFFFFF;
    int gradientStyle = 0;
    int lineWidth = 0;
    int fillStyle = 0;
    int imageMode = 0;
    int cornerRadius = 20;
    int kind = 0;
    CString fillImage;
    CString altText;
    int direction = 0;
    int starVariant = 0;
    int bubbleVariant = 0;
    int signVariant = 0;

    friend bool operator==(const ShapeValues&, const ShapeValues&) = default;
};

class CWebShape : public CWebGeneratedPicture
{
    DECLARE_SERIAL(CWebShape)
public:
    enum FillStyle { FillSolid = 0, FillGradient = 1, FillImage = 2, FillNone = 3 };

    CWebShape();
    explicit CWebShape(const CRect& rect);

    void Serialize(CArchive& ar) override;
    CString GetTypeName() const override;
    void Draw(QPainter* painter) override;
    void SetRect(const CRect& rect, CPageViewInterface* view) override;
    void Properties() override;
    CWebBase* Clone(CVeltranoDoc* doc) const override;
    BOOL IsDivWrapped() const override;
    BOOL ExportFiles(const CString& folder) override;
    CString GetHTML(BOOL bare, BOOL preview) override;
    void ForEachImagePath(const std::function<void(CString&)>& visit) override;

    // The colour the export's background stands for: magenta, or cyan for a
    // filled shape whose fill colour is magenta itself.
    COLORREF KeyColor() const;
    // The picture the export writes, drawn on a transparent background.
    QImage RenderPicture();
    shapefigures::Figure ComputeFigure() const;

    ShapeValues GetValues() const;
    // Stores the values alone (no redraw, no snapshot).
    void SetValues(const ShapeValues& values);
    // The sheet's OK (always, changed or not): stores the values, the link
    // and the events, reloads a changed picture, redraws, marks the document
    // modified and takes one snapshot.
    void ApplyValues(const ShapeValues& values, const CString& linkUrl, const CString& linkTarget,
                     const CEventArray& events);

    COLORREF GetFillColor() const { return m_crBackColor; }
    void SetFillColor(COLORREF c) { m_crBackColor = c; }
    COLORREF GetLineColor() const { return m_crLine; }
    void SetLineColor(COLORREF c) { m_crLine = c; }
    COLORREF GetSecondColor() const { return m_crSecond; }
    void SetSecondColor(COLORREF c) { m_crSecond = c; }
    int GetLineWidth() const { return m_nLineWidth; }
    void SetLineWidth(int w) { m_nLineWidth = w; }
    int GetFillStyle() const { return m_nFillStyle; }
    void SetFillStyle(int s) { m_nFillStyle = s; }
    int GetImageMode() const { return m_nImageMode; }
    void SetImageMode(int m) { m_nImageMode = m; }
    int GetKind() const { return m_nKind; }
    void SetKind(int k) { m_nKind = k; }
    int GetCornerRadius() const { return m_nCornerRadius; }
    void SetCornerRadius(int r) { m_nCornerRadius = r; }
    const CString& GetFillImage() const { return m_strFillImage; }
    void SetFillImage(const CString& path);
    int GetGradientStyle() const { return m_nGradientStyle; }
    void SetGradientStyle(int s) { m_nGradientStyle = s; }
    int GetDirection() const { return m_nDirection; }
    void SetDirection(int d) { m_nDirection = d; }
    int GetStarVariant() const { return m_nStarVariant; }
    void SetStarVariant(int v) { m_nStarVariant = v; }
    int GetBubbleVariant() const { return m_nBubbleVariant; }
    void SetBubbleVariant(int v) { m_nBubbleVariant = v; }
    int GetSignVariant() const { return m_nSignVariant; }
    void SetSignVariant(int v) { m_nSignVariant = v; }
    const CString& GetAltText() const { return m_strAltText; }
    void SetAltText(const CString& s) { m_strAltText = s; }
    const CString& GetLinkUrl() const { return m_strLinkUrl; }
    void SetLinkUrl(const CString& s) { m_strLinkUrl = s; }
    const CString& GetLinkTarget() const { return m_strLinkTarget; }
    void SetLinkTarget(const CString& s) { m_strLinkTarget = s; }

private:
    void Init();
    void PaintFill(QPainter& painter, const shapefigures::Figure& figure);
    void PaintOutline(QPainter& painter, const shapefigures::Figure& figure);

    BOOL m_bExporting = FALSE;      // not stored
    QImage m_fillPicture;           // loaded on first need; not stored
    COLORREF m_crLine = 0;
    COLORREF m_crSecond = 0xFFFFFF;
    int m_nLineWidth = 0;
    int m_nFillStyle = 0;
    int m_nImageMode = 0;
    int m_nKind = 0;
    int m_nCornerRadius = 20;
    CString m_strFillImage;
    int m_nGradientStyle = 0;
    int m_nDirection = 0;
    int m_nStarVariant = 0;
    int m_nBubbleVariant = 0;
    int m_nSignVariant = 0;
    CString m_strAltText;
    CString m_strLinkUrl;
    CString m_strLinkTarget;
    int m_nPictureWidth = 0;        // not stored
    int m_nPictureHeight = 0;       // not stored
};
