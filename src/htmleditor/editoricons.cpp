#include "editoricons.h"

#include <QPainter>
#include <QPainterPath>

namespace editoricons {

namespace {

// A sheet of paper with a pair of angle brackets on it.
QPixmap Sheet(int size, bool mirrored)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = size / 32.0;
    painter.scale(s, s);
    if (mirrored) {
        painter.translate(32, 0);
        painter.scale(-1, 1);
    }
    QPainterPath paper;
    paper.moveTo(6, 2);
    paper.lineTo(21, 2);
    paper.lineTo(27, 8);
    paper.lineTo(27, 30);
    paper.lineTo(6, 30);
    paper.closeSubpath();
    painter.setPen(QPen(QColor(0x30, 0x30, 0x60), 1.5));
    painter.setBrush(Qt::white);
    painter.drawPath(paper);
    painter.setPen(QPen(QColor(0x10, 0x50, 0xC0), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(QPolygonF({QPointF(13, 12), QPointF(9, 17), QPointF(13, 22)}));
    painter.drawPolyline(QPolygonF({QPointF(20, 12), QPointF(24, 17), QPointF(20, 22)}));
    painter.setPen(QPen(QColor(0xC0, 0x30, 0x20), 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(18, 11), QPointF(15, 23));
    return pixmap;
}

} // namespace

QIcon AppIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addPixmap(Sheet(size, false));
    return icon;
}

QPixmap AboutPicture(bool right)
{
    return Sheet(32, right);
}

QIcon ToolIcon(const QString& themeName)
{
    if (QIcon::themeName().isEmpty())
        QIcon::setThemeName(QStringLiteral("breeze"));
    QIcon icon = QIcon::fromTheme(themeName);
    return icon.isNull() ? AppIcon() : icon;
}

} // namespace editoricons
