/*
 * Draws a static text in one of two sets of colours and font, the normal one or an optional hover
 * one. The setters and the mouse enter and leave events change members and then call ApplyStyle,
 * which picks the set and writes it to the widget's palette and font. A font or colour set on the
 * widget directly therefore lasts only until the next ApplyStyle.
 */
#include "controls/colorlabel.h"

#include <QApplication>
#include <QEnterEvent>

#include "controls/widgetutils.h"
#include "platform/syscolors.h"

CColorLabel::CColorLabel(QWidget* parent) : CColorLabel(QString(), parent) {}

CColorLabel::CColorLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent),
      m_textColor(GetSysColor(COLOR_WINDOWTEXT)),
      m_backColor(GetSysColor(COLOR_BTNFACE)),
      m_font(QApplication::font())
{
    // QLabel fills no background by itself; without this the Window colour from ApplyStyle would
    // not show.
    setAutoFillBackground(true);
    ApplyStyle();
}

void CColorLabel::SetTextColor(COLORREF color)
{
    m_textColor = color;
    ApplyStyle();
}

void CColorLabel::SetBackColor(COLORREF color)
{
    m_backColor = color;
    ApplyStyle();
}

void CColorLabel::SetBold(bool bold)
{
    m_font.setWeight(bold ? QFont::Bold : QFont::Normal);
    ApplyStyle();
}

void CColorLabel::SetItalic(bool italic)
{
    m_font.setItalic(italic);
    ApplyStyle();
}

void CColorLabel::SetUnderline(bool underline)
{
    m_font.setUnderline(underline);
    ApplyStyle();
}

void CColorLabel::SetHoverStyle(COLORREF textColor, COLORREF backColor, bool bold, bool italic, bool underline)
{
    m_hoverEnabled = true;
    m_hoverTextColor = textColor;
    m_hoverBackColor = backColor;
    // Built from the application font, not from m_font, so the normal style's bold, italic or
    // underline doesn't carry over.
    m_hoverFont = QApplication::font();
    m_hoverFont.setWeight(bold ? QFont::Bold : QFont::Normal);
    m_hoverFont.setItalic(italic);
    m_hoverFont.setUnderline(underline);
    ApplyStyle();
}

void CColorLabel::ApplyStyle()
{
    const bool hover = m_hover && m_hoverEnabled;
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, ToQColor(hover ? m_hoverTextColor : m_textColor));
    pal.setColor(QPalette::Window, ToQColor(hover ? m_hoverBackColor : m_backColor));
    setPalette(pal);
    setFont(hover ? m_hoverFont : m_font);
    update();
}

void CColorLabel::enterEvent(QEnterEvent* event)
{
    QLabel::enterEvent(event);
    if (!m_hover) {
        // Recorded even without a hover style, so a SetHoverStyle call made under the mouse shows
        // at once.
        m_hover = true;
        ApplyStyle();
    }
}

void CColorLabel::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    if (m_hover) {
        m_hover = false;
        ApplyStyle();
    }
}
