// The "Navigation Bar Properties" sheet: the General page (buttons and
// layout) and the Style page work on copies; OK hands them back to the bar.
#include "model/veltranodoc.h"
#include "objects/navigation/navbuttonlistpage.h"
#include "objects/navigation/webnavigationbar.h"
#include "objects/navigation/webnavigationbarpage2.h"
#include "shell/shellui.h"

// Copies the style values out, so the Style page can change them freely without touching the bar.
NavBarStyleValues CWebNavigationBar::GetStyleValues() const
{
    NavBarStyleValues v;
    v.font = m_font;
    v.sizeChoice = m_nSizeChoice;
    v.textColor = m_crText;
    v.alignment = m_nHorzAlign;
    v.stylePath = m_strStylePath;
    v.hoverStylePath = m_strHoverStylePath;
    v.hoverColor = m_crHover;
    v.soundPath = m_strSoundPath;
    return v;
}

// Takes over all values first, then derives the rest. The order matters: the font height depends
// on the size choice, and RecalcSize needs the style picture, so both are settled before it.
void CWebNavigationBar::ApplyProperties(const CStringArray& buttons, int spacing, int orientation,
                                        const NavBarStyleValues& style)
{
    m_buttons = buttons;
    m_nSizeChoice = style.sizeChoice;
    m_crText = style.textColor;
    m_nOrientation = orientation;
    m_nSpacing = spacing;
    m_nHorzAlign = style.alignment;
    m_crHover = style.hoverColor;
    m_strHoverStylePath = style.hoverStylePath;
    m_strSoundPath = style.soundPath;
    // The picture is loaded again only when its path changed.
    if (style.stylePath != m_strStylePath) {
        m_strStylePath = style.stylePath;
        LoadStyleImage();
    }
    UpdateFont(style.font);
    RecalcSize();
    UpdateAllViews();
    // The snapshot comes last so that it holds the finished state. A bar without a document skips
    // both steps.
    if (m_pDocument) {
        m_pDocument->SetModifiedFlag(TRUE);
        m_pDocument->TakeSnapshot();
    }
}

// Both pages get copies of the bar's values, and InitPages runs after they are filled. Unless the
// sheet is accepted, ApplyProperties is not called and the bar stays as it was.
void CWebNavigationBar::Properties()
{
    CPropertySheet sheet(QStringLiteral("Navigation Bar Properties"));
    auto* general = new CNavButtonListPage(false);
    general->m_buttons = m_buttons;
    general->m_nSpacing = m_nSpacing;
    general->m_nOrientation = m_nOrientation;
    if (m_pDocument)
        general->m_strBasePath = m_pDocument->GetPathName();
    auto* style = new CWebNavigationBarPage2(GetStyleValues());
    sheet.AddPage(general);
    sheet.AddPage(style);
    sheet.InitPages();
    if (ShellUi().Exec(&sheet) == QDialog::Accepted)
        ApplyProperties(general->m_buttons, general->m_nSpacing, general->m_nOrientation, style->m_values);
}
