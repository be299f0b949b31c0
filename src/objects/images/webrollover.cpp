/*
 * Shows, sizes, stores and publishes a picture that gives way to a second one under the mouse.
 * Canvas and sizing use the initial picture alone, held in m_picture and loaded on demand; the
 * mouse-over picture is handled only as a path to reference, export or embed. Draw and GetHTML
 * learn the natural size, which caps the shown size in size mode 0. New pictures come in through
 * SetImageFile or ApplyValues, which load first and then let RecalcSize reshape the rectangle.
 */
#include "objects/images/webrollover.h"

#include <QPainter>
#include <algorithm>
#include <iterator>
#include <string_view>

#include "model/richhtml.h"
#include "model/utils.h"
#include "model/veltranodoc.h"
#include "objects/images/placeholder.h"
#include "objects/images/webimage.h"
#include "objects/images/webrotatingimage.h"
#include "platform/paths.h"

IMPLEMENT_SERIAL(CWebRollOver, CWebBase, 0)

CWebRollOver::CWebRollOver()
{
    m_nHorzAlign = 0;
    m_nVertAlign = 0;
}

CWebRollOver::CWebRollOver(const CRect& rect) : CWebBase(rect)
{
    m_nHorzAlign = 0;
    m_nVertAlign = 0;
}

// The five fields must keep the same order in both branches. The picture and its natural size are
// not in the record; they are learnt again from the file when the object is drawn or published.
void CWebRollOver::Serialize(CArchive& ar)
{
    CWebBase::Serialize(ar);
    if (ar.IsStoring())
        ar << m_strInitialImage << m_strOverImage << m_nSizeMode << m_strLinkUrl << m_strLinkTarget;
    else
        ar >> m_strInitialImage >> m_strOverImage >> m_nSizeMode >> m_strLinkUrl >> m_strLinkTarget;
}

CString CWebRollOver::GetTypeName() const { return "RollOver"; }
BOOL CWebRollOver::IsDivWrapped() const { return TRUE; }

void CWebRollOver::SetRect(const CRect& rect, CPageViewInterface* view)
{
    CWebBase::SetRect(rect, view);
}

// ------------------------------------------------------------------ picture

void CWebRollOver::SetImageFile(const CString& path)
{
    if (paths::EqualNoCase(path, m_strInitialImage))
        return;
    m_strInitialImage = path;
    m_picture.Load(path);
    // Must follow the load: RecalcSize takes the size from m_picture and does nothing while that
    // is not valid.
    RecalcSize();
}

void CWebRollOver::RestoreOriginalSize()
{
    if (!m_picture.IsValid() && !m_strInitialImage.IsEmpty())
        m_picture.Load(m_strInitialImage);
    RecalcSize();
    UpdateAllViews();
}

void CWebRollOver::RecalcSize()
{
    if (!m_picture.IsValid() || !m_pDocument)
        return;
    const CSize size = m_picture.GetSize();
    // The rectangle changes only through SetRect, once per page view, so a document without page
    // views leaves it as it is. A mirrored side stays mirrored around its fixed edge: left 100,
    // right 40 and a picture 80 wide give left 120, right 40.
    for (CPageViewInterface* view : m_pDocument->GetViews()) {
        CRect r = m_rcPosition;
        if (r.right < r.left)
            r.left = r.right + size.cx;
        else
            r.right = r.left + size.cx;
        if (r.bottom < r.top)
            r.top = r.bottom + size.cy;
        else
            r.bottom = r.top + size.cy;
        SetRect(r, view);
    }
}

void CWebRollOver::Draw(QPainter* painter)
{
    if (!painter)
        return;
    CRect r = GetNormalizedRect();
    if (!m_strInitialImage.IsEmpty() && !m_picture.IsValid())
        m_picture.Load(m_strInitialImage);   // tried again at every repaint while it fails
    if (m_picture.IsValid()) {
        const CSize size = m_picture.GetSize();
        m_nNaturalWidth = size.cx;
        m_nNaturalHeight = size.cy;
        // Mode 0 shrinks the target but never enlarges the picture: 200 by 100 in a rectangle of
        // 300 by 80 is drawn 200 by 80. Only the local copy changes, not the object's rectangle.
        if (m_nSizeMode == 0) {
            if (r.Width() > m_nNaturalWidth)
                r.right = r.left + m_nNaturalWidth;
            if (r.Height() > m_nNaturalHeight)
                r.bottom = r.top + m_nNaturalHeight;
        }
        m_picture.DrawStretched(*painter, r);
        return;
    }
    // The frame uses the canvas's current pen and brush.
    painter->drawRect(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1));
    DrawPlaceholderText(*painter, r, m_strInitialImage.IsEmpty() ? "No image selected" : "Image not found");
    // Raise and lower belong together around the icon; the branch that paints a picture returns
    // before both.
    RaiseMarker();
    DrawMarkerIcon(painter);
    LowerMarker();
}

// ------------------------------------------------------------------- HTML

namespace {

// Words a script variable may not be named after.
constexpr std::string_view kReservedWords[] = {
    "abstract", "await", "boolean", "break", "case", "catch", "class", "const", "continue", "debugger",
    "default", "delete", "do", "else", "enum", "export", "extends", "false", "final", "finally", "for",
    "function", "goto", "if", "implements", "import", "in", "instanceof", "interface", "let", "new", "null",
    "package", "private", "protected", "public", "return", "static", "super", "switch", "this", "throw", "true",
    "try", "typeof", "var", "void", "while", "with", "yield"};

bool isReserved(const CString& word)
{
    // Whole words with exact case, as script keywords are case-sensitive: "class" matches, "Class"
    // does not.
    return std::any_of(std::begin(kReservedWords), std::end(kReservedWords),
                       [&](std::string_view w) { return w == word.str(); });
}

bool isIdentifierChar(char ch, bool first)
{
    const bool letter = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '_' || ch == '$';
    return letter || (!first && ch >= '0' && ch <= '9');
}

} // namespace

// Works byte by byte, replacing what an identifier cannot hold, then mends the first character,
// then checks for reserved words. So "my-pic" gives my_pic, "2nd" gives _2nd, "class" gives class_
// and an empty name gives a single underscore.
CString CWebRollOver::ScriptIdentifier(const CString& name)
{
    CString id;
    for (int i = 0; i < name.GetLength(); ++i)
        id += isIdentifierChar(name[i], false) ? name[i] : '_';
    if (id.IsEmpty() || !isIdentifierChar(id[0], true))
        id.Insert(0, '_');
    if (isReserved(id))
        id += '_';
    return id;
}

CString CWebRollOver::GetHTML(BOOL bare, BOOL preview)
{
    // The made-up name is kept in the object, since both the script variable and the img's id are
    // taken from it below.
    if (m_strName.IsEmpty() && m_pDocument)
        m_strName = m_pDocument->MakeUniqueName("RollOver");
    // The natural size is learnt by drawing; a page published without being
    // drawn first (opened and published at once) learns it here.
    if (m_nSizeMode == 0 && m_nNaturalWidth == 0 && !m_strInitialImage.IsEmpty()) {
        if (!m_picture.IsValid())
            m_picture.Load(m_strInitialImage);
        const CSize size = m_picture.GetSize();
        m_nNaturalWidth = size.cx;
        m_nNaturalHeight = size.cy;
    }
    CRect r = m_rcPosition;
    DocToViewRect(r);
    r.NormalizeRect();
    int w = r.Width(), h = r.Height();
    // A picture that could not be loaded has no size to keep to.
    if (m_nSizeMode == 0 && m_nNaturalWidth > 0 && m_nNaturalHeight > 0) {
        // The same cap as in Draw, applied to each side on its own, so that the page shows the
        // size seen on the canvas.
        if (w >= m_nNaturalWidth)
            w = m_nNaturalWidth;
        if (h >= m_nNaturalHeight)
            h = m_nNaturalHeight;
    }
    const CString src1 = PictureReference(m_strInitialImage);
    // With no second picture both handlers name the first, so the script and the tag keep one form
    // and the swap shows no change.
    const CString src2 = m_strOverImage.IsEmpty() ? src1 : PictureReference(m_strOverImage);
    const bool linked = IsLinkSet(m_strLinkUrl);
    CString anchor;
    if (linked) {
        // In a preview an address without a scheme, such as "page2.html", leads to nolinks.html;
        // one with a scheme is kept.
        const CString href = preview && !HasUrlScheme(m_strLinkUrl) ? CString("nolinks.html") : m_strLinkUrl;
        // Typed texts cannot end their attribute or the tag.
        anchor = "<a href=\"" + RichHtml::EscapeAttribute(href) + "\"";
        if (!m_strLinkTarget.IsEmpty())
            anchor += " target=\"" + RichHtml::EscapeAttribute(m_strLinkTarget) + "\"";
        anchor += ">\r\n";
    }
    const CString var = ScriptIdentifier(m_strName);
    // A picture's name is a script string in the script and in the handlers
    // (an apostrophe in a file name is common), and the handlers are attributes.
    // In an attribute '&' is escaped as well, so that no part of a name such
    // as "R&D&copy.png" reads as a character reference.
    const auto handler = RichHtml::EscapeScriptStringAttribute;
    // Each place a path lands in has its own escape: a double-quoted script string, a plain
    // attribute, and a single-quoted script string inside an attribute. The handlers reach the
    // picture through "this", so the cleaned-up identifier serves the preloading script alone,
    // while the id keeps the object's name.
    CString body = "<script language=\"JavaScript\" type=\"text/javascript\">\r\n<!--\r\n" + var + " = new Image();\r\n"
                   + var + ".src = \"" + CWebRotatingImage::ScriptString(src2) + "\";\r\n//-->\r\n</script>\r\n" + anchor
                   + "<img src=\"" + RichHtml::EscapeScriptAttribute(src1) + "\" id=\"" + m_strName + "\" width=\""
                   + IntToString(w) + "\" height=\"" + IntToString(h) + "\" alt=\"\" border=\"0\" onMouseOver=\"this.src='"
                   + handler(src2) + "'\" onMouseOut=\"this.src='" + handler(src1) + "'\">\r\n" + (linked ? "</a>\r\n" : "");
    return bare ? body : m_strHtmlBefore + body + m_strHtmlAfter;
}

BOOL CWebRollOver::UsesPng() const
{
    // Lowercased copies make the test ignore case; the text counts anywhere in the path, not just
    // at its end.
    CString first = m_strInitialImage, second = m_strOverImage;
    first.MakeLower();
    second.MakeLower();
    return first.Find(".png") >= 0 || second.Find(".png") >= 0;
}

// ------------------------------------------------------------------- files

BOOL CWebRollOver::ExportFiles(const CString& folder)
{
    // A failure here ends the export before the mouse-over picture is tried.
    if (!ExportPictureFile(m_strInitialImage, folder))
        return FALSE;
    // Without a mouse-over picture the initial one serves; nothing is missing.
    if (m_strOverImage.IsEmpty())
        return TRUE;
    return ExportPictureFile(m_strOverImage, folder) ? TRUE : FALSE;
}

void CWebRollOver::SerializeEmbeddedFile(CArchive& ar)
{
    CVeltranoDoc* doc = EmbeddingDocument(ar);
    if (!doc)
        return;
    if (ar.IsStoring()) {
        doc->WriteEmbeddedFile(ar, m_strInitialImage);
        doc->WriteEmbeddedFile(ar, m_strOverImage);
        return;
    }
    // A record without a file keeps the path the object's record gave.
    const CString first = doc->ReadEmbeddedFile(ar);
    // Read even when the first came back empty: two records are written in this order, and
    // skipping one would leave the archive in the wrong place for whatever follows.
    const CString second = doc->ReadEmbeddedFile(ar);
    if (!first.IsEmpty())
        m_strInitialImage = first;
    if (!second.IsEmpty())
        m_strOverImage = second;
}

void CWebRollOver::ForEachImagePath(const std::function<void(CString&)>& visit)
{
    // The visitor gets the members themselves and may rewrite them. Both are visited even when
    // empty.
    visit(m_strInitialImage);
    visit(m_strOverImage);
}

// ------------------------------------------------------------------ copies

CWebBase* CWebRollOver::Clone(CVeltranoDoc* doc) const
{
    // The loaded picture and natural size are not copied; the copy loads its own when first drawn
    // or published. With a null doc it belongs to no document yet.
    auto* copy = new CWebRollOver(m_rcPosition);
    CopyBaseTo(*copy);
    copy->m_bInheritBackColor = m_bInheritBackColor;
    copy->m_strInitialImage = m_strInitialImage;
    copy->m_strOverImage = m_strOverImage;
    copy->m_nSizeMode = m_nSizeMode;
    copy->m_strLinkUrl = m_strLinkUrl;
    copy->m_strLinkTarget = m_strLinkTarget;
    if (doc)
        doc->AddObject(copy);
    return copy;
}

RollOverValues CWebRollOver::GetValues() const
{
    return {m_strInitialImage, m_strOverImage, m_nSizeMode, m_strLinkUrl, m_strLinkTarget};
}

bool CWebRollOver::ApplyValues(const RollOverValues& values)
{
    if (values == GetValues())
        return false;
    // This comparison minds case, unlike SetImageFile, so a path that differs only in case is
    // loaded again here.
    if (values.initialImage != m_strInitialImage) {
        m_strInitialImage = values.initialImage;
        m_picture.Clear();
        m_picture.Load(m_strInitialImage);
        RecalcSize();
    }
    m_strOverImage = values.overImage;
    m_nSizeMode = values.sizeMode;
    m_strLinkUrl = values.linkUrl;
    m_strLinkTarget = values.linkTarget;
    RecalcSize();
    UpdateAllViews();
    if (m_pDocument) {
        m_pDocument->SetModifiedFlag(TRUE);
        // Taken last, after the fields and the rectangle are final, so that the snapshot holds the
        // finished change.
        m_pDocument->TakeSnapshot();
    }
    return true;
}
