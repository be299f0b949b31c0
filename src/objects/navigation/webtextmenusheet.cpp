// The "Text Menu Properties" sheet: the General page (items and
// orientation) and the Style page; OK hands the copies back to the menu.
#include "model/veltranodoc.h"
#include "objects/navigation/navbuttonlistpage.h"
#include "objects/navigation/webtextmenu.h"
#include "objects/navigation/webtextmenupage2.h"
#include "shell/shellui.h"

// The parent's colour goes along only so that the page can tell an inherited background from a
// chosen one; ApplyProperties does not store it.
TextMenuStyleValues CWebTextMenu::GetTextStyleValues() const
{
    TextMenuStyleValues v;
    v.face = m_font.face;
    v.points = m_nSizeChoice;
    v.backColor = m_crBackColor;
    v.parentBackColor = GetParentBackColor();
    v.inheritBackColor = m_bInheritBackColor;
    v.start = m_strStart;
    v.end = m_strEnd;
    v.delimitersInLink = m_bDelimitersInLink;
    v.alignment = m_nHorzAlign;
    v.linkStyle = m_strLinkStyle;
    return v;
}

void CWebTextMenu::ApplyProperties(const CStringArray& items, int orientation, const TextMenuStyleValues& v)
{
    m_nOrientation = orientation;
    m_buttons = items;
    m_nSizeChoice = v.points;
    m_font.face = v.face;
    m_strLinkStyle = v.linkStyle;
    m_crBackColor = v.backColor;
    m_bInheritBackColor = v.inheritBackColor;
    m_nHorzAlign = v.alignment;
    m_strStart = v.start;
    m_strEnd = v.end;
    m_bDelimitersInLink = v.delimitersInLink;
    // The size and the link style name must be in place by now, since the font is rebuilt from
    // them.
    ApplyLinkStyle();
    // Set before the rebuild, so that canvas text made from the former items or font does not
    // count as current.
    m_bNeedsLayout = TRUE;
    RebuildCanvasHtml();
    SetRect(m_rcPosition, m_pView);
    UpdateAllViews();
    // Comes last, so the snapshot holds the finished change. A menu without a document is still
    // updated.
    if (m_pDocument) {
        m_pDocument->SetModifiedFlag(TRUE);
        m_pDocument->TakeSnapshot();
    }
}

void CWebTextMenu::Properties()
{
    CPropertySheet sheet(QStringLiteral("Text Menu Properties"));
    auto* general = new CNavButtonListPage(true);
    general->m_buttons = m_buttons;
    general->m_nOrientation = m_nOrientation;
    auto* style = new CWebTextMenuPage2(GetTextStyleValues(), m_pDocument);
    sheet.AddPage(general);
    sheet.AddPage(style);
    sheet.InitPages();
    // On any other result the pages' copies are dropped and the menu gets no modified mark or
    // snapshot.
    if (ShellUi().Exec(&sheet) == QDialog::Accepted)
        ApplyProperties(general->m_buttons, general->m_nOrientation, style->m_values);
}
