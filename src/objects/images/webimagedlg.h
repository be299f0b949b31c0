#pragma once
// The "General" page of the "Image Properties" sheet.
#include "modeldlg/valuespage.h"
#include "objects/images/webimage.h"

class QButtonGroup;
class QLineEdit;
class QSpinBox;
class CColorComboBox;

class CWebImageDlg : public CValuesPage<ImageGeneralValues>
{
    Q_OBJECT
public:
    // The controls show values at once; the sheet shows m_values again when it opens.
    explicit CWebImageDlg(const ImageGeneralValues& values, QWidget* parent = nullptr);

    // What the controls show now.
    ImageGeneralValues Values() const override;

private:
    void ShowValues(const ImageGeneralValues& values) override;

    QLineEdit* m_file;
    QButtonGroup* m_size;
    QLineEdit* m_alt;
    QSpinBox* m_border;
    CColorComboBox* m_color;
};
