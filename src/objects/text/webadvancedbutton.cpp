/*
 * Draws, sizes, stores and exports a text object as a push button. CWebText supplies the caption
 * with its measuring and drawing, while this code adds the frame, the face inside it and the
 * vertical placement. Draw and EditorRect both use FaceRect and CaptionShift, which keeps the
 * caption in one place while it is edited. The layout also depends on m_nInset, which must be set
 * again from BorderInset after the border size changes, as Serialize and ApplyValues do. Settings
 * travel as AdvancedButtonValues: GetValues fills one and ApplyValues writes it back.
 */
#include "objects/text/webadvancedbutton.h"

#include <QPainter>

#include "canvas/objectfactory.h"
#include "model/veltranodoc.h"
#include "output/outputfiles.h"
#include "platform/paths.h"
#include "platform/syscolors.h"
#include "platform/outputnames.h"

IMPLEMENT_SERIAL(CWebAdvancedButton, CWebText, 0)

bool FinishTextLikeObject(CWebBase* obj, CVeltranoView* view);

REGISTER_OBJECT_KIND(5027, CWebAdvancedButton,
                     [](const CRect& r, CVeltranoDoc*) -> CWebBase* { return new CWebAdvancedButton(r); },
                     FinishTextLikeObject);

namespace {

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// The classic raised edge: light outer and white inner top-left lines,
// dark outer and grey inner bottom-right lines, two pixels in all.
void DrawRaisedEdge(QPainter& p, const CRect& r)
{
    // Paints one ring, one pixel wide. The bottom and right lines come last and so own the two
    // corners they share with the light lines. On a 100 by 30 button the first ring spans 100 by
    // 30 and the second 98 by 28; a ring with no area left is skipped.
    auto frame = [&](int inset, COLORREF topLeft, COLORREF bottomRight) {
        const QRect q(r.left + inset, r.top + inset, r.Width() - 2 * inset, r.Height() - 2 * inset);
        if (q.width() <= 0 || q.height() <= 0)
            return;
        p.fillRect(QRect(q.left(), q.top(), q.width(), 1), ToQColor(topLeft));
        p.fillRect(QRect(q.left(), q.top(), 1, q.height()), ToQColor(topLeft));
        p.fillRect(QRect(q.left(), q.bottom(), q.width(), 1), ToQColor(bottomRight));
        p.fillRect(QRect(q.right(), q.top(), 1, q.height()), ToQColor(bottomRight));
    };
    frame(0, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    frame(1, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
}

// A COLORREF keeps red in its lowest byte, the reverse of the order in CSS, so the bytes are taken
// out one by one: 0x0000FF becomes #FF0000.
CString ColorHex(COLORREF c) { return CString::Formatted("#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c)); }

} // namespace

CWebAdvancedButton::CWebAdvancedButton() : CWebAdvancedButton(CRect()) {}

CWebAdvancedButton::CWebAdvancedButton(const CRect& rect) : CWebText(rect)
{
    m_nHorzAlign = 1;
    m_nVertAlign = 1;
    m_bInheritBackColor = TRUE;
    m_crBackColor = GetSysColor(COLOR_BTNFACE);
    m_nInset = 1;
}

CString CWebAdvancedButton::GetTypeName() const { return "AdvancedButton"; }
int CWebAdvancedButton::GetTypeCode() const { return 14; }
COLORREF CWebAdvancedButton::GetParentBackColor() const { return GetSysColor(COLOR_BTNFACE); }

// The order of the fields is the file format, so loading must read them exactly as storing writes
// them. A new field needs a version check on loading, like the one for the border fields.
void CWebAdvancedButton::Serialize(CArchive& ar)
{
    CWebText::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<DWORD>(m_nButtonType) << m_strFieldName << m_strValue << static_cast<DWORD>(m_nAction)
           << m_strActionArgument << static_cast<DWORD>(m_bCustomBorder) << static_cast<DWORD>(m_nBorderSize)
           << static_cast<DWORD>(m_crBorderColor);
        return;
    }
    DWORD type = 0, action = 0;
    ar >> type >> m_strFieldName >> m_strValue >> action >> m_strActionArgument;
    m_nButtonType = static_cast<int>(type);
    m_nAction = static_cast<int>(action);
    // Files below version 760 hold no border fields. Setting these first gives such a button the
    // raised edge instead of whatever the object held before.
    m_bCustomBorder = FALSE;
    m_nBorderSize = 1;
    m_crBorderColor = 0;
    if (GetFileVersion() >= 760) {
        DWORD custom = 0, size = 0, color = 0;
        ar >> custom >> size >> color;
        m_bCustomBorder = custom != 0;
        m_nBorderSize = static_cast<int>(size);
        m_crBorderColor = color;
    }
    // The inset isn't stored; it follows from the border size just read.
    m_nInset = BorderInset();
}

void CWebAdvancedButton::Draw(QPainter* painter)
{
    if (!painter)
        return;
    const CRect outer = GetNormalizedRect();
    // An inherited colour is fetched again at each paint, so the member follows the parent colour
    // and GetHTML leaves it out of the style.
    if (m_bInheritBackColor)
        m_crBackColor = GetParentBackColor();
    // A custom border is painted as one filled rectangle, and the face painted over it leaves just
    // the frame visible. A size of 0 or less paints no frame.
    if (!m_bCustomBorder)
        DrawRaisedEdge(*painter, outer);
    else if (m_nBorderSize > 0)
        painter->fillRect(QRect(outer.left, outer.top, outer.Width(), outer.Height()), ToQColor(m_crBorderColor));
    const CRect r = FaceRect();
    // A border wider than half the button turns the face inside out, so negative sizes are cut to
    // 0 before filling.
    const QRect inner(r.left, r.top, std::max(r.Width(), 0), std::max(r.Height(), 0));
    // During editing only the ground is painted here, not the caption, which would otherwise show
    // twice.
    if (m_bEditing) {
        painter->fillRect(inner, ToQColor(m_crBackColor));
        return;
    }
    if (!m_strBackgroundImage.IsEmpty())
        DrawBackground(painter, r);
    else
        painter->fillRect(inner, ToQColor(m_crBackColor));
    ReloadText();
    // Measuring is done once and remembered. ApplyValues clears the flag, because a new border
    // changes the width the caption has to fit into.
    if (!m_bSizeMeasured) {
        m_bSizeMeasured = TRUE;
        GetNaturalSize(r.Width());
    }
    DrawText(painter, r, CaptionShift(r.Height(), GetNaturalHeight()));
}

// Keeps the button large enough for its caption. Inverted rectangles and calls without a view are
// ignored.
void CWebAdvancedButton::SetRect(const CRect& rect, CPageViewInterface* view)
{
    if (rect.left > rect.right || rect.top > rect.bottom || !view)
        return;
    if (m_bEditing) {
        // The editor's resize requests only grow the button.
        const CRect now = GetNormalizedRect();
        if (rect.Width() > now.Width() || rect.Height() > now.Height())
            CWebBase::SetRect(rect, view);
        return;
    }
    // Without a caption there is nothing to fit, so any size is taken.
    if (m_strHtml.IsEmpty()) {
        CWebBase::SetRect(rect, view);
        return;
    }
    ReloadText();
    CRect r = rect;
    // The caption is measured at the requested width, then the right and bottom edges move out if
    // needed while the top left corner stays. A request of 50 by 10 for a caption of 60 by 20
    // gives 62 by 20.
    const CSize natural = GetNaturalSize(r.Width());
    if (r.Width() < natural.cx + 2)
        r.right = r.left + natural.cx + 2;
    if (r.Height() < natural.cy)
        r.bottom = r.top + natural.cy;
    CWebBase::SetRect(r, view);
}

// The 2 pixels must match the two rings of DrawRaisedEdge, or the face would cover the edge or
// leave a gap. The result can be inverted when the border is wide, so callers have to expect
// negative sizes.
CRect CWebAdvancedButton::FaceRect() const
{
    CRect r = GetNormalizedRect();
    if (!m_bCustomBorder)
        r.DeflateRect(2, 2);
    else if (m_nBorderSize > 0)
        r.DeflateRect(BorderInset(), BorderInset());
    return r;
}

int CWebAdvancedButton::BorderInset() const
{
    // Negative widths count as 0, and the upper limit keeps sums such as twice the inset from
    // overflowing.
    return std::max(WithinPageRange(m_nBorderSize), 0);
}

// naturalHeight includes the inset above and below, so one inset is added back to reach the first
// line. With a face of 40, an inset of 1 and a natural height of 22, centring gives 9 + 1 = 10 and
// bottom alignment 18 + 1 = 19. A caption that doesn't fit starts at the top.
int CWebAdvancedButton::CaptionShift(int faceHeight, int naturalHeight) const
{
    if (naturalHeight == 0 || naturalHeight >= faceHeight + 2 * m_nInset)
        return 0;
    if (m_nVertAlign == 1)
        return (faceHeight - naturalHeight) / 2 + m_nInset;
    if (m_nVertAlign == 2)
        return faceHeight - naturalHeight + m_nInset;
    return 0;
}

CRect CWebAdvancedButton::EditorRect(int textHeight) const
{
    // The caption's own lines inside the face, placed as Draw places them.
    CRect r = FaceRect();
    if (textHeight <= 0 || textHeight >= r.Height())
        return r;
    // CaptionShift expects the inset in the height, while textHeight is the bare lines, so it is
    // added twice. Lines of 20 in a face of 40 with an inset of 1 are passed as 22 and start 10
    // down, as in Draw.
    r.OffsetRect(0, CaptionShift(r.Height(), textHeight + 2 * m_nInset));
    r.bottom = r.top + textHeight;
    return r;
}

CString CWebAdvancedButton::GetHTML(BOOL bare, BOOL)
{
    const CString caption = m_strHtml.IsEmpty() ? CString("&nbsp;") : m_strHtml;
    if (m_strFieldName.IsEmpty())
        m_strFieldName = m_strName;
    // Type 3 is also written as a plain button; what sets it apart is the onClick attribute added
    // below.
    const char* type = m_nButtonType == 1 ? "type=\"submit\"" : m_nButtonType == 2 ? "type=\"reset\"" : "type=\"button\"";
    CString attributes;
    // The arguments of actions 0 and 1 stand inside a quoted script string, so they need the
    // escaping for strings. The argument of action 6 is script itself, and its own quotes must
    // keep their meaning for the script.
    if (m_nButtonType == 3) {
        switch (m_nAction) {
        case 0: attributes = " onClick=\"window.location='" + RichHtml::EscapeScriptStringAttribute(m_strActionArgument) + "'\""; break;
        case 1: attributes = " onClick=\"window.open('" + RichHtml::EscapeScriptStringAttribute(m_strActionArgument) + "')\""; break;
        case 2: attributes = " onClick=\"window.open('','_parent','');window.close()\""; break;
        case 3: attributes = " onClick=\"window.location.reload()\""; break;
        case 4: attributes = " onClick=\"history.go(-1)\""; break;
        case 5: attributes = " onClick=\"history.go(1)\""; break;
        case 6: attributes = " onClick=\"" + RichHtml::EscapeScriptAttribute(m_strActionArgument) + "\""; break;
        default: break;
        }
    }
    if (!m_strFieldName.IsEmpty())
        attributes += " name=\"" + RichHtml::EscapeAttribute(m_strFieldName) + "\"";
    if (!m_strValue.IsEmpty())
        attributes += " value=\"" + RichHtml::EscapeAttribute(m_strValue) + "\"";
    const CString border = m_bCustomBorder ? CString::Formatted("border:%dpx %s solid;", m_nBorderSize,
                                                                 ColorHex(m_crBorderColor).c_str())
                                           : CString();
    const CRect r = GetNormalizedRect();
    CString style = CString::Formatted("%s%s style=\"width:%dpx;height:%dpx;%s", type, attributes.c_str(),
                                       r.Width(), r.Height(), border.c_str());
    // The trailing semicolon is trimmed before a new one is added, so the parts are joined by
    // exactly one whether or not a border was written. A red button of 100 by 30 without a border
    // ends up with width:100px;height:30px;background-color:#FF0000.
    if (!m_bInheritBackColor) {
        style.TrimRight(';');
        style += ";background-color:" + ColorHex(m_crBackColor) + ";";
    }
    if (!m_strBackgroundImage.IsEmpty())
        style += "background-image:url(" + RichHtml::EscapeAddress(paths::PageReference(m_strBackgroundImage)) + ");";
    style.TrimRight(';');
    style += "\"";

    CString html = bare ? CString() : m_strHtmlBefore;
    html += "<button id=\"" + m_strName + "\" " + style;
    if (!bare && !m_strHtmlInside.IsEmpty())
        html += " " + m_strHtmlInside;
    html += "><p";
    // Centred text gets no attribute, since browsers centre the content of a button by themselves.
    if (m_nHorzAlign == 0)
        html += " align=\"left\"";
    else if (m_nHorzAlign == 2)
        html += " align=\"right\"";
    html += ">" + caption + "</p></button>";
    if (!bare)
        html += m_strHtmlAfter;
    return html;
}

BOOL CWebAdvancedButton::ExportFiles(const CString& folder)
{
    // Nothing to copy is not a failure: the page's writer reports failures.
    if (m_strBackgroundImage.IsEmpty() || paths::IsWebAddress(m_strBackgroundImage))
        return TRUE;
    // The name comes from the page file: only a bare name may reach the disk.
    return CopyIntoOutputFolder(m_strBackgroundImage, folder) ? TRUE : FALSE;
}

// Each field of this class is copied by hand, so a new one has to be added here as well as in
// Serialize, GetValues and ApplyValues.
CWebBase* CWebAdvancedButton::Clone(CVeltranoDoc* doc) const
{
    auto* copy = new CWebAdvancedButton(m_rcPosition);
    CopyTextFieldsTo(*copy);
    copy->m_nButtonType = m_nButtonType;
    copy->m_strFieldName = m_strFieldName;
    copy->m_strValue = m_strValue;
    copy->m_nAction = m_nAction;
    copy->m_strActionArgument = m_strActionArgument;
    copy->m_crBorderColor = m_crBorderColor;
    copy->m_nBorderSize = m_nBorderSize;
    copy->m_bCustomBorder = m_bCustomBorder;
    if (doc) {
        doc->AddObject(copy);
        // Set after AddObject, so the copy ends with the source's colour whatever adding it did to
        // that colour.
        copy->m_crBackColor = m_crBackColor;
    }
    return copy;
}

AdvancedButtonValues CWebAdvancedButton::GetValues() const
{
    AdvancedButtonValues v;
    v.buttonType = m_nButtonType;
    v.fieldName = m_strFieldName;
    v.value = m_strValue;
    v.action = m_nAction;
    v.actionArgument = m_strActionArgument;
    v.inherit = m_bInheritBackColor;
    v.ownColor = m_crBackColor;
    v.parentColor = GetParentBackColor();
    v.picture = m_strBackgroundImage;
    v.borderColor = m_crBorderColor;
    v.borderSize = m_nBorderSize;
    v.customBorder = m_bCustomBorder;
    return v;
}

void CWebAdvancedButton::ApplyValues(const AdvancedButtonValues& v)
{
    // Pressing OK without a change neither marks the document as modified nor takes a snapshot.
    if (v == GetValues())
        return;
    SetBackgroundImage(v.picture);
    m_nButtonType = v.buttonType;
    m_strFieldName = v.fieldName;
    m_strValue = v.value;
    m_nAction = v.action;
    m_strActionArgument = v.actionArgument;
    m_bInheritBackColor = v.inherit;
    m_crBorderColor = v.borderColor;
    m_nBorderSize = std::max(v.borderSize, 0);
    m_bCustomBorder = v.customBorder;
    // Has to follow the new border size, from which it is computed.
    m_nInset = BorderInset();
    SetBackColor(v.ownColor);
    // Cleared before the views are updated, so the next paint measures the caption with the new
    // inset.
    m_bSizeMeasured = FALSE;
    UpdateAllViews();
    if (m_pDocument) {
        // The snapshot comes last, when all the new values are in place, so one OK makes one
        // snapshot.
        m_pDocument->SetModifiedFlag(TRUE);
        m_pDocument->TakeSnapshot();
    }
}
