#include "shell/shellicons.h"

#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

namespace {

// An icon drawn from one of our SVG files, read only when first drawn or
// measured. Qt's SVG engine parses a file as soon as it is added, so making
// every command's icon at start parsed all of them, including those of menus
// the user never opens.
class DeferredSvgIconEngine : public QIconEngine
{
public:
    explicit DeferredSvgIconEngine(const QString& path) : m_path(path) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return Icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new DeferredSvgIconEngine(*this); }
    QString key() const override { return QStringLiteral("veltrano-deferred-svg"); }
    QString iconName() override { return QString(); }
    bool isNull() override { return false; }

private:
    const QIcon& Icon()
    {
        if (m_icon.isNull())
            m_icon = QIcon(m_path);
        return m_icon;
    }

    QString m_path;
    QIcon m_icon;
};

} // namespace

// The shell's pictures live in a resource compiled into this static
// library; registering it here keeps the linker from dropping it.
void EnsureShellResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(shell);
        // Standard actions take the desktop's icons; where the desktop has no
        // theme (a bare X server, another desktop) the installed Breeze set
        // stands in before our own drawings do.
        if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == QLatin1String("hicolor"))
            QIcon::setFallbackThemeName(QStringLiteral("breeze"));
        return true;
    }();
    (void)registered;
}

QIcon ShellIcon(const QString& key)
{
    EnsureShellResources();
    if (key.isEmpty())
        return {};
    const QString own = QStringLiteral(":/shell/icons/%1.svg").arg(key);
    const QIcon fallback = QFile::exists(own) ? QIcon(new DeferredSvgIconEngine(own)) : QIcon();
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
