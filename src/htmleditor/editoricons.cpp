#include "editoricons.h"

#include <QDir>
#include <QPainter>
#include <QPainterPath>
#include <QStandardPaths>

// The drawings are a resource of this static library; registering it here
// keeps the linker from dropping it.
static void RegisterEditorResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(htmleditor);
        return true;
    }();
    (void)registered;
}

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

void PrepareIconTheme()
{
    RegisterEditorResources();
    // The system's icon folders are searched even where the platform names
    // none (the offscreen platform, some bare desktops).
    QStringList paths = QIcon::themeSearchPaths();
    bool added = false;
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString icons = QDir::cleanPath(data + QStringLiteral("/icons"));
        if (!paths.contains(icons) && QDir(icons).exists()) {
            paths.append(icons);
            added = true;
        }
    }
    if (added)
        QIcon::setThemeSearchPaths(paths);
    // A bare window manager names "hicolor", the theme every other one
    // builds on, which holds no action icons: Breeze stands in for the
    // desktop's own theme before our drawings do.
    if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == QLatin1String("hicolor"))
        QIcon::setFallbackThemeName(QStringLiteral("breeze"));
}

QIcon OwnToolIcon(const QString& themeName)
{
    RegisterEditorResources();
    return QIcon(QStringLiteral(":/htmleditor/icons/%1.svg").arg(themeName));
}

QIcon ToolIcon(const QString& themeName)
{
    PrepareIconTheme();
    if (QIcon::hasThemeIcon(themeName))
        return QIcon::fromTheme(themeName, OwnToolIcon(themeName));
    return OwnToolIcon(themeName);
}

} // namespace editoricons
