/*
 * Holds the settings of a scrolling text and turns them into a still canvas drawing and a marquee
 * element. The font exists twice: m_font and m_pointSize are the stored values, and m_canvasFont
 * is derived from them by UpdateFont, which must run after either changes. GetValues and SetValues
 * move all settings at once and serve both the properties sheet and Clone. Numbers are stored as
 * they arrive; direction and behaviour are brought into range when the HTML is made.
 */
#include "objects/text/webmarquee.h"

#include <QPainter>
#include <algorithm>

#include "canvas/objectfactory.h"
#include "canvas/veltranoview.h"
#include "model/richhtml.h"
#include "model/utils.h"
#include "model/veltranodoc.h"
#include "platform/cp1252.h"
#include "platform/textmetrics.h"

IMPLEMENT_SERIAL(CWebMarquee, CWebBase, 0)

namespace {

bool FinishMarquee(CWebBase* obj, CVeltranoView* view)
{
    // The view's document is preferred, and the object's own is used when there is no view. With
    // neither, the marquee keeps its built-in face and size, and the function still reports
    // success.
    const CVeltranoDoc* doc = view ? view->GetDocument() : obj->GetDocument();
    if (doc) {
        const CPageSettings& page = doc->GetSettings();
        static_cast<CWebMarquee*>(obj)->SetFont(page.m_strDefaultFont, page.m_nDefaultFontSize);
    }
    return true;
}

CString Hex(COLORREF c)
{
    // A COLORREF keeps red in its lowest byte, so printing the number directly would swap red and
    // blue: 0x0000FF is red and gives "#FF0000".
    return CString::Formatted("#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
}

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

} // namespace

REGISTER_OBJECT_KIND(5004, CWebMarquee, [](const CRect& r, CVeltranoDoc*) -> CWebBase* { return new CWebMarquee(r); },
                     &FinishMarquee);

CWebMarquee::CWebMarquee() : CWebMarquee(CRect()) {}

CWebMarquee::CWebMarquee(const CRect& rect) : CWebBase(rect)
{
    m_nVertAlign = 0;
    m_bInheritBackColor = FALSE;
    m_crBackColor = 0;
    // The member initialisers set m_font but not the canvas font, which has to be derived before
    // the first Draw.
    UpdateFont(m_font);
}

void CWebMarquee::Serialize(CArchive& ar)
{
    CWebBase::Serialize(ar);
    if (ar.IsStoring()) {
        // This order is the file format: the reading branch below must take the same fields in the
        // same order and with the same widths.
        ar << m_text << static_cast<DWORD>(m_textColor) << m_font.face << static_cast<DWORD>(m_font.weight)
           << m_font.underline << m_font.italic;
        ar << static_cast<DWORD>(m_pointSize) << static_cast<DWORD>(m_direction) << static_cast<DWORD>(m_scrollDelay)
           << static_cast<DWORD>(m_scrollAmount) << static_cast<DWORD>(m_loop) << static_cast<DWORD>(m_behavior);
        return;
    }
    // The numbers were written as DWORD, so they are read into DWORD variables and then cast back
    // to the signed members.
    DWORD color, weight, points, direction, delay, amount, loop, behavior;
    MarqueeFont font;
    ar >> m_text >> color >> font.face >> weight >> font.underline >> font.italic;
    ar >> points >> direction >> delay >> amount >> loop >> behavior;
    m_textColor = color;
    font.weight = static_cast<int>(weight);
    m_pointSize = static_cast<int>(points);
    m_direction = static_cast<int>(direction);
    m_scrollDelay = static_cast<int>(delay);
    m_scrollAmount = static_cast<int>(amount);
    m_loop = static_cast<int>(loop);
    m_behavior = static_cast<int>(behavior);
    // Comes last because it sizes the canvas font from m_pointSize, which must already hold the
    // value just read.
    UpdateFont(font);
}

void CWebMarquee::UpdateFont(const MarqueeFont& font)
{
    // The size is not part of the argument: callers set m_pointSize first, or the canvas font is
    // built with the old one.
    m_font = font;
    m_canvasFont = QFont(toQString(m_font.face));
    // A damaged size draws at one pixel rather than failing the font.
    m_canvasFont.setPixelSize(std::max(1, PointsToPixels(m_pointSize)));
    m_canvasFont.setBold(m_font.weight >= 700);
    m_canvasFont.setItalic(m_font.italic != 0);
    m_canvasFont.setUnderline(m_font.underline != 0);
}

void CWebMarquee::SetFont(const CString& face, int points)
{
    m_pointSize = points;
    // Starting from the current font keeps weight, italic and underline; just the face and size
    // change.
    MarqueeFont font = m_font;
    font.face = face;
    UpdateFont(font);
}

void CWebMarquee::Draw(QPainter* painter)
{
    if (!painter)
        return;
    CRect r = GetNormalizedRect();
    painter->save();
    if (!m_bInheritBackColor)
        painter->fillRect(QRect(r.left, r.top, r.Width(), r.Height()), ToQColor(m_crBackColor));
    // Text longer than the box is cut at its edge. Intersecting keeps any clip the caller had
    // already set, and restore brings that one back.
    painter->setClipRect(QRect(r.left, r.top, r.Width(), r.Height()), Qt::IntersectClip);
    painter->setFont(m_canvasFont);
    painter->setPen(ToQColor(m_textColor));
    painter->setBackgroundMode(Qt::TransparentMode);
    // Moves the text two pixels down while the bottom stays put, so the height shrinks too: a box
    // one pixel high would give -1, which the max below turns into 0.
    r.top += 2;
    painter->drawText(QRect(r.left, r.top, r.Width(), std::max(0, r.Height())), Qt::AlignLeft | Qt::AlignTop,
                      displayText(m_text));
    painter->restore();
}

CString CWebMarquee::GetBackColorCSS() const
{
    // An empty string stands for an inherited background.
    return m_bInheritBackColor ? CString() : Hex(m_crBackColor);
}

CString CWebMarquee::GetHTML(BOOL bare, BOOL)
{
    // Values from a damaged or foreign file are brought into range and kept so.
    m_behavior = std::clamp(m_behavior, 0, 2);
    m_direction = std::clamp(m_direction, 0, 3);
    // The position in each array is the stored number, so direction 2 is "up"; reordering would
    // change the meaning of saved marquees.
    static const char* const directions[] = {"left", "right", "up", "down"};
    static const char* const behaviors[] = {"scroll", "slide", "alternate"};

    CString style = "style=\"font-family:" + RichHtml::EscapeAttribute(m_font.face) +
                    ";font-size:" + PointsToCssPixels(m_pointSize) + "px;";
    if (m_font.weight == 700)
        style += "font-weight:bold;";
    if (m_font.italic)
        style += "font-style:italic;";
    style += m_font.underline == 1 ? "text-decoration:underline;" : "text-decoration:none;";
    style += "color:" + Hex(m_textColor) + ";";
    style += m_bInheritBackColor ? CString("background-color:transparent;")
                                 : "background-color:" + Hex(m_crBackColor) + ";";

    const CRect r = GetNormalizedRect();
    // A bare request leaves out all three user fragments: before, inside and after.
    CString html = bare ? CString() : m_strHtmlBefore;
    html += CString("<marquee direction=\"") + directions[m_direction] + "\" height=\"" + IntToString(r.Height()) +
            "\" scrolldelay=\"" + IntToString(m_scrollDelay) + "\" scrollamount=\"" + IntToString(m_scrollAmount) +
            "\" behavior=\"" + behaviors[m_behavior] + "\" loop=\"" + IntToString(m_loop) + "\" " + style + "\"" +
            " id=\"" + m_strName + "\"";
    // The start tag is still open here, so this fragment lands among the attributes; the space
    // separates it from the id.
    if (!bare && !m_strHtmlInside.IsEmpty())
        html += " " + m_strHtmlInside;
    // The canvas shows the text as typed, so on the page angle brackets show
    // too rather than being read as tags.
    html += ">" + RichHtml::EscapeAngleBrackets(m_text) + "</marquee>";
    if (!bare)
        html += m_strHtmlAfter;
    return html;
}

// A setting added to MarqueeValues has to be copied here and in SetValues, or the sheet and Clone
// will lose it.
MarqueeValues CWebMarquee::GetValues() const
{
    MarqueeValues v;
    v.text = m_text;
    v.direction = m_direction;
    v.scrollDelay = m_scrollDelay;
    v.scrollAmount = m_scrollAmount;
    v.behavior = m_behavior;
    v.loop = m_loop;
    v.backColor = m_crBackColor;
    v.inheritBackColor = m_bInheritBackColor;
    v.textColor = m_textColor;
    v.font = m_font;
    v.pointSize = m_pointSize;
    return v;
}

void CWebMarquee::SetValues(const MarqueeValues& v)
{
    m_text = v.text;
    m_direction = v.direction;
    m_scrollDelay = v.scrollDelay;
    m_scrollAmount = v.scrollAmount;
    m_behavior = v.behavior;
    m_loop = v.loop;
    m_crBackColor = v.backColor;
    m_bInheritBackColor = v.inheritBackColor;
    m_textColor = v.textColor;
    // Set before UpdateFont, which reads it.
    m_pointSize = v.pointSize;
    UpdateFont(v.font);
}

void CWebMarquee::ApplyValues(const MarqueeValues& v)
{
    // Kept apart from SetValues so that Clone can fill a copy without recording an undo step.
    SetValues(v);
    RedrawAndRecordStep();
}

CWebBase* CWebMarquee::Clone(CVeltranoDoc* doc) const
{
    auto* copy = new CWebMarquee(m_rcPosition);
    // The base fields come first, then the marquee's own; the document is given the copy when both
    // are in place.
    CopyBaseTo(*copy);
    copy->SetValues(GetValues());
    if (doc)
        doc->AddObject(copy);
    return copy;
}
