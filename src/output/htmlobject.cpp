#include "output/htmlobject.h"

#include <climits>
#include <string_view>
#include <utility>

#include "model/richhtml.h"
#include "model/utils.h"
#include "platform/paths.h"

IMPLEMENT_SERIAL(CHTMLObject, CObject, 0)

CHTMLObject::CHTMLObject(CString html, const CRect& rect, const CString& backColor, const CString& backImage,
                         int horzAlign, BOOL imageLike, BOOL wrap, BOOL menuBar, const CString& idSuffix)
    : m_strHTML(std::move(html)), m_nLeft(rect.left), m_nTop(rect.top), m_nRight(rect.right),
      m_nBottom(rect.bottom), m_strBackColor(backColor), m_strBackImage(backImage), m_nHorzAlign(horzAlign),
      m_bImageLike(imageLike), m_bWrap(wrap), m_bMenuBar(menuBar), m_strIdSuffix(idSuffix)
{
}

void FillPositionPlaceholders(CString& html, const CRect& rect)
{
    html.Replace("$LEFT$", IntToString(rect.left));
    html.Replace("$TOP$", IntToString(rect.top));
    html.Replace("$WIDTH$", IntToString(rect.Width()));
    html.Replace("$HEIGHT$", IntToString(rect.Height()));
}

int CHTMLObject::EstimateBlockLength() const
{
    constexpr int kDiv = 512;   // the div's tag and its style, without the picture's name
    const long long length = static_cast<long long>(m_strHTML.GetLength()) + m_strIdSuffix.GetLength()
                             + m_strBackColor.GetLength() + m_strBackImage.GetLength() + kDiv;
    return length < INT_MAX ? static_cast<int>(length) : INT_MAX;
}

void CHTMLObject::EmitBlockText(CString& out, int z)
{
    // The HTML is handed out whatever the branch, and its memory with it.
    CString html = std::move(m_strHTML);
    if (!m_bWrap) {
        // The object's HTML positions itself; its z-index ignores the menu-bar raise.
        html.Replace("$Z_INDEX$", IntToString(z));
        FillPositionPlaceholders(html, GetRect());
        out += html;
        out += "\r\n";
        return;
    }

    CString colorPart;
    if (!m_strBackColor.IsEmpty())
        colorPart = "background-color:" + m_strBackColor + ";";
    CString imagePart;
    if (!m_strBackImage.IsEmpty())
        imagePart = "background-image:url(" + RichHtml::EscapeAddress(paths::PageReference(m_strBackImage)) + ");";
    const char* align = "align=\"left\"";
    switch (m_nHorzAlign) {
    case 1: align = "align=\"center\""; break;
    case 2: align = "align=\"right\""; break;
    case 3: align = "align=\"justify\""; break;
    default: break;
    }
    if (m_bMenuBar)
        z += 2000;

    // The div is formatted on its own and the HTML appended after it. The
    // HTML ends at its first NUL byte, as it always did when it was
    // formatted into the div's text.
    if (m_bImageLike)
        out.AppendFormat("<div id=\"%s%s\" style=\"overflow:hidden;position:absolute;left:%dpx;top:%dpx;"
                         "%s%sz-index:%d\" %s>\r\n",
                         "wz_", m_strIdSuffix.c_str(), m_nLeft, m_nTop, colorPart.c_str(), imagePart.c_str(), z,
                         align);
    else
        out.AppendFormat("<div id=\"%s%s\" style=\"position:absolute;left:%dpx;top:%dpx;width:%dpx;height:%dpx;"
                         "%s%sz-index:%d\" %s>\r\n",
                         "wz_", m_strIdSuffix.c_str(), m_nLeft, m_nTop, m_nRight - m_nLeft, m_nBottom - m_nTop,
                         colorPart.c_str(), imagePart.c_str(), z, align);
    out.Append(std::string_view(html.c_str()));
    out += m_bImageLike ? "\r\n</div>\r\n" : "</div>\r\n";
}
