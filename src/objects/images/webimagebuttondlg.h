#pragma once
// The "General" page of the "Image Button Properties" sheet.
#include "modeldlg/valuespage.h"
#include "objects/images/webimagebutton.h"

class QButtonGroup;
class QLineEdit;

class CWebImageButtonDlg : public CValuesPage<ImageButtonValues>
{
    Q_OBJECT
public:
    // The controls show values at once; the sheet shows m_values again when it opens.
    explicit CWebImageButtonDlg(const ImageButtonValues& values, QWidget* parent = nullptr);

    // What the controls show now.
    ImageButtonValues Values() const override;

private:
    void ShowValues(const ImageButtonValues& values) override;

    QLineEdit* m_name;
    QLineEdit* m_file;
    QButtonGroup* m_size;
};
