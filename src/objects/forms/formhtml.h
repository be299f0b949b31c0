#pragma once
// Small text helpers shared by the form kinds' HTML.
#include "model/richhtml.h"   // EscapeAttribute, EscapeAngleBrackets
#include "platform/cstring.h"
#include "platform/wintypes.h"

class CWebBase;

// "#RRGGBB".
CString CssColor(COLORREF color);
// The picture's name in a page: the part after the last separator, or a web
// address whole.
CString CssPictureName(const CString& path);
// Copies a field's background picture into the output folder under its bare
// name; false only when it cannot be copied. No picture and web addresses
// need no copy and count as done.
bool ExportFieldPicture(const CString& path, const CString& folder);
// Appends a space and the object's event attributes to html when it has
// events; the attributes, as long as the event list, are not copied again.
void AppendEventAttributes(CString& html, const CWebBase& obj);
