#pragma once
// The item dialogs of the go menu ("Add Go Menu Item") and the menu bar
// ("Add Menu Item"): a text, an address with a remembered history, a
// target, a browsed file (made relative to the page) or a favorite; the menu
// bar's dialog adds the link type, which swaps the address's scheme.
#include <QDialog>

#include "platform/cstring.h"
#include "platform/wintypes.h"

class QComboBox;
class QLineEdit;
class CHistoryComboBox;
class CLinkLabel;

class CAddGoMenuItemDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CAddGoMenuItemDlg(QWidget* parent = nullptr);

    // Shows the fields and applies the opening rules; Exec calls it.
    virtual void InitDialog();
    int DoModal();
    void accept() override;

    void OnBrowse();
    void OnFavorites();
    // A browsed file as the address: relative to the page's folder with '/'
    // when it can be, else the full path; ".wzq" becomes ".html".
    static CString BrowsedAddress(const CString& file, const CString& basePath);

    CString m_strBasePath;
    BOOL m_bAdd = TRUE;
    CString m_strText;
    CString m_strURL;
    CString m_strTarget;

    QLineEdit* TextEdit() const { return m_text; }
    CHistoryComboBox* UrlCombo() const { return m_url; }
    QComboBox* TargetCombo() const { return m_target; }

protected:
    CAddGoMenuItemDlg(const char* title, const char* editTitle, const char* textId, const char* textLabel,
                      const char* targetLabel, QWidget* parent);
    void ShowFields();
    void ReadFields();
    QLineEdit* m_text;
    CHistoryComboBox* m_url;
    QComboBox* m_target;
    class QFormLayout* m_form;

private:
    void Build(const char* textId, const char* textLabel, const char* targetLabel);

    const char* m_editTitle;
};

class CAddMenuItemDlg : public CAddGoMenuItemDlg
{
    Q_OBJECT
public:
    explicit CAddMenuItemDlg(QWidget* parent = nullptr);

    void InitDialog() override;
    void accept() override;
    void OnLinkTypeChange();

    int m_nLinkType = 3;
    QComboBox* LinkTypeCombo() const { return m_linkType; }

protected:
    CAddMenuItemDlg(const char* title, const char* editTitle, const char* textLabel, QWidget* parent);

private:
    QComboBox* m_linkType = nullptr;
};

// "Add Button" of the navigation bar and the text menu: the menu item's
// fields plus an alternate text.
class CAddButtonDlg : public CAddMenuItemDlg
{
    Q_OBJECT
public:
    explicit CAddButtonDlg(QWidget* parent = nullptr);

    void InitDialog() override;
    void accept() override;

    CString m_strAltText;
    QLineEdit* AltEdit() const { return m_alt; }

private:
    QLineEdit* m_alt;
};
