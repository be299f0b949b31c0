/*
 * Keeps a control's class id and its name/value settings, lets the user edit them and writes both
 * into the page as an object element. The insert tool hands the typed id to CreateHostedControl,
 * while Properties goes through ApplyProperties, which also records an undo step. Serialize and
 * Clone carry the same two fields, and GetHTML turns them into markup.
 */
#include "objects/media/webactivex.h"

#include <QPainter>

#include "canvas/objectfactory.h"
#include "canvas/placeholder.h"
#include "canvasdlg/insertactivexdlg.h"
#include "model/veltranodoc.h"
#include "objects/media/mediacommon.h"
#include "objects/media/webactivexdlg.h"
#include "platform/archive.h"
#include "shell/shellui.h"

IMPLEMENT_SERIAL(CWebActiveX, CWebBase, 0)

namespace {

// Built at the first draw and then shared by all objects of this kind.
const QImage& Icon()
{
    static const QImage icon = media::MakeIcon("ActiveX", QColor(70, 110, 170));
    return icon;
}

// The insert tool's step: the class id is typed in the Insert ActiveX
// Control dialog; Cancel takes the new object away again.
bool FinishActiveX(CWebBase* obj, CVeltranoView*)
{
    CInsertActiveXDlg dlg;
    if (ShellUi().Exec(&dlg) != QDialog::Accepted)
        return false;
    static_cast<CWebActiveX*>(obj)->CreateHostedControl(dlg.m_strClassId);
    return true;
}

} // namespace

REGISTER_OBJECT_KIND(5015, CWebActiveX, [](const CRect& r, CVeltranoDoc*) -> CWebBase* { return new CWebActiveX(r); },
                     FinishActiveX);

CWebActiveX::CWebActiveX()
{
    m_nHorzAlign = 0;
    m_nVertAlign = 0;
}

CWebActiveX::CWebActiveX(const CRect& rect) : CWebBase(rect)
{
    m_nHorzAlign = 0;
    m_nVertAlign = 0;
}

void CWebActiveX::Serialize(CArchive& ar)
{
    CWebBase::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_strClassId;
        // The count goes first because the reading branch needs it to know how many pairs follow.
        ar.WriteCount(static_cast<DWORD>(m_parameters.GetCount()));
        for (const auto& [name, value] : m_parameters)
            ar << name << value;
        return;
    }
    ar >> m_strClassId;
    // Reading replaces the table; without this, entries already in the object would mix with the
    // stored ones.
    m_parameters.RemoveAll();
    const DWORD count = ar.ReadCount();
    // Two empty strings at least per entry: a count the record cannot hold
    // is refused before anything is read.
    ar.CheckCount(count, 2);
    for (DWORD i = 0; i < count; ++i) {
        CString name, value;
        ar >> name >> value;
        m_parameters.SetAt(name, value);
    }
}

// The loops strip any number of braces at either end, so "{{AB}}" becomes "AB". The result is
// stored before the empty test: "{}" clears the old id, returns 0 and skips the view update.
int CWebActiveX::CreateHostedControl(const CString& text)
{
    CString id = text;
    while (!id.IsEmpty() && id[0] == '{')
        id = id.Mid(1);
    while (!id.IsEmpty() && id[id.GetLength() - 1] == '}')
        id = id.Left(id.GetLength() - 1);
    m_strClassId = id;
    if (m_strClassId.IsEmpty())
        return 0;
    UpdateAllViews();
    return 1;
}

void CWebActiveX::Draw(QPainter* painter) { DrawObjectPlaceholder(painter, m_rcPosition, Icon()); }

// The new values are not compared with the old ones, so an OK without changes records a step too.
void CWebActiveX::ApplyProperties(const CString& classId, const CMapStringToString& parameters)
{
    m_strClassId = classId;
    m_parameters = parameters;
    RedrawAndRecordStep();
}

void CWebActiveX::Properties()
{
    CWebActiveXDlg dlg;
    dlg.SetValues(m_strClassId, m_parameters);
    if (ShellUi().Exec(&dlg) == QDialog::Accepted)
        ApplyProperties(dlg.GetClassId(), dlg.GetParameters());
}

CWebBase* CWebActiveX::Clone(CVeltranoDoc* doc) const
{
    auto* copy = new CWebActiveX(m_rcPosition);
    CopyHtmlAndNameTo(*copy);
    copy->m_strClassId = m_strClassId;
    copy->m_parameters = m_parameters;
    // With a null doc the copy is only returned, and the caller has to take care of it.
    if (doc)
        doc->AddObject(copy);
    return copy;
}

// bare leaves out the user's HTML before, inside and after the element. The size comes from a
// converted copy of the rectangle, so m_rcPosition stays as it is.
CString CWebActiveX::GetHTML(BOOL bare, BOOL)
{
    CRect r = m_rcPosition;
    DocToViewRect(r);
    CString html;
    if (!bare)
        html += m_strHtmlBefore;
    html += "<object classid=\"CLSID:" + media::Attr(m_strClassId) + "\" id=\"" + media::Attr(m_strName) + "\" ";
    html += CString::Formatted("width=\"%d\" height=\"%d\"", r.Width(), r.Height());
    if (!bare && !m_strHtmlInside.IsEmpty())
        html += " " + m_strHtmlInside;
    html += ">\r\n";
    for (const auto& [name, value] : m_parameters)
        html += "<param name=\"" + media::Attr(name) + "\" value=\"" + media::Attr(value) + "\">\r\n";
    html += "</object>\r\n";
    if (!bare)
        html += m_strHtmlAfter;
    return html;
}
