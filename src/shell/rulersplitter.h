#pragma once
// The child frame's client: a fixed 2 by 2 grid of a corner, the two rulers
// and the page view. Its borders cannot be dragged.
#include <QWidget>

class QGridLayout;
class CRulerView;
class CRulerCornerView;
class CVeltranoDoc;

class CRulerSplitterWnd : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kGapShown = 3;
    static constexpr int kGapHidden = 1;

    explicit CRulerSplitterWnd(QWidget* parent = nullptr);

    // The page view in the bottom-right pane.
    void SetView(QWidget* view);
    QWidget* View() const { return m_view; }
    CRulerView* HorizontalRuler() const { return m_horz; }
    CRulerView* VerticalRuler() const { return m_vert; }
    CRulerCornerView* Corner() const { return m_corner; }

    // Shows or hides both rulers; remember makes it the wanted state.
    void ShowRulers(bool show, bool remember);
    bool RulersWanted() const { return m_wanted; }
    bool RulersShown() const { return m_shown; }
    int Gap() const;

    // kind 1: vertical scroll, 2: horizontal scroll, 3: mouse move; other: update.
    void UpdateRulers(int kind, int scrollX, int scrollY, int mouseX, int mouseY, int pageWidth, int pageHeight,
                      float zoom, CVeltranoDoc* doc);

protected:
    void mousePressEvent(QMouseEvent*) override {}
    void mouseMoveEvent(QMouseEvent*) override {}

private:
    QGridLayout* m_grid = nullptr;
    CRulerCornerView* m_corner = nullptr;
    CRulerView* m_horz = nullptr;
    CRulerView* m_vert = nullptr;
    QWidget* m_view = nullptr;
    bool m_wanted = false;
    bool m_shown = false;
};
