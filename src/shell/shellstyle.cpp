#include "shell/shellstyle.h"

#include <QApplication>
#include <QStyleFactory>
#include <QStyleOption>

#include "shell/prerenderedicons.h"

CShellStyle::CShellStyle(QStyle* base) : QProxyStyle(base) {}

QIcon CShellStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option, const QWidget* widget) const
{
    if (standardIcon != SP_ToolBarHorizontalExtensionButton && standardIcon != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    // The extension arrows are our own double chevrons, drawn when the
    // program was built: the style would read picture files (and load the
    // image format plugins) for each bar. The horizontal arrow points the
    // way the bar runs out, left in a right-to-left layout.
    const Qt::LayoutDirection direction =
        option ? option->direction : (widget ? widget->layoutDirection() : QGuiApplication::layoutDirection());
    const bool horizontal = standardIcon == SP_ToolBarHorizontalExtensionButton;
    const int key = (horizontal ? 0 : 2) + (direction == Qt::RightToLeft ? 1 : 0);
    auto found = m_icons.constFind(key);
    if (found != m_icons.constEnd())
        return *found;
    // A small drawing for the narrow button and a larger one for a larger
    // icon size.
    QIcon icon;
    for (const char* name : {horizontal ? "toolbar-extension-h-small" : "toolbar-extension-v-small",
                             horizontal ? "toolbar-extension-h" : "toolbar-extension-v"}) {
        const PrerenderedIcon* drawing = FindPrerenderedPicture(name);
        if (!drawing)
            return QProxyStyle::standardIcon(standardIcon, option, widget);
        QImage image = drawing->Image();
        if (horizontal && direction == Qt::RightToLeft)
            image = image.mirrored(true, false);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return *m_icons.insert(key, icon);
}

void CShellStyle::Install()
{
    // Wraps a fresh copy of the style the application would use, so that a
    // style the user chose (the -style argument, QT_STYLE_OVERRIDE) stays.
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    if (base)
        QApplication::setStyle(new CShellStyle(base));
}
