#pragma once
// Windows-1252 <-> Unicode, through our own table (Latin-1 differs at 0x80-0x9F).
#include <QString>
#include <string_view>

#include "platform/cstring.h"

namespace cp1252 {

// The Unicode code point of one Windows-1252 byte. The five bytes the code
// page leaves undefined map to the C1 control of the same value.
char32_t toUnicode(unsigned char byte);

// The Windows-1252 byte for a code point, or -1 when the code page has none.
int fromUnicode(char32_t cp);

// UTF-16 text to Windows-1252; a character the code page cannot hold becomes
// a numeric character reference "&#N;" so that nothing typed is lost.
CString fromUtf16(std::u16string_view text);

// UTF-8 text to Windows-1252, with the same rule as fromUtf16.
CString fromUtf8(std::string_view text);
std::string toUtf8(const CString& text);

} // namespace cp1252

QString toQString(const CString& text);
CString fromQString(const QString& text);

// Stored text as a user reads it: toQString, but a reference "&#N;" exactly
// as fromQString writes it (decimal, no leading zero, a character Windows-1252
// cannot hold and no control character) shows as its character. fromQString
// is its inverse for every text: a field shown with it and confirmed unchanged
// gives back the same bytes. Every title, tab, menu, field, list, message and
// log line that shows stored text goes through it; paths, addresses, metrics
// and HTML keep toQString.
QString displayText(const CString& text);
