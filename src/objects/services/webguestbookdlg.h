#pragma once
// The three pages of the "PHP Guestbook Properties" sheet. They work on one
// copy of the guestbook's values, which the sheet's OK hands back.
#include "modeldlg/propertysheet.h"
#include "objects/services/webguestbook.h"

class QCheckBox;
class QLineEdit;
class CColorComboBox;

// "General": the title and the texts of the form.
class CWebGuestbookPage1 : public CPropertyPage
{
    Q_OBJECT
public:
    explicit CWebGuestbookPage1(GuestbookValues& values, QWidget* parent = nullptr);
    void OnInitPage() override;
    void OnApply() override;

private:
    GuestbookValues& m_values;
    QLineEdit* m_edits[8];
};

// "Style": page and form colours, the background picture and the four font styles.
class CWebGuestbookPage2 : public CPropertyPage
{
    Q_OBJECT
public:
    explicit CWebGuestbookPage2(GuestbookValues& values, QWidget* parent = nullptr);
    void OnInitPage() override;
    void OnApply() override;
    // Opens the "Font" dialog on a style; OK copies the choice back.
    void EditStyle(CFontStyle& style);
    void OnBrowse();

private:
    GuestbookValues& m_values;
    CColorComboBox* m_pageBack;
    QCheckBox* m_border;
    QLineEdit* m_picture;
    CColorComboBox* m_link;
    CColorComboBox* m_hover;
    CColorComboBox* m_formBack;
    CColorComboBox* m_borderColor;
};

// "Advanced": the administrator, the message options and the file names.
class CWebGuestbookPage3 : public CPropertyPage
{
    Q_OBJECT
public:
    explicit CWebGuestbookPage3(GuestbookValues& values, QWidget* parent = nullptr);
    void OnInitPage() override;
    // Refuses a script name that is not a PHP file's and a data file that is
    // the script: the first post would write the entries over the script.
    bool OnKillActive() override;
    void OnApply() override;

    // What was typed as the new admin password; empty keeps the stored one.
    CString m_newPassword;

private:
    GuestbookValues& m_values;
    QCheckBox* m_adminLink;
    QLineEdit* m_password;
    QCheckBox* m_urls;
    QCheckBox* m_bbcode;
    QLineEdit* m_dateFormat;
    QLineEdit* m_dataFile;
    QLineEdit* m_scriptName;
};
