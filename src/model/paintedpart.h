#pragma once
// What a painter can actually change, so drawing code can skip the parts of
// a large object that no one will see.
#include <cstdint>

#include "platform/geometry.h"

class QPainter;

// The part of r (the painter's coordinates) that the painter can change: the
// device and the painter's own clip. All of r without a painter.
CRect PaintedPart(QPainter* painter, const CRect& r);

// Whether r (normalised) lies within margin pixels of seen. Reckoned in 64
// bits, so rectangles at the ends of the int range cannot overflow.
bool IsNearPart(const CRect& r, const CRect& seen, int64_t margin);
