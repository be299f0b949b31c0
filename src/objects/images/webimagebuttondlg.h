#pragma once
// The "General" page of the "Image Button Properties" sheet.
#include "modeldlg/propertysheet.h"
#include "objects/images/webimagebutton.h"

class QButtonGroup;
class QLineEdit;

class CWebImageButtonDlg : public CPropertyPage
{
    Q_OBJECT
public:
    // The controls show values at once; the sheet shows m_values again when it opens.
    explicit CWebImageButtonDlg(const ImageButtonValues& values, QWidget* parent = nullptr);

    void OnInitPage() override;
    void OnApply() override;
    // What the controls show now.
    ImageButtonValues Values() const;

    ImageButtonValues m_values;   // what the sheet's OK leaves here

private:
    void ShowValues(const ImageButtonValues& values);

    QLineEdit* m_name;
    QLineEdit* m_file;
    QButtonGroup* m_size;
};
