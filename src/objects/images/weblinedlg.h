#pragma once
// The "General" page of the "Line Properties" sheet.
#include <QSpinBox>

#include "modeldlg/valuespage.h"
#include "objects/images/webline.h"

class QCheckBox;
class QLabel;
class CColorComboBox;

// The height field: the arrows move between 1 and 100, while a larger
// typed height is accepted (the line itself stops at 100 pixels).
class CLineHeightSpin : public QSpinBox
{
    Q_OBJECT
public:
    explicit CLineHeightSpin(QWidget* parent = nullptr);
    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
};

class CWebLineDlg : public CValuesPage<LineValues>
{
    Q_OBJECT
public:
    // The controls show values at once; the sheet shows m_values again when it opens.
    explicit CWebLineDlg(const LineValues& values, QWidget* parent = nullptr);

    // What the controls show now.
    LineValues Values() const override;

private:
    void ShowValues(const LineValues& values) override;
    void UpdateColorState();

    QCheckBox* m_solid;
    QLabel* m_colorLabel;
    CColorComboBox* m_color;
    CLineHeightSpin* m_height;
};
