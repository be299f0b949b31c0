/*
 * Carries the page settings into the five pages of the sheet and back out. ReadSettings fills the
 * pages' public fields, the pages move them to and from their controls while the sheet runs, and
 * after OK WriteSettings puts them over a copy of the document's settings. The fields must be
 * filled before the sheet initialises its pages, because the controls are loaded from them at that
 * moment. The two copying methods mirror each other, so a new setting needs a line in both.
 */
#include "modeldlg/pagepropertiessheet.h"

#include "model/veltranodoc.h"

CPagePropertiesSheet::CPagePropertiesSheet(QWidget* parent) : CPropertySheet(tr("Page Properties"), parent)
{
    setObjectName(QStringLiteral("pageProperties"));
    // The pages are members, though the tab widget becomes their Qt parent. Members are destroyed
    // before the QDialog base, so each page detaches itself before Qt deletes the remaining
    // children.
    AddPage(&m_page1);
    AddPage(&m_page2);
    AddPage(&m_page3);
    AddPage(&m_page4);
    AddPage(&m_page5);
}

void CPagePropertiesSheet::ReadSettings(const CPageSettings& s)
{
    m_page1.m_strTitle = s.m_strTitle;
    m_page1.m_strFontName = s.m_strDefaultFont;
    m_page1.m_nFontSize = s.m_nDefaultFontSize;
    m_page1.m_nWidth = s.m_nPageWidth;
    m_page1.m_nHeight = s.m_nPageHeight;
    m_page1.m_strExtension = s.m_strPageExtension;
    m_page1.m_bCenter = s.m_bCenter;
    m_page1.m_strCharset = s.m_strCharset;

    m_page2.m_strImage = s.m_strBackgroundImage;
    m_page2.m_crBackground = s.m_crBackground;
    m_page2.m_crText = s.m_crText;
    m_page2.m_crLink = s.m_crLink;
    m_page2.m_crVisited = s.m_crVisitedLink;
    m_page2.m_crActive = s.m_crActiveLink;
    m_page2.m_strSound = s.m_strBackgroundSound;
    m_page2.m_nLoop = s.m_nSoundLoop;
    // A stored count of -1 means endless play and sets the flag; m_nLoop keeps the -1 too.
    m_page2.m_bForever = s.m_nSoundLoop == -1 ? TRUE : FALSE;

    m_page3.m_strKeywords = s.m_strKeywords;
    m_page3.m_strAuthor = s.m_strAuthor;
    m_page3.m_strDescription = s.m_strDescription;

    for (int i = 0; i < CScrollbarPreview::RoleCount; ++i)
        m_page4.m_crColors[i] = s.m_crScrollbar[i];

    for (int i = 0; i < 4; ++i) {
        m_page5.m_nEffect[i] = s.m_nTransition[i];
        m_page5.m_nDuration[i] = s.m_nTransitionDuration[i];
    }
}

void CPagePropertiesSheet::WriteSettings(CPageSettings& s) const
{
    s.m_strTitle = m_page1.m_strTitle;
    s.m_strDefaultFont = m_page1.m_strFontName;
    s.m_nDefaultFontSize = m_page1.m_nFontSize;
    s.m_nPageWidth = m_page1.m_nWidth;
    s.m_nPageHeight = m_page1.m_nHeight;
    s.m_strPageExtension = m_page1.m_strExtension;
    s.m_bCenter = m_page1.m_bCenter;
    s.m_strCharset = m_page1.m_strCharset;

    s.m_strBackgroundImage = m_page2.m_strImage;
    s.m_crBackground = m_page2.m_crBackground;
    s.m_crText = m_page2.m_crText;
    s.m_crLink = m_page2.m_crLink;
    s.m_crVisitedLink = m_page2.m_crVisited;
    s.m_crActiveLink = m_page2.m_crActive;
    s.m_strBackgroundSound = m_page2.m_strSound;
    // The flag wins over the count: when it is set, -1 is stored whatever m_nLoop holds.
    s.m_nSoundLoop = m_page2.m_bForever ? -1 : m_page2.m_nLoop;

    s.m_strKeywords = m_page3.m_strKeywords;
    s.m_strAuthor = m_page3.m_strAuthor;
    s.m_strDescription = m_page3.m_strDescription;

    for (int i = 0; i < CScrollbarPreview::RoleCount; ++i)
        s.m_crScrollbar[i] = m_page4.m_crColors[i];

    for (int i = 0; i < 4; ++i) {
        s.m_nTransition[i] = m_page5.m_nEffect[i];
        s.m_nTransitionDuration[i] = m_page5.m_nDuration[i];
    }
}

void ApplyPageProperties(CVeltranoDoc& doc, const CPagePropertiesSheet& sheet)
{
    // Starting from the current settings keeps the value of anything WriteSettings does not
    // assign.
    CPageSettings settings = doc.GetSettings();
    sheet.WriteSettings(settings);
    doc.SetSettings(settings);
    // Inheriting objects are given the colour itself, so a new background must be handed to each
    // of them, and before the snapshot so that it follows the complete change.
    for (const auto& obj : doc.GetObjects())
        if (obj->GetInheritBackColor())
            obj->SetBackColor(settings.m_crBackground);
    doc.TakeSnapshot();
    doc.SetModifiedFlag();
    doc.UpdateAllViews(nullptr);
}

bool RunPagePropertiesSheet(CVeltranoDoc& doc, QWidget* parent)
{
    CPagePropertiesSheet sheet(parent);
    sheet.ReadSettings(doc.GetSettings());
    if (sheet.DoModal() != QDialog::Accepted)
        return false;
    ApplyPageProperties(doc, sheet);
    return true;
}
