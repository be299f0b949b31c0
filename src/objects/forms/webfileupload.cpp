/*
 * Implements the file-selection field: it is drawn as a text field with a button of fixed width at
 * its right, and written to the page as a single input tag. SetRect is where the object's width
 * becomes a number of characters, and GetHTML later writes that number as the size. A name from
 * the property sheet comes in through ApplyName, which also records the undo step.
 */
#include "objects/forms/webfileupload.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "canvas/objectfactory.h"
#include "model/veltranodoc.h"
#include "objects/forms/fieldlook.h"
#include "objects/forms/formhtml.h"
#include "platform/cp1252.h"
#include "platform/syscolors.h"

IMPLEMENT_SERIAL(CWebFileUpload, CWebBase, 0)

namespace {

CWebBase* CreateFileUpload(const CRect& rect, CVeltranoDoc*) { return new CWebFileUpload(rect); }

// Shared by SetRect and Draw: the character count is worked out from the width left beside the
// button, so both must use the same figure.
constexpr int kButtonWidth = 82;
constexpr int kLeastHeight = 23;

FieldFont UploadFont()
{
    FieldFont f;
    f.face = "Arial";
    return f;
}

} // namespace

REGISTER_OBJECT_KIND(5034, CWebFileUpload, CreateFileUpload, nullptr);

// Reading must follow the order of writing exactly, with the base record first; a changed order or
// width would misread stored documents. The two numbers travel as DWORD and are cast back to int.
void CWebFileUpload::Serialize(CArchive& ar)
{
    CWebBase::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_name << m_caption << static_cast<DWORD>(m_size) << static_cast<DWORD>(m_fieldWidth);
        return;
    }
    DWORD size, width;
    ar >> m_name >> m_caption >> size >> width;
    m_size = static_cast<int>(size);
    m_fieldWidth = static_cast<int>(width);
}

int CWebFileUpload::AverageCharWidth()
{
    // The stock variable-width font at 16 pixels (12 points).
    return FieldCharSize(UploadFont(), 12).cx;
}

void CWebFileUpload::SetRect(const CRect& rect, CPageViewInterface* view)
{
    if (!view)
        return;
    // The width beside the button is turned into whole characters, rounding down. With a character
    // width of 7, a 282 pixel rectangle leaves 200, so the size is 28 and the field width 196.
    const int a = AverageCharWidth();
    m_size = std::abs(rect.Width() - kButtonWidth) / a;
    m_fieldWidth = a * m_size;
    // An empty or reversed rectangle does not move the object.
    if (rect.left >= rect.right)
        return;
    // A rectangle that is too small grows to the right and downwards, keeping its top left corner:
    // 10 pixels high at top 50 becomes 50 to 73.
    CRect r = rect;
    if (r.Width() < kButtonWidth)
        r.right = r.left + kButtonWidth;
    if (r.top >= r.bottom)
        return;
    if (r.Height() < kLeastHeight)
        r.bottom = r.top + kLeastHeight;
    CWebBase::SetRect(r, view);
}

void CWebFileUpload::Draw(QPainter* painter)
{
    if (!painter)
        return;
    const CRect r = GetNormalizedRect();
    painter->save();
    // 16 pixels here is the same size as the 12 points that AverageCharWidth measures, so the
    // drawn text fits the computed character count.
    painter->setFont(FieldQFont(UploadFont(), 16));
    // Leaves a one pixel gap before the button. In an object from 0 to 282 the field runs from 0
    // to 199 and the button from 200 to 282.
    const CRect field(r.left, r.top + 1, r.right - kButtonWidth - 1, r.bottom - 1);
    // At the least width of 82 the field comes out at -1 pixels, and just the button is drawn.
    if (field.Width() > 0 && field.Height() > 0) {
        painter->fillRect(QRect(field.left, field.top, field.Width(), field.Height()),
                          ToQColor(GetSysColor(COLOR_WINDOW)));
        DrawSunkenFrame(painter, field);
        painter->setPen(ToQColor(GetSysColor(COLOR_WINDOWTEXT)));
        painter->drawText(QRect(field.left + 2, field.top, field.Width() - 2, field.Height()),
                          Qt::AlignVCenter | Qt::TextSingleLine, displayText(m_caption));
    }
    const CRect button(r.right - kButtonWidth, r.top, r.right, r.bottom);
    const QRect area(button.left, button.top, button.Width(), button.Height());
    painter->fillRect(area, ToQColor(GetSysColor(COLOR_BTNFACE)));
    Draw3dRect(painter, button, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    painter->setPen(ToQColor(GetSysColor(COLOR_BTNTEXT)));
    painter->drawText(area, Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("Browse..."));
    painter->restore();
}

// A bare tag leaves out the surrounding user HTML, the inside attributes and the style with its
// position placeholders. The caption is drawn on the canvas but not written here.
CString CWebFileUpload::GetHTML(BOOL bare, BOOL)
{
    CString html;
    if (!bare)
        html += m_strHtmlBefore;
    html += "<input type=\"file\" id=\"" + m_strName + "\"";
    if (!bare)
        html += " style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:$WIDTH$px;height:$HEIGHT$px;"
                "z-index:$Z_INDEX$\"";
    html += CString::Formatted(" size=\"%d\"", m_size) + " name=\"" + RichHtml::EscapeAttribute(m_name) + "\"";
    if (!bare && !m_strHtmlInside.IsEmpty())
        html += " " + m_strHtmlInside;
    html += ">";
    if (!bare)
        html += m_strHtmlAfter;
    return html;
}

// With a document the copy is added to it; without one the caller gets an object that belongs to
// none.
CWebBase* CWebFileUpload::Clone(CVeltranoDoc* doc) const
{
    auto* copy = new CWebFileUpload(m_rcPosition);
    CopyBaseTo(*copy);
    copy->m_name = m_name;
    copy->m_caption = m_caption;
    copy->m_size = m_size;
    copy->m_fieldWidth = m_fieldWidth;
    if (doc)
        doc->AddObject(copy);
    return copy;
}

bool CWebFileUpload::ApplyName(const CString& name)
{
    if (name == m_name)
        return false;
    // The name is set before the snapshot so that the undo step holds the new one. An unchanged
    // name has already returned, leaving no empty step behind.
    m_name = name;
    if (m_pDocument) {
        m_pDocument->SetModifiedFlag(TRUE);
        m_pDocument->TakeSnapshot();
    }
    UpdateAllViews();
    return true;
}
