#pragma once
// The entry point of the module veltrano_keychain (QtKeychain behind it),
// which CKeychainSecretStore loads on its first use, so that the program
// starts without QtKeychain.
#include <QString>

namespace keychainmodule {

inline constexpr const char* kModule = "veltrano_keychain";
inline constexpr const char* kSymbol = "veltrano_keychain_run";

enum Operation { Read = 0, Write = 1, Remove = 2 };
// What the secret service answered: the job's own result, unmapped.
enum Answer { Ok = 0, NotFound = 1, Unavailable = 2 };

// Runs one job on the entry key of service: Read fills *text, Write stores
// it. Waits at most timeoutMs.
using Run = int (*)(int operation, const QString* service, const QString* key, QString* text, int timeoutMs);

} // namespace keychainmodule
