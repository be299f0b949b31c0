#pragma once
// Small text helpers shared by the form kinds' HTML.
#include "model/richhtml.h"   // EscapeAttribute, EscapeAngleBrackets
#include "platform/cstring.h"
#include "platform/wintypes.h"

// "#RRGGBB".
CString CssColor(COLORREF color);
// The picture's name in a page: the part after the last separator, or a web
// address whole.
CString CssPictureName(const CString& path);
// Copies a field's background picture into the output folder under its bare
// name; false only when it cannot be copied. No picture and web addresses
// need no copy and count as done.
bool ExportFieldPicture(const CString& path, const CString& folder);
