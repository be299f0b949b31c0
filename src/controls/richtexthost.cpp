#include "controls/richtexthost.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <cmath>

#include "controls/richtextdocument.h"
#include "platform/cp1252.h"

CRichTextHost::CRichTextHost() { richdoc::Configure(m_doc); }

void CRichTextHost::ClearText()
{
    m_doc.clear();
    m_links.RemoveAll();
}

void CRichTextHost::SetHTML(const CString& html)
{
    RichText text = RichHtml::Parse(html);
    // Appended text indexes links after the ones already held.
    const int offset = m_links.GetSize();
    for (RichRun& run : text.runs)
        if (run.format.link >= 0)
            run.format.link += offset;
    m_links.Append(text.links);
    richdoc::Append(m_doc, text);
}

void CRichTextHost::SetAlignment(int alignment)
{
    // Text objects set it before every draw; merging an equal format would
    // lay the whole text out again.
    const Qt::Alignment wanted = richdoc::ToQtAlignment(alignment);
    for (QTextBlock block = m_doc.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().alignment() != wanted) {
            richdoc::SetAlignment(m_doc, alignment);
            return;
        }
    }
}

void CRichTextHost::Draw(QPainter* painter, const CRect& rect)
{
    if (!painter || rect.Width() <= 0)
        return;
    // An equal width keeps the layout; setting it again would redo it.
    if (m_doc.textWidth() != rect.Width())
        m_doc.setTextWidth(rect.Width());
    painter->save();
    painter->translate(rect.left, rect.top);
    const QRectF clip(0, 0, rect.Width(), std::max(rect.Height(), 0));
    painter->setClipRect(clip, Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
    context.palette.setColor(QPalette::Text, Qt::black);
    m_doc.documentLayout()->draw(painter, context);
    painter->restore();
}

int CRichTextHost::GetNaturalHeight(int width, int& height)
{
    if (m_doc.textWidth() != std::max(width, 1))
        m_doc.setTextWidth(std::max(width, 1));
    height = static_cast<int>(std::ceil(m_doc.size().height()));
    return 0;
}

CString CRichTextHost::GetPlainText() const
{
    QString text = m_doc.toPlainText();
    text.replace(QChar(u'\n'), QChar(u'\r'));
    return fromQString(text);
}
