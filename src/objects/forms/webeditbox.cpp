/*
 * Implements the one-line text field: its record, its snapping geometry, its painting and its HTML
 * input element. MeasureText is the base of the geometry: SetRect divides the width by the
 * character width to get the size attribute that GetHTML writes, and sets the height from the text
 * height and the border. ApplyValues stores what the sheet returns and then refits, since a new
 * font changes both measures. The handle translation defined here also serves the drop-down list.
 */
#include "objects/forms/webeditbox.h"

#include <QPainter>
#include <cstdlib>

#include "canvas/objectfactory.h"
#include "model/utils.h"
#include "model/veltranodoc.h"
#include "objects/forms/formhtml.h"
#include "platform/cp1252.h"

IMPLEMENT_SERIAL(CWebEditbox, CWebBase, 0)

namespace {

CWebBase* CreateEditbox(const CRect& rect, CVeltranoDoc*) { return new CWebEditbox(rect); }

} // namespace

REGISTER_OBJECT_KIND(5005, CWebEditbox, CreateEditbox, nullptr);

// Handle 2 becomes 7 and 6 becomes 8; the other numbers mean the same in both schemes and pass
// through.
int SixHandleToBase(int handle)
{
    return handle == 2 ? 7 : handle == 6 ? 8 : handle;
}

CWebEditbox::CWebEditbox() = default;

CWebEditbox::CWebEditbox(const CRect& rect) : CWebLookField(rect, FieldLook()) {}

// ---------------------------------------------------------------- record

void CWebEditbox::Serialize(CArchive& ar)
{
    CWebBase::Serialize(ar);
    if (ar.IsStoring()) {
        // The loading branch mirrors this order. The size and width are stored as they stand, so
        // loading does not have to measure the font.
        ar << m_fieldName << m_value << static_cast<DWORD>(m_size) << static_cast<DWORD>(m_fieldWidth)
           << static_cast<DWORD>(m_password);
        SerializeFieldLook(ar, m_look, true);
        ar << static_cast<DWORD>(m_maxLength);
        SerializeValidationGroup(ar, m_validation);
        ar << static_cast<DWORD>(m_validation.m_customMessage);
        return;
    }
    DWORD size, width, password;
    ar >> m_fieldName >> m_value >> size >> width >> password;
    m_size = static_cast<int>(size);
    m_fieldWidth = static_cast<int>(width);
    m_password = static_cast<int>(password);
    // Each later group exists only from its own version on. Reading one from an older record would
    // consume bytes that belong to whatever follows, so the members keep their present values
    // instead.
    if (GetFileVersion() >= 760) {
        SerializeFieldLook(ar, m_look, true);
        DWORD maxLength;
        ar >> maxLength;
        m_maxLength = static_cast<int>(maxLength);
        SetBackImage(m_look.backImage);
    }
    if (GetFileVersion() >= 900) {
        SerializeValidationGroup(ar, m_validation);
        DWORD custom;
        // The custom message flag is not part of the validation group and follows it as a separate
        // number, just as it is stored.
        ar >> custom;
        m_validation.m_customMessage = static_cast<int>(custom);
    }
}

// -------------------------------------------------------------- geometry

CPoint CWebEditbox::GetHandlePoint(int handle) const { return CWebBase::GetHandlePoint(SixHandleToBase(handle)); }

// Each handle sizes horizontally, because SetRect derives the height from the font.
Qt::CursorShape CWebEditbox::GetHandleCursor(int) const { return Qt::SizeHorCursor; }

void CWebEditbox::MoveHandleTo(int handle, CPoint point, CPageViewInterface* view)
{
    CWebBase::MoveHandleTo(SixHandleToBase(handle), point, view);
}

CSize CWebEditbox::MeasureText() const
{
    // The size goes in as points without conversion, whereas the combo box has to convert its
    // pixel size first.
    const CSize c = FieldCharSize(m_look.font, m_look.size);
    return {c.cx, c.cy + 2};
}

void CWebEditbox::SetRect(const CRect& rect, CPageViewInterface* view)
{
    const CSize m = MeasureText();
    CRect r = rect;
    const int oldSize = m_size, oldWidth = m_fieldWidth;
    // Rounds down to whole characters: a width of 100 with characters 7 wide gives a size of 14
    // and a width of 98.
    m_size = std::abs(r.right - r.left) / m.cx;
    m_fieldWidth = m_size * m.cx;
    // The edge that differs from m_rcPosition is the one being moved, so it snaps while the other
    // stays. This needs the old position, which is why the base's SetRect is called last. If
    // neither edge changed, the width is kept as given. The second branch does the same for an
    // inverted rectangle, with the signs reversed.
    if (r.left < r.right) {
        if (r.right != m_rcPosition.right)
            r.right = r.left + m_fieldWidth;
        else if (r.left != m_rcPosition.left)
            r.left = r.right - m_fieldWidth;
    } else {
        if (r.right != m_rcPosition.right)
            r.right = r.left - m_fieldWidth;
        else if (r.left != m_rcPosition.left)
            r.left = r.right + m_fieldWidth;
    }
    // Both borders together: a measured height of 18 with the sunken frame gives 18 + 4 = 22.
    const int b = m_look.customBorder ? 2 * BorderForSizes(m_look) : 4;
    if (r.bottom < r.top)
        r.top = r.bottom + m.cy + b;
    else
        r.bottom = r.top + m.cy + b;
    // A rectangle narrower than one character is refused below; the box
    // keeps its rectangle and the size that goes with it.
    if (m_size == 0) {
        m_size = oldSize;
        m_fieldWidth = oldWidth;
    }
    CWebBase::SetRect(r, view);
}

// --------------------------------------------------------------- drawing

void CWebEditbox::Draw(QPainter* painter)
{
    if (!painter)
        return;
    CRect r = GetNormalizedRect();
    const QRect area(r.left, r.top, r.Width(), r.Height());
    CString text = m_value;
    // One asterisk for each unit of the value's length, so the painted field shows the length but
    // not the text.
    if (m_password == 1)
        text = CString(std::string(static_cast<size_t>(m_value.GetLength()), '*'));
    painter->save();
    // A transparent field skips both image and colour, but still gets its border and text.
    if (!m_look.transparent) {
        if (!m_look.backImage.IsEmpty()) {
            CPictureSourceAdapter<CImageHolder> source(m_imageHolder);
            DrawTiledImage(painter, r, source, m_look.backImage, FALSE);
        } else {
            painter->fillRect(area, ToQColor(m_look.fieldBackColor));
        }
    }
    if (m_look.customBorder)
        DrawCustomBorder(painter, r, m_look.borderSize, m_look.borderColor);
    else
        DrawSunkenFrame(painter, r);
    // Moves the text past the border. The frame is already drawn, so changing r now affects the
    // text only, and its right edge stays where it was.
    r.left += m_look.customBorder ? BorderForSizes(m_look) + 1 : 3;
    painter->setFont(FieldQFont(m_look.font, PointsToPixels(m_look.size)));
    painter->setPen(ToQColor(m_look.textColor));
    painter->drawText(QRect(r.left, r.top, r.Width(), r.Height()), Qt::AlignVCenter | Qt::TextSingleLine,
                      displayText(text));
    painter->restore();
}

// ------------------------------------------------------------------ HTML

CString CWebEditbox::GetHTML(BOOL bare, BOOL)
{
    FieldStyleRules rules;
    // The point size is converted to pixels and always declared, unlike in the combo box, which
    // omits its default size.
    rules.sizeDeclaration = "font-size:" + PointsToCssPixels(m_look.size) + "px;";
    CString html;
    if (!bare)
        html += m_strHtmlBefore;
    // Fills in the field name before it is written further down.
    EnsureFieldName();
    html += CString("<input type=\"") + (m_password ? "password" : "text") + "\"";
    html += " id=\"" + m_strName + "\"";
    AppendEventAttributes(html, *this);
    if (!bare)
        html += " style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:$WIDTH$px;" +
                FieldStyleCSS(m_look, rules) + "z-index:$Z_INDEX$\"";
    html += CString::Formatted(" size=\"%d\"", m_size) + " name=\"" + RichHtml::EscapeAttribute(m_fieldName) + "\" value=\"" +
            RichHtml::EscapeAttribute(m_value) + "\"";
    // A maximum length of 0 means no limit, so no attribute is written.
    if (m_maxLength != 0)
        html += CString::Formatted(" maxlength=\"%d\"", m_maxLength);
    if (!bare && !m_strHtmlInside.IsEmpty())
        html += " " + m_strHtmlInside;
    html += ">";
    if (!bare)
        html += m_strHtmlAfter;
    return html;
}

CString CWebEditbox::GetValidationScript() { return BuildFieldValidationScript(m_validation, m_strName); }

// ------------------------------------------------------------------ copies

CWebBase* CWebEditbox::Clone(CVeltranoDoc* doc) const
{
    // The size and width are copied along with the rectangle, so the copy matches without a new
    // SetRect. A null document leaves the copy unattached.
    auto* copy = new CWebEditbox(m_rcPosition);
    CopyFieldTo(*copy);
    copy->m_fieldWidth = m_fieldWidth;
    copy->m_value = m_value;
    copy->m_password = m_password;
    copy->m_size = m_size;
    copy->m_maxLength = m_maxLength;
    copy->m_validation = m_validation;
    if (doc)
        doc->AddObject(copy);
    return copy;
}

// ----------------------------------------------------------------- sheet

EditboxValues CWebEditbox::GetValues() const
{
    // Filled by position: the order has to follow the members of EditboxValues.
    return {m_fieldName, m_value, m_password, m_maxLength, m_look, m_validation};
}

void CWebEditbox::ApplyValues(const EditboxValues& v, const CEventArray& events)
{
    // The members are assigned before the shared part and the refit, so the undo step recorded at
    // the end includes them.
    m_value = v.value;
    m_password = v.password;
    m_maxLength = v.maxLength;
    m_validation = v.validation;
    ApplyFieldValues(v.fieldName, v.look, events);
    // Size and height follow the new font; the undo step holds the result.
    RefitAfterSheet();
}
