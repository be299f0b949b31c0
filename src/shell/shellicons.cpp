#include "shell/shellicons.h"

#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include "shell/prerenderedicons.h"

namespace {

// An icon drawn from one of our SVG files. At the size the tool bars and
// menus use it draws the pixels rendered from the file when the program was
// built (prerenderedicons.h); at any other size it reads the SVG file, and
// only when first drawn there. Qt's SVG engine parses a file as soon as it
// is added and again for every size drawn, which made building and painting
// the tool bars at start parse a hundred files.
class DeferredSvgIconEngine : public QIconEngine
{
public:
    DeferredSvgIconEngine(const QString& path, const PrerenderedIcon* prerendered)
        : m_path(path), m_prerendered(prerendered)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal scale = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        For(rect.size(), scale).paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return For(size, 1.0).pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return For(size, scale).pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return For(size, 1.0).actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Svg().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new DeferredSvgIconEngine(*this); }
    QString key() const override { return QStringLiteral("veltrano-deferred-svg"); }
    QString iconName() override { return QString(); }
    bool isNull() override { return false; }

private:
    const QIcon& For(const QSize& size, qreal scale)
    {
        const int side = kPrerenderedIconSize;
        if (m_prerendered && qFuzzyCompare(scale, 1.0) && size == QSize(side, side)) {
            if (m_raster.isNull())
                m_raster.addPixmap(QPixmap::fromImage(m_prerendered->Image()));
            if (!m_raster.isNull())
                return m_raster;
        }
        return Svg();
    }
    const QIcon& Svg()
    {
        if (m_svg.isNull())
            m_svg = QIcon(m_path);
        return m_svg;
    }

    QString m_path;
    const PrerenderedIcon* m_prerendered = nullptr;
    QIcon m_raster;
    QIcon m_svg;
};

// The names of the desktop's standard action icons that our commands use.
bool IsStandardActionIcon(const QString& key)
{
    static const QStringList names = {
        QStringLiteral("application-exit"),      QStringLiteral("document-new"),
        QStringLiteral("document-open"),         QStringLiteral("document-print"),
        QStringLiteral("document-print-preview"), QStringLiteral("document-save"),
        QStringLiteral("document-save-as"),      QStringLiteral("edit-copy"),
        QStringLiteral("edit-cut"),              QStringLiteral("edit-delete"),
        QStringLiteral("edit-find"),             QStringLiteral("edit-paste"),
        QStringLiteral("edit-redo"),             QStringLiteral("edit-select-all"),
        QStringLiteral("edit-undo"),             QStringLiteral("format-justify-center"),
        QStringLiteral("format-justify-fill"),   QStringLiteral("format-justify-left"),
        QStringLiteral("format-justify-right"),  QStringLiteral("format-text-bold"),
        QStringLiteral("format-text-italic"),    QStringLiteral("format-text-underline"),
        QStringLiteral("help-about"),            QStringLiteral("help-contents")};
    return names.contains(key);
}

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
        // A desktop without a theme of its own names the base theme, which
        // holds no action icons and whose index is the largest of all (reading
        // it took most of the start under a bare X server): Breeze is then the
        // theme itself, and the base theme is read only for a name Breeze lacks.
        if (QIcon::themeName() == QLatin1String("hicolor"))
            QIcon::setThemeName(QStringLiteral("breeze"));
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
    // Every SVG file of ours was rendered at build time, so a rendered icon
    // stands for the file without asking the resource system.
    const PrerenderedIcon* prerendered = FindPrerenderedIcon(key.toLatin1().constData());
    const QIcon fallback = prerendered || QFile::exists(own) ? QIcon(new DeferredSvgIconEngine(own, prerendered)) : QIcon();
    // Only the standard actions are the desktop's: asking the theme for
    // our own commands' names costs a search through every theme folder
    // (most of the start under X) and could pick an unrelated picture that
    // happens to share the name.
    if (IsStandardActionIcon(key) && QIcon::hasThemeIcon(key))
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
        // A heavy serif "A", drawn when the program was built.
        if (const PrerenderedIcon* letter = FindPrerenderedPicture("textcolor-letter"))
            painter.drawImage(0, 0, letter->Image());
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
