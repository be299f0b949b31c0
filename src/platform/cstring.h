#pragma once
// CString: 8-bit Windows-1252 text with the operations the page model uses.
// The bytes are kept exactly; conversion to Unicode happens only at the Qt
// boundary (see cp1252.h).
#include <cstdarg>
#include <string>
#include <string_view>
#include <utility>

#include "platform/wintypes.h"

class CString
{
public:
    CString() = default;
    CString(const char* s) : m_s(s ? s : "") {}
    CString(const char* s, int length) : m_s(s ? std::string(s, static_cast<size_t>(length < 0 ? 0 : length)) : std::string()) {}
    CString(std::string s) : m_s(std::move(s)) {}
    CString(std::string_view s) : m_s(s) {}
    CString(char ch, int repeat = 1) : m_s(static_cast<size_t>(repeat < 0 ? 0 : repeat), ch) {}

    int GetLength() const { return static_cast<int>(m_s.size()); }
    bool IsEmpty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }
    char GetAt(int i) const { return m_s.at(static_cast<size_t>(i)); }
    void SetAt(int i, char ch) { m_s.at(static_cast<size_t>(i)) = ch; }
    char operator[](int i) const { return GetAt(i); }

    const char* c_str() const { return m_s.c_str(); }
    const char* GetString() const { return m_s.c_str(); }
    operator const char*() const { return m_s.c_str(); }
    // On a temporary, str() hands the bytes over by value so that a loop over
    // str() of a function's result never reads a destroyed string.
    const std::string& str() const& { return m_s; }
    std::string& str() & { return m_s; }
    std::string str() && { return std::move(m_s); }
    std::string_view view() const& { return m_s; }
    std::string_view view() const&& = delete;  // would point into a destroyed string

    CString& operator=(const char* s) { m_s = s ? s : ""; return *this; }
    CString& operator=(char ch) { m_s.assign(1, ch); return *this; }
    CString& operator+=(const CString& s) { m_s += s.m_s; return *this; }
    CString& operator+=(const char* s) { if (s) m_s += s; return *this; }
    CString& operator+=(char ch) { m_s += ch; return *this; }

    // Case-sensitive byte comparison: <0, 0, >0.
    int Compare(const char* s) const;
    // Compares after lower-casing ASCII letters, as the C runtime's stricmp does.
    int CompareNoCase(const char* s) const;

    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;
    CString SpanIncluding(const char* set) const;
    CString SpanExcluding(const char* set) const;

    // -1 when not found; start is clamped like the framework does (negative -> 0).
    int Find(char ch, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* set) const;

    int Replace(char from, char to);
    int Replace(const char* from, const char* to);
    int Remove(char ch);
    int Insert(int index, char ch);
    int Insert(int index, const char* s);
    int Delete(int index, int count = 1);

    CString& MakeLower();   // ASCII letters only, as the C locale does
    CString& MakeUpper();
    CString& MakeReverse();
    CString& Trim();
    CString& Trim(char ch);
    CString& Trim(const char* set);
    CString& TrimLeft();
    CString& TrimLeft(char ch);
    CString& TrimLeft(const char* set);
    CString& TrimRight();
    CString& TrimRight(char ch);
    CString& TrimRight(const char* set);

    // printf-style formatting, always in the C locale ("0.50", never "0,50").
    void Format(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* fmt, va_list args);
    void AppendFormat(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    static CString Formatted(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

    // Splits at every occurrence of sep; an empty text gives one empty field.
    // Field n (from 1) of "a|b|c"; empty when missing.
    CString Field(char sep, int n) const;

    friend bool operator==(const CString& a, const CString& b) { return a.m_s == b.m_s; }
    friend bool operator==(const CString& a, const char* b) { return a.m_s == (b ? b : ""); }
    friend bool operator==(const char* a, const CString& b) { return b == a; }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
    friend bool operator!=(const char* a, const CString& b) { return !(b == a); }
    friend bool operator<(const CString& a, const CString& b) { return a.m_s < b.m_s; }
    friend bool operator>(const CString& a, const CString& b) { return b.m_s < a.m_s; }
    friend bool operator<=(const CString& a, const CString& b) { return !(b.m_s < a.m_s); }
    friend bool operator>=(const CString& a, const CString& b) { return !(a.m_s < b.m_s); }

    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_s + b.m_s); }
    friend CString operator+(const CString& a, const char* b) { return CString(a.m_s + (b ? b : "")); }
    friend CString operator+(const char* a, const CString& b) { return CString(std::string(a ? a : "") + b.m_s); }
    friend CString operator+(const CString& a, char b) { return CString(a.m_s + b); }
    friend CString operator+(char a, const CString& b) { return CString(std::string(1, a) + b.m_s); }
    // A temporary on the left is appended to and handed on, so a chain
    // "a" + b + c + ... grows one buffer instead of copying the text so far
    // at every step.
    friend CString operator+(CString&& a, const CString& b) { a.m_s += b.m_s; return std::move(a); }
    friend CString operator+(CString&& a, const char* b) { if (b) a.m_s += b; return std::move(a); }
    friend CString operator+(CString&& a, char b) { a.m_s += b; return std::move(a); }

    // Room for length bytes without reallocating while text is appended.
    void Reserve(int length) { if (length > 0) m_s.reserve(static_cast<size_t>(length)); }
    CString& Append(std::string_view s) { m_s.append(s); return *this; }

private:
    std::string m_s;
};

// std::hash support so CString can key unordered containers.
template <>
struct std::hash<CString>
{
    size_t operator()(const CString& s) const noexcept { return std::hash<std::string>()(s.str()); }
};
