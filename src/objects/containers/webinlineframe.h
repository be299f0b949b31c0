#pragma once
// CWebInlineFrame: an iframe showing another page at its place on the page.
// The canvas shows a white box with an optional sunken frame, an inert
// vertical scroll bar and the source address.
#include <QFont>

#include "model/webbase.h"

// What the frame's sheet edits.
struct InlineFrameValues
{
    CString frameName;
    CString source;
    int scrolling = 0;      // 0 if needed, 1 never, 2 always
    BOOL showBorder = TRUE;
    CString fallbackText;

    bool operator==(const InlineFrameValues& o) const
    {
        return frameName == o.frameName && source == o.source && scrolling == o.scrolling &&
               (showBorder != 0) == (o.showBorder != 0) && fallbackText == o.fallbackText;
    }
};

class CWebInlineFrame : public CWebBase
{
    DECLARE_SERIAL(CWebInlineFrame)
public:
    static constexpr const char* kDefaultFallback =
        "Your browser does not support inline frames or is currently configured not to display inline frames.";

    CWebInlineFrame();
    explicit CWebInlineFrame(const CRect& rect);

    void Serialize(CArchive& ar) override;
    CString GetTypeName() const override { return "InlineFrame"; }
    void Draw(QPainter* painter) override;
    void Properties() override;
    CWebBase* Clone(CVeltranoDoc* doc) const override;
    BOOL IsDivWrapped() const override { return FALSE; }
    CString GetHTML(BOOL bare, BOOL preview) override;

    InlineFrameValues GetValues() const;
    void SetValues(const InlineFrameValues& values);
    // The sheet's OK: only a change is stored, with a redraw, the modified
    // mark and one undo step.
    void ApplyValues(const InlineFrameValues& values);

private:
    QFont m_font;
    CString m_fallbackText = kDefaultFallback;
    CString m_frameName;
    int m_scrolling = 0;
    BOOL m_showBorder = TRUE;
    CString m_source;
};
