/*
 * Paints a short notice into a rectangle, centred line by line, with the layout and the metrics
 * built from the same font the painter uses.
 */
#include "objects/images/placeholder.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

#include "platform/cp1252.h"

QFont PlaceholderFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);   // 8 points at 96 dpi
    return font;
}

void DrawPlaceholderText(QPainter& painter, const CRect& rect, const CString& text)
{
    const QRect area(rect.left, rect.top + 2, rect.Width(), rect.Height() - 2);
    // A rectangle 2 pixels high or less leaves no room for text.
    if (area.width() <= 0 || area.height() <= 0)
        return;
    painter.save();
    painter.setFont(PlaceholderFont());
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.setClipRect(area, Qt::IntersectClip);

    // Lines are laid out one by one so the last one that fits can be elided.
    const QFontMetrics metrics(painter.font());
    QTextLayout layout(toQString(text), painter.font());
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int y = area.top();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(area.width());
        // True when another line below this one would pass the area's end. QRect::bottom() is the
        // last row inside, hence the 1. With rows 0 to 29 and 13-pixel lines, y = 0 gives 26 > 30,
        // false; y = 13 gives 39 > 30, true.
        const bool lastThatFits = y + 2 * metrics.height() > area.bottom() + 1;
        if (lastThatFits) {
            // Takes all the text not yet drawn, so an ellipsis appears only when that is too wide.
            const QString rest = layout.text().mid(line.textStart());
            const QString elided = metrics.elidedText(rest, Qt::ElideRight, area.width());
            painter.drawText(QRect(area.left(), y, area.width(), metrics.height()), Qt::AlignHCenter, elided);
            break;
        }
        const QString part = layout.text().mid(line.textStart(), line.textLength());
        painter.drawText(QRect(area.left(), y, area.width(), metrics.height()), Qt::AlignHCenter, part.trimmed());
        y += metrics.height();
    }
    layout.endLayout();
    painter.restore();
}
