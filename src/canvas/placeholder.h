#pragma once
// The placeholder box that kinds without a page preview draw: a grey frame,
// a light fill and the kind's icon centred, shrunk to the box when the box
// is smaller than the icon.
#include <QImage>
#include <functional>

#include "platform/geometry.h"

class QPainter;

void DrawObjectPlaceholder(QPainter* painter, const CRect& rect, const QImage& icon);
// Where the icon lands inside the (already shrunk) fill rectangle.
CRect PlaceholderIconRect(const CRect& fill, int iconWidth, int iconHeight);
// A transparent square icon of size pixels that paint draws on, smoothed.
QImage PaintedIcon(int size, const std::function<void(QPainter&)>& paint);
