/*
 * Implements a byte string over one std::string, with searching, slicing, trimming, in-place
 * editing and printf-style formatting, plus a rounding multiply-and-divide. Positions are int byte
 * offsets; slicing and editing clamp those out of range instead of failing, and searches report -1
 * for no match. Null text arguments mostly count as empty. Case and white space follow fixed ASCII
 * rules, and formatting runs in the C locale, so results don't depend on the user's settings.
 */
#include "platform/cstring.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <vector>

namespace {

// Bytes from 0x80 up pass unchanged, so accented letters keep their case.
char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The C locale, created once; formatting switches to it for the one call so
// numbers never pick up the user's decimal comma.
locale_t cLocale()
{
    // Created on first use and kept for the life of the process.
    static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

// Formats into a small stack buffer first and repeats into an exact heap buffer if that was too
// short. A null format or a formatting error gives an empty string.
std::string vformat(const char* fmt, va_list args)
{
    if (!fmt)
        return {};
    // Switches the locale of this thread only; it must be restored before returning.
    locale_t old = uselocale(cLocale());
    char small[256];
    va_list copy;
    // The first pass uses up its argument list, so it gets a copy and the original is left for a
    // second pass.
    va_copy(copy, args);
    int n = std::vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    std::string out;
    // The count n leaves out the terminating zero: 255 characters fit, while 256 take the second
    // pass with 257 bytes.
    if (n >= 0 && static_cast<size_t>(n) < sizeof small) {
        out.assign(small, static_cast<size_t>(n));
    } else if (n >= 0) {
        std::vector<char> big(static_cast<size_t>(n) + 1);
        std::vsnprintf(big.data(), big.size(), fmt, args);
        out.assign(big.data(), static_cast<size_t>(n));
    }
    uselocale(old);
    return out;
}

} // namespace

// The product is held in 64 bits, so it cannot overflow before the division. For 7 * 1 / 2 the
// quotient is 3 and the remainder 1; twice 1 reaches 2, so the result is 4, and -7 gives -4. A
// zero divisor or a result beyond int returns -1, which can also be a genuine result.
int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    long long p = static_cast<long long>(a) * b;
    long long q = p / c;
    long long r = p % c;
    // Round half away from zero.
    if (2 * (r < 0 ? -r : r) >= (c < 0 ? -static_cast<long long>(c) : c))
        q += ((p < 0) != (c < 0)) ? -1 : 1;
    if (q > 0x7FFFFFFF || q < -0x7FFFFFFFLL - 1)
        return -1;
    return static_cast<int>(q);
}

// Reduces strcmp's result to -1, 0 or 1. The comparison ends at the first zero byte.
int CString::Compare(const char* s) const
{
    int r = std::strcmp(m_s.c_str(), s ? s : "");
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// Bytes compare as unsigned, so those from 0x80 up sort after ASCII.
int CString::CompareNoCase(const char* s) const
{
    const unsigned char* a = reinterpret_cast<const unsigned char*>(m_s.c_str());
    const unsigned char* b = reinterpret_cast<const unsigned char*>(s ? s : "");
    for (;; ++a, ++b) {
        unsigned char ca = static_cast<unsigned char>(lowerAscii(static_cast<char>(*a)));
        unsigned char cb = static_cast<unsigned char>(lowerAscii(static_cast<char>(*b)));
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
}

// A start beyond the end makes the count negative, which the two-argument form turns into an empty
// result.
CString CString::Mid(int first) const
{
    return Mid(first, GetLength() - (first < 0 ? 0 : first));
}

// A negative start moves to 0 without shortening the count: Mid(-2, 3) of "abcdef" is "abc".
CString CString::Mid(int first, int count) const
{
    if (first < 0)
        first = 0;
    if (count < 0)
        count = 0;
    if (first >= GetLength())
        return CString();
    // Comparing with the remaining length avoids first + count, which could overflow.
    if (count > GetLength() - first)
        count = GetLength() - first;
    return CString(m_s.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Left(int count) const
{
    if (count <= 0)
        return CString();
    return CString(m_s.substr(0, static_cast<size_t>(std::min(count, GetLength()))));
}

CString CString::Right(int count) const
{
    if (count <= 0)
        return CString();
    count = std::min(count, GetLength());
    return CString(m_s.substr(m_s.size() - static_cast<size_t>(count)));
}

// An empty or null set matches nothing, so the result is empty; SpanExcluding then returns the
// whole string.
CString CString::SpanIncluding(const char* set) const
{
    size_t n = m_s.find_first_not_of(set ? set : "");
    return Left(n == std::string::npos ? GetLength() : static_cast<int>(n));
}

CString CString::SpanExcluding(const char* set) const
{
    size_t n = m_s.find_first_of(set ? set : "");
    return Left(n == std::string::npos ? GetLength() : static_cast<int>(n));
}

int CString::Find(char ch, int start) const
{
    if (start < 0)
        start = 0;
    if (start >= GetLength())
        return -1;
    size_t n = m_s.find(ch, static_cast<size_t>(start));
    return n == std::string::npos ? -1 : static_cast<int>(n);
}

// Unlike the character search, a start equal to the length is allowed, so an empty substring is
// found there.
int CString::Find(const char* sub, int start) const
{
    if (!sub)
        return -1;
    if (start < 0)
        start = 0;
    if (start > GetLength())
        return -1;
    size_t n = m_s.find(sub, static_cast<size_t>(start));
    return n == std::string::npos ? -1 : static_cast<int>(n);
}

int CString::ReverseFind(char ch) const
{
    size_t n = m_s.rfind(ch);
    return n == std::string::npos ? -1 : static_cast<int>(n);
}

int CString::FindOneOf(const char* set) const
{
    size_t n = m_s.find_first_of(set ? set : "");
    return n == std::string::npos ? -1 : static_cast<int>(n);
}

int CString::Replace(char from, char to)
{
    int n = 0;
    for (char& c : m_s)
        if (c == from) {
            c = to;
            ++n;
        }
    return n;
}

// Searches the original text, so inserted text is not searched again: "a" to "aa" turns "aba" into
// "aabaa" and returns 2. Both arguments are copied first and may point into this string.
int CString::Replace(const char* from, const char* to)
{
    if (!from || !*from)
        return 0;
    std::string f(from), t(to ? to : "");
    std::string out;
    int n = 0;
    size_t pos = 0;
    for (;;) {
        size_t hit = m_s.find(f, pos);
        if (hit == std::string::npos)
            break;
        out.append(m_s, pos, hit - pos);
        out += t;
        pos = hit + f.size();
        ++n;
    }
    if (n) {
        out.append(m_s, pos, std::string::npos);
        m_s.swap(out);
    }
    return n;
}

int CString::Remove(char ch)
{
    size_t before = m_s.size();
    m_s.erase(std::remove(m_s.begin(), m_s.end(), ch), m_s.end());
    return static_cast<int>(before - m_s.size());
}

int CString::Insert(int index, char ch)
{
    index = std::clamp(index, 0, GetLength());
    m_s.insert(static_cast<size_t>(index), 1, ch);
    return GetLength();
}

int CString::Insert(int index, const char* s)
{
    index = std::clamp(index, 0, GetLength());
    m_s.insert(static_cast<size_t>(index), s ? s : "");
    return GetLength();
}

// A count past the end removes just what is there; zero or a negative count changes nothing.
int CString::Delete(int index, int count)
{
    if (index < 0)
        index = 0;
    if (count > 0 && index < GetLength())
        m_s.erase(static_cast<size_t>(index), static_cast<size_t>(count));
    return GetLength();
}

CString& CString::MakeLower()
{
    for (char& c : m_s)
        c = lowerAscii(c);
    return *this;
}

CString& CString::MakeUpper()
{
    for (char& c : m_s)
        c = upperAscii(c);
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(m_s.begin(), m_s.end());
    return *this;
}

CString& CString::TrimLeft()
{
    size_t i = 0;
    while (i < m_s.size() && isSpace(m_s[i]))
        ++i;
    m_s.erase(0, i);
    return *this;
}

CString& CString::TrimRight()
{
    size_t n = m_s.size();
    while (n > 0 && isSpace(m_s[n - 1]))
        --n;
    m_s.resize(n);
    return *this;
}

// A string made up entirely of set characters becomes empty; an empty or null set trims nothing.
CString& CString::TrimLeft(const char* set)
{
    size_t i = m_s.find_first_not_of(set ? set : "");
    m_s.erase(0, i == std::string::npos ? m_s.size() : i);
    return *this;
}

CString& CString::TrimRight(const char* set)
{
    size_t i = m_s.find_last_not_of(set ? set : "");
    m_s.resize(i == std::string::npos ? 0 : i + 1);
    return *this;
}

// A zero character makes an empty set, so nothing is trimmed.
CString& CString::TrimLeft(char ch)
{
    const char set[2] = {ch, 0};
    return TrimLeft(set);
}

CString& CString::TrimRight(char ch)
{
    const char set[2] = {ch, 0};
    return TrimRight(set);
}

// Trimming the right end first leaves fewer bytes to move when the left end is cut.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char ch) { return TrimRight(ch).TrimLeft(ch); }
CString& CString::Trim(const char* set) { return TrimRight(set).TrimLeft(set); }

// The new text is complete before the old is replaced, so an argument may point into this string.
// The caller still ends args and must not read from it again.
void CString::FormatV(const char* fmt, va_list args) { m_s = vformat(fmt, args); }

void CString::Format(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    m_s = vformat(fmt, args);
    va_end(args);
}

void CString::AppendFormat(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    m_s += vformat(fmt, args);
    va_end(args);
}

CString CString::Formatted(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    CString s(vformat(fmt, args));
    va_end(args);
    return s;
}

// Fields count from 1: in "a;b;c", field 2 starts at offset 2 and ends at 3, giving "b". A missing
// field and an empty one both give an empty string.
CString CString::Field(char sep, int n) const
{
    if (n < 1)
        return CString();
    size_t start = 0;
    for (int i = 1; i < n; ++i) {
        size_t hit = m_s.find(sep, start);
        if (hit == std::string::npos)
            return CString();
        start = hit + 1;
    }
    size_t end = m_s.find(sep, start);
    return CString(m_s.substr(start, end == std::string::npos ? std::string::npos : end - start));
}
