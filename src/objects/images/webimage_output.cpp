// The image's page text, its files, its copies and its sheet's write-back.
#include "model/imagegather.h"
#include "model/richhtml.h"
#include "model/utils.h"
#include "model/veltranodoc.h"
#include "objects/images/webimage.h"
#include "output/outputfiles.h"
#include "platform/paths.h"
#include "platform/outputnames.h"

bool IsWebPicture(const CString& path)
{
    // "https://" and other schemes are addresses just as much as "http://".
    return paths::IsWebAddress(path);
}

CString PictureReference(const CString& path)
{
    return paths::PageReference(path);
}

bool ExportPictureFile(const CString& path, const CString& folder)
{
    if (IsWebPicture(path))
        return true;
    // The path comes from the project file: only a bare name may reach the disk.
    return CopyIntoOutputFolder(path, folder);
}

// ------------------------------------------------------------------- HTML

const CString& CWebImage::EnsurePngName()
{
    // A name read from a page file meets the output folder: only a bare
    // name is kept, and a new one is made when none remains.
    m_strPngName = paths::BareFileName(m_strPngName);
    if (m_strPngName.IsEmpty() && m_pDocument)
        m_strPngName = m_pDocument->MakeUniqueFileName("png");
    return m_strPngName;
}

CString CWebImage::GetSourceName()
{
    if (!m_effects.IsEmpty())
        return outputnames::Address(outputnames::DrawnName(this, "picture", EnsurePngName()));
    return PictureReference(m_strImageFile);
}

void CWebImage::LearnNaturalSize()
{
    if (m_nNaturalWidth > 0 && m_nNaturalHeight > 0)
        return;
    if (!m_picture.IsValid() && (m_strImageFile.IsEmpty() || !LoadPicture()))
        return;
    const CSize size = m_picture.GetSize();
    m_nNaturalWidth = size.cx;
    m_nNaturalHeight = size.cy;
}

CString CWebImage::GetHTML(BOOL bare, BOOL preview)
{
    if (m_nStretch == 0)
        LearnNaturalSize();
    const int b = m_nBorderWidth;
    const CSize size = SizeInPage();
    const int w = size.cx, h = size.cy;
    const CString events = BuildEventAttributes();
    const bool linked = IsLinkSet(m_strLinkUrl);
    CString borderColor;
    if (m_crBorderColor != 0 && b != 0)
        borderColor.Format("border-color:#%02X%02X%02X;", GetRValue(m_crBorderColor), GetGValue(m_crBorderColor),
                           GetBValue(m_crBorderColor));

    CString img = "<img src=\"" + RichHtml::EscapeAddress(GetSourceName()) + "\" id=\"" + m_strName + "\" alt=\""
                  + RichHtml::EscapeAttribute(m_strAltText) + "\" align=\"top\" border=\"" + IntToString(b)
                  + "\" width=\"" + IntToString(w) + "\" height=\"" + IntToString(h) + "\"";
    CString style;
    if (!bare) {
        style = " style=\"position:absolute;left:$LEFT$px;top:$TOP$px;";
        if (linked)
            style += "width:$WIDTH$px;height:$HEIGHT$px;";
        else if (m_nStretch == 1)
            style += "width:" + IntToString(w) + "px;height:" + IntToString(h) + "px;";
        style += borderColor + "z-index:$Z_INDEX$\"";
        if (!m_strHtmlInside.IsEmpty())
            style += " " + m_strHtmlInside;
    }

    CString element;
    if (linked) {
        const CString href = preview && !HasUrlScheme(m_strLinkUrl) ? CString("nolinks.html") : m_strLinkUrl;
        // Typed texts cannot end their attribute or the tag.
        element = "<a href=\"" + RichHtml::EscapeAttribute(href) + "\"";
        if (!m_strLinkTarget.IsEmpty())
            element += " target=\"" + RichHtml::EscapeAttribute(m_strLinkTarget) + "\"";
        if (!events.IsEmpty())
            element += " " + events;
        if (!bare && !m_strLinkAttributes.IsEmpty())
            element += " " + m_strLinkAttributes;
        element += ">" + img + style + "></a>";
    } else {
        if (!events.IsEmpty())
            element = "<a href=\"#\" " + events + ">";
        element += img + style + ">";
        if (!events.IsEmpty())
            element += "</a>";
    }
    return bare ? element : m_strHtmlBefore + element + m_strHtmlAfter;
}

BOOL CWebImage::UsesPng() const
{
    CString lower = m_strImageFile;
    lower.MakeLower();
    return !m_effects.IsEmpty() || lower.Find(".png") >= 0;
}

// ------------------------------------------------------------------- files

BOOL CWebImage::ExportFiles(const CString& folder)
{
    CopyEventFiles(folder);
    if (!m_effects.IsEmpty()) {
        const CString name = outputnames::DrawnName(this, "picture", EnsurePngName());
        if (name.IsEmpty())
            return FALSE;
        if (!m_picture.IsValid() && !LoadPicture())
            return FALSE;
        return m_picture.GetImage().Save(paths::Join(folder, name), ImageFormat::Png, WriteMode::Regenerable)
            ? TRUE
            : FALSE;
    }
    return ExportPictureFile(m_strImageFile, folder) ? TRUE : FALSE;
}

void CWebImage::SerializeEmbeddedFile(CArchive& ar)
{
    CVeltranoDoc* doc = EmbeddingDocument(ar);
    if (!doc)
        return;
    if (ar.IsStoring()) {
        doc->WriteEmbeddedFile(ar, m_strImageFile);
        return;
    }
    // A record without a file (a web address, a picture that was missing)
    // keeps the path the object's record gave.
    const CString unpacked = doc->ReadEmbeddedFile(ar);
    if (!unpacked.IsEmpty())
        m_strImageFile = unpacked;
}

// The document calls this for every object it adds: a pasted or cloned
// image must not publish its picture under the name of the one it was
// copied from, or one of the two would overwrite the other.
void CWebImage::ResetGeneratedFile()
{
    m_strPngName.Empty();
}

void CWebImage::EditObjectHTML()
{
    CObjectHtmlEditor* editor = GetObjectHtmlEditor();
    if (!editor)
        return;
    CString before = m_strHtmlBefore, inside = m_strHtmlInside, after = m_strHtmlAfter;
    if (!editor->EditObjectHtml(GetHTML(TRUE, FALSE), before, inside, after))
        return;
    m_strHtmlBefore = before;
    m_strHtmlInside = inside;
    m_strHtmlAfter = after;
    if (m_pDocument)
        m_pDocument->SetModifiedFlag(TRUE);
}

void CWebImage::GetGeneratedFileNames(CStringArray& names) const
{
    if (!m_strPngName.IsEmpty())
        names.Add(m_strPngName);
}

void CWebImage::AdoptGeneratedFileNames(const CStringArray& names)
{
    if (m_strPngName.IsEmpty() && names.GetSize() == 1)
        m_strPngName = names[0];
}

void CWebImage::ForEachImagePath(const std::function<void(CString&)>& visit)
{
    visit(m_strImageFile);
}

// ------------------------------------------------------------------ copies

void CWebImage::CopyImageFieldsTo(CWebImage& other) const
{
    CopyBaseTo(other);
    other.m_bInheritBackColor = m_bInheritBackColor;
    other.m_strImageFile = m_strImageFile;
    other.m_nStretch = m_nStretch;
    other.m_strAltText = m_strAltText;
    other.m_nBorderWidth = m_nBorderWidth;
    other.m_strLinkUrl = m_strLinkUrl;
    other.m_strLinkTarget = m_strLinkTarget;
    other.m_crBorderColor = m_crBorderColor;
}

CWebBase* CWebImage::Clone(CVeltranoDoc* doc) const
{
    auto* copy = new CWebImage(m_rcPosition);
    CopyImageFieldsTo(*copy);
    copy->m_events = m_events;
    copy->m_strLinkAttributes = m_strLinkAttributes;
    copy->m_effects = m_effects;
    if (doc)
        doc->AddObject(copy);
    return copy;
}

// ------------------------------------------------------------------- sheet

ImageGeneralValues CWebImage::GetGeneralValues() const
{
    return {m_strImageFile, m_nStretch, m_strAltText, m_nBorderWidth, m_crBorderColor};
}

void CWebImage::ApplyProperties(const ImageGeneralValues& general, const CString& linkUrl,
                                const CString& linkTarget, const CEventArray& events)
{
    if (general.file != m_strImageFile) {
        m_strImageFile = general.file;
        // Replayed at once, as every other load does, so the canvas never
        // shows the picture without the effects the page will carry.
        m_picture.Clear();
        LoadPicture();
    }
    m_nStretch = general.stretch;
    m_strAltText = general.alt;
    m_nBorderWidth = general.border;
    m_strLinkUrl = linkUrl;
    m_strLinkTarget = linkTarget;
    m_crBorderColor = general.borderColor;
    m_events = events;
    FitToImageSize();
    UpdateAllViews();
    if (m_pDocument) {
        m_pDocument->SetModifiedFlag(TRUE);
        m_pDocument->TakeSnapshot();
    }
}
