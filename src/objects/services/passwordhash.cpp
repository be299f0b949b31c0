#include "objects/services/passwordhash.h"

#include <crypt.h>

#include <cstring>
#include <memory>
#include <mutex>

#include "platform/profile.h"

namespace passwordhash {

namespace {

// PHP's own default cost for bcrypt.
constexpr int kCost = 10;

bool IsHashChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '/';
}

CString Crypt(const CString& password, const char* setting)
{
    auto data = std::make_unique<crypt_data>();
    std::memset(data.get(), 0, sizeof(crypt_data));
    const char* out = crypt_r(password.c_str(), setting, data.get());
    // Failures come back as a short text starting with '*'.
    if (!out || out[0] != '$')
        return CString();
    return CString(out);
}

} // namespace

CString Hash(const CString& password)
{
    char salt[CRYPT_GENSALT_OUTPUT_SIZE];
    if (!crypt_gensalt_rn("$2y$", kCost, nullptr, 0, salt, sizeof salt))
        return CString();
    const CString hash = Crypt(password, salt);
    return IsHash(hash) ? hash : CString();
}

bool IsHash(const CString& text)
{
    if (text.GetLength() != 60 || text[0] != '$' || text[1] != '2' || text[3] != '$' || text[6] != '$')
        return false;
    if (text[2] != 'a' && text[2] != 'b' && text[2] != 'y')
        return false;
    if (text[4] < '0' || text[4] > '3' || text[5] < '0' || text[5] > '9')
        return false;
    for (int i = 7; i < 60; ++i)
        if (!IsHashChar(text[i]))
            return false;
    return true;
}

bool Verify(const CString& password, const CString& hash)
{
    if (!IsHash(hash))
        return false;
    const CString again = Crypt(password, hash.c_str());
    if (again.GetLength() != hash.GetLength())
        return false;
    // Compared in full, whatever the first difference.
    unsigned diff = 0;
    for (int i = 0; i < hash.GetLength(); ++i)
        diff |= static_cast<unsigned>(again[i] ^ hash[i]);
    return diff == 0;
}

CString Stored(const CString& passwordOrHash)
{
    return IsHash(passwordOrHash) ? passwordOrHash : Hash(passwordOrHash);
}

CString DefaultAdminHash()
{
    static std::mutex mutex;
    static CString cachedFor, cachedHash;
    static bool cached = false;
    const CString setting = AppProfile().GetProfileString("Guestbook", "DefaultAdminPassword", "tombrixe");
    std::lock_guard<std::mutex> lock(mutex);
    if (!cached || setting != cachedFor) {
        cachedFor = setting;
        cachedHash = Stored(setting);
        cached = true;
    }
    return cachedHash;
}

} // namespace passwordhash
