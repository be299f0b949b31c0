#include "output/htmlobject.h"

#include "model/richhtml.h"
#include "model/utils.h"
#include "platform/paths.h"

IMPLEMENT_SERIAL(CHTMLObject, CObject, 0)

CHTMLObject::CHTMLObject(const CString& html, const CRect& rect, const CString& backColor, const CString& backImage,
                         int horzAlign, BOOL imageLike, BOOL wrap, BOOL menuBar, const CString& idSuffix)
    : m_strHTML(html), m_nLeft(rect.left), m_nTop(rect.top), m_nRight(rect.right), m_nBottom(rect.bottom),
      m_strBackColor(backColor), m_strBackImage(backImage), m_nHorzAlign(horzAlign), m_bImageLike(imageLike),
      m_bWrap(wrap), m_bMenuBar(menuBar), m_strIdSuffix(idSuffix)
{
}

void FillPositionPlaceholders(CString& html, const CRect& rect)
{
    html.Replace("$LEFT$", IntToString(rect.left));
    html.Replace("$TOP$", IntToString(rect.top));
    html.Replace("$WIDTH$", IntToString(rect.Width()));
    html.Replace("$HEIGHT$", IntToString(rect.Height()));
}

CString CHTMLObject::GetBlockText(int z) const
{
    if (!m_bWrap) {
        // The object's HTML positions itself; its z-index ignores the menu-bar raise.
        CString html = m_strHTML;
        html.Replace("$Z_INDEX$", IntToString(z));
        FillPositionPlaceholders(html, GetRect());
        return html + "\r\n";
    }

    CString colorPart;
    if (!m_strBackColor.IsEmpty())
        colorPart = "background-color:" + m_strBackColor + ";";
    CString imagePart;
    if (!m_strBackImage.IsEmpty())
        imagePart = "background-image:url(" + RichHtml::EscapeAttribute(paths::PageReference(m_strBackImage)) + ");";
    const char* align = "align=\"left\"";
    switch (m_nHorzAlign) {
    case 1: align = "align=\"center\""; break;
    case 2: align = "align=\"right\""; break;
    case 3: align = "align=\"justify\""; break;
    default: break;
    }
    if (m_bMenuBar)
        z += 2000;

    CString text;
    if (m_bImageLike)
        text.Format("<div id=\"%s%s\" style=\"overflow:hidden;position:absolute;left:%dpx;top:%dpx;%s%sz-index:%d\" "
                    "%s>\r\n%s\r\n</div>\r\n",
                    "wz_", m_strIdSuffix.c_str(), m_nLeft, m_nTop, colorPart.c_str(), imagePart.c_str(), z, align,
                    m_strHTML.c_str());
    else
        text.Format("<div id=\"%s%s\" style=\"position:absolute;left:%dpx;top:%dpx;width:%dpx;height:%dpx;%s%sz-index:%d\" "
                    "%s>\r\n%s</div>\r\n",
                    "wz_", m_strIdSuffix.c_str(), m_nLeft, m_nTop, m_nRight - m_nLeft, m_nBottom - m_nTop,
                    colorPart.c_str(), imagePart.c_str(), z, align, m_strHTML.c_str());
    return text;
}
