#pragma once
// The preview of the Scrollbars page: a horizontal scrollbar in the page's
// seven scrollbar colours, with arrow buttons and a thumb half as long as the bar.
#include <QWidget>

#include "platform/wintypes.h"

class CScrollbarPreview : public QWidget
{
    Q_OBJECT
public:
    // Track, shadow, highlight, face, dark shadow, arrow, 3D light.
    enum Role { Track, Shadow, Highlight, Face, DarkShadow, Arrow, Light3D, RoleCount };

    explicit CScrollbarPreview(QWidget* parent = nullptr);

    void SetColors(const COLORREF colors[RoleCount]);
    COLORREF GetColor(int role) const { return m_colors[role]; }

    // The bar's rectangle inside an area: as tall as a system scrollbar,
    // 8 pixels shorter than the area, centred.
    static QRect BarRect(const QRect& area);

    // Paints the preview into the area (off-screen first, then copied).
    void Render(QPainter& painter, const QRect& area) const;

    QSize sizeHint() const override { return QSize(240, 48); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawButton(QPainter& painter, const QRect& box) const;
    void DrawArrow(QPainter& painter, const QRect& box, bool left) const;

    COLORREF m_colors[RoleCount];
};
