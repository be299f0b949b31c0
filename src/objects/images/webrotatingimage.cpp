/*
 * Keeps a list of pictures with their links, draws the first on the canvas and publishes a script
 * that shows them in turn. m_pictures and m_links run in parallel by index, and readers accept a
 * links list that is too short. m_firstPicture caches the picture at index 0 and has to be cleared
 * or reloaded when that path may have changed. AddImage and ApplyValues load it and let
 * FitToFirstImage pass its size to SetRect, which also keeps proportions while Ctrl is held.
 */
#include "objects/images/webrotatingimage.h"

#include <QGuiApplication>
#include <QPainter>
#include <climits>

#include "model/richhtml.h"
#include "model/utils.h"
#include "model/veltranodoc.h"
#include "objects/images/placeholder.h"
#include "objects/images/webimage.h"
#include "platform/archive.h"

IMPLEMENT_SERIAL(CWebRotatingImage, CWebBase, 0)

CWebRotatingImage::CWebRotatingImage()
{
    m_nHorzAlign = 0;
    m_nVertAlign = 0;
}

CWebRotatingImage::CWebRotatingImage(const CRect& rect) : CWebBase(rect)
{
    m_nHorzAlign = 0;
    m_nVertAlign = 0;
}

void CWebRotatingImage::Serialize(CArchive& ar)
{
    CWebBase::Serialize(ar);
    if (ar.IsStoring())
        ar << m_nPause;
    else
        ar >> m_nPause;
    // Pause, pictures, links is the record's order; these two calls serve both storing and
    // loading.
    SerializeStringArray(ar, m_pictures);
    SerializeStringArray(ar, m_links);
    // The paths have just been replaced, so a picture loaded earlier no longer belongs to them.
    if (ar.IsLoading())
        m_firstPicture.Clear();
}

CString CWebRotatingImage::GetTypeName() const { return "RotatingImage"; }

// ------------------------------------------------------------------ pictures

namespace {

// Field 1 (before the first '|') or field 2 (after it) of a links entry.
CString LinkPart(const CStringArray& links, int i, bool target)
{
    // Pictures beyond the end of the links list simply have no address and no target.
    if (i >= links.GetSize())
        return CString();
    const CString& entry = links[i];
    const int bar = entry.Find('|');
    if (bar < 0)
        return target ? CString() : entry;
    // Split at the first bar: "page.html|_blank" gives page.html and _blank, and a further bar
    // would stay in the target.
    return target ? entry.Mid(bar + 1) : entry.Left(bar);
}

} // namespace

void CWebRotatingImage::AddImage(const CString& path)
{
    m_pictures.Add(path);
    // An entry with empty address and target keeps the links in step with the pictures.
    m_links.Add("|");
    // Only the first picture sets the object's size; later ones are shown in the rectangle as it
    // stands.
    if (m_pictures.GetSize() == 1) {
        m_firstPicture.Clear();
        m_firstPicture.Load(path);
        FitToFirstImage();
    }
}

void CWebRotatingImage::SetLink(int i, const CString& url, const CString& target)
{
    // Fills up a short links list before the index is checked, so each existing picture can be
    // given a link. An index outside the list changes no entry.
    while (m_links.GetSize() < m_pictures.GetSize())
        m_links.Add("|");
    if (i >= 0 && i < m_links.GetSize())
        m_links[i] = LinkEntry(url, target);
}

CString CWebRotatingImage::LinkEntry(const CString& url, const CString& target)
{
    CString address = url;
    // A bar in the address would move the split that LinkPart makes, so "a|b" with _top is stored
    // as "a%7Cb|_top". The target needs no such care, as everything after the first bar belongs to
    // it.
    address.Replace("|", "%7C");
    return address + "|" + target;
}

CPageViewInterface* CWebRotatingImage::ViewForResize() const
{
    // The object's own view goes first, then the document's first page view; with neither the
    // result is null.
    if (m_pView)
        return m_pView;
    return m_pDocument ? m_pDocument->GetFirstPageView() : nullptr;
}

void CWebRotatingImage::FitToFirstImage()
{
    if (!m_firstPicture.IsValid())
        return;
    const CSize size = m_firstPicture.GetSize();
    // A mirrored side keeps its right or bottom edge: top 90, bottom 30 and a picture 50 high give
    // top 80, bottom 30.
    CRect r = m_rcPosition;
    if (r.right < r.left)
        r.left = r.right + size.cx;
    else
        r.right = r.left + size.cx;
    if (r.bottom < r.top)
        r.top = r.bottom + size.cy;
    else
        r.bottom = r.top + size.cy;
    SetRect(r, ViewForResize());
}

// ------------------------------------------------------------------ drawing

void CWebRotatingImage::Draw(QPainter* painter)
{
    if (!painter)
        return;
    const CRect r = GetNormalizedRect();
    if (!m_pictures.IsEmpty()) {
        // A load that failed is tried again at each repaint. A valid picture is stretched over the
        // whole rectangle, whatever its own size.
        if (!m_firstPicture.IsValid())
            m_firstPicture.Load(m_pictures[0]);
        if (m_firstPicture.IsValid()) {
            m_firstPicture.DrawStretched(*painter, r);
            return;
        }
    }
    // The frame uses the canvas's current pen and brush.
    painter->drawRect(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1));
    DrawPlaceholderText(*painter, r, m_pictures.IsEmpty() ? "No images selected" : "Image not found");
    RaiseMarker();
    DrawMarkerIcon(painter);
    LowerMarker();
}

// ----------------------------------------------------------------- geometry

bool CWebRotatingImage::KeepsProportions() const
{
    // Asks for the keys held at this moment, rather than the state left by the last event
    // received.
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

int CWebRotatingImage::HitTest(CPoint point, CPageViewInterface* view, BOOL handles)
{
    // Remembered because SetRect is not told which part was hit, yet its proportional resize
    // depends on it.
    m_nLastHit = CWebBase::HitTest(point, view, handles);
    return m_nLastHit;
}

void CWebRotatingImage::SetRect(const CRect& rect, CPageViewInterface* view)
{
    CRect r = rect;
    if (KeepsProportions() && m_firstPicture.IsValid()) {
        r.NormalizeRect();
        const CSize size = m_firstPicture.GetSize();
        // Left and top stay put and the result fits inside the wanted rectangle. For a picture of
        // 200 by 100 the ratio is 2: a wanted 150 by 100 becomes 150 by 75, and 300 by 100 becomes
        // 200 by 100. The two height tests keep both divisions from dividing by zero.
        if (m_nLastHit == 5 && size.cy > 0 && r.Height() > 0) {
            const double ratio = static_cast<double>(size.cx) / size.cy;
            if (ratio > static_cast<double>(r.Width()) / r.Height())
                r.bottom = r.top + static_cast<int>(r.Width() / ratio);
            else
                r.right = r.left + static_cast<int>(ratio * r.Height());
        }
    }
    CWebBase::SetRect(r, view);
}

// --------------------------------------------------------------------- HTML

CString CWebRotatingImage::ScriptString(const CString& text)
{
    // One pass over the text, so an added backslash is not escaped again. Both kinds of quote are
    // escaped, which lets the result stand in either kind of script string: a\b's becomes a\\b\'s.
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char ch = text[i];
        switch (ch) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\'': out += "\\'"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '/':
            // "</script>" inside a string would still end the script block.
            out += (i > 0 && text[i - 1] == '<') ? "\\/" : "/";
            break;
        default: out += ch; break;
        }
    }
    return out;
}

CString CWebRotatingImage::GetHTML(BOOL bare, BOOL)
{
    const int count = m_pictures.GetSize();
    CString html;
    if (!bare)
        html = m_strHtmlBefore;
    // Without pictures there is no script and no img, just the surrounding HTML when not bare.
    if (count > 0) {
        // Added to each script name, so that rotators with different ids can share a page.
        const CString id = IntToString(m_nId);
        const CString n = IntToString(count);
        // Seconds become milliseconds: 3 gives 3000, while 3,000,000 gives 3,000,000,000, more
        // than a 32-bit int can hold.
        CString ms;
        // In 64 bits: the pause is any int a record or a typed field holds.
        ms.Format("%lld", static_cast<long long>(m_nPause) * 1000);
        // The three arrays are written straight into the page text, one line
        // per picture, so a long list is never copied whole.
        long long room = 4096 + html.GetLength() + (bare ? 0 : m_strHtmlAfter.GetLength());
        // An estimate, not a limit: three array lines per picture, with the link counted twice
        // because address and target are written separately and escaping adds length. The text can
        // still grow beyond it.
        for (int i = 0; i < count; ++i)
            room += 3 * (40 + id.GetLength() + n.GetLength()) + m_pictures[i].GetLength()
                    + (i < m_links.GetSize() ? 2 * m_links[i].GetLength() : 0);
        html.Reserve(room < INT_MAX ? static_cast<int>(room) : INT_MAX);
        const auto appendArray = [&](const char* name, const auto& value) {
            html += "   var ";
            html += name;
            html += id + " = new Array(" + n + ");\r\n";
            for (int i = 0; i < count; ++i) {
                html += "   ";
                html += name;
                html += id;
                html += '[';
                // Script slots run from 1 to n while the lists here run from 0, so picture 0 goes
                // to slot 1, matching the start value of nRotateIndex.
                html += IntToString(i + 1);
                html += "] = \"";
                html += value(i);
                html += "\";\r\n";
            }
            html += "\r\n";
        };
        const CRect& r = m_rcPosition;
        html += "<script language=\"JavaScript\" type=\"text/javascript\">\r\n<!--\r\n"
                "   var nRotateIndex" + id + " = 1;\r\n\r\n";
        appendArray("strRotateImage", [&](int i) { return ScriptString(PictureReference(m_pictures[i])); });
        appendArray("strRotateURL", [&](int i) { return ScriptString(LinkPart(m_links, i, false)); });
        // The target is pasted into code that the click handler evaluates
        // inside single quotes: escaped once for that code and once for
        // this string, it reaches window.open as typed and stays data.
        appendArray("strRotateTarget", [&](int i) { return ScriptString(ScriptString(LinkPart(m_links, i, true))); });
        // getImage steps the index before it shows a picture and then sets its own timer, so the
        // single call in the last script keeps it running: three pictures go 2, 3, 1, 2. That call
        // must follow the img, which the script finds by its name, ImageRotate plus the id. The
        // click handler reads the same index, so the link belongs to the picture on show, and an
        // empty target opens in _self. Returning false keeps the "#" address from being followed.
        html += "   function getImage" + id + "()\r\n   {\r\n"
                "      nRotateIndex" + id + " = nRotateIndex" + id + " + 1;\r\n"
                "      if (nRotateIndex" + id + " > " + n + ")\r\n"
                "      nRotateIndex" + id + " = 1;\r\n"
                "      eval(\"document.ImageRotate" + id + ".src = strRotateImage" + id + "[\" + nRotateIndex" + id
                + "+ \"]\");\r\n"
                "      setTimeout(\"getImage" + id + "();\", " + ms + ");\r\n   }\r\n\r\n"
                "   function onImageRotate" + id + "Click()\r\n   {\r\n"
                "      if (strRotateTarget" + id + "[nRotateIndex" + id + "] == \"\")\r\n      {\r\n"
                "         targetwin = \"_self\";\r\n      }\r\n      else\r\n      {\r\n"
                "         targetwin = strRotateTarget" + id + "[nRotateIndex" + id + "];\r\n      }\r\n"
                "      eval(\"window.open(url = strRotateURL" + id + "[\" + nRotateIndex" + id
                + " + \"],'\"+ targetwin +\"');\");\r\n   }\r\n"
                "// -->\r\n</script>\r\n"
                "<a href=\"#\" onClick=\"onImageRotate" + id + "Click();return false;\">\r\n"
                "<img src=\"" + RichHtml::EscapeAddress(PictureReference(m_pictures[0])) + "\" id=\""
                + RichHtml::EscapeAttribute(m_strName) + "\" border=\"0\" align=\"top\" alt=\"\" width=\""
                + IntToString(r.right - r.left) + "\" height=\"" + IntToString(r.bottom - r.top)
                + "\" name=\"ImageRotate" + id + "\"></a>\r\n"
                "<script language=\"JavaScript\" type=\"text/javascript\">\r\n<!--\r\n"
                "  getImage" + id + "();\r\n// -->\r\n</script>\r\n";
    }
    if (!bare)
        html += m_strHtmlAfter;
    return html;
}

BOOL CWebRotatingImage::UsesPng() const
{
    // One match anywhere in a lowercased path is enough.
    for (const CString& path : m_pictures) {
        CString lower = path;
        lower.MakeLower();
        if (lower.Find(".png") >= 0)
            return TRUE;
    }
    return FALSE;
}

// -------------------------------------------------------------------- files

BOOL CWebRotatingImage::ExportFiles(const CString& folder)
{
    // Stops at the first picture that fails, leaving later ones unexported; an empty list counts
    // as success.
    for (const CString& path : m_pictures)
        if (!ExportPictureFile(path, folder))
            return FALSE;
    return TRUE;
}

void CWebRotatingImage::ForEachImagePath(const std::function<void(CString&)>& visit)
{
    for (CString& path : m_pictures)
        visit(path);
    // The visitor may have rewritten the first path, so the cached picture is dropped and Draw
    // loads it anew.
    m_firstPicture.Clear();
}

// ------------------------------------------------------------------- copies

CWebBase* CWebRotatingImage::Clone(CVeltranoDoc* doc) const
{
    // The cached picture and the last hit are not carried over; the copy loads its first picture
    // when drawn.
    auto* copy = new CWebRotatingImage(m_rcPosition);
    CopyBaseTo(*copy);
    copy->m_bInheritBackColor = m_bInheritBackColor;
    copy->m_nPause = m_nPause;
    copy->m_pictures = m_pictures;
    copy->m_links = m_links;
    if (doc)
        doc->AddObject(copy);
    return copy;
}

RotatorValues CWebRotatingImage::GetValues() const
{
    return {m_nPause, m_pictures, m_links};
}

bool CWebRotatingImage::ApplyValues(const RotatorValues& values)
{
    if (values.pause == m_nPause && CompareStringArrays(values.pictures, m_pictures)
        && CompareStringArrays(values.links, m_links))
        return false;
    // Decided while m_pictures still holds the old list. Only a different first picture counts, so
    // changing the pause, the links or later pictures leaves the rectangle's size alone. Testing
    // for an empty old list first keeps index 0 from being read when there is none.
    const bool reload = !values.pictures.IsEmpty()
                        && (m_pictures.IsEmpty() || values.pictures[0] != m_pictures[0]);
    if (reload) {
        m_firstPicture.Clear();
        m_firstPicture.Load(values.pictures[0]);
    }
    m_nPause = values.pause;
    m_pictures = values.pictures;
    m_links = values.links;
    if (reload)
        FitToFirstImage();
    UpdateAllViews();
    if (m_pDocument) {
        m_pDocument->SetModifiedFlag(TRUE);
        // Comes after the lists and any new size are in place, so that the snapshot records the
        // complete change.
        m_pDocument->TakeSnapshot();
    }
    return true;
}
