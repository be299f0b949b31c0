#pragma once
// The texts the picture kinds draw in place of a missing picture.
#include <QFont>

#include "platform/cstring.h"
#include "platform/geometry.h"

class QPainter;

// The small interface font the placeholder texts use.
QFont PlaceholderFont();

// Draws the text in black from 2 pixels below the rectangle's top,
// horizontally centred and word-wrapped; a text taller than the rectangle
// ends with an ellipsis on the last line that fits.
void DrawPlaceholderText(QPainter& painter, const CRect& rect, const CString& text);
