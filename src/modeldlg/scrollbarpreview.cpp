/*
 * Paints an imitation horizontal scrollbar from seven colours held by role. SetColors stores them
 * and requests a repaint, and paintEvent renders into a pixmap before copying it to the widget.
 * Render lays out track, end buttons and thumb, leaving bevels and arrows to two helpers that
 * share its geometry.
 */
#include "modeldlg/scrollbarpreview.h"

#include <QPainter>
#include <QPixmap>

#include "controls/widgetutils.h"
#include "platform/syscolors.h"

CScrollbarPreview::CScrollbarPreview(QWidget* parent) : QWidget(parent)
{
    // Until SetColors is called, the equal track and face colours select the halftone track in
    // Render.
    for (COLORREF& color : m_colors)
        color = GetSysColor(COLOR_BTNFACE);
    setMinimumHeight(GetSystemMetrics(SM_CYHSCROLL) + 8);
}

void CScrollbarPreview::SetColors(const COLORREF colors[RoleCount])
{
    for (int i = 0; i < RoleCount; ++i)
        m_colors[i] = colors[i];
    update();
}

QRect CScrollbarPreview::BarRect(const QRect& area)
{
    const int height = GetSystemMetrics(SM_CYHSCROLL);
    // A 240 pixel wide area gives a bar of 232, with 4 pixels free on either side.
    const int width = area.width() - 8;
    return QRect(area.left() + (area.width() - width) / 2, area.top() + (area.height() - height) / 2, width, height);
}

void CScrollbarPreview::paintEvent(QPaintEvent*)
{
    QPixmap buffer(size());
    {
        // The inner block ends the off-screen painter before the pixmap is drawn to the widget.
        QPainter offscreen(&buffer);
        Render(offscreen, rect());
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, buffer);
}

void CScrollbarPreview::Render(QPainter& painter, const QRect& area) const
{
    const COLORREF buttonFace = GetSysColor(COLOR_BTNFACE);
    painter.fillRect(area, ToQColor(buttonFace));
    const QRect bar = BarRect(area);
    if (bar.width() <= 0 || bar.height() <= 0)
        return;

    // The system draws an untouched track as a halftone of face and highlight.
    if (m_colors[Track] == buttonFace && m_colors[Face] == buttonFace) {
        // The pattern brush leaves about half of the pixels untouched, so the solid colour has to
        // be laid down first to show through.
        QBrush halftone(ToQColor(m_colors[Face]), Qt::Dense4Pattern);
        painter.fillRect(bar, ToQColor(GetSysColor(COLOR_HIGHLIGHT)));
        painter.fillRect(bar, halftone);
    } else {
        painter.fillRect(bar, ToQColor(m_colors[Track]));
    }

    const int side = bar.height();
    const QRect left(bar.left(), bar.top(), side, side);
    // QRect::right() is the last pixel inside the rectangle, hence the + 1. In a bar 232 wide and
    // 17 high starting at 0, the right button starts at 215, while the thumb starts at 17 and is
    // 116 wide.
    const QRect right(bar.right() - side + 1, bar.top(), side, side);
    const QRect thumb(left.right() + 1, bar.top(), bar.width() / 2, side);
    DrawButton(painter, left);
    DrawArrow(painter, left, true);
    DrawButton(painter, right);
    DrawArrow(painter, right, false);
    DrawButton(painter, thumb);
}

void CScrollbarPreview::DrawButton(QPainter& painter, const QRect& box) const
{
    painter.fillRect(box, ToQColor(m_colors[Face]));
    // The bottom and right edges are drawn second, so they own the two corners they share with the
    // top and left edges.
    auto frame = [&painter](const QRect& r, COLORREF topLeft, COLORREF bottomRight) {
        painter.setPen(ToQColor(topLeft));
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(ToQColor(bottomRight));
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    };
    frame(box, m_colors[Light3D], m_colors[DarkShadow]);
    frame(box.adjusted(1, 1, -1, -1), m_colors[Highlight], m_colors[Shadow]);
}

void CScrollbarPreview::DrawArrow(QPainter& painter, const QRect& box, bool left) const
{
    const QRect inner = box.adjusted(2, 2, -2, -2);
    // A 17 pixel button leaves 13 inside the double bevel, which gives 4 columns, 1, 3, 5 and 7
    // pixels tall.
    const int columns = inner.width() / 3;
    if (columns <= 0)
        return;
    painter.setPen(ToQColor(m_colors[Arrow]));
    const int centreY = inner.center().y();
    const int startX = inner.left() + (inner.width() - columns) / 2;
    // One-pixel columns growing by two pixels per column from the tip.
    for (int i = 0; i < columns; ++i) {
        // The tip is column 0: it lies at the left end for a left arrow and at the right end for
        // the mirrored one.
        const int x = left ? startX + i : startX + columns - 1 - i;
        painter.drawLine(x, centreY - i, x, centreY + i);
    }
}
