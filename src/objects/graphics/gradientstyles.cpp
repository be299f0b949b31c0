/*
 * Paints a gradient style into an image, and fills a combo box with one swatch per style by
 * calling the same painting code, so a swatch matches the full picture.
 */
#include "objects/graphics/gradientstyles.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>

#include "controls/bitmapcombobox.h"
#include "platform/image/picturelimit.h"
#include "render/gradient.h"

namespace gradientstyles {

QImage Render(int width, int height, int style, COLORREF first, COLORREF second)
{
    // A null image means the size was refused; it goes back before a painter is opened on it.
    QImage picture = picturelimit::Make(width, height, QImage::Format_RGB32);
    if (picture.isNull())
        return picture;
    picture.fill(Qt::white);
    QPainter painter(&picture);
    const CGradient gradient;
    const int w = width, h = height;
    switch (style) {
    case 8:
        // Opposite angles mirror the halves. Both use h / 2 as their shared edge, so a height of 5
        // splits into 2 and 3 rows without a gap.
        gradient.LinearGradient(painter, CRect(0, 0, w, h / 2), first, second, 0);
        gradient.LinearGradient(painter, CRect(0, h / 2, w, h), first, second, 180);
        break;
    case 9:
        gradient.LinearGradient(painter, CRect(0, 0, w, h / 2), first, second, 180);
        gradient.LinearGradient(painter, CRect(0, h / 2, w, h), first, second, 0);
        break;
    case 10:
        gradient.LinearGradient(painter, CRect(0, 0, w / 2, h), first, second, 90);
        gradient.LinearGradient(painter, CRect(w / 2, 0, w, h), first, second, 270);
        break;
    case 11:
        gradient.LinearGradient(painter, CRect(0, 0, w / 2, h), first, second, 270);
        gradient.LinearGradient(painter, CRect(w / 2, 0, w, h), first, second, 90);
        break;
    case 12:
        gradient.RadialGradient(painter, CRect(0, 0, w, h), first, second, FALSE);
        break;
    case 13:
        gradient.RadialGradient(painter, CRect(0, 0, w, h), first, second, TRUE);
        break;
    default:
        // Style 3, for example, runs at 135 degrees; a style outside the table leaves the white
        // fill.
        if (style >= 0 && style <= 7)
            gradient.LinearGradient(painter, CRect(0, 0, w, h), first, second, 45.0 * style);
        break;
    }
    return picture;
}

void FillSwatches(CBitmapComboBox& box, int swatchWidth, int swatchHeight, COLORREF first, COLORREF second,
                  int style)
{
    box.setUpdatesEnabled(false);
    box.clear();
    // Added in style order, so that an item's index is its style number. Sizes below 1 are raised
    // to 1.
    for (int s = 0; s < kCount; ++s)
        box.AddBitmap(QPixmap::fromImage(Render(std::max(swatchWidth, 1), std::max(swatchHeight, 1), s, first, second)));
    box.setUpdatesEnabled(true);
    // -1 leaves no swatch selected for an unknown style.
    box.setCurrentIndex(IsValid(style) ? style : -1);
}

} // namespace gradientstyles
