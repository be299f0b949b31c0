#pragma once
// The guestbook's administrator password, kept only as a bcrypt hash in the
// form PHP's password_hash writes ("$2y$10$" + 53 characters), so the
// published script checks it with password_verify.
#include "platform/cstring.h"

namespace passwordhash {

// A new salted hash of the password; empty when the system cannot make one.
CString Hash(const CString& password);
// Whether the text has the form of a bcrypt hash ("$2a$", "$2b$" or "$2y$",
// a two-digit cost, then 53 characters of the hash alphabet).
bool IsHash(const CString& text);
// Whether the password matches the hash.
bool Verify(const CString& password, const CString& hash);
// The stored form of a password: a hash stays as it is, anything else is hashed.
CString Stored(const CString& passwordOrHash);

// The hash of the configured default admin password of new guestbooks
// (setting "DefaultAdminPassword" of section "Guestbook", shipped value
// "tombrixe"; the setting may hold a hash instead of the password). Made once
// per setting value, since a bcrypt hash is slow by design.
CString DefaultAdminHash();

} // namespace passwordhash
