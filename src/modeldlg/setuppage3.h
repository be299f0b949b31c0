/*
 * Pairs three public strings with the private editors that show them; OnInitPage fills the editors
 * and OnApply writes the strings back.
 */
#pragma once
// Page Properties, "Meta Tags": keywords, author and description.
#include "modeldlg/propertysheet.h"
#include "platform/cstring.h"

class QLineEdit;
class QPlainTextEdit;

class CSetupPage3 : public CPropertyPage
{
    Q_OBJECT
public:
    explicit CSetupPage3(QWidget* parent = nullptr);

    void OnInitPage() override;
    void OnApply() override;

    CString m_strKeywords;
    CString m_strAuthor;
    CString m_strDescription;

private:
    QLineEdit* m_keywords;
    QLineEdit* m_author;
    QPlainTextEdit* m_description;
};
