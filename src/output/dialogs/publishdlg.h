#pragma once
// "Publish Web Page": the server (from the program's list), the account, the
// remote folder. OK fills a CPublishLocation and keeps the choices in the
// settings; the password goes to the secret store, and where there is none
// the dialog says it will not be remembered.
#include <QDialog>

#include "output/publishlocation.h"
#include "platform/cstring.h"

class CLinkLabel;
class CSecretStore;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

class CPublishDlg : public QDialog
{
    Q_OBJECT
public:
    // servers: the program's publish servers separated by '|'; signUpAddress:
    // where "Click Here" leads. Reads the remembered values at once.
    CPublishDlg(const CString& servers, const CString& signUpAddress, CSecretStore& secrets,
                QWidget* parent = nullptr);

    void SetHtmlOnly(BOOL htmlOnly);
    BOOL GetHtmlOnly() const;
    // Valid after OK.
    const CPublishLocation& GetLocation() const { return m_location; }
    bool IsPasswordStoreAvailable() const { return m_storeAvailable; }

    // With no server selected the dialog stays open and says nothing.
    void accept() override;

private:
    void BuildLayout();
    void AddServers(const CString& servers);
    void SelectServer(const QString& remembered);

    CSecretStore& m_secrets;
    CPublishLocation m_location;
    BOOL m_passive = TRUE;
    bool m_storeAvailable = true;

    QComboBox* m_server;
    CLinkLabel* m_signUp;
    QLineEdit* m_user;
    QLineEdit* m_password;
    QCheckBox* m_remember;
    QLabel* m_passwordNote;
    QLineEdit* m_folder;
    QCheckBox* m_htmlOnly;
};
