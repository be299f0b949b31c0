/*
 * Lays out the rulers around the page view and passes the view's state on to them. UpdateRulers
 * stores that state in both rulers, then moves or drops their marks, and last decides whether the
 * rulers can be seen. Two flags keep the wish apart from the present: ShowRulers sets m_shown at
 * every call but m_wanted only when asked to, so a temporary hiding can be undone.
 */
#include "shell/rulersplitter.h"

#include <QAbstractScrollArea>
#include <QGridLayout>

#include "shell/rulergeometry.h"
#include "shell/rulerview.h"

CRulerSplitterWnd::CRulerSplitterWnd(QWidget* parent) : QWidget(parent)
{
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_corner = new CRulerCornerView(this);
    m_horz = new CRulerView(this);
    m_vert = new CRulerView(this);
    m_horz->setObjectName(QStringLiteral("horizontalRuler"));
    m_vert->setObjectName(QStringLiteral("verticalRuler"));
    m_horz->SetOrientation(CRulerView::Horizontal);
    m_vert->SetOrientation(CRulerView::Vertical);
    m_grid->addWidget(m_corner, 0, 0);
    m_grid->addWidget(m_horz, 0, 1);
    m_grid->addWidget(m_vert, 1, 0);
    // All spare room goes to the view's cell; the rulers keep the fixed thickness that ShowRulers
    // gives them.
    m_grid->setRowStretch(1, 1);
    m_grid->setColumnStretch(1, 1);
    // Comes last because it sizes the corner and both rulers, which must exist by now.
    ShowRulers(false, false);
}

void CRulerSplitterWnd::SetView(QWidget* view)
{
    m_view = view;
    m_grid->addWidget(view, 1, 1);
    // The rulers measure the view's client area, inside its frame.
    QWidget* canvas = view;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(view))
        canvas = area->viewport();
    m_horz->SetCanvas(canvas);
    m_vert->SetCanvas(canvas);
}

int CRulerSplitterWnd::Gap() const { return m_grid->horizontalSpacing(); }

void CRulerSplitterWnd::ShowRulers(bool show, bool remember)
{
    const int thickness = show ? RulerGeometry::kThickness : 0;
    m_corner->setFixedSize(thickness, thickness);
    m_horz->setFixedHeight(thickness);
    m_vert->setFixedWidth(thickness);
    m_corner->setVisible(show);
    m_horz->setVisible(show);
    m_vert->setVisible(show);
    m_grid->setHorizontalSpacing(show ? kGapShown : kGapHidden);
    m_grid->setVerticalSpacing(show ? kGapShown : kGapHidden);
    m_shown = show;
    if (remember)
        m_wanted = show;
}

void CRulerSplitterWnd::UpdateRulers(int kind, int scrollX, int scrollY, int mouseX, int mouseY, int pageWidth,
                                     int pageHeight, float zoom, CVeltranoDoc* doc)
{
    // The state goes in first, because MoveMark tests the coordinate against the page size and
    // zoom the ruler holds.
    m_horz->SetState(scrollX, scrollY, pageWidth, pageHeight, zoom, doc);
    m_vert->SetState(scrollX, scrollY, pageWidth, pageHeight, zoom, doc);
    // Only a mouse move keeps the marks; any other kind drops them through Refresh.
    if (kind == 3) {
        m_horz->MoveMark(mouseX);
        m_vert->MoveMark(mouseY);
    } else {
        m_horz->Refresh();
        m_vert->Refresh();
    }
    // A zoomed-out page hides the rulers for now without changing the wish.
    const bool shrunk = static_cast<int>(static_cast<float>(pageWidth) * zoom) < pageWidth ||
                        static_cast<int>(static_cast<float>(pageHeight) * zoom) < pageHeight;
    // A page 800 wide at zoom 0.5 comes to 400, less than 800, so the rulers go. Back at zoom 1
    // neither side is smaller and they return if wanted. Testing m_shown spares the layout a new
    // pass at every mouse move.
    if (shrunk)
        ShowRulers(false, false);
    else if (m_wanted && !m_shown)
        ShowRulers(true, false);
}
