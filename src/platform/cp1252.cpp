/*
 * Converts text between Windows-1252 bytes and Unicode, one character at a time through a 32-entry
 * table for the range where the page differs from Latin-1. Text going to bytes funnels through the
 * UTF-16 conversion, which joins surrogate pairs and writes a decimal reference for what has no
 * byte. Going back, the plain conversion leaves such references as text, while the display
 * conversion turns them into characters. The writer and the display reader must agree on the
 * reference's exact spelling, or shown text would not convert back to the same bytes.
 */
#include "platform/cp1252.h"

#include <QStringView>

namespace {

// Code points of the bytes 0x80 to 0x9F; the rest of the page equals Latin-1.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// U+20AC becomes the byte 0x80, while U+4E2D has no byte and becomes "&#20013;".
void appendCodePoint(std::string& out, char32_t cp)
{
    int b = cp1252::fromUnicode(cp);
    if (b >= 0) {
        out += static_cast<char>(b);
    } else {
        out += "&#";
        out += std::to_string(static_cast<unsigned long>(cp));
        out += ';';
    }
}

} // namespace

namespace cp1252 {

char32_t toUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHigh[byte - 0x80];
    return byte;
}

int fromUnicode(char32_t cp)
{
    // Code points 0x80 to 0x9F go on to the table: 0x81 is found there and keeps its value, but
    // 0x80 is not and gives -1.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == cp)
            return 0x80 + i;
    return -1;
}

CString fromUtf16(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        // The pair D83D DE00 joins to 0x1F600. A surrogate without its partner passes through
        // alone and ends up as a reference, such as "&#55357;".
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        appendCodePoint(out, cp);
    }
    return CString(std::move(out));
}

CString fromUtf8(std::string_view text)
{
    return fromQString(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

std::string toUtf8(const CString& text)
{
    return toQString(text).toStdString();
}

} // namespace cp1252

// Each byte gives exactly one UTF-16 unit, so the length is known beforehand.
QString toQString(const CString& text)
{
    QString out;
    out.resize(text.GetLength());
    QChar* d = out.data();
    const std::string& s = text.str();
    for (size_t i = 0; i < s.size(); ++i)
        d[i] = QChar(static_cast<char16_t>(cp1252::toUnicode(static_cast<unsigned char>(s[i]))));
    return out;
}

CString fromQString(const QString& text)
{
    return cp1252::fromUtf16(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                                 static_cast<size_t>(text.size())));
}

QString displayText(const CString& text)
{
    const std::string& s = text.str();
    if (s.find("&#") == std::string::npos)
        return toQString(text);
    QString out;
    out.reserve(static_cast<qsizetype>(s.size()));
    for (size_t i = 0; i < s.size(); ++i) {
        // Needs room for a digit and the semicolon; a first digit of 1 to 9 rules out leading
        // zeros.
        if (s[i] == '&' && i + 3 < s.size() && s[i + 1] == '#' && s[i + 2] >= '1' && s[i + 2] <= '9') {
            // Only the spelling fromQString writes, so the text converts back
            // to the same bytes.
            size_t j = i + 2;
            char32_t cp = 0;
            // At most eight digits are read, so the value cannot overflow.
            while (j < s.size() && j < i + 10 && s[j] >= '0' && s[j] <= '9')
                cp = cp * 10 + static_cast<char32_t>(s[j++] - '0');
            // "&#8364;" stays as text, because the euro sign has a byte and would convert back to
            // 0x80 instead of the reference.
            const bool shown = j < s.size() && s[j] == ';' && cp <= 0x10FFFF && cp1252::fromUnicode(cp) < 0
                               && !(cp >= 0xD800 && cp <= 0xDFFF) && QChar::category(cp) != QChar::Other_Control;
            if (shown) {
                if (QChar::requiresSurrogates(cp)) {
                    out += QChar(QChar::highSurrogate(cp));
                    out += QChar(QChar::lowSurrogate(cp));
                } else {
                    out += QChar(static_cast<char16_t>(cp));
                }
                // Leaves i on the semicolon, which the loop's increment then passes.
                i = j;
                continue;
            }
        }
        out += QChar(static_cast<char16_t>(cp1252::toUnicode(static_cast<unsigned char>(s[i]))));
    }
    return out;
}
