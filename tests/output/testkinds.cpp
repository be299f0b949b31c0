/*
 * Implements page objects that return canned or simply composed HTML and log the preview flags and
 * export folders they get, so a test can see afterwards how it drove them.
 */
#include "testkinds.h"

namespace testkinds {

IMPLEMENT_SERIAL(CTestKind, CWebBase, 0)
IMPLEMENT_SERIAL(CWebImage, CTestKind, 0)
IMPLEMENT_SERIAL(CWebBanner, CTestKind, 0)
IMPLEMENT_SERIAL(CWebButton, CTestKind, 0)
IMPLEMENT_SERIAL(CWebMenuBar, CTestKind, 0)
IMPLEMENT_SERIAL(CWebJavaScript, CTestKind, 0)
IMPLEMENT_SERIAL(CWebForm, CTestKind, 0)
IMPLEMENT_SERIAL(CWebLayer, CWebForm, 0)

CString CTestKind::GetHTML(BOOL, BOOL preview)
{
    m_previewFlags.push_back(preview);
    return m_html;
}

BOOL CTestKind::ExportFiles(const CString& folder)
{
    m_exportedTo.push_back(folder);
    return m_exportResult;
}

void CWebForm::AddChild(CWebBase* child)
{
    // The link is by id, read now, so the container needs its final id before this call.
    child->SetParentId(GetId());
    m_children.push_back(child);
}

CString CWebForm::ChildrenHTML()
{
    CHTMLGenerator generator;
    const CRect& r = GetRect();
    // Children hold page coordinates: in a form at left 100, the -100 puts a child at 120 on 20.
    return generator.GetChildrenHTML(m_children, -r.left, -r.top, TRUE);
}

CString CWebForm::GetHTML(BOOL, BOOL preview)
{
    m_previewFlags.push_back(preview);
    return "<form name=\"" + GetName() + "\">\r\n" + ChildrenHTML() + "</form>";
}

CString CWebLayer::GetHTML(BOOL, BOOL preview)
{
    m_previewFlags.push_back(preview);
    // An empty offset keeps the $LEFT$ or $TOP$ placeholder; an m_right of 10 gives right:10px.
    CString pos = m_right.IsEmpty() ? CString("left:$LEFT$px") : "right:" + m_right + "px";
    pos += m_bottom.IsEmpty() ? CString(";top:$TOP$px") : ";bottom:" + m_bottom + "px";
    return "<div id=\"" + GetName() + "\" style=\"position:absolute;" + pos
         + ";width:$WIDTH$px;height:$HEIGHT$px;z-index:$Z_INDEX$\">\r\n" + ChildrenHTML() + "</div>";
}

} // namespace testkinds
