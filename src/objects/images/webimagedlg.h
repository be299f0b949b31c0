#pragma once
// The "General" page of the "Image Properties" sheet.
#include "modeldlg/propertysheet.h"
#include "objects/images/webimage.h"

class QButtonGroup;
class QLineEdit;
class QSpinBox;
class CColorComboBox;

class CWebImageDlg : public CPropertyPage
{
    Q_OBJECT
public:
    // The controls show values at once; the sheet shows m_values again when it opens.
    explicit CWebImageDlg(const ImageGeneralValues& values, QWidget* parent = nullptr);

    void OnInitPage() override;
    void OnApply() override;
    // What the controls show now.
    ImageGeneralValues Values() const;

    ImageGeneralValues m_values;   // what the sheet's OK leaves here

private:
    void ShowValues(const ImageGeneralValues& values);

    QLineEdit* m_file;
    QButtonGroup* m_size;
    QLineEdit* m_alt;
    QSpinBox* m_border;
    CColorComboBox* m_color;
};
