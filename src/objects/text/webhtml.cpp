/*
 * Keeps one string of user HTML and hands it unchanged to the page, while the canvas draws a
 * painted icon in its place. Properties lets a dialog edit the string, and ApplyProperties is the
 * path that also redraws and records an undo step. Serialize and Clone carry the same string, so a
 * file round trip or a copy gives the same page output.
 */
#include "objects/text/webhtml.h"

#include <QPainter>

#include "canvas/objectfactory.h"
#include "canvas/placeholder.h"
#include "model/veltranodoc.h"
#include "shell/shellui.h"
#include "objects/text/webhtmldlg.h"

IMPLEMENT_SERIAL(CWebHtml, CWebBase, 0)

namespace {

constexpr int kIconSize = 32;

CWebBase* CreateHtml(const CRect& rect, CVeltranoDoc*) { return new CWebHtml(rect); }

} // namespace

REGISTER_OBJECT_KIND(5013, CWebHtml, CreateHtml, nullptr);

CWebHtml::CWebHtml() : m_nIconWidth(kIconSize), m_nIconHeight(kIconSize)
{
    m_nHorzAlign = 0;
    m_nVertAlign = 0;
}

CWebHtml::CWebHtml(const CRect& rect) : CWebBase(rect), m_nIconWidth(kIconSize), m_nIconHeight(kIconSize)
{
    m_nHorzAlign = 0;
    m_nVertAlign = 0;
}

void CWebHtml::Serialize(CArchive& ar)
{
    // The base part comes first in both directions, and the text follows it; reading must keep the
    // order used for writing. The icon size is not stored, since the constructors set it.
    CWebBase::Serialize(ar);
    if (ar.IsStoring())
        ar << m_strCustomHtml;
    else
        ar >> m_strCustomHtml;
}

const QImage& CWebHtml::Icon()
{
    // A page with the angle brackets of a tag on it.
    static const QImage icon = PaintedIcon(kIconSize, [](QPainter& p) {
        p.setPen(QPen(QColor(64, 64, 64), 1));
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(5.5, 2.5), QPointF(21.5, 2.5), QPointF(27.5, 8.5), QPointF(27.5, 29.5),
                                 QPointF(5.5, 29.5)}));
        p.drawPolyline(QPolygonF({QPointF(21.5, 2.5), QPointF(21.5, 8.5), QPointF(27.5, 8.5)}));
        p.setPen(QPen(QColor(0, 70, 160), 2));
        p.drawPolyline(QPolygonF({QPointF(13, 13), QPointF(9, 17), QPointF(13, 21)}));
        p.drawPolyline(QPolygonF({QPointF(19, 13), QPointF(23, 17), QPointF(19, 21)}));
        p.setPen(QPen(QColor(200, 60, 0), 2));
        p.drawLine(QPointF(17.5, 12), QPointF(14.5, 22));
    });
    return icon;
}

void CWebHtml::Draw(QPainter* painter) { DrawObjectPlaceholder(painter, m_rcPosition, Icon()); }

void CWebHtml::SetRect(const CRect& rect, CPageViewInterface* view)
{
    const CRect copy = rect;
    CWebBase::SetRect(copy, view);
}

bool CWebHtml::ApplyProperties(const CString& html)
{
    // Leaving early on equal text keeps an unchanged OK from marking the document or adding an
    // undo step.
    if (html == m_strCustomHtml)
        return false;
    m_strCustomHtml = html;
    UpdateAllViews();
    // An object without a document still takes the new text; there is just nothing to mark or
    // snapshot. The snapshot comes after the store, so the new text is already in place when it is
    // taken.
    if (m_pDocument) {
        m_pDocument->SetModifiedFlag();
        m_pDocument->TakeSnapshot();
    }
    return true;
}

void CWebHtml::Properties()
{
    CWebHtmlDlg dlg;
    dlg.SetText(m_strCustomHtml);
    if (ShellUi().Exec(&dlg) == QDialog::Accepted)
        ApplyProperties(dlg.GetText());
}

CWebBase* CWebHtml::Clone(CVeltranoDoc* doc) const
{
    // Fields are copied one by one, so a member added to the class must be added here too. The
    // document receives the copy once it is filled.
    auto* copy = new CWebHtml(m_rcPosition);
    copy->m_nHorzAlign = m_nHorzAlign;
    copy->m_nVertAlign = m_nVertAlign;
    copy->m_strHtmlBefore = m_strHtmlBefore;
    copy->m_strHtmlInside = m_strHtmlInside;
    copy->m_strHtmlAfter = m_strHtmlAfter;
    copy->m_strCustomHtml = m_strCustomHtml;
    if (doc)
        doc->AddObject(copy);
    return copy;
}

// Neither flag matters here, and the before, inside and after fragments are not emitted.
CString CWebHtml::GetHTML(BOOL, BOOL) { return m_strCustomHtml; }
