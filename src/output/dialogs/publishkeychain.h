#pragma once
// The desktop's secret service (through QtKeychain, in the module
// veltrano_keychain loaded on first use) as the publish password's store. A
// job that fails for any reason other than a missing entry means no usable
// service, and so does a missing module: the store then answers Unavailable
// and nothing is kept anywhere else. Built without QtKeychain, it is never
// available.
#include "output/publishsecrets.h"

class CKeychainSecretStore : public CSecretStore
{
public:
    // service names the program's entries in the secret service.
    explicit CKeychainSecretStore(const QString& service = QStringLiteral("Veltrano"), int timeoutMs = 10000);

    Status Read(const QString& key, CString& secret) override;
    Status Write(const QString& key, const CString& secret) override;
    Status Remove(const QString& key) override;

private:
    QString m_service;
    int m_timeoutMs;
};
