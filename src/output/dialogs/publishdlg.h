#pragma once
// "Publish Web Page": the server (one of the program's list, or one the user
// types as host or host:port), the account, the remote folder. OK fills a
// CPublishLocation and keeps the choices in the settings; the password goes
// to the secret store, and where there is none the dialog says it will not
// be remembered.
#include <QDialog>
#include <QString>

#include "output/publishlocation.h"
#include "platform/cstring.h"

class CLinkLabel;
class CSecretStore;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// A server as the user types it: "host" (port 21), "host:port", or an IPv6
// address in brackets, "[2001:db8::1]" or "[2001:db8::1]:2121". Blanks at
// either end are dropped. On failure error says what is wrong in words for
// the user and host and port are left unchanged.
struct PublishServer
{
    QString host;      // without brackets
    int port = 21;
};
bool ParsePublishServer(const QString& text, PublishServer& server, QString& error);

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

    // A server that is empty or not a usable host or host:port keeps the
    // dialog open and says why.
    void accept() override;

private:
    void BuildLayout();
    void AddServers(const CString& servers);
    int AddServer(const QString& name);
    void SelectServer(const QString& remembered);
    void ShowServerError(const QString& error);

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
