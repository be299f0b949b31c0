#pragma once
// The remembered publish account. The user name and the remember flag are
// settings (section "Publish"); the password lives only in a secret store.
// Where no secret store works, the password is not remembered. A password
// that an earlier version left in the settings in the clear is read once,
// moved into the secret store when there is one, and removed from the
// settings either way.
#include <QString>

#include "platform/cstring.h"

class CSecretStore
{
public:
    enum class Status { Ok, NotFound, Unavailable };

    virtual ~CSecretStore() = default;
    virtual Status Read(const QString& key, CString& secret) = 0;
    virtual Status Write(const QString& key, const CString& secret) = 0;
    // Removing a key that is not there is Ok.
    virtual Status Remove(const QString& key) = 0;
};

// The secret store's key of the remembered publish password.
inline constexpr const char* kPublishPasswordKey = "publish-password";

struct RememberedAccount
{
    bool remember = false;   // "SaveData"
    CString user;            // "UserName" when remember is set
    CString password;        // from the secret store when remember is set
    bool storeAvailable = true;
};

// What the publish dialog shows when it opens.
RememberedAccount LoadRememberedAccount(CSecretStore& store);

// What the publish dialog keeps on OK: "SaveData", and when remember is set
// "UserName" and the password in the store; when it is cleared the stored
// password is removed, so no secret stays behind that the user asked us not
// to keep. Returns whether the password is now remembered.
bool SaveRememberedAccount(CSecretStore& store, bool remember, const CString& user, const CString& password);
