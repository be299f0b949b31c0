/*
 * Turns a rectangle, a colour and a solid flag into a painted bar on the canvas and an hr element
 * in the page. Both outputs take their height from the rectangle, and m_nHeight takes part in
 * neither. SetRect caps a new rectangle at kMaxHeight before passing it to the base; the sheet's
 * values come in through ApplyLineValues instead, which writes the rectangle itself and then
 * informs the views and the document.
 */
#include "objects/images/webline.h"

#include <QPainter>

#include "model/utils.h"
#include "model/veltranodoc.h"
#include "platform/syscolors.h"

IMPLEMENT_SERIAL(CWebLine, CWebBase, 0)

CWebLine::CWebLine()
{
    m_crBackColor = 0;
}

CWebLine::CWebLine(const CRect& rect) : CWebBase(rect)
{
    m_crBackColor = 0;
}

// The base's record comes first, then flag and height in the same order both ways, since the
// archive holds values without names.
void CWebLine::Serialize(CArchive& ar)
{
    CWebBase::Serialize(ar);
    if (ar.IsStoring())
        ar << m_bSolid << m_nHeight;
    else
        ar >> m_bSolid >> m_nHeight;
}

CString CWebLine::GetTypeName() const { return "Line"; }
BOOL CWebLine::IsDivWrapped() const { return FALSE; }
BOOL CWebLine::UsesPng() const { return FALSE; }

namespace {

QColor toColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace

void CWebLine::Draw(QPainter* painter)
{
    if (!painter)
        return;
    const CRect r = GetNormalizedRect();
    const QRect area(r.left, r.top, r.Width(), r.Height());
    if (area.isEmpty())
        return;
    if (m_bSolid) {
        painter->fillRect(area, toColor(m_crBackColor));
        return;
    }
    // Sunken: shadow on the top and left, face on the bottom and right.
    const QColor shadow = toColor(GetSysColor(COLOR_BTNSHADOW));
    const QColor face = toColor(GetSysColor(COLOR_BTNFACE));
    // QRect::right() is the last column inside, so a bar at left 10, 50 wide, has its face strip
    // at 59. The shadow strips stop one pixel short and leave both shared corners to the face.
    painter->fillRect(QRect(area.left(), area.top(), area.width() - 1, 1), shadow);
    painter->fillRect(QRect(area.left(), area.top(), 1, area.height() - 1), shadow);
    painter->fillRect(QRect(area.right(), area.top(), 1, area.height()), face);
    painter->fillRect(QRect(area.left(), area.bottom(), area.width(), 1), face);
}

void CWebLine::SetRect(const CRect& rect, CPageViewInterface* view)
{
    if (rect == m_rcPosition)
        return;
    // Normalised first so that the cap sees a positive height: 170 up to 20 becomes 20 to 170,
    // then 20 to 120.
    CRect r = rect;
    r.NormalizeRect();
    if (r.Height() > kMaxHeight)
        r.bottom = r.top + kMaxHeight;
    CWebBase::SetRect(r, view);
}

CString CWebLine::GetHTML(BOOL bare, BOOL)
{
    CRect r = m_rcPosition;
    DocToViewRect(r);
    r.NormalizeRect();
    // Bare output leaves out the surrounding and inner HTML and the style; the $...$ marks in the
    // style are not filled in here.
    CString html;
    if (!bare)
        html = m_strHtmlBefore;
    html += "<hr";
    if (m_bSolid)
        html += " noshade";
    html += CString::Formatted(" size=\"%d\" width=\"%d\"", r.Height(), r.Width());
    if (m_bSolid)
        html += CString::Formatted(" color=\"#%02X%02X%02X\"", GetRValue(m_crBackColor), GetGValue(m_crBackColor),
                                   GetBValue(m_crBackColor));
    html += " id=\"" + m_strName + "\"";
    if (!bare) {
        html += " style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:$WIDTH$px;height:$HEIGHT$px;"
                "z-index:$Z_INDEX$\"";
        if (!m_strHtmlInside.IsEmpty())
            html += " " + m_strHtmlInside;
    }
    html += ">";
    if (!bare)
        html += m_strHtmlAfter;
    return html;
}

CWebBase* CWebLine::Clone(CVeltranoDoc* doc) const
{
    auto* copy = new CWebLine(m_rcPosition);
    CopyBaseTo(*copy);
    copy->m_bInheritBackColor = m_bInheritBackColor;
    copy->m_bSolid = m_bSolid;
    copy->m_nHeight = m_nHeight;
    if (doc)
        doc->AddObject(copy);
    return copy;
}

LineValues CWebLine::GetLineValues() const
{
    return {m_crBackColor, GetNormalizedRect().Height(), m_bSolid};
}

void CWebLine::ApplyLineValues(const LineValues& values)
{
    m_crBackColor = values.color;
    m_bSolid = values.solid;
    // The typed height is stored uncapped while the rectangle is capped: 250 gives m_nHeight 250
    // and a rectangle 100 high. A mirrored rectangle keeps its bottom edge and stays mirrored.
    m_nHeight = values.height;
    CRect r = m_rcPosition;
    const int height = std::min(values.height, kMaxHeight);
    if (r.bottom < r.top)
        r.top = r.bottom + height;
    else
        r.bottom = r.top + height;
    m_rcPosition = r;
    UpdateAllViews();
    if (m_pDocument) {
        m_pDocument->SetModifiedFlag(TRUE);
        for (CPageViewInterface* view : m_pDocument->GetViews())
            view->OnObjectsChanged();
        m_pDocument->TakeSnapshot();
    }
}
