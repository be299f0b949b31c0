/*
 * Stores, paints and publishes a form's multi-line text field. Draw and GetHTML each refresh the
 * row and column counts from the rectangle and font before anything else is produced, so the saved
 * counts are only what the last of those calls left. The look, tab index and validation settings
 * are shared by the archive record, the canvas and the page. Edits travel as one bundle: GetValues
 * hands out the current settings, and ApplyValues takes them back and records a step.
 */
#include "objects/forms/webtextarea.h"

#include <QPainter>
#include <algorithm>

#include "canvas/objectfactory.h"
#include "model/utils.h"
#include "model/veltranodoc.h"
#include "objects/forms/formhtml.h"
#include "platform/cp1252.h"
#include "platform/syscolors.h"

// The schema number stays 0; Serialize tells older layouts apart with GetFileVersion instead.
IMPLEMENT_SERIAL(CWebTextArea, CWebBase, 0)

namespace {

CWebBase* CreateTextArea(const CRect& rect, CVeltranoDoc*) { return new CWebTextArea(rect); }

} // namespace

REGISTER_OBJECT_KIND(5006, CWebTextArea, CreateTextArea, nullptr);

// Serialization creates the object through this constructor and then fills it in Serialize, so
// fields absent from an old record keep their defaults.
CWebTextArea::CWebTextArea() = default;

CWebTextArea::CWebTextArea(const CRect& rect) : CWebLookField(rect, FieldLook()) {}

// ---------------------------------------------------------------- record

void CWebTextArea::Serialize(CArchive& ar)
{
    CWebBase::Serialize(ar);
    // Storing writes every field with no version test, always in the newest layout. The order must
    // match the reads below, so a new field goes at the end here and behind its own version test
    // there.
    if (ar.IsStoring()) {
        ar << m_fieldName << m_value << static_cast<DWORD>(m_rows) << static_cast<DWORD>(m_cols);
        SerializeFieldLook(ar, m_look, true);
        ar << m_tabIndex;
        SerializeValidationGroup(ar, m_validation);
        // Written apart from the validation group because it joined the record later: it is read
        // back from 903, the group from 900.
        ar << static_cast<DWORD>(m_validation.m_customMessage);
        return;
    }
    DWORD rows, cols;
    ar >> m_fieldName >> m_value >> rows >> cols;
    m_rows = static_cast<int>(rows);
    m_cols = static_cast<int>(cols);
    if (GetFileVersion() >= 760) {
        SerializeFieldLook(ar, m_look, true);
        // Has to follow the look, since the path it passes on has only just been read with it.
        SetBackImage(m_look.backImage);
    }
    if (GetFileVersion() >= 900) {
        ar >> m_tabIndex;
        SerializeValidationGroup(ar, m_validation);
    }
    if (GetFileVersion() >= 903) {
        DWORD custom;
        ar >> custom;
        m_validation.m_customMessage = static_cast<int>(custom);
    }
}

// --------------------------------------------------------------- drawing

void CWebTextArea::UpdateRowsCols()
{
    const CRect r = GetNormalizedRect();
    const CSize c = FieldCharSize(m_look.font, m_look.size);
    const int b = m_look.customBorder ? BorderForSizes(m_look) : 2;
    const int cx = GetSystemMetrics(SM_CXHSCROLL);
    // Both borders and the scrollbar's width come off before dividing. With a width of 200, a
    // border of 2, a scrollbar of 17 and characters 8 wide, (200 - 4 - 17) / 8 gives 22 columns. A
    // height of 100 with characters 16 high gives 96 / 16 - 1 = 5 rows. A tiny rectangle still
    // yields 1 of each.
    m_cols = std::max(1, (r.Width() - 2 * b - cx) / c.cx);
    m_rows = std::max(1, (r.Height() - 2 * b) / c.cy - 1);
}

void CWebTextArea::Draw(QPainter* painter)
{
    if (!painter)
        return;
    CRect r = GetNormalizedRect();
    const int cx = GetSystemMetrics(SM_CXHSCROLL);
    const int b = m_look.customBorder ? BorderForSizes(m_look) : 2;
    UpdateRowsCols();
    painter->save();
    const QRect area(r.left, r.top, r.Width(), r.Height());
    // A transparent field paints neither image nor colour; otherwise a background image takes the
    // place of the colour.
    if (!m_look.transparent) {
        if (!m_look.backImage.IsEmpty()) {
            CPictureSourceAdapter<CImageHolder> source(m_imageHolder);
            DrawTiledImage(painter, r, source, m_look.backImage, FALSE);
        } else {
            painter->fillRect(area, ToQColor(m_look.fieldBackColor));
        }
    }
    if (m_look.customBorder) {
        DrawCustomBorder(painter, r, m_look.borderSize, m_look.borderColor);
    } else {
        DrawSunkenFrame(painter, r);
        // Growing all sides by one and then moving left and top back leaves only right and bottom
        // one pixel further out: 10,10,110,60 becomes 10,10,111,61. The scrollbar and text below
        // are placed from this adjusted rectangle.
        r.InflateRect(1, 1);
        r.left += 1;
        r.top += 1;
    }
    if (std::abs(r.Height() - 2 * b) < std::abs(r.Height()) && cx < r.Width())
        DrawScrollbar(painter, CRect(r.right - cx - b, r.top + b, r.right - b, r.bottom - b), TRUE);
    const CRect text(r.left + b, r.top + b, r.right - b - cx, r.bottom - b);
    // Borders and scrollbar can use up a small field entirely; then no text is drawn.
    if (text.left < text.right && text.top < text.bottom) {
        painter->setFont(FieldQFont(m_look.font, PointsToPixels(m_look.size)));
        painter->setPen(ToQColor(m_look.textColor));
        QString value = displayText(m_value);
        // A line feed alone breaks the line in drawText, so the carriage returns are removed
        // first. No wrap flag is given, so long lines do not break on the canvas.
        value.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        painter->drawText(QRect(text.left, text.top, text.Width(), text.Height()), Qt::AlignLeft | Qt::AlignTop,
                          value);
    }
    painter->restore();
}

// ------------------------------------------------------------------ HTML

CString CWebTextArea::GetHTML(BOOL bare, BOOL)
{
    UpdateRowsCols();
    FieldStyleRules rules;
    rules.alwaysFamily = false;
    // The rules reach the page only through the style attribute, so they have no effect on the
    // bare form.
    if (m_look.size != 14)
        rules.sizeDeclaration = "font-size:" + PointsToCssPixels(m_look.size) + "px;";
    CString html;
    if (!bare)
        html += m_strHtmlBefore;
    // Must come before the name attribute is built from m_fieldName.
    EnsureFieldName();
    html += "<textarea name=\"" + RichHtml::EscapeAttribute(m_fieldName) + "\" id=\"" + m_strName + "\"";
    AppendEventAttributes(html, *this);
    // The $...$ marks are written out literally; this method fills in no coordinates.
    if (!bare)
        html += " style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:$WIDTH$px;height:$HEIGHT$px;" +
                FieldStyleCSS(m_look, rules) + "z-index:$Z_INDEX$\"";
    // Written in both forms; in the bare one, which has no style attribute, these are the only
    // size given.
    html += CString::Formatted(" rows=\"%d\" cols=\"%d\"", m_rows, m_cols);
    if (!m_tabIndex.IsEmpty())
        html += " tabindex=\"" + RichHtml::EscapeAttribute(m_tabIndex) + "\"";
    if (!bare && !m_strHtmlInside.IsEmpty())
        html += " " + m_strHtmlInside;
    // The value stands as typed; only angle brackets are referenced, so it
    // cannot close the element early.
    html += ">" + RichHtml::EscapeAngleBrackets(m_value) + "</textarea>";
    if (!bare)
        html += m_strHtmlAfter;
    return html;
}

CString CWebTextArea::GetValidationScript()
{
    // A copy, so the text area keeps its settings as they are, the way a
    // temporary edit box with the same settings would leave them.
    FieldValidation v = m_validation;
    // Uses m_strName, the same name GetHTML writes as the element's id, so the two must change
    // together.
    return BuildFieldValidationScript(v, m_strName);
}

// ------------------------------------------------------------------ copies

CWebBase* CWebTextArea::Clone(CVeltranoDoc* doc) const
{
    // CopyFieldTo covers the shared field part; members declared in this class are copied one by
    // one, so a new member needs a line here as well as in Serialize.
    auto* copy = new CWebTextArea(m_rcPosition);
    CopyFieldTo(*copy);
    copy->m_value = m_value;
    copy->m_rows = m_rows;
    copy->m_cols = m_cols;
    copy->m_tabIndex = m_tabIndex;
    copy->m_validation = m_validation;
    if (doc)
        doc->AddObject(copy);
    return copy;
}

// ----------------------------------------------------------------- sheet

TextAreaValues CWebTextArea::GetValues() const
{
    // Filled by position in the order TextAreaValues declares its members. The first three are all
    // strings, so swapping two would still compile.
    return {m_fieldName, m_value, m_tabIndex, m_look, m_validation};
}

// The step is recorded last, after both this class's members and the shared ones have changed, so
// it sees the complete edit. Rows and columns are not part of the bundle, being recomputed from
// the size.
void CWebTextArea::ApplyValues(const TextAreaValues& v, const CEventArray& events)
{
    m_value = v.value;
    m_tabIndex = v.tabIndex;
    m_validation = v.validation;
    ApplyFieldValues(v.fieldName, v.look, events);
    RedrawAndRecordStep();
}
