#pragma once
// Rows of a list that a kind keeps as one text, its fields joined by '|'
// (a combo box's options, a form's hidden fields, parameters). A '|' typed
// into a field is kept as "&#124;", the form the HTML import stores: the row
// still splits into its fields, and the page, which writes the field as it
// is, shows the character it stands for.
#include "platform/cstring.h"

namespace listfield {

// A typed text as a field of a row: '|' becomes "&#124;".
CString Escape(const CString& text);
// A stored field as a list shows it for editing: "&#124;" becomes '|'.
// Escape(Unescape(field)) gives the stored field back.
CString Unescape(const CString& field);

} // namespace listfield
