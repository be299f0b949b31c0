/*
 * Dresses a QLabel as a link in the constructor and reacts when the left button goes down: the
 * target is opened first, if there is one, and clicked() follows either way.
 */
#include "controls/linklabel.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QUrl>

#include "controls/widgetutils.h"
#include "platform/cp1252.h"

CLinkLabel::CLinkLabel(QWidget* parent) : CLinkLabel(QString(), parent) {}

CLinkLabel::CLinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
    setTextFormat(Qt::PlainText);
    ApplyLook();
}

void CLinkLabel::ApplyLook()
{
    // Only the underline is set, so the rest of the font keeps following
    // the dialog's font.
    QFont f;
    f.setUnderline(true);
    setFont(f);
    // A palette with just this one colour set leaves the other roles to the inherited palette.
    QPalette pal;
    pal.setColor(QPalette::WindowText, ToQColor(kLinkColor));
    setPalette(pal);
}

void CLinkLabel::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    if (!m_target.IsEmpty())
        QDesktopServices::openUrl(QUrl::fromUserInput(toQString(m_target)));
    emit clicked();
}
