/*
 * Stores, draws and exports an inline frame whose page is not loaded on the canvas, where a box
 * with the source address stands for it. The five editable fields travel together as
 * InlineFrameValues: GetValues and SetValues move them plainly, for copies and link changes, while
 * ApplyValues adds the redraw, the modified mark and the undo step. A new field has to be added to
 * the struct and its comparison, both value methods, Serialize and GetHTML.
 */
#include "objects/containers/webinlineframe.h"

#include <QFontDatabase>
#include <QPainter>

#include "canvas/objectfactory.h"
#include "model/veltranodoc.h"
#include "objects/forms/formhtml.h"
#include "platform/cp1252.h"
#include "platform/syscolors.h"

IMPLEMENT_SERIAL(CWebInlineFrame, CWebBase, 0)

REGISTER_OBJECT_KIND(5035, CWebInlineFrame,
                     [](const CRect& r, CVeltranoDoc*) -> CWebBase* { return new CWebInlineFrame(r); }, nullptr);

namespace {

// A COLORREF holds red in its lowest byte, the reverse of Qt's QRgb, so the parts are taken out
// one by one.
QColor Sys(int index)
{
    const COLORREF c = GetSysColor(index);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// A one-pixel frame: topLeft on the top and left edges, bottomRight on the others.
void Draw3dRect(QPainter* painter, const CRect& r, const QColor& topLeft, const QColor& bottomRight)
{
    const int w = r.Width(), h = r.Height();
    // The top and left lines stop one pixel short, so the top-right and bottom-left corners take
    // bottomRight. In a box 10 wide at x 0, the top line covers x 0 to 8 and the right line x 9.
    painter->fillRect(QRect(r.left, r.top, w - 1, 1), topLeft);
    painter->fillRect(QRect(r.left, r.top, 1, h - 1), topLeft);
    painter->fillRect(QRect(r.right - 1, r.top, 1, h), bottomRight);
    painter->fillRect(QRect(r.left, r.bottom - 1, w, 1), bottomRight);
}

} // namespace

CWebInlineFrame::CWebInlineFrame() : CWebInlineFrame(CRect()) {}

CWebInlineFrame::CWebInlineFrame(const CRect& rect) : CWebBase(rect)
{
    m_nHorzAlign = 0;
    m_nVertAlign = 0;
    // This font is for the address on the canvas; it is neither saved nor exported here.
    m_font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    m_font.setPixelSize(14);
}

void CWebInlineFrame::Serialize(CArchive& ar)
{
    CWebBase::Serialize(ar);
    // Both branches must keep the same field order, since the archive holds bare values without
    // names.
    if (ar.IsStoring()) {
        ar << m_frameName << m_source << static_cast<DWORD>(m_scrolling) << static_cast<DWORD>(m_showBorder)
           << m_fallbackText;
        return;
    }
    DWORD scrolling, border;
    ar >> m_frameName >> m_source >> scrolling >> border >> m_fallbackText;
    m_scrolling = static_cast<int>(scrolling);
    m_showBorder = static_cast<BOOL>(border);
}

void CWebInlineFrame::Draw(QPainter* painter)
{
    if (!painter)
        return;
    CRect r = GetNormalizedRect();
    const int b = GetSystemMetrics(SM_CXHSCROLL);
    painter->save();
    painter->setFont(m_font);
    painter->fillRect(QRect(r.left, r.top, r.Width(), r.Height()), Sys(COLOR_WINDOW));
    if (m_showBorder) {
        Draw3dRect(painter, r, Sys(COLOR_3DDKSHADOW), Sys(COLOR_3DLIGHT));
        r.InflateRect(1, 1);
        Draw3dRect(painter, r, Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNHIGHLIGHT));
        r.left += 1;
        r.top += 1;
    }
    // The value 0 shows the bar as well as 2. Without a border, a box 200 by 100 at the origin
    // with b = 17 gets a bar from x 181 to 198, and its text runs from x 2 to 181.
    if (m_scrolling != 1 && r.Height() > 2 && r.Width() > b)
        DrawScrollbar(painter, CRect(r.right - b - 2, r.top + 2, r.right - 2, r.bottom - 2), TRUE);
    // Room for a bar is left free at the right and at the bottom even when none is drawn. A box
    // too small for that shows no text.
    const CRect text(r.left + 2, r.top + 2, r.right - b - 2, r.bottom - b - 2);
    if (text.right > text.left && text.bottom > text.top) {
        painter->setPen(Sys(COLOR_WINDOWTEXT));
        painter->drawText(QRect(text.left, text.top, text.Width(), text.Height()), Qt::AlignLeft | Qt::AlignTop,
                          displayText(m_source));
    }
    painter->restore();
}

// bare leaves out the position style and the extra HTML before, inside and after the tag. The
// $...$ marks are written as they are, to be filled in later.
CString CWebInlineFrame::GetHTML(BOOL bare, BOOL)
{
    CString html = bare ? CString() : m_strHtmlBefore;
    html += "<iframe name=\"" + RichHtml::EscapeAttribute(m_frameName) + "\" id=\"" + m_strName + "\"";
    if (!bare)
        html += " style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:$WIDTH$px;height:$HEIGHT$px;"
                "z-index:$Z_INDEX$\"";
    html += " src=\"" + RichHtml::EscapeAttribute(m_source) + "\"";
    // The value 0 writes no attribute, which leaves the choice to the browser.
    if (m_scrolling == 1)
        html += " scrolling=\"no\"";
    else if (m_scrolling == 2)
        html += " scrolling=\"yes\"";
    html += m_showBorder ? " frameborder=\"1\"" : " frameborder=\"0\"";
    if (!bare && !m_strHtmlInside.IsEmpty())
        html += " " + m_strHtmlInside;
    html += ">" + m_fallbackText + "</iframe>";
    if (!bare)
        html += m_strHtmlAfter;
    return html;
}

InlineFrameValues CWebInlineFrame::GetValues() const
{
    // The order must match the members of InlineFrameValues; exchanged strings would still
    // compile.
    return {m_frameName, m_source, m_scrolling, m_showBorder, m_fallbackText};
}

void CWebInlineFrame::SetValues(const InlineFrameValues& v)
{
    m_frameName = v.frameName;
    m_source = v.source;
    m_scrolling = v.scrolling;
    m_showBorder = v.showBorder;
    m_fallbackText = v.fallbackText;
}

void CWebInlineFrame::ApplyValues(const InlineFrameValues& v)
{
    // Border values count as equal when both are nonzero, so 1 and 2 make no change.
    if (v == GetValues())
        return;
    SetValues(v);
    UpdateAllViews();
    if (m_pDocument) {
        m_pDocument->SetModifiedFlag(TRUE);
        // Taken after SetValues, so that the snapshot holds the new values.
        m_pDocument->TakeSnapshot();
    }
}

CWebBase* CWebInlineFrame::Clone(CVeltranoDoc* doc) const
{
    auto* copy = new CWebInlineFrame(m_rcPosition);
    CopyBaseTo(*copy);
    copy->SetValues(GetValues());
    if (doc)
        doc->AddObject(copy);
    return copy;
}
