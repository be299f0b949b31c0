#pragma once
// Reduces the inner HTML of an imported element to the HTML subset of text
// objects: b, i, u, br, font (face, size, color, style) and a (href,
// target); every other tag and attribute is dropped, texts stay as written.
#include <vector>

#include "platform/cstring.h"

namespace htmlimport {

// The converted HTML, empty when the element holds no text and no tag but
// links and pictures. tags receives the upper-case name of every opening
// tag met, in order.
CString ConvertTextHTML(const CString& innerHtml, std::vector<CString>& tags);

// Text to keep between tags, or inside a double-quoted attribute: the
// characters that would end the text or the attribute become references.
CString EscapeHtmlText(const CString& text);
CString EscapeHtmlAttribute(const CString& text);
// An address written into an attribute: characters that would end it are
// percent-encoded so the address still works.
CString EscapeAddress(const CString& address);

} // namespace htmlimport
