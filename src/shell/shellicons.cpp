#include "shell/shellicons.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>

QIcon ShellIcon(const QString& key)
{
    if (key.isEmpty())
        return {};
    const QString own = QStringLiteral(":/shell/icons/%1.svg").arg(key);
    const QIcon fallback = QFile::exists(own) ? QIcon(own) : QIcon();
    if (QIcon::hasThemeIcon(key))
        return QIcon::fromTheme(key, fallback);
    return fallback;
}

QIcon ColorButtonIcon(bool textColor, COLORREF color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (textColor) {
        QFont font(QStringLiteral("Times New Roman"));
        font.setPixelSize(13);
        font.setWeight(QFont::Black);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, -2, 16, 14), Qt::AlignCenter, QStringLiteral("A"));
    } else {
        // A tilted bucket for the background colour.
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::white);
        painter.drawPolygon(QPolygon({QPoint(3, 6), QPoint(8, 1), QPoint(13, 6), QPoint(8, 11)}));
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(1, 12, 14, 4), QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
    return QIcon(pixmap);
}
