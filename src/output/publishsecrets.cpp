/*
 * Loads and saves the publish account, split between the settings and a secret store. Loading
 * deals with a clear-text password before it looks at the remember flag, so that password leaves
 * the settings even when nothing is remembered.
 */
#include "output/publishsecrets.h"

#include "platform/profile.h"

namespace {

const char* const kSection = "Publish";
const QString kKey = QString::fromLatin1(kPublishPasswordKey);

// A password in the clear in the settings, written by an earlier version.
// Moved into the store (when there is one) and removed from the settings.
CString TakeLegacyPassword(CSecretStore& store, bool& storeAvailable)
{
    ProfileStore& profile = AppProfile();
    if (!profile.HasValue(kSection, "Password"))
        return CString();
    const CString legacy = profile.GetProfileString(kSection, "Password");
    // An empty value is deleted without a write, so it cannot replace a password already in the
    // store.
    if (!legacy.IsEmpty() && store.Write(kKey, legacy) != CSecretStore::Status::Ok)
        storeAvailable = false;
    profile.DeleteValue(kSection, "Password");
    return legacy;
}

} // namespace

RememberedAccount LoadRememberedAccount(CSecretStore& store)
{
    ProfileStore& profile = AppProfile();
    RememberedAccount account;
    account.remember = profile.GetProfileInt(kSection, "SaveData", 0) != 0;

    CString stored;
    const CSecretStore::Status status = store.Read(kKey, stored);
    // NotFound counts as available: the store works and just holds nothing.
    account.storeAvailable = status != CSecretStore::Status::Unavailable;
    const CString legacy = TakeLegacyPassword(store, account.storeAvailable);
    if (!account.remember)
        return account;
    account.user = profile.GetProfileString(kSection, "UserName");
    // The store was read before the move, so stored may be older than the password from the
    // settings, which therefore wins.
    account.password = legacy.IsEmpty() ? stored : legacy;
    return account;
}

bool SaveRememberedAccount(CSecretStore& store, bool remember, const CString& user, const CString& password)
{
    ProfileStore& profile = AppProfile();
    profile.WriteProfileInt(kSection, "SaveData", remember ? 1 : 0);
    if (!remember) {
        store.Remove(kKey);
        return false;
    }
    profile.WriteProfileString(kSection, "UserName", user);
    // Otherwise the old password would come back beside the new user name.
    if (password.IsEmpty()) {
        store.Remove(kKey);
        return false;
    }
    return store.Write(kKey, password) == CSecretStore::Status::Ok;
}
