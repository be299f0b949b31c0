/*
 * Implements a logo object that is exported as a PNG and shown by an img element which positions
 * itself. Its settings arrive through Serialize or SetValues and sit in m_values, except the two
 * alignments, which live in inherited members and are merged in by GetValues. Each of the four
 * parts has a fill that may name a texture; TexturePicture loads it on demand into a cache, so
 * code that changes texture names must also clear the matching cache entries. ExportFiles writes
 * the picture and GetHTML refers to it.
 */
#include "objects/graphics/weblogo.h"

#include <QFileInfo>

#include "model/richhtml.h"
#include "model/veltranodoc.h"
#include "objects/graphics/graphicsoutput.h"
#include "platform/paths.h"
#include "platform/userfolders.h"

IMPLEMENT_SERIAL(CWebLogo, CWebBase, 0)

LogoValues::LogoValues()
{
    // The part constants index this array as well as the texture cache, so one number selects a
    // part's fill and its picture. No part starts with a texture.
    fills[CWebLogo::Background] = {LogoLinearGradient, 0x800000, 0xFFCF6A, 3, 48, CString()};
    fills[CWebLogo::Border] = {LogoLinearGradient, 0x800000, 0xFFCF6A, 1, 48, CString()};
    fills[CWebLogo::Text] = {LogoLinearGradient, 0xF4BE9E, 0xF8D9C3, 3, 48, CString()};
    fills[CWebLogo::TextOutline] = {LogoSolid, 0x000000, 0x000000, 1, 48, CString()};
}

CWebLogo::CWebLogo() : CWebGeneratedPicture("png") { Init(); }

CWebLogo::CWebLogo(const CRect& rect) : CWebGeneratedPicture(rect, "png") { Init(); }

void CWebLogo::Init()
{
    // The alignments place the text inside the shape.
    m_nHorzAlign = 1;
    m_nVertAlign = 1;
}

CString CWebLogo::GetTypeName() const { return "Logo"; }
// GetHTML puts the position into the img element itself, so no surrounding div is needed to place
// it.
BOOL CWebLogo::IsDivWrapped() const { return FALSE; }

void CWebLogo::SetRect(const CRect& rect, CPageViewInterface* view)
{
    // The call names CWebBase directly, so a SetRect in the class between would be passed over.
    CRect copy = rect;
    CWebBase::SetRect(copy, view);
}

// ------------------------------------------------------------------ record

void CWebLogo::Serialize(CArchive& ar)
{
    // The record has no field names or version of its own: the two branches must list the same
    // fields in the same order and width. A field added to one alone would shift all later reads.
    CWebBase::Serialize(ar);
    LogoValues& v = m_values;
    LogoFill& bg = v.fills[Background];
    LogoFill& border = v.fills[Border];
    LogoFill& text = v.fills[Text];
    LogoFill& outline = v.fills[TextOutline];
    if (ar.IsStoring()) {
        ar << v.text << v.fontFace << v.fontSize << v.bold << v.italic << v.underline << v.strikeout;
        ar << static_cast<int>(m_rcPosition.left) << static_cast<int>(m_rcPosition.top)
           << static_cast<int>(m_rcPosition.right) << static_cast<int>(m_rcPosition.bottom);
        ar << m_nHorzAlign << m_nVertAlign << v.antiAlias << v.shape;
        ar << border.kind << v.borderSize << static_cast<DWORD>(border.startColor)
           << static_cast<DWORD>(border.endColor) << border.gradientStyle;
        ar << bg.kind << static_cast<DWORD>(bg.startColor) << static_cast<DWORD>(bg.endColor) << bg.gradientStyle;
        ar << text.kind << static_cast<DWORD>(text.startColor) << static_cast<DWORD>(text.endColor)
           << text.gradientStyle;
        ar << outline.kind << static_cast<DWORD>(outline.startColor) << static_cast<DWORD>(outline.endColor);
        // The reserved number is not interpreted here, but it is loaded, cloned and written back
        // so that a stored value survives.
        ar << v.textOutlineSize << outline.gradientStyle << m_nReserved;
        ar << v.textShadowX << v.textShadowY << v.textShadowOpacity;
        ar << bg.hatchStyle << border.hatchStyle << text.hatchStyle << outline.hatchStyle;
        ar << m_strGeneratedFile << v.border3D;
        ar << v.shapeShadowX << v.shapeShadowY << v.shapeShadowOpacity << v.wrapText;
        ar << bg.texture << border.texture << text.texture << outline.texture;
        return;
    }
    // Colours are stored as DWORDs and collected here in file order, not in the order of the part
    // constants: c[0] and c[1] belong to the border, c[2] and c[3] to the background, then come
    // the text and its outline.
    DWORD c[8] = {};
    int rect[4] = {};
    ar >> v.text >> v.fontFace >> v.fontSize >> v.bold >> v.italic >> v.underline >> v.strikeout;
    // The rectangle stands here a second time; this copy is the one kept.
    ar >> rect[0] >> rect[1] >> rect[2] >> rect[3];
    m_rcPosition = CRect(rect[0], rect[1], rect[2], rect[3]);
    ar >> m_nHorzAlign >> m_nVertAlign >> v.antiAlias >> v.shape;
    ar >> border.kind >> v.borderSize >> c[0] >> c[1] >> border.gradientStyle;
    ar >> bg.kind >> c[2] >> c[3] >> bg.gradientStyle;
    ar >> text.kind >> c[4] >> c[5] >> text.gradientStyle;
    ar >> outline.kind >> c[6] >> c[7];
    ar >> v.textOutlineSize >> outline.gradientStyle >> m_nReserved;
    ar >> v.textShadowX >> v.textShadowY >> v.textShadowOpacity;
    ar >> bg.hatchStyle >> border.hatchStyle >> text.hatchStyle >> outline.hatchStyle;
    ar >> m_strGeneratedFile >> v.border3D;
    ar >> v.shapeShadowX >> v.shapeShadowY >> v.shapeShadowOpacity >> v.wrapText;
    ar >> bg.texture >> border.texture >> text.texture >> outline.texture;
    border.startColor = c[0];
    border.endColor = c[1];
    bg.startColor = c[2];
    bg.endColor = c[3];
    text.startColor = c[4];
    text.endColor = c[5];
    outline.startColor = c[6];
    outline.endColor = c[7];
    // The generated name is joined to the output folder: only a bare name may stay.
    if (paths::BareFileName(m_strGeneratedFile) != m_strGeneratedFile)
        m_strGeneratedFile.Empty();
    // Cached pictures belong to the names held before loading. They are dropped here, and the new
    // ones load when first asked for.
    DropTextures();
}

// ------------------------------------------------------------------ textures

QString CWebLogo::TexturesFolder() { return userfolders::ProgramDataFolder() + QStringLiteral("/textures"); }

QString CWebLogo::TexturePath(const CString& name)
{
    // A name read from a file never leaves the textures folder.
    const CString bare = paths::BareFileName(name);
    // An empty name means no texture; TexturePicture skips loading on the null path and returns a
    // null picture.
    if (bare.IsEmpty())
        return QString();
    return TexturesFolder() + QLatin1Char('/') + paths::ToDiskPath(bare);
}

// Expects a part from 0 to 3 and returns a reference into the cache, so DropTextures or SetValues
// can empty the picture behind it. Callers get a null picture when nothing could be loaded.
const QImage& CWebLogo::TexturePicture(int part)
{
    QImage& picture = m_textures[part];
    // Background and border retry a failed load at every drawing; the text
    // parts keep their first attempt until the cache is dropped.
    const bool retry = part == Background || part == Border;
    if (picture.isNull() && (retry || !m_textureTried[part])) {
        // Set before the attempt, so a missing name or an unreadable file also counts as tried.
        m_textureTried[part] = true;
        const QString path = TexturePath(m_values.fills[part].texture);
        if (!path.isEmpty())
            picture.load(path);
        if (!picture.isNull())
            picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    return picture;
}

void CWebLogo::DropTextures()
{
    for (QImage& picture : m_textures)
        picture = QImage();
    // Clearing the pictures alone is not enough: a text part still marked as tried would never
    // load again.
    m_textureTried = {};
}

// ------------------------------------------------------------------ output

BOOL CWebLogo::ExportFiles(const CString& folder)
{
    const CString file = OutputFile();
    if (file.IsEmpty())
        return FALSE;
    // A negative result means failure; zero counts as success.
    return SaveAsPng(paths::Join(folder, file)) >= 0 ? TRUE : FALSE;
}

CString CWebLogo::GetHTML(BOOL, BOOL)
{
    // Both sizes are the rectangle plus 2: a logo from 10 to 110 is 102 wide. The same numbers go
    // into the attributes and the style, while the $...$ marks are left for later replacement.
    const int w = m_rcPosition.right - m_rcPosition.left + 2;
    const int h = m_rcPosition.bottom - m_rcPosition.top + 2;
    CString html = "<img src=\"" + RichHtml::EscapeAddress(OutputAddress()) + "\" align=\"top\" alt=\"\" border=\"0\"";
    html += CString::Formatted(" width=\"%d\" height=\"%d\"", w, h);
    html += " style=\"position:absolute;left:$LEFT$px;top:$TOP$px;";
    html += CString::Formatted("width:%dpx;height:%dpx;", w, h);
    html += "z-index:$Z_INDEX$\">";
    return html;
}

// ------------------------------------------------------------------ copies and values

CWebBase* CWebLogo::Clone(CVeltranoDoc* doc) const
{
    auto* copy = new CWebLogo(m_rcPosition);
    copy->m_nHorzAlign = m_nHorzAlign;
    copy->m_nVertAlign = m_nVertAlign;
    copy->m_strHtmlAfter = m_strHtmlAfter;
    copy->m_strHtmlInside = m_strHtmlInside;
    copy->m_strHtmlBefore = m_strHtmlBefore;
    copy->m_strName = m_strName;
    copy->m_values = m_values;
    copy->m_nReserved = m_nReserved;
    // The copy does not take over the source's generated file name, and its texture cache starts
    // empty.
    copy->ResetGeneratedFile();
    // Done last, so the document receives a fully filled object. Without a document the returned
    // pointer is the only one to the copy.
    if (doc)
        doc->AddObject(copy);
    return copy;
}

LogoValues CWebLogo::GetValues() const
{
    LogoValues v = m_values;
    // Serialize loads the alignments into the members only, so those in m_values may be out of
    // date and are overwritten here.
    v.horzAlign = m_nHorzAlign;
    v.vertAlign = m_nVertAlign;
    return v;
}

void CWebLogo::SetValues(const LogoValues& values)
{
    for (int part = 0; part < 4; ++part) {
        // Must run before m_values is replaced, or old and new names would compare equal. Parts
        // whose name is unchanged keep their loaded picture.
        if (values.fills[part].texture != m_values.fills[part].texture) {
            m_textures[part] = QImage();
            m_textureTried[part] = false;
        }
    }
    m_values = values;
    m_nHorzAlign = values.horzAlign;
    m_nVertAlign = values.vertAlign;
}

void CWebLogo::CloseProperties(bool ok, const LogoValues& values)
{
    if (ok) {
        SetValues(values);
        // SetValues clears only parts with a changed name; this clears the rest too, so the files
        // are read afresh even under the same names.
        DropTextures();
    }
    UpdateAllViews();
    if (m_pDocument) {
        m_pDocument->SetModifiedFlag(TRUE);
        m_pDocument->TakeSnapshot();
    }
}
