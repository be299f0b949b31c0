/*
 * Represents an image submit button: it turns the stored picture fields into an HTML input,
 * exports the picture file and makes copies. The property sheet reads the fields through
 * GetButtonValues and hands the edited set to ApplyButtonValues, which compares before it stores,
 * so an unchanged OK leaves no snapshot. GetHTML and ExportFiles both work from m_strImageFile, so
 * the page and the exported file follow the same name.
 */
#include "objects/images/webimagebutton.h"

#include <algorithm>

#include "model/richhtml.h"
#include "model/utils.h"
#include "model/veltranodoc.h"

IMPLEMENT_SERIAL(CWebImageButton, CWebImage, 0)

CString CWebImageButton::GetTypeName() const { return "ImageButton"; }

BOOL CWebImageButton::UsesPng() const
{
    // A button never carries effects (the image tools are off for it), so
    // only its own picture counts.
    CString lower = m_strImageFile;
    lower.MakeLower();
    return lower.Find(".png") >= 0;
}

void CWebImageButton::GetGeneratedFileNames(CStringArray&) const {}

CString CWebImageButton::GetHTML(BOOL bare, BOOL)
{
    CRect r = m_rcPosition;
    DocToViewRect(r);
    r.NormalizeRect();
    int w = r.Width(), h = r.Height();
    // Without stretching, the button is written no larger than its picture: a box 200 wide over a
    // picture 120 wide gives 120, while a box 80 wide stays 80. LearnNaturalSize has to run first,
    // since both limits come from it.
    if (m_nStretch == 0) {
        LearnNaturalSize();
        w = std::min(w, m_nNaturalWidth);
        h = std::min(h, m_nNaturalHeight);
    }
    CString html;
    if (!bare)
        html = m_strHtmlBefore;
    html += "<input type=\"image\" name=\"" + RichHtml::EscapeAttribute(m_strAltText) + "\" id=\"" + m_strName
            + "\" src=\"" + RichHtml::EscapeAddress(PictureReference(m_strImageFile)) + "\" width=\"" + IntToString(w)
            + "\" height=\"" + IntToString(h) + "\"";
    if (!bare) {
        html += " style=\"position:absolute;left:$LEFT$px;top:$TOP$px;";
        if (m_nStretch == 1)
            html += "width:$WIDTH$px;height:$HEIGHT$px;";
        html += "z-index:$Z_INDEX$\"";
        if (!m_strHtmlInside.IsEmpty())
            html += " " + m_strHtmlInside;
    }
    html += ">";
    if (!bare)
        html += m_strHtmlAfter;
    return html;
}

BOOL CWebImageButton::ExportFiles(const CString& folder)
{
    return ExportPictureFile(m_strImageFile, folder) ? TRUE : FALSE;
}

CWebBase* CWebImageButton::Clone(CVeltranoDoc* doc) const
{
    auto* copy = new CWebImageButton(m_rcPosition);
    CopyImageFieldsTo(*copy);
    copy->m_nNaturalWidth = m_nNaturalWidth;
    copy->m_nNaturalHeight = m_nNaturalHeight;
    // The copy enters the document last, with its fields filled in; without a document the caller
    // gets it unattached.
    if (doc)
        doc->AddObject(copy);
    return copy;
}

ImageButtonValues CWebImageButton::GetButtonValues() const
{
    return {m_strAltText, m_strImageFile, m_nStretch};
}

bool CWebImageButton::ApplyButtonValues(const ImageButtonValues& values)
{
    if (values.file == m_strImageFile && values.stretch == m_nStretch && values.name == m_strAltText)
        return false;
    // The picture is reloaded for a new file name alone; a change of stretch or name keeps the
    // loaded one.
    if (values.file != m_strImageFile) {
        m_strImageFile = values.file;
        m_picture.Clear();
        m_picture.Load(m_strImageFile);
    }
    m_nStretch = values.stretch;
    m_strAltText = values.name;
    FitToImageSize();
    UpdateAllViews();
    if (m_pDocument) {
        m_pDocument->SetModifiedFlag(TRUE);
        m_pDocument->TakeSnapshot();
    }
    return true;
}
