// The "Menu Bar Properties" sheet: the General page (items and layout) and
// the Style page work on copies; OK hands them back to the bar.
#include "model/veltranodoc.h"
#include "objects/navigation/webmenubar.h"
#include "objects/navigation/webmenubarpage1.h"
#include "objects/navigation/webmenubarpage2.h"
#include "shell/shellui.h"

void CWebMenuBar::Properties()
{
    CPropertySheet sheet(QStringLiteral("Menu Bar Properties"));
    auto* general = new CWebMenuBarPage1;
    general->m_nOrientation = m_nOrientation;
    general->m_items = m_items;
    if (m_pDocument)
        general->m_strBasePath = m_pDocument->GetPathName();
    auto* style = new CWebMenuBarPage2(GetStyle());
    sheet.AddPage(general);
    sheet.AddPage(style);
    sheet.InitPages();
    if (ShellUi().Exec(&sheet) == QDialog::Accepted)
        ApplyProperties(general->m_nOrientation, general->m_items, style->m_style);
}
