/*
 * Holds a piece of script on the page, shows it on the canvas as an icon placeholder, and writes
 * it out as a script element. Objects come from the registered factory function, from the archive
 * or from Clone. Properties passes the code and language to the dialog and back through
 * ApplyProperties, the path that redraws, marks the document modified and takes a snapshot.
 * GetHTML builds the element afresh from the same two fields on each call.
 */
#include "objects/text/webscript.h"

#include <QPainter>

#include "canvas/objectfactory.h"
#include "canvas/placeholder.h"
#include "model/veltranodoc.h"
#include "shell/shellui.h"
#include "objects/text/webscriptdlg.h"

IMPLEMENT_SERIAL(CWebScript, CWebBase, 0)

namespace {

constexpr int kIconSize = 32;

CWebBase* CreateScript(const CRect& rect, CVeltranoDoc*) { return new CWebScript(rect); }

} // namespace

REGISTER_OBJECT_KIND(5014, CWebScript, CreateScript, nullptr);

CWebScript::CWebScript() : m_nIconWidth(kIconSize), m_nIconHeight(kIconSize)
{
    m_nHorzAlign = 0;
    m_nVertAlign = 0;
}

CWebScript::CWebScript(const CRect& rect) : CWebBase(rect), m_nIconWidth(kIconSize), m_nIconHeight(kIconSize)
{
    m_nHorzAlign = 0;
    m_nVertAlign = 0;
}

// Loading must read the fields in the order they are stored: the base part, then the code, then
// the language.
void CWebScript::Serialize(CArchive& ar)
{
    CWebBase::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_strCode << m_nLanguage;
    } else {
        ar >> m_strCode >> m_nLanguage;
    }
}

const QImage& CWebScript::Icon()
{
    // A scroll of paper with lines of code.
    static const QImage icon = PaintedIcon(kIconSize, [](QPainter& p) {
        p.setPen(QPen(QColor(90, 70, 30), 1));
        p.setBrush(QColor(250, 236, 190));
        p.drawRoundedRect(QRectF(6.5, 3.5, 20, 25), 3, 3);
        p.setBrush(QColor(230, 205, 140));
        p.drawEllipse(QRectF(3.5, 24.5, 7, 5));
        p.setPen(QPen(QColor(40, 40, 120), 2));
        for (int i = 0; i < 4; ++i) {
            const int indent = (i == 1 || i == 2) ? 4 : 0;
            p.drawLine(QPointF(10 + indent, 9 + i * 4.5), QPointF(22 - (i % 2) * 3, 9 + i * 4.5));
        }
    });
    return icon;
}

void CWebScript::Draw(QPainter* painter) { DrawObjectPlaceholder(painter, m_rcPosition, Icon()); }

void CWebScript::SetRect(const CRect& rect, CPageViewInterface* view)
{
    // The copy keeps its value even if the caller passed a reference to this object's own
    // m_rcPosition.
    const CRect copy = rect;
    CWebBase::SetRect(copy, view);
}

bool CWebScript::ApplyProperties(const CString& code, int language)
{
    if (code == m_strCode && language == m_nLanguage)
        return false;
    // Both fields are set before the redraw and the snapshot, so each works from the new values.
    m_strCode = code;
    m_nLanguage = language;
    UpdateAllViews();
    if (m_pDocument) {
        m_pDocument->SetModifiedFlag();
        m_pDocument->TakeSnapshot();
    }
    return true;
}

void CWebScript::Properties()
{
    CWebScriptDlg dlg;
    dlg.SetValues(m_strCode, m_nLanguage);
    if (ShellUi().Exec(&dlg) == QDialog::Accepted)
        ApplyProperties(dlg.GetCode(), dlg.GetLanguage());
}

CWebBase* CWebScript::Clone(CVeltranoDoc* doc) const
{
    auto* copy = new CWebScript(m_rcPosition);
    CopyHtmlAndNameTo(*copy);
    copy->m_strCode = m_strCode;
    copy->m_nLanguage = m_nLanguage;
    // The script fields are already filled when the document receives the copy. With a null doc
    // the copy is returned without being added to a document.
    if (doc)
        doc->AddObject(copy);
    return copy;
}

CString CWebScript::GetHTML(BOOL bare, BOOL)
{
    CString html;
    if (!bare && !m_strHtmlBefore.IsEmpty())
        html += m_strHtmlBefore;
    html += "\r\n<script language=\"";
    // Any stored value other than 1 is written as VBScript.
    html += m_nLanguage == JavaScript ? "JavaScript" : "VBScript";
    html += "\"";
    if (!bare && !m_strHtmlInside.IsEmpty()) {
        html += " ";
        html += m_strHtmlInside;
    }
    // The HTML comment marks keep browsers that don't know the script element from showing the
    // code as page text.
    html += ">\r\n<!--\r\n";
    html += m_strCode;
    html += "\r\n-->\r\n</script>\r\n";
    if (!bare && !m_strHtmlAfter.IsEmpty())
        html += m_strHtmlAfter;
    return html;
}
