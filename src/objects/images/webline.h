#pragma once
// CWebLine: a horizontal rule; a filled or sunken bar on the canvas, an
// absolutely positioned hr element in the page. Its colour is the base's
// background colour.
#include "model/webbase.h"

// What the "General" page of the line's sheet edits.
struct LineValues
{
    COLORREF color = 0;
    int height = 3;
    int solid = 0;

    bool operator==(const LineValues&) const = default;
};

class CWebLine : public CWebBase
{
    DECLARE_SERIAL(CWebLine)
public:
    // The tallest a line may be.
    static constexpr int kMaxHeight = 100;

    CWebLine();
    explicit CWebLine(const CRect& rect);

    void Serialize(CArchive& ar) override;
    CString GetTypeName() const override;
    void Draw(QPainter* painter) override;
    void SetRect(const CRect& rect, CPageViewInterface* view) override;
    void Properties() override;
    CWebBase* Clone(CVeltranoDoc* doc) const override;
    BOOL IsDivWrapped() const override;
    CString GetHTML(BOOL bare, BOOL preview) override;
    BOOL UsesPng() const override;

    LineValues GetLineValues() const;
    // The sheet's OK: stores the values, gives the rectangle the height
    // (at most kMaxHeight), redraws, marks modified and takes a snapshot.
    void ApplyLineValues(const LineValues& values);

    COLORREF GetColor() const { return m_crBackColor; }
    void SetColor(COLORREF color) { m_crBackColor = color; }
    int GetHeight() const { return m_nHeight; }
    BOOL IsSolid() const { return m_bSolid; }
    void SetSolid(BOOL solid) { m_bSolid = solid; }

private:
    int m_nHeight = 3;     // as last set in the sheet; the rectangle governs output
    BOOL m_bSolid = FALSE;
};
