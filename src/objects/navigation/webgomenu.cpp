/*
 * Holds a drop-down list of links with an optional button beside it, paints a likeness of it on
 * the canvas and writes it to the page as an HTML form. The entries are strings of text, address
 * and target parted by '|', which Field splits. The button width, measured from its caption, ties
 * the parts together: SetRect keeps the rectangle at least that wide, while Draw and GetHTML take
 * it off the width of the list. ApplyValues therefore runs SetRect again after a change. A new
 * stored member has to be added to Serialize, GetValues, ApplyValues and Clone alike.
 */
#include "objects/navigation/webgomenu.h"

#include <QFont>
#include <QPainter>
#include <algorithm>

#include "model/richhtml.h"
#include "model/utils.h"
#include "platform/cp1252.h"
#include "model/veltranodoc.h"
#include "platform/syscolors.h"

IMPLEMENT_SERIAL(CWebGoMenu, CWebBase, 0)

CWebGoMenu::CWebGoMenu() = default;

CWebGoMenu::CWebGoMenu(const CRect& rect) : CWebBase(rect) {}

CString CWebGoMenu::GetTypeName() const { return "GoMenu"; }
int CWebGoMenu::GetTypeCode() const { return 27; }
BOOL CWebGoMenu::IsDivWrapped() const { return FALSE; }
DWORD CWebGoMenu::GetPageNeeds() const { return NeedGoMenu; }

void CWebGoMenu::Serialize(CArchive& ar)
{
    CWebBase::Serialize(ar);
    // Reading must follow the order of writing exactly, as the values carry no names: base record,
    // button flag, the two texts, then the entries.
    if (ar.IsStoring())
        ar << m_bUseButton << m_strButtonText << m_strInitialText;
    else
        ar >> m_bUseButton >> m_strButtonText >> m_strInitialText;
    SerializeStringArray(ar, m_entries);
}

// Counts fields from 1. For "Home|a.htm", field 2 starts at 5 and runs to the end, "a.htm"; field
// 3 finds no second bar and is empty, which GetHTML turns into "_self".
CString CWebGoMenu::Field(const CString& entry, int n)
{
    int start = 0;
    for (int i = 1; i < n; ++i) {
        const int bar = entry.Find('|', start);
        if (bar < 0)
            return CString();
        start = bar + 1;
    }
    const int end = entry.Find('|', start);
    return end < 0 ? entry.Mid(start) : entry.Mid(start, end - start);
}

// ------------------------------------------------------------------- size

TextFont CWebGoMenu::ButtonFont()
{
    // The stand-in for the dialog font: 16 pixels high, as on the canvas.
    TextFont font;
    font.face = "Arial";
    // 12 points make 16 pixels at 96 dots per inch, the size that Draw sets directly.
    font.pointSize = 12;
    return font;
}

bool CWebGoMenu::IsShown() const
{
    return m_pView != nullptr || (m_pDocument && m_pDocument->GetFirstPageView() != nullptr);
}

int CWebGoMenu::GetButtonWidth() const
{
    // Without a view the caption is not measured, and the width counts as 0.
    if (!m_bUseButton || !IsShown())
        return 0;
    const int width = TextMetrics().TextWidth(ButtonFont(), " " + m_strButtonText + " ");
    // A fifth is added around the caption and the fraction cut off: a measured 52 gives 62.4, so
    // 62.
    return static_cast<int>(width * 1.2);
}

void CWebGoMenu::SetRect(const CRect& rect, CPageViewInterface* view)
{
    // A rectangle turned inside out is ignored and the old position stays.
    if (rect.bottom < rect.top || rect.right < rect.left)
        return;
    CRect r = rect;
    if (r.Height() < kMinHeight)
        r.bottom = r.top + kMinHeight;
    // The rectangle grows to the right and downwards only, so its top left corner stays where it
    // was put.
    const int button = GetButtonWidth();
    if (r.Width() < button)
        r.right = r.left + button;
    CWebBase::SetRect(r, view);
}

// ----------------------------------------------------------------- drawing

namespace {

QColor Sys(int index)
{
    const COLORREF c = GetSysColor(index);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// A two-pixel three-dimensional edge: light on the top and left when raised.
void DrawEdge(QPainter* p, const QRect& r, bool raised)
{
    const QColor outerLight = Sys(raised ? COLOR_3DLIGHT : COLOR_BTNSHADOW);
    const QColor outerDark = Sys(raised ? COLOR_3DDKSHADOW : COLOR_BTNHIGHLIGHT);
    const QColor innerLight = Sys(raised ? COLOR_BTNHIGHLIGHT : COLOR_3DDKSHADOW);
    const QColor innerDark = Sys(raised ? COLOR_BTNSHADOW : COLOR_3DLIGHT);
    // The dark sides are painted last and so own the top right and bottom left corners. right()
    // and bottom() of a QRect are the last pixels inside it, so the lines stay within the frame.
    auto frame = [p](const QRect& f, const QColor& light, const QColor& dark) {
        p->fillRect(QRect(f.left(), f.top(), f.width(), 1), light);
        p->fillRect(QRect(f.left(), f.top(), 1, f.height()), light);
        p->fillRect(QRect(f.left(), f.bottom(), f.width(), 1), dark);
        p->fillRect(QRect(f.right(), f.top(), 1, f.height()), dark);
    };
    frame(r, outerLight, outerDark);
    frame(r.adjusted(1, 1, -1, -1), innerLight, innerDark);
}

} // namespace

void CWebGoMenu::Draw(QPainter* painter)
{
    if (!painter)
        return;
    CRect rect = GetNormalizedRect();
    // Extra height is not painted: the list and button take kMinHeight at most, at the top of the
    // rectangle.
    rect.bottom = std::min(rect.bottom, rect.top + kMinHeight);
    if (rect.IsRectEmpty())
        return;
    painter->save();
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    painter->setFont(font);
    QRect box(rect.left, rect.top, rect.Width(), rect.Height());
    const int button = std::min(GetButtonWidth(), box.width());
    if (button > 0) {
        // right() is the last pixel inside, hence the + 1: in a box from 0 to 99 a button of 30
        // covers 70 to 99, and the list then ends at 69.
        const QRect buttonBox(box.right() - button + 1, box.top(), button, box.height());
        painter->fillRect(buttonBox, Sys(COLOR_BTNFACE));
        DrawEdge(painter, buttonBox, true);
        painter->setPen(Sys(COLOR_BTNTEXT));
        painter->drawText(buttonBox, Qt::AlignCenter | Qt::TextSingleLine, displayText(m_strButtonText));
        box.setRight(buttonBox.left() - 1);
    }
    if (box.width() > 0) {
        painter->fillRect(box, Sys(COLOR_WINDOW));
        DrawEdge(painter, box, false);
        const int arrowWidth = GetSystemMetrics(SM_CXVSCROLL);
        QRect textBox = box.adjusted(4, 2, -4, -2);
        // Leaves the two-pixel edge free: with the box ending at 69 and an arrow width of 16, the
        // arrow covers 52 to 67.
        const QRect arrow(box.right() - 1 - arrowWidth, box.top() + 2, arrowWidth, box.height() - 4);
        // In a box too narrow for the arrow it is left out, and the text keeps the full width.
        if (arrow.left() > box.left() + 2) {
            painter->fillRect(arrow, Sys(COLOR_BTNFACE));
            DrawEdge(painter, arrow, true);
            const QPoint c = arrow.center();
            const QPoint tri[3] = {QPoint(c.x() - 3, c.y() - 1), QPoint(c.x() + 3, c.y() - 1),
                                   QPoint(c.x(), c.y() + 2)};
            painter->setPen(Qt::NoPen);
            painter->setBrush(Sys(COLOR_BTNTEXT));
            painter->drawPolygon(tri, 3);
            textBox.setRight(arrow.left() - 1);
        }
        painter->setPen(Sys(COLOR_WINDOWTEXT));
        painter->drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          displayText(m_strInitialText));
    }
    painter->restore();
}

// -------------------------------------------------------------------- HTML

CString CWebGoMenu::GetHTML(BOOL bare, BOOL)
{
    const CString n = IntToString(m_nId);
    const int button = GetButtonWidth();
    CString html;
    if (!bare) {
        html += "<div style=\"position:absolute;left:$LEFT$px;top:$TOP$px;z-index:$Z_INDEX$\" align=\"left\">\r\n";
        if (!m_strHtmlBefore.IsEmpty())
            html += m_strHtmlBefore;
    }
    html += "<form name=\"GoMenuForm" + n + "\" action=\"\">\r\n";
    html += "<select name=\"GoMenu\"";
    // Without a button, choosing an entry follows the link at once; with one, the button's click
    // passes the same list to the same script function.
    if (!m_bUseButton)
        html += " onchange=\"OnGoMenuFormLink(this)\"";
    html += CString::Formatted(" style=\"width:%dpx\">\r\n", GetNormalizedRect().Width() - button);
    html += "<option selected>" + m_strInitialText + "</option>\r\n";
    for (const CString& entry : m_entries) {
        CString target = Field(entry, 3);
        if (target.IsEmpty())
            target = "_self";
        // The address and the target stand in attributes: a quote in them
        // must not end the attribute.
        html += "<option class=\"" + RichHtml::EscapeAttribute(target) + "\" value=\"" +
                RichHtml::EscapeAttribute(Field(entry, 2)) +
                "\">" + Field(entry, 1) + "</option>\r\n";
    }
    html += "</select>\r\n";
    if (m_bUseButton)
        html += "<input type=\"button\" value=\"" + RichHtml::EscapeAttribute(m_strButtonText) +
                "\" onclick=\"OnGoMenuFormLink(this.form.GoMenu)\">\r\n";
    html += "</form>\r\n\r\n";
    if (!bare) {
        if (!m_strHtmlAfter.IsEmpty())
            html += m_strHtmlAfter;
        html += "</div>";
    }
    return html;
}

// ------------------------------------------------------------------- state

GoMenuValues CWebGoMenu::GetValues() const
{
    return {m_entries, m_strButtonText, m_strInitialText, m_bUseButton};
}

bool CWebGoMenu::ApplyValues(const GoMenuValues& v)
{
    // Equal values return false before anything is marked or recorded, so no empty undo step
    // arises. The flags are compared as truth values, since any number but 0 means on.
    if (CompareStringArrays(v.entries, m_entries) && v.buttonText == m_strButtonText &&
        (v.useButton != 0) == (m_bUseButton != 0) && v.initialText == m_strInitialText)
        return false;
    m_entries = v.entries;
    m_strButtonText = v.buttonText;
    m_bUseButton = v.useButton ? 1 : 0;
    m_strInitialText = v.initialText;
    if (m_pDocument) {
        m_pDocument->SetModifiedFlag(TRUE);
        m_pDocument->TakeSnapshot();
        // The rectangle grows to the new button where it is too narrow.
        for (CPageViewInterface* view : m_pDocument->GetViews())
            SetRect(m_rcPosition, view);
    }
    UpdateAllViews();
    return true;
}

CWebBase* CWebGoMenu::Clone(CVeltranoDoc* doc) const
{
    auto* copy = new CWebGoMenu(m_rcPosition);
    CopyBaseTo(*copy);
    copy->m_bInheritBackColor = m_bInheritBackColor;
    copy->m_strButtonText = m_strButtonText;
    copy->m_bUseButton = m_bUseButton;
    copy->m_strInitialText = m_strInitialText;
    copy->m_entries = m_entries;
    // A given document receives the copy; without one, the caller alone holds it.
    if (doc)
        doc->AddObject(copy);
    return copy;
}
