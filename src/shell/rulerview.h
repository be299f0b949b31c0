#pragma once
// The rulers above and to the left of the page: pixel ticks, a mark that
// follows the mouse, and a handle at the page edge that the user drags to
// change the page width or height.
#include <QPointer>
#include <QWidget>
#include <functional>

#include "platform/geometry.h"
#include "shell/rulergeometry.h"

class CVeltranoDoc;

class CRulerView : public QWidget
{
    Q_OBJECT
public:
    enum Orientation { Vertical = 0, Horizontal = 1 };

    explicit CRulerView(QWidget* parent = nullptr);

    void SetOrientation(int orientation) { m_orientation = orientation; }
    int GetOrientation() const { return m_orientation; }
    bool IsHorizontal() const { return m_orientation == Horizontal; }

    // The view's state; the rulers keep it for painting and dragging.
    void SetState(int scrollX, int scrollY, int pageWidth, int pageHeight, float zoom, CVeltranoDoc* doc);
    // The widget whose client area the ruler measures (the page view's
    // viewport): the ruler's 0 stands over its left or top pixel.
    void SetCanvas(QWidget* canvas) { m_canvas = canvas; }
    // Where the canvas's client area starts along this ruler's axis.
    int Origin() const;
    // Moves the mouse mark to the coordinate on this ruler's axis (a client
    // point of the view, so it stays put while the page scrolls); ignored
    // beyond the zoomed page, 0 removes it.
    void MoveMark(int coordinate);
    int MarkPosition() const { return m_orientation == Horizontal ? m_markX : m_markY; }
    // Any repaint but the mark's own forgets the mark.
    void Refresh();

    RulerGeometry Geometry() const;
    CSize PageSize() const { return CSize(m_pageWidth, m_pageHeight); }
    bool IsDragging() const { return m_dragging; }

    // Called while the handle is dragged with the new page size.
    std::function<void(CSize)> onPageSizeChanged;
    // Called once at the release of a drag that changed the page size, with
    // the size the page had when the drag began.
    std::function<void(CSize)> onPageSizeDragged;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int Along(const QPoint& p) const { return (m_orientation == Horizontal ? p.x() : p.y()) - Origin(); }
    void DrawTicks(class QPainter& painter, const RulerGeometry& geometry);
    void DrawHandle(class QPainter& painter, const RulerGeometry& geometry);

    int m_orientation = Horizontal;
    int m_scrollX = 0;
    int m_scrollY = 0;
    int m_markX = 0;
    int m_markY = 0;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
    float m_zoom = 1.0f;
    CVeltranoDoc* m_doc = nullptr;
    QPoint m_dragPoint;
    CSize m_dragStartSize;
    bool m_dragging = false;
    QPointer<QWidget> m_canvas;
};

// The empty square where the two rulers meet.
class CRulerCornerView : public QWidget
{
    Q_OBJECT
public:
    explicit CRulerCornerView(QWidget* parent = nullptr);
};
