#pragma once
// The logo renderer's helpers that tests and the dialog reach directly.
#include <QFont>
#include <QPainterPath>
#include <QRectF>

#include "platform/cstring.h"

struct LogoValues;

namespace logorenderer {

// The rectangle a linear gradient brush runs over: style 0 halves the width
// (w / d, integer part), style 1 the height; the diagonals take a square of
// w / d (with flag set) or of the smaller side / d.
QRectF GetGradientRect(float x, float y, float w, float h, int style, int divisor, bool flag);

// The outline of a shape number in the box; empty for 21 and unknown numbers.
QPainterPath ShapePath(int shape, float x, float y, float w, float h);

// The face as the font record holds it: at most 31 characters.
CString RecordFaceName(const CString& face);
// Whether a face can be drawn: an installed family, or one of the web faces
// the font lists offer (drawn through the font system's stand-in).
bool FaceAvailable(const CString& face);

// The logo's font with its style bits at the given pixel size.
QFont MakeFont(const LogoValues& values, double pixelSize);

// The text laid out in the box with the logo's alignments and wrapping, as
// a winding path.
QPainterPath TextPath(const LogoValues& values, const QFont& font, const QRectF& box);
// The bounding box of the laid-out lines (advance widths, line heights).
QRectF MeasureText(const LogoValues& values, const QFont& font, const QRectF& box);

} // namespace logorenderer
