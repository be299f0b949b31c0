#pragma once
// What the banner and the shape share on their way into the page: attribute
// values that cannot leave their quotes, and the rendered GIF.
#include <QImage>

#include "platform/cstring.h"
#include "platform/wintypes.h"

namespace graphicsoutput {

// The value with each double quote written as "&quot;", so a typed text
// always stays inside its attribute; every other character is kept as typed.
CString AttributeValue(const CString& value);

// Writes the picture as a GIF at folder + name. With a key colour
// (transparent set), the uncovered pixels (alpha below 128) become the one
// transparent palette entry, of that colour; no painted pixel ever does.
bool WriteGif(const QImage& picture, const CString& folder, const CString& name, bool transparent, COLORREF key);

} // namespace graphicsoutput
