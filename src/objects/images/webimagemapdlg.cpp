// The image map's sheet: the image's "General" page and the "HotSpots" page.
#include "model/veltranodoc.h"
#include "objects/images/hotspotspage.h"
#include "objects/images/webimagedlg.h"
#include "objects/images/webimagemap.h"
#include "shell/shellui.h"

void CWebImageMap::Properties()
{
    CPropertySheet sheet(QStringLiteral("ImageMap Properties"));
    auto* general = new CWebImageDlg(GetGeneralValues());
    auto* spots = new CHotSpotsPage;
    // A map outside a document gives the page an empty path.
    spots->m_strPagePath = m_pDocument ? m_pDocument->GetPathName() : CString();
    spots->m_hotSpots = m_hotSpots;
    sheet.AddPage(general);
    sheet.AddPage(spots);
    sheet.InitPages();
    // Anything but OK leaves here; ApplyMapProperties is the one step that hands both pages' edits
    // back, read while the sheet still stands.
    if (ShellUi().Exec(&sheet) != QDialog::Accepted)
        return;
    ApplyMapProperties(general->m_values, spots->m_hotSpots);
}
