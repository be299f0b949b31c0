#pragma once
// The application's style: the platform's own, with our tool bar extension
// arrows, made once and shared. Every tool bar and the menu bar ask for the
// arrow's icon when they are made, and the style would read its picture
// files again for each of them.
#include <QHash>
#include <QProxyStyle>

class CShellStyle : public QProxyStyle
{
public:
    // Wraps base and takes it over.
    explicit CShellStyle(QStyle* base);

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

    // Makes the application's style one of these around the style it has.
    static void Install();

private:
    mutable QHash<int, QIcon> m_icons;
};
