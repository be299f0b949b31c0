#pragma once
// The "General" page of the bookmark's sheet: the anchor name. The sheet's
// OK button is enabled only while the name is not empty.
#include "modeldlg/propertysheet.h"
#include "platform/cstring.h"

class QLineEdit;
class QPushButton;

class CWebBookmarkDlg : public CPropertyPage
{
    Q_OBJECT
public:
    // okButton is the sheet's OK button, may be null; the field shows name at once.
    CWebBookmarkDlg(const CString& name, QPushButton* okButton, QWidget* parent = nullptr);

    void OnInitPage() override;
    void OnApply() override;
    // The name as the field shows it now.
    CString Name() const;

    CString m_strName;   // what the sheet's OK leaves here

private:
    void UpdateOk();

    QLineEdit* m_name;
    QPushButton* m_ok;
};
