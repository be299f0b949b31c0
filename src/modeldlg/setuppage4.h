#pragma once
// Page Properties, "Scrollbars": the seven colours of the browser's
// scrollbars, with a preview and a way back to the system colours.
#include "modeldlg/propertysheet.h"
#include "modeldlg/scrollbarpreview.h"
#include "platform/wintypes.h"

class CColorComboBox;

class CSetupPage4 : public CPropertyPage
{
    Q_OBJECT
public:
    explicit CSetupPage4(QWidget* parent = nullptr);

    void OnInitPage() override;
    void OnRestoreDefaults();

    // The system colours "Restore Defaults" puts back, in role order.
    static void SystemColors(COLORREF colors[CScrollbarPreview::RoleCount]);

    // Track, shadow, highlight, face, dark shadow, arrow, 3D light.
    COLORREF m_crColors[CScrollbarPreview::RoleCount];

    CScrollbarPreview* Preview() const { return m_preview; }

private:
    void ShowColors();

    CColorComboBox* m_combos[CScrollbarPreview::RoleCount];
    CScrollbarPreview* m_preview;
};
