// The text object in the page: its HTML, or the GIF picture of its text.
#include <QImage>
#include <QPainter>

#include "controls/richtexthost.h"
#include "model/richhtml.h"
#include "model/veltranodoc.h"
#include "platform/image/picturelimit.h"
#include "platform/paths.h"
#include "objects/text/webtext.h"
#include "render/picturewriter.h"
#include "platform/outputnames.h"

namespace {

// Browsers fold runs of spaces; all but the last space of a run become
// "&nbsp;" so the page shows as many as the canvas.
CString KeepSpaceRuns(const CString& text)
{
    CString out;
    const std::string& s = text.str();
    for (size_t i = 0; i < s.size();) {
        if (s[i] != ' ') {
            out += s[i++];
            continue;
        }
        size_t run = 0;
        while (i + run < s.size() && s[i + run] == ' ')
            ++run;
        for (size_t k = 1; k < run; ++k)
            out += "&nbsp;";
        out += ' ';
        i += run;
    }
    return out;
}

} // namespace

const CString& CWebText::EnsureImageFileName()
{
    // A name read from a page file meets the output folder: only a bare
    // name is kept, and a new one is made when none remains.
    m_strImageFileName = paths::BareFileName(m_strImageFileName);
    if (m_strImageFileName.IsEmpty() && m_pDocument)
        m_strImageFileName = m_pDocument->MakeUniqueFileName("gif");
    return m_strImageFileName;
}

CString CWebText::GetHTML(BOOL bare, BOOL)
{
    if (!m_bPublishAsImage) {
        ReloadText();
        if (m_pRenderer->HasTextServices())
            m_strPlainText = m_pRenderer->GetPlainText();
        CString text = KeepSpaceRuns(m_strHtml.IsEmpty() ? CString("&nbsp;") : m_strHtml);
        return bare ? text : m_strHtmlBefore + text + m_strHtmlAfter;
    }
    const CRect r = GetNormalizedRect();
    CString html = bare ? CString() : m_strHtmlBefore;
    const CString file = outputnames::Address(outputnames::DrawnName(this, "picture", EnsureImageFileName()));
    html.AppendFormat("<img src=\"%s\" id=\"%s\" width=\"%d\" height=\"%d\" align=\"top\" alt=\"\" border=\"0\"",
                      RichHtml::EscapeAddress(file).c_str(), m_strName.c_str(), r.Width(), r.Height());
    if (!bare)
        html += " style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:$WIDTH$px;height:$HEIGHT$px;"
                "z-index:$Z_INDEX$\"";
    html += ">";
    if (!bare)
        html += m_strHtmlAfter;
    return html;
}

BOOL CWebText::ExportFiles(const CString& folder)
{
    if (!m_bPublishAsImage)
        return TRUE;
    const CString name = outputnames::DrawnName(this, "picture", EnsureImageFileName());
    if (name.IsEmpty())
        return FALSE;
    const CRect saved = m_rcPosition;
    const CRect r = GetNormalizedRect();
    if (r.Width() <= 0 || r.Height() <= 0)
        return FALSE;
    QImage picture = picturelimit::Make(r.Width(), r.Height(), QImage::Format_RGB32, GetName());
    if (picture.isNull())
        return FALSE;
    m_rcPosition = CRect(0, 0, r.Width(), r.Height());
    const COLORREF fill = m_bInheritBackColor ? m_crTransparentColor : 0xFFFFFF;
    picture.fill(QColor(GetRValue(fill), GetGValue(fill), GetBValue(fill)));
    {
        QPainter painter(&picture);
        // The picture is drawn unscaled: page pixels are picture pixels.
        CPageViewInterface* view = m_pView;
        m_pView = nullptr;
        Draw(&painter);
        m_pView = view;
    }
    m_rcPosition = saved;

    CPictureWriter writer;
    CPictureWriter::GifOptions options;
    if (m_bInheritBackColor) {
        // The background was filled with the key: exactly those pixels turn
        // transparent, while text of a colour near the key stays visible.
        options.transparency = CPictureWriter::Transparency::ExactKey;
        options.key = m_crTransparentColor;
    }
    return writer.SaveGif(picture, paths::Join(folder, name), options) ? TRUE : FALSE;
}
