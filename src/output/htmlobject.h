#pragma once
// CHTMLObject: one positioned block of a generated page, as the generator
// collects it before it writes the blocks text.
#include "platform/cstring.h"
#include "platform/geometry.h"
#include "platform/object.h"

class CHTMLObject : public CObject
{
    DECLARE_SERIAL(CHTMLObject)
public:
    CHTMLObject() = default;
    // Takes the HTML over: a page's one object may hold a very long text.
    CHTMLObject(CString html, const CRect& rect, const CString& backColor, const CString& backImage,
                int horzAlign, BOOL imageLike, BOOL wrap, BOOL menuBar, const CString& idSuffix);

    // Appends the block text for z-index z to out: a positioned div around
    // the HTML, or, unwrapped, the HTML with its placeholders filled. The
    // block gives its HTML up to do so (it is filled in place, never copied
    // whole), so a block is emitted once.
    void EmitBlockText(CString& out, int z);
    // How long the block text will be, within a few hundred bytes.
    int EstimateBlockLength() const;

    const CString& GetHTML() const { return m_strHTML; }
    CRect GetRect() const { return CRect(m_nLeft, m_nTop, m_nRight, m_nBottom); }
    const CString& GetBackColor() const { return m_strBackColor; }
    const CString& GetBackImage() const { return m_strBackImage; }
    int GetHorzAlign() const { return m_nHorzAlign; }
    BOOL IsImageLike() const { return m_bImageLike; }
    BOOL IsWrapped() const { return m_bWrap; }
    BOOL IsMenuBar() const { return m_bMenuBar; }
    const CString& GetIdSuffix() const { return m_strIdSuffix; }

private:
    CString m_strHTML;
    int m_nLeft = 0;
    int m_nTop = 0;
    int m_nRight = 0;
    int m_nBottom = 0;
    CString m_strBackColor;      // CSS colour value, empty for none
    CString m_strBackImage;      // as stored: a path or a bare name
    int m_nHorzAlign = 0;        // 0 left, 1 center, 2 right, 3 justify
    BOOL m_bImageLike = FALSE;   // clipped, written without width and height
    BOOL m_bWrap = TRUE;         // FALSE: the HTML positions itself through placeholders
    BOOL m_bMenuBar = FALSE;     // z-index raised by 2000
    CString m_strIdSuffix;       // the div's id is "wz_" + this
};

// Replaces "$LEFT$", "$TOP$", "$WIDTH$" and "$HEIGHT$" in html with the
// rectangle's values (decimal).
void FillPositionPlaceholders(CString& html, const CRect& rect);
