#pragma once
// The "General" page of the "Java Applet Properties" sheet: the applet file
// with a browse button, the code base, the message for browsers without
// Java and the parameter list.
#include "modeldlg/propertysheet.h"
#include "objects/scripts/webjava.h"

class QLineEdit;
class CNameValueList;

class CWebJavaDlg : public CPropertyPage
{
    Q_OBJECT
public:
    explicit CWebJavaDlg(const CWebJava::Values& values, QWidget* parent = nullptr);

    void OnInitPage() override;
    void OnApply() override;
    // ".." : an open-file dialog at the current path; a chosen file fills the field.
    void OnBrowse();

    CNameValueList* Parameters() const { return m_parameters; }

    CWebJava::Values m_values;   // in: what the page shows; after OnApply: the result

private:
    QLineEdit* m_file;
    QLineEdit* m_codeBase;
    QLineEdit* m_message;
    CNameValueList* m_parameters;
};

// Runs the sheet on a copy of values; true (values replaced) after OK.
bool RunJavaSheet(CWebJava::Values& values);
