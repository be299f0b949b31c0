/*
 * Makes and checks bcrypt password hashes through the crypt library. Hash draws a new salt, while
 * Verify reuses the salt inside the given hash; both go through Crypt, which first turns the
 * password into the UTF-8 bytes a browser posts. Stored takes a password or a finished hash, and
 * DefaultAdminHash caches its result for the configured setting.
 */
#include "objects/services/passwordhash.h"

#include <crypt.h>

#include <QString>

#include <cstring>
#include <memory>
#include <mutex>

#include "platform/cp1252.h"
#include "platform/profile.h"

namespace passwordhash {

namespace {

// PHP's own default cost for bcrypt.
constexpr int kCost = 10;

bool IsHashChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '/';
}

// The bytes a browser posts for the password: its UTF-8 form. A character
// that Windows-1252 cannot hold came in as a reference "&#N;" and is read
// back as that character.
QByteArray PostedBytes(const CString& password)
{
    QString text;
    const int length = password.GetLength();
    for (int i = 0; i < length; ++i) {
        // "&#8364;" is read as the euro sign and posted as the three bytes E2 82 AC. At most 8
        // digits are taken, so code cannot overflow.
        if (password[i] == '&' && i + 2 < length && password[i + 1] == '#') {
            char32_t code = 0;
            int j = i + 2;
            while (j < length && j - i < 10 && password[j] >= '0' && password[j] <= '9')
                code = code * 10 + static_cast<char32_t>(password[j++] - '0');
            // Anything but a complete reference to a valid character, surrogates excluded, falls
            // through, and the '&' counts as an ordinary character.
            if (j > i + 2 && j < length && password[j] == ';' && code > 0 && code <= 0x10FFFF &&
                !(code >= 0xD800 && code <= 0xDFFF)) {
                const char32_t one[1] = {code};
                text += QString::fromUcs4(one, 1);
                i = j;
                continue;
            }
        }
        text += QChar(static_cast<char16_t>(cp1252::toUnicode(static_cast<unsigned char>(password[i]))));
    }
    return text.toUtf8();
}

CString Crypt(const CString& password, const char* setting)
{
    auto data = std::make_unique<crypt_data>();
    // crypt_r expects its work area zeroed before the first use.
    std::memset(data.get(), 0, sizeof(crypt_data));
    const QByteArray posted = PostedBytes(password);
    const char* out = crypt_r(posted.constData(), setting, data.get());
    // Failures come back as a short text starting with '*'.
    if (!out || out[0] != '$')
        return CString();
    return CString(out);
}

} // namespace

CString Hash(const CString& password)
{
    char salt[CRYPT_GENSALT_OUTPUT_SIZE];
    // With no random bytes given, the library takes them from the system.
    if (!crypt_gensalt_rn("$2y$", kCost, nullptr, 0, salt, sizeof salt))
        return CString();
    const CString hash = Crypt(password, salt);
    return IsHash(hash) ? hash : CString();
}

bool IsHash(const CString& text)
{
    // The length comes first, so the indexes below exist. "$2y$10$" takes 7 characters; 22 of salt
    // and 31 of hash make up the 60.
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
    // The whole hash serves as the setting: crypt reads the prefix, cost and salt from its start.
    // A failure gives an empty text, which the length check turns down.
    const CString again = Crypt(password, hash.c_str());
    if (again.GetLength() != hash.GetLength())
        return false;
    // Compared in full, whatever the first difference.
    unsigned diff = 0;
    for (int i = 0; i < hash.GetLength(); ++i)
        diff |= static_cast<unsigned>(again[i] ^ hash[i]);
    return diff == 0;
}

// Text already in hash form passes unchanged, so applying this to its own result does not hash
// twice.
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
    // Each call of Hash draws a new salt, so the cache is what keeps the result the same while the
    // setting is unchanged; it also saves the slow computation. The mutex guards all three
    // statics.
    if (!cached || setting != cachedFor) {
        cachedFor = setting;
        cachedHash = Stored(setting);
        cached = true;
    }
    return cachedHash;
}

} // namespace passwordhash
