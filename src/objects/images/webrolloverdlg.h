#pragma once
// The "General" page of the "RollOver Image Properties" sheet.
#include "modeldlg/propertysheet.h"
#include "objects/images/webrollover.h"

class QButtonGroup;
class QLineEdit;

class CWebRollOverDlg : public CPropertyPage
{
    Q_OBJECT
public:
    // The controls show values at once; the sheet shows m_values again when it opens.
    explicit CWebRollOverDlg(const RollOverValues& values, QWidget* parent = nullptr);

    void OnInitPage() override;
    void OnApply() override;
    // What the controls show now; the link fields (the "Link" page's) are
    // passed through unchanged.
    RollOverValues Values() const;

    RollOverValues m_values;   // what the sheet's OK leaves here

private:
    void ShowValues(const RollOverValues& values);

    QLineEdit* m_initial;
    QLineEdit* m_over;
    QButtonGroup* m_size;
};
