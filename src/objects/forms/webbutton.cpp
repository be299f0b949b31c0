/*
 * Implements check boxes, radio buttons and push buttons as one page object, with m_kind choosing
 * the behaviour in drawing, handles, sizing and HTML. m_state depends on the kind: for a push
 * button it selects the button type, for the other two 1 means checked. The property sheet's
 * values arrive through ApplyValues, which redraws and records an undo snapshot, and GetHTML
 * builds the input element from the same fields. Check boxes and radio buttons keep a fixed size,
 * enforced in SetRect.
 */
#include "objects/forms/webbutton.h"

#include <QPainter>
#include <algorithm>

#include "canvas/objectfactory.h"
#include "model/veltranodoc.h"
#include "objects/forms/fieldlook.h"
#include "objects/forms/formhtml.h"
#include "platform/cp1252.h"
#include "platform/syscolors.h"

IMPLEMENT_SERIAL(CWebButton, CWebBase, 0)

namespace {

// The kind is a template argument so that each registration gets its own plain function with the
// same signature.
template <int kind>
CWebBase* CreateButton(const CRect& rect, CVeltranoDoc*)
{
    return new CWebButton(rect, kind);
}

// Handles 1..4 of a check box stand for the base's corners 1, 5, 3 and 7.
int CornerToBase(int handle) { return handle == 2 ? 5 : handle == 4 ? 7 : handle; }

// Side of the placed object in pixels; the drawn glyph has its own size in m_glyphWidth and
// m_glyphHeight.
constexpr int kBoxSize = 20;

} // namespace

// The ids must agree with those GetToolId returns for the same kinds.
REGISTER_OBJECT_KIND(5007, CWebButton, CreateButton<CWebButton::Checkbox>, nullptr);
REGISTER_OBJECT_KIND(5008, CWebButton, CreateButton<CWebButton::Radio>, nullptr);
REGISTER_OBJECT_KIND(5010, CWebButton, CreateButton<CWebButton::PushButton>, nullptr);

CWebButton::CWebButton() = default;

CWebButton::CWebButton(const CRect& rect, int kind) : CWebBase(rect), m_kind(kind)
{
    // A push button starts as a submit button; the other kinds keep the defaults of the members.
    if (kind == PushButton) {
        m_value = "Submit";
        m_label.Empty();
        m_state = Submit;
    }
}

CString CWebButton::GetTypeName() const
{
    return m_kind == Checkbox ? "Checkbox" : m_kind == Radio ? "RadioButton" : "Button";
}

int CWebButton::GetTypeCode() const { return m_kind == Checkbox ? 9 : m_kind == Radio ? 10 : 8; }

int CWebButton::GetToolId() const { return m_kind == Checkbox ? 5007 : m_kind == Radio ? 5008 : 5010; }

// The base part comes first, and the five fields must be read in the order they are written. State
// and kind are not checked here; GetHTML clamps them before use.
void CWebButton::Serialize(CArchive& ar)
{
    CWebBase::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_name << m_label << m_value << static_cast<DWORD>(m_state) << static_cast<DWORD>(m_kind);
        return;
    }
    DWORD state, kind;
    ar >> m_name >> m_label >> m_value >> state >> kind;
    m_state = static_cast<int>(state);
    m_kind = static_cast<int>(kind);
}

// -------------------------------------------------------------- geometry

CPoint CWebButton::GetHandlePoint(int handle) const
{
    return CWebBase::GetHandlePoint(m_kind == PushButton ? handle : CornerToBase(handle));
}

// Check boxes and radio buttons show a plain arrow because dragging a corner cannot change their
// size.
Qt::CursorShape CWebButton::GetHandleCursor(int handle) const
{
    return m_kind == PushButton ? CWebBase::GetHandleCursor(handle) : Qt::ArrowCursor;
}

// Uses the same corner mapping as GetHandlePoint, so the corner that moves is the one under the
// mouse.
void CWebButton::MoveHandleTo(int handle, CPoint point, CPageViewInterface* view)
{
    CWebBase::MoveHandleTo(m_kind == PushButton ? handle : CornerToBase(handle), point, view);
}

void CWebButton::SetRect(const CRect& rect, CPageViewInterface* view)
{
    CRect r = rect;
    // With left 100 and right 170, right becomes 120. Equal edges take the same branch, so an
    // empty rectangle also grows to the full box.
    if (m_kind != PushButton) {
        // A fixed square from the corner the drag is anchored at.
        if (r.right < r.left)
            r.left = r.right + kBoxSize;
        else
            r.right = r.left + kBoxSize;
        if (r.bottom < r.top)
            r.top = r.bottom + kBoxSize;
        else
            r.bottom = r.top + kBoxSize;
    }
    CWebBase::SetRect(r, view);
}

// --------------------------------------------------------------- drawing

void CWebButton::Draw(QPainter* painter)
{
    if (!painter)
        return;
    // The stored rectangle may have its edges reversed after a drag, while the drawing below needs
    // a positive width and height.
    const CRect r = GetNormalizedRect();
    // Font, pen, brush and render hint are changed below, so both ways out must call restore().
    painter->save();
    QFont font = painter->font();
    font.setPixelSize(16);
    font.setBold(true);
    painter->setFont(font);
    if (m_kind == PushButton) {
        const QRect area(r.left, r.top, r.Width(), r.Height());
        painter->fillRect(area, ToQColor(GetSysColor(COLOR_BTNFACE)));
        // Two nested frames, the inner one a pixel smaller, give the raised look of a system
        // button.
        Draw3dRect(painter, r, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
        CRect inner = r;
        inner.DeflateRect(1, 1);
        Draw3dRect(painter, inner, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_BTNSHADOW));
        painter->setPen(ToQColor(GetSysColor(COLOR_BTNTEXT)));
        painter->drawText(area, Qt::AlignCenter | Qt::TextSingleLine, displayText(m_value));
        painter->restore();
        return;
    }
    // The glyph, vertically placed by the free space around it.
    const int g = r.Height() - m_glyphHeight;
    // Centres the glyph using whole numbers: a 13 pixel glyph in a 20 pixel box has g = 7 and
    // starts 20 - 3 - 1 - 13 = 3 pixels below the top.
    int top = r.top;
    int height = m_glyphHeight;
    if (g > 0)
        top = r.bottom - g / 2 - 1 - m_glyphHeight;
    else if (g < 0)
        top = r.top - (-g) / 2 - 1;
    else
        height = r.Height();
    const QRect glyph(r.left, top, m_glyphWidth, height);
    // Only the circle is smoothed; the straight edges of a check box stay sharp without it.
    painter->setRenderHint(QPainter::Antialiasing, m_kind == Radio);
    painter->setBrush(ToQColor(GetSysColor(COLOR_WINDOW)));
    painter->setPen(QPen(ToQColor(GetSysColor(COLOR_BTNSHADOW)), 1));
    if (m_kind == Checkbox) {
        // A one pixel outline in Qt extends one pixel past the rectangle's width and height, hence
        // the reduction.
        painter->drawRect(glyph.adjusted(0, 0, -1, -1));
        if (m_state == 1) {
            // The mark uses fixed offsets and does not scale with m_glyphWidth or m_glyphHeight.
            painter->setPen(QPen(ToQColor(GetSysColor(COLOR_WINDOWTEXT)), 2));
            painter->drawPolyline(QPolygon({QPoint(glyph.left() + 3, glyph.top() + 6),
                                            QPoint(glyph.left() + 5, glyph.top() + 9),
                                            QPoint(glyph.left() + 10, glyph.top() + 3)}));
        }
    } else {
        // Half a pixel inwards keeps the outline, which is centred on its path, inside the glyph.
        painter->drawEllipse(QRectF(glyph).adjusted(0.5, 0.5, -0.5, -0.5));
        if (m_state == 1) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(ToQColor(GetSysColor(COLOR_WINDOWTEXT)));
            painter->drawEllipse(QRectF(glyph).adjusted(4, 4, -4, -4));
        }
    }
    painter->restore();
}

// ------------------------------------------------------------------ HTML

BOOL CWebButton::ExportFiles(const CString& folder) { return CopyEventFiles(folder); }

// Builds the input element; bare leaves out the position style and the user's HTML before, inside
// and after it. The call can change the object, since clamped values and a filled-in name are
// kept.
CString CWebButton::GetHTML(BOOL bare, BOOL)
{
    // Must precede the lookup in kPushTypes, because a loaded state can be any number.
    m_kind = std::clamp(m_kind, 0, 2);
    m_state = std::clamp(m_state, 0, 2);
    EnsureName();
    // Indexed by m_state, so the order must match the state constants.
    static const char* const kPushTypes[] = {"button", "submit", "reset"};
    const char* type = m_kind == Checkbox ? "checkbox" : m_kind == Radio ? "radio" : kPushTypes[m_state];
    CString html;
    if (!bare)
        html += m_strHtmlBefore;
    html += CString("<input type=\"") + type + "\" id=\"" + m_strName + "\"";
    AppendEventAttributes(html, *this);
    html += " name=\"" + RichHtml::EscapeAttribute(m_name) + "\" value=\"" + RichHtml::EscapeAttribute(m_value) + "\"";
    if (m_kind != PushButton && m_state == 1)
        html += " checked";
    if (!bare) {
        // Only a push button gets a width and height; the browser sizes the other kinds. The $...$
        // marks stay in the returned text as placeholders.
        if (m_kind == PushButton)
            html += " style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:$WIDTH$px;height:$HEIGHT$px;"
                    "z-index:$Z_INDEX$\"";
        else
            html += " style=\"position:absolute;left:$LEFT$px;top:$TOP$px;z-index:$Z_INDEX$\"";
        if (!m_strHtmlInside.IsEmpty())
            html += " " + m_strHtmlInside;
    }
    html += ">";
    if (!bare)
        html += m_strHtmlAfter;
    return html;
}

// ------------------------------------------------------------------ copies

CWebBase* CWebButton::Clone(CVeltranoDoc* doc) const
{
    // The constructor gives a push button its starting values, so the copies below must come after
    // it.
    auto* copy = new CWebButton(m_rcPosition, m_kind);
    CopyBaseTo(*copy);
    copy->m_bInheritBackColor = m_bInheritBackColor;
    copy->m_name = m_name;
    copy->m_label = m_label;
    copy->m_value = m_value;
    copy->m_state = m_state;
    copy->m_events = m_events;
    // Without a document the copy is returned unattached.
    if (doc)
        doc->AddObject(copy);
    return copy;
}

// ----------------------------------------------------------------- sheet

void CWebButton::EnsureName()
{
    // Browsers do not submit a control without a name, so the object's own name fills in. Radio
    // buttons exclude each other only when they share this name.
    if (m_name.IsEmpty())
        m_name = m_strName;
}

// Takes over the sheet's result. The snapshot comes last so that it holds the new values.
void CWebButton::ApplyValues(const ButtonValues& v, const CEventArray& events)
{
    m_name = v.name;
    m_value = v.value;
    m_state = v.state;
    m_events = events;
    UpdateAllViews();
    // Uses the document's first view, or the object's own view without a document; with neither,
    // the rectangle is left alone.
    if (CPageViewInterface* view = m_pDocument ? m_pDocument->GetFirstPageView() : m_pView)
        SetRect(m_rcPosition, view);
    if (m_pDocument) {
        m_pDocument->SetModifiedFlag(TRUE);
        m_pDocument->TakeSnapshot();
    }
}

// Replaces only the stock captions of the other states: "Reset" becomes "Submit" for a submit
// button, while "Send" or an empty caption stays.
CString ButtonCaptionForState(const CString& value, int state)
{
    switch (state) {
    case CWebButton::Submit:
        return value == "Button" || value == "Reset" ? CString("Submit") : value;
    case CWebButton::Reset:
        return value == "Button" || value == "Submit" ? CString("Reset") : value;
    default:
        return value == "Reset" || value == "Submit" ? CString("Button") : value;
    }
}
