#pragma once
// The fourteen gradient styles that banners and shapes share (0 to 7 one
// linear gradient at 45 degrees times the style, 8 to 11 two mirrored
// halves, 12 and 13 radial), and the swatch list of their property pages.
#include <QImage>

#include "platform/geometry.h"
#include "platform/wintypes.h"

class CBitmapComboBox;

namespace gradientstyles {

inline constexpr int kCount = 14;

inline bool IsValid(int style) { return style >= 0 && style < kCount; }

// A picture of width by height painted with the style, first colour first;
// an empty picture for an empty size. Styles outside the table paint
// nothing (the picture stays white).
QImage Render(int width, int height, int style, COLORREF first, COLORREF second);

// Fills the combo box with the fourteen swatches of the two colours, each
// swatchWidth by swatchHeight, and selects the style.
void FillSwatches(CBitmapComboBox& box, int swatchWidth, int swatchHeight, COLORREF first, COLORREF second,
                  int style);

} // namespace gradientstyles
