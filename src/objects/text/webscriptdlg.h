#pragma once
// "Script Properties": the language (VBScript or JavaScript) and the code of
// a CWebScript.
#include <QString>

#include "controls/resizabledlg.h"
#include "platform/cstring.h"

class QPlainTextEdit;
class QRadioButton;

class CWebScriptDlg : public CResizableDlg
{
    Q_OBJECT
public:
    explicit CWebScriptDlg(QWidget* parent = nullptr);

    void SetValues(const CString& code, int language);
    CString GetCode() const;
    // 0 VBScript, 1 JavaScript.
    int GetLanguage() const;

private:
    QRadioButton* m_vbscript;
    QRadioButton* m_javascript;
    QPlainTextEdit* m_edit;
    CString m_original;
    QString m_shown;
};
