#pragma once
// What the banner and the shape share on their way into the page: attribute
// values that cannot leave their quotes, the picture drawn for export and the
// rendered GIF.
#include <QImage>

#include <QColor>

#include "platform/cstring.h"
#include "platform/wintypes.h"

class CWebBase;

namespace graphicsoutput {

// The value with each double quote written as "&quot;", so a typed text
// always stays inside its attribute; every other character is kept as typed.
CString AttributeValue(const CString& value);

// Writes the picture as a GIF at folder + name. With a key colour
// (transparent set), the uncovered pixels (alpha below 128) become the one
// transparent palette entry, of that colour; no painted pixel ever does.
bool WriteGif(const QImage& picture, const CString& folder, const CString& name, bool transparent, COLORREF key);

// Draws obj into a picture of its own size, filled with fill first: the
// object's rectangle is moved to the origin and exporting raised while it
// draws, then both are put back. A null picture for an empty rectangle.
QImage RenderAtOrigin(CWebBase& obj, BOOL& exporting, QImage::Format format, const QColor& fill);

} // namespace graphicsoutput
