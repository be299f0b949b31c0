#pragma once
// CWebMarquee: a line of scrolling text. The canvas shows the text still in
// its font and colours; the page gets a marquee element with direction,
// speed, behaviour, repeat count and an inline style for font and colours.
#include <QFont>

#include "model/webbase.h"

// The font fields the marquee keeps of a font description.
struct MarqueeFont
{
    CString face = "Arial";
    int weight = 400;      // exactly 700 is bold
    BYTE underline = 0;
    BYTE italic = 0;
    friend bool operator==(const MarqueeFont&, const MarqueeFont&) = default;
};

// What the sheet's two pages edit.
struct MarqueeValues
{
    CString text = "Marquee";
    int direction = 0;      // 0 left, 1 right, 2 up, 3 down
    int scrollDelay = 90;
    int scrollAmount = 6;
    int behavior = 0;       // 0 scroll, 1 slide, 2 alternate
    int loop = 0;           // 0 continuously
    COLORREF backColor = 0;
    BOOL inheritBackColor = FALSE;
    COLORREF textColor = 0x00FF00;
    MarqueeFont font;
    int pointSize = 12;
};

class CWebMarquee : public CWebBase
{
    DECLARE_SERIAL(CWebMarquee)
public:
    CWebMarquee();
    explicit CWebMarquee(const CRect& rect);

    void Serialize(CArchive& ar) override;
    CString GetTypeName() const override { return "Marquee"; }
    void Draw(QPainter* painter) override;
    void Properties() override;
    CWebBase* Clone(CVeltranoDoc* doc) const override;
    CString GetBackColorCSS() const override;
    CString GetHTML(BOOL bare, BOOL preview) override;

    // Stores the font description and rebuilds the canvas font from it and
    // the point size.
    void UpdateFont(const MarqueeFont& font);
    // A new marquee takes the page's default face and size.
    void SetFont(const CString& face, int points);

    MarqueeValues GetValues() const;
    void SetValues(const MarqueeValues& values);
    // The sheet's OK: stores everything, redraws, marks the document
    // modified and records one undo step.
    void ApplyValues(const MarqueeValues& values);

    int GetDirection() const { return m_direction; }
    int GetBehavior() const { return m_behavior; }
    const QFont& CanvasFont() const { return m_canvasFont; }

private:
    CString m_text = "Marquee";
    MarqueeFont m_font;
    QFont m_canvasFont;
    COLORREF m_textColor = 0x00FF00;
    int m_pointSize = 12;
    int m_direction = 0;
    int m_scrollDelay = 90;
    int m_scrollAmount = 6;
    int m_loop = 0;
    int m_behavior = 0;
};
