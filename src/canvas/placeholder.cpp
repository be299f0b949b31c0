/*
 * Paints a one-pixel frame, a fill inset by that pixel and then the icon, stopping early once the
 * box has no room left. A separate helper renders a caller's drawing into a transparent image.
 */
#include "canvas/placeholder.h"

#include <QPainter>
#include <algorithm>

namespace {

constexpr QRgb kFrame = 0x727272;
constexpr QRgb kFill = 0xEEEEEE;

} // namespace

// With a 32-wide icon, a fill from 10 to 50 gives x = 30 - 16 = 14 and a right edge of 46. A fill
// from 10 to 30 would give 4, so x is held at 10 and the width cut to 20.
CRect PlaceholderIconRect(const CRect& fill, int iconWidth, int iconHeight)
{
    // Halves truncate towards zero, as integer division does.
    const int x = std::max(fill.left, (fill.left + fill.right) / 2 - iconWidth / 2);
    const int y = std::max(fill.top, (fill.top + fill.bottom) / 2 - iconHeight / 2);
    return CRect(x, y, x + std::min(fill.Width(), iconWidth), y + std::min(fill.Height(), iconHeight));
}

void DrawObjectPlaceholder(QPainter* painter, const CRect& rect, const QImage& icon)
{
    if (!painter)
        return;
    CRect r = rect;
    r.NormalizeRect();
    if (r.IsRectEmpty())
        return;
    const QColor frame(QRgb(0xFF000000 | kFrame));
    painter->fillRect(QRect(r.left, r.top, r.Width(), 1), frame);
    painter->fillRect(QRect(r.left, r.top, 1, r.Height()), frame);
    // Right and bottom are exclusive, so the last column inside the box is right - 1.
    painter->fillRect(QRect(r.right - 1, r.top, 1, r.Height()), frame);
    painter->fillRect(QRect(r.left, r.bottom - 1, r.Width(), 1), frame);
    // A 2 by 2 box is all frame and is empty after this.
    r.DeflateRect(1, 1);
    if (r.IsRectEmpty())
        return;
    painter->fillRect(QRect(r.left, r.top, r.Width(), r.Height()), QColor(QRgb(0xFF000000 | kFill)));
    if (icon.isNull())
        return;
    const CRect dest = PlaceholderIconRect(r, icon.width(), icon.height());
    // The whole icon goes into the destination, so a box smaller than the
    // icon shows it shrunk rather than cut.
    painter->drawImage(QRect(dest.left, dest.top, dest.Width(), dest.Height()), icon);
}

QImage PaintedIcon(int size, const std::function<void(QPainter&)>& paint)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    paint(p);
    // The painter releases the image before it is returned.
    p.end();
    return img;
}
