#pragma once
// The 53 hatch patterns of the logo fills: 8 by 8 cells of foreground and
// background, drawn by us after the names the dialog lists.
#include <QImage>

#include "platform/wintypes.h"

namespace logohatch {

constexpr int kStyleCount = 53;

// Whether cell (x, y), both 0 to 7, is foreground in the style; false for a
// style outside 0 to 52.
bool IsForeground(int style, int x, int y);

// The 8 by 8 tile of the style in the two colours; a null image for a style
// outside 0 to 52.
QImage Tile(int style, COLORREF foreground, COLORREF background);

} // namespace logohatch
