/*
 * Loads and stores the selection field, keeps its rectangle fitted to its font, paints it and
 * writes it as an HTML select element. The list type steers geometry and painting: a list box has
 * eight handles and may take any height above a minimum, while a drop-down has six handles and a
 * height set by its font. The row count is derived from the rectangle, in Draw and, for a list
 * box, again in GetHTML. The property sheet's values leave through GetValues and come back through
 * ApplyValues, which ends in a refit.
 */
#include "objects/forms/webcombobox.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "canvas/objectfactory.h"
#include "model/listfield.h"
#include "model/veltranodoc.h"
#include "objects/forms/formhtml.h"
#include "objects/forms/webeditbox.h"
#include "platform/cp1252.h"
#include "platform/syscolors.h"

// The schema number stays 0; Serialize tells older records apart by GetFileVersion instead.
IMPLEMENT_SERIAL(CWebCombobox, CWebBase, 0)

namespace {

// The document argument is ignored: the new object is only returned here, not added to the
// document.
CWebBase* CreateCombobox(const CRect& rect, CVeltranoDoc*) { return new CWebCombobox(rect); }

FieldLook ComboLook()
{
    // The size is in pixels, unlike the edit box's point size. GetHTML leaves out the font-size
    // declaration at exactly 14, so this default and that test have to change together.
    FieldLook look;
    look.font.face = kStockGuiFace;
    look.size = 14;
    return look;
}

// The list box's options as the lines of its text, one option a line, up
// to a line that starts well below the box: the text is clipped to the box,
// so the lines after it never show, and an imported list keeps every option
// of its page (a million of them laid out took seconds at each repaint).
// Each line takes the font's height and its leading; counting half the
// height a line leaves room for a negative leading, and two lines more
// cover glyphs that reach above their own line.
QString VisibleOptionLines(const CStringArray& items, const QFontMetrics& metrics, int boxHeight)
{
    // With a font height of 16 and a box height of 100, the pitch is 8 and 100 / 8 + 2 gives 14
    // lines. The lower bound of 1 keeps the division defined when the metrics report a height of 0
    // or 1.
    const int pitch = std::max(1, metrics.height() / 2);
    const int wanted = std::max(0, boxHeight) / pitch + 2;
    QString lines;
    int count = 0;
    for (int i = 0; i < items.GetSize() && count < wanted; ++i) {
        const QString option = displayText(listfield::Unescape(items[i].Field('|', 1)));
        // A line break inside an option starts a line of its own.
        count += 1 + static_cast<int>(option.count(QLatin1Char('\n')));
        lines += option + QLatin1Char('\n');
    }
    return lines;
}

} // namespace

REGISTER_OBJECT_KIND(5009, CWebCombobox, CreateCombobox, nullptr);

CWebCombobox::CWebCombobox() : CWebLookField(ComboLook()) {}

CWebCombobox::CWebCombobox(const CRect& rect) : CWebLookField(rect, ComboLook()) {}

// ---------------------------------------------------------------- record

void CWebCombobox::Serialize(CArchive& ar)
{
    // The base part comes first, then the fields in one fixed order. The loading branch has to
    // read them in the order the storing branch writes them, or every later value in the record
    // shifts.
    CWebBase::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_fieldName << static_cast<DWORD>(m_rows) << static_cast<DWORD>(m_listType)
           << static_cast<DWORD>(m_multiple);
        SerializeFieldLook(ar, m_look, false);
        ar << static_cast<DWORD>(m_validation.m_disallowFirst) << static_cast<DWORD>(m_validation.m_selectionRequired)
           << m_validation.m_validateName << static_cast<DWORD>(m_validation.m_customMessage);
        SerializeStringArray(ar, m_items);
        return;
    }
    DWORD rows, type, multiple;
    ar >> m_fieldName >> rows >> type >> multiple;
    m_rows = static_cast<int>(rows);
    m_listType = static_cast<int>(type);
    m_multiple = static_cast<int>(multiple);
    // A record below version 760 has no look, so the field keeps the one it already holds,
    // normally that of ComboLook. SetBackImage comes after the read because it needs the loaded
    // image name.
    if (GetFileVersion() >= 760) {
        SerializeFieldLook(ar, m_look, false);
        SetBackImage(m_look.backImage);
    }
    if (GetFileVersion() >= 900) {
        DWORD first, required, custom;
        ar >> first >> required >> m_validation.m_validateName >> custom;
        m_validation.m_disallowFirst = static_cast<int>(first);
        m_validation.m_selectionRequired = static_cast<int>(required);
        m_validation.m_customMessage = static_cast<int>(custom);
    }
    // The items end the record in each version, so this read stands outside the version tests.
    SerializeStringArray(ar, m_items);
}

// -------------------------------------------------------------- geometry

int CWebCombobox::GetHandleCount() const { return m_listType == ListBox ? 8 : 6; }

CPoint CWebCombobox::GetHandlePoint(int handle) const
{
    // A drop-down numbers its handles 1 to 6, so they are translated to the base's numbering; a
    // list box uses the base's eight as they are.
    return CWebBase::GetHandlePoint(m_listType == ListBox ? handle : SixHandleToBase(handle));
}

Qt::CursorShape CWebCombobox::GetHandleCursor(int handle) const
{
    // A drop-down offers only horizontal sizing, since SetRect replaces its height anyway.
    return m_listType == ListBox ? CWebBase::GetHandleCursor(handle) : Qt::SizeHorCursor;
}

void CWebCombobox::MoveHandleTo(int handle, CPoint point, CPageViewInterface* view)
{
    CWebBase::MoveHandleTo(m_listType == ListBox ? handle : SixHandleToBase(handle), point, view);
}

// Three quarters of the size, rounded to the nearest point: 14 gives (42 + 2) / 4 = 11. SetRect
// and UpdateRows both build on this height.
int CWebCombobox::TextHeight() const
{
    // The size is a pixel height; the metrics service measures in points.
    // In 64 bits: the size is read from the record as it stands.
    return FieldCharSize(m_look.font, static_cast<int>((static_cast<long long>(m_look.size) * 3 + 2) / 4)).cy;
}

void CWebCombobox::SetRect(const CRect& rect, CPageViewInterface* view)
{
    const int t = TextHeight();
    CRect r = rect;
    if (m_listType == ListBox) {
        // Room for at least two rows: with a text height of 16 the minimum is 40, from which
        // UpdateRows gets (40 - 4) / 16 = 2. A taller rectangle passes unchanged.
        const int least = 2 * t + 8;
        if (std::abs(r.bottom - r.top) < least) {
            if (r.bottom < r.top)
                r.top = r.bottom + least;
            else
                r.bottom = r.top + least;
        }
    } else if (r.bottom < r.top) {
        // A drop-down's requested height is dropped: a text height of 16 always gives 22. An
        // inverted rectangle stays inverted, and the visually upper edge stays put in both cases.
        r.top = r.bottom + t + 6;
    } else {
        r.bottom = r.top + t + 6;
    }
    CWebBase::SetRect(r, view);
}

void CWebCombobox::UpdateRows()
{
    // The 4 is the frame, 2 pixels on each side, and a partly visible row is not counted.
    m_rows = std::max(1, (GetNormalizedRect().Height() - 4) / TextHeight());
}

// --------------------------------------------------------------- drawing

void CWebCombobox::Draw(QPainter* painter)
{
    if (!painter)
        return;
    const CRect r = GetNormalizedRect();
    painter->save();
    if (!m_look.backImage.IsEmpty()) {
        CPictureSourceAdapter<CImageHolder> source(m_imageHolder);
        DrawTiledImage(painter, r, source, m_look.backImage, FALSE);
    } else {
        painter->fillRect(QRect(r.left, r.top, r.Width(), r.Height()), ToQColor(m_look.fieldBackColor));
    }
    DrawSunkenFrame(painter, r);
    const int cx = GetSystemMetrics(SM_CXVSCROLL);
    // The strip inside the right frame that holds the scroll bar or the drop-down button, as wide
    // as a system scroll bar.
    const CRect control(r.right - cx - 2, r.top + 2, r.right - 2, r.bottom - 2);
    // A field too small to hold the strip is drawn without it.
    if (r.Height() > 2 && r.Width() > cx) {
        if (m_listType == ListBox) {
            DrawScrollbar(painter, control, TRUE);
        } else {
            // The drop-down button: a raised face with a small arrow.
            const QRect face(control.left, control.top, control.Width(), control.Height());
            painter->fillRect(face, ToQColor(GetSysColor(COLOR_BTNFACE)));
            Draw3dRect(painter, control, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
            const QPoint c = face.center();
            painter->setPen(Qt::NoPen);
            painter->setBrush(ToQColor(GetSysColor(COLOR_BTNTEXT)));
            painter->drawPolygon(QPolygon({QPoint(c.x() - 3, c.y() - 1), QPoint(c.x() + 4, c.y() - 1),
                                           QPoint(c.x(), c.y() + 3)}));
        }
    }
    // The text keeps clear of the strip by giving up its width as well as the margins.
    const QRect text(r.left + 4, r.top + 2, r.Width() - 8 - cx, r.Height() - 4);
    painter->setFont(FieldQFont(m_look.font, m_look.size));
    painter->setPen(ToQColor(m_look.textColor));
    if (m_listType == ListBox) {
        painter->drawText(text, Qt::AlignLeft | Qt::AlignTop,
                          VisibleOptionLines(m_items, painter->fontMetrics(), text.height()));
    } else if (!m_items.IsEmpty()) {
        // A closed drop-down shows its first option, whichever item is marked as selected.
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          displayText(listfield::Unescape(m_items[0].Field('|', 1))));
    }
    painter->restore();
    // Refreshing the rows at each paint lets the count follow a resize or a font change. A null
    // painter returns earlier and leaves the count as it was.
    UpdateRows();
}

// ------------------------------------------------------------------ HTML

CString CWebCombobox::GetHTML(BOOL bare, BOOL)
{
    // A list box that was never drawn still writes the rows of its size.
    if (m_listType == ListBox)
        UpdateRows();
    FieldStyleRules rules;
    rules.border = false;
    rules.alwaysFamily = false;
    // Only a size other than the default of ComboLook is written out.
    if (m_look.size != 14)
        rules.sizeDeclaration = CString::Formatted("font-size:%dpx;", m_look.size);
    CString html;
    if (!bare)
        html += m_strHtmlBefore;
    // Has to run before the name attribute below is built from m_fieldName.
    EnsureFieldName();
    html += "<select name=\"" + RichHtml::EscapeAttribute(m_fieldName) + (m_multiple ? "\" multiple" : "\"");
    html += CString::Formatted(" size=\"%d\"", m_listType == ListBox ? m_rows : 1);
    html += " id=\"" + m_strName + "\"";
    AppendEventAttributes(html, *this);
    if (!bare) {
        // The $...$ marks are written literally; this method does not fill in the position. A bare
        // field gets no style, no inside text and no surrounding HTML.
        html += " style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:$WIDTH$px;" +
                FieldStyleCSS(m_look, rules) + "z-index:$Z_INDEX$\"";
        if (!m_strHtmlInside.IsEmpty())
            html += " " + m_strHtmlInside;
    }
    html += ">\r\n";
    // The item "Red|r|Yes" becomes a selected option with the value r and the text Red. Only the
    // exact word Yes selects.
    for (const CString& item : m_items) {
        const CString text = RichHtml::EscapeAngleBrackets(item.Field('|', 1));
        const CString value = item.Field('|', 2);
        const char* selected = item.Field('|', 3) == "Yes" ? " selected" : "";
        // Without a value the attribute is left out entirely, and a browser then submits the
        // option's text.
        if (!value.IsEmpty())
            html += CString("<option") + selected + " value=\"" + RichHtml::EscapeAttribute(value) + "\">" + text + "</option>\r\n";
        else
            html += CString("<option") + selected + ">" + text + "</option>\r\n";
    }
    html += "</select>";
    if (!bare)
        html += m_strHtmlAfter;
    return html;
}

CString CWebCombobox::GetValidationScript() { return BuildComboValidationScript(m_validation, m_strName); }

// ------------------------------------------------------------------ copies

CWebBase* CWebCombobox::Clone(CVeltranoDoc* doc) const
{
    // CopyFieldTo handles the shared part; a field added to this class has to be copied here too.
    // With a null document the copy is returned without being added anywhere.
    auto* copy = new CWebCombobox(m_rcPosition);
    CopyFieldTo(*copy);
    copy->m_listType = m_listType;
    copy->m_rows = m_rows;
    copy->m_multiple = m_multiple;
    copy->m_items = m_items;
    copy->m_validation = m_validation;
    if (doc)
        doc->AddObject(copy);
    return copy;
}

// ----------------------------------------------------------------- sheet

ComboboxValues CWebCombobox::GetValues() const
{
    // The braces fill ComboboxValues by position, so this order must match its member order.
    return {m_fieldName, m_listType, m_multiple, m_items, m_look, m_validation};
}

void CWebCombobox::ApplyValues(const ComboboxValues& v, const CEventArray& events)
{
    // The list type has to be stored before the refit, because it decides which height rule
    // applies.
    m_items = v.items;
    m_multiple = v.multiple;
    m_listType = v.listType;
    m_validation = v.validation;
    ApplyFieldValues(v.fieldName, v.look, events);
    // The height follows the list type and the font.
    RefitAfterSheet();
}
