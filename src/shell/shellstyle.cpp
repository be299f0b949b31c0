#include "shell/shellstyle.h"

#include <QApplication>
#include <QStyleFactory>
#include <QStyleOption>

CShellStyle::CShellStyle(QStyle* base) : QProxyStyle(base) {}

QIcon CShellStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option, const QWidget* widget) const
{
    // The extension arrows differ only by the direction they point in.
    if (standardIcon != SP_ToolBarHorizontalExtensionButton && standardIcon != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    const Qt::LayoutDirection direction =
        option ? option->direction : (widget ? widget->layoutDirection() : QGuiApplication::layoutDirection());
    const int key = standardIcon * 2 + (direction == Qt::RightToLeft ? 1 : 0);
    auto found = m_icons.constFind(key);
    if (found == m_icons.constEnd())
        found = m_icons.insert(key, QProxyStyle::standardIcon(standardIcon, option, widget));
    return *found;
}

void CShellStyle::Install()
{
    // Wraps a fresh copy of the style the application would use, so that a
    // style the user chose (the -style argument, QT_STYLE_OVERRIDE) stays.
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    if (base)
        QApplication::setStyle(new CShellStyle(base));
}
