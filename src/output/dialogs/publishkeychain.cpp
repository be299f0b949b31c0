/*
 * Adapts the secret store interface to one function found at run time in a loadable module. Read,
 * Write and Remove go through Run, which folds the module's codes into Ok, NotFound and
 * Unavailable; Write and Remove then give NotFound the meaning that suits them. A build without
 * VELTRANO_HAVE_KEYCHAIN gets the second set of definitions, which answer Unavailable without
 * trying.
 */
#include "output/dialogs/publishkeychain.h"

#include "platform/cp1252.h"

#ifdef VELTRANO_HAVE_KEYCHAIN
#include "output/dialogs/keychainmodule.h"
#include "platform/loadablemodule.h"

namespace {

// Runs one job through the module, loaded on first use; a missing module
// is a secret service that cannot be used.
CSecretStore::Status Run(keychainmodule::Operation operation, const QString& service, const QString& key,
                         QString& text, int timeoutMs)
{
    // Shared by all stores and kept once found. A failed lookup leaves it null, so the next call
    // tries again instead of remembering the failure.
    static keychainmodule::Run run = nullptr;
    if (!run)
        run = reinterpret_cast<keychainmodule::Run>(modules::Resolve(keychainmodule::kModule, keychainmodule::kSymbol));
    if (!run)
        return CSecretStore::Status::Unavailable;
    switch (run(operation, &service, &key, &text, timeoutMs)) {
    case keychainmodule::Ok: return CSecretStore::Status::Ok;
    case keychainmodule::NotFound: return CSecretStore::Status::NotFound;
    // Any code other than the two above lands here, so a new module code reads as Unavailable
    // until it gets its own case.
    default: return CSecretStore::Status::Unavailable;
    }
}

} // namespace

CKeychainSecretStore::CKeychainSecretStore(const QString& service, int timeoutMs)
    : m_service(service), m_timeoutMs(timeoutMs)
{
}

CSecretStore::Status CKeychainSecretStore::Read(const QString& key, CString& secret)
{
    QString text;
    const Status status = Run(keychainmodule::Read, m_service, key, text, m_timeoutMs);
    // On any other status the caller's secret keeps the value it had.
    if (status == Status::Ok)
        secret = fromQString(text);
    return status;
}

CSecretStore::Status CKeychainSecretStore::Write(const QString& key, const CString& secret)
{
    QString text = toQString(secret);
    const Status status = Run(keychainmodule::Write, m_service, key, text, m_timeoutMs);
    // Storing has no missing entry to report, so callers of Write see only Ok or Unavailable.
    return status == Status::NotFound ? Status::Unavailable : status;
}

CSecretStore::Status CKeychainSecretStore::Remove(const QString& key)
{
    QString text;
    const Status status = Run(keychainmodule::Remove, m_service, key, text, m_timeoutMs);
    // An entry that is already gone is what the caller wanted, so removing the same key twice can
    // answer Ok both times.
    return status == Status::NotFound ? Status::Ok : status;
}

#else

CKeychainSecretStore::CKeychainSecretStore(const QString& service, int timeoutMs)
    : m_service(service), m_timeoutMs(timeoutMs)
{
}

CSecretStore::Status CKeychainSecretStore::Read(const QString&, CString&) { return Status::Unavailable; }
CSecretStore::Status CKeychainSecretStore::Write(const QString&, const CString&) { return Status::Unavailable; }
CSecretStore::Status CKeychainSecretStore::Remove(const QString&) { return Status::Unavailable; }

#endif
