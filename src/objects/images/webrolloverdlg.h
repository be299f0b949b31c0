#pragma once
// The "General" page of the "RollOver Image Properties" sheet.
#include "modeldlg/valuespage.h"
#include "objects/images/webrollover.h"

class QButtonGroup;
class QLineEdit;

class CWebRollOverDlg : public CValuesPage<RollOverValues>
{
    Q_OBJECT
public:
    // The controls show values at once; the sheet shows m_values again when it opens.
    explicit CWebRollOverDlg(const RollOverValues& values, QWidget* parent = nullptr);

    // What the controls show now; the link fields (the "Link" page's) are
    // passed through unchanged.
    RollOverValues Values() const override;

private:
    void ShowValues(const RollOverValues& values) override;

    QLineEdit* m_initial;
    QLineEdit* m_over;
    QButtonGroup* m_size;
};
