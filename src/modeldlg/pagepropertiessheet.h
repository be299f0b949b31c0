#pragma once
// The Page Properties sheet: General, Background, Meta Tags, Scrollbars and
// Page Transitions, on copies of the page settings.
#include "modeldlg/propertysheet.h"
#include "modeldlg/setuppage1.h"
#include "modeldlg/setuppage2.h"
#include "modeldlg/setuppage3.h"
#include "modeldlg/setuppage4.h"
#include "modeldlg/setuppage5.h"

class CVeltranoDoc;
struct CPageSettings;

class CPagePropertiesSheet : public CPropertySheet
{
    Q_OBJECT
public:
    explicit CPagePropertiesSheet(QWidget* parent = nullptr);

    // Copies the settings into the pages' fields.
    void ReadSettings(const CPageSettings& settings);
    // Copies the pages' fields over the settings (after OK).
    void WriteSettings(CPageSettings& settings) const;

    CSetupPage1 m_page1;
    CSetupPage2 m_page2;
    CSetupPage3 m_page3;
    CSetupPage4 m_page4;
    CSetupPage5 m_page5;
};

// The Page Properties command: runs the sheet on the document's settings. On
// OK the settings are written back, objects that inherit the page colour take
// the new one, an undo snapshot is taken and the page is marked modified;
// views follow the SettingsChanged notification (page size, background
// picture). True on OK.
bool RunPagePropertiesSheet(CVeltranoDoc& doc, QWidget* parent);

// What OK does, for callers that ran the sheet themselves.
void ApplyPageProperties(CVeltranoDoc& doc, const CPagePropertiesSheet& sheet);
