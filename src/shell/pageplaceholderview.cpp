/*
 * Shows a document's page in a scroll area and keeps the child frame's rulers in step with it.
 * CreatePageView uses the registered factory, or this view when there is none. Changes to the
 * document or to the viewport's size lead to UpdateScrollRange, while scrolling and mouse events
 * report straight to the rulers. The view signs up with the document as a view and as a listener,
 * and its destructor undoes both.
 */
#include "shell/pageplaceholderview.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "model/veltranodoc.h"
#include "render/webpictures.h"
#include "shell/childframe.h"
#include "shell/veltranoapp.h"

namespace {

PageViewFactory& Factory()
{
    static PageViewFactory factory;
    return factory;
}

} // namespace

// Affects only views created afterwards; an empty factory brings the placeholder view back.
void SetPageViewFactory(PageViewFactory factory) { Factory() = std::move(factory); }

CPageViewApi* CreatePageView(CVeltranoDoc* doc, CChildFrame* frame)
{
    if (Factory())
        return Factory()(doc, frame);
    return new CPagePlaceholderView(doc, frame);
}

CPagePlaceholderView::CPagePlaceholderView(CVeltranoDoc* doc, CChildFrame* frame) : m_doc(doc), m_frame(frame)
{
    setObjectName(QStringLiteral("pageView"));
    // Without tracking, moves arrive only while a button is held, and the rulers would not follow
    // the pointer.
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    m_doc->AddView(this);
    // Replaced contents or settings can change the page size, so they also renew the scroll range.
    // Closing triggers neither that nor a repaint.
    m_listener = m_doc->AddChangeListener([this](const DocumentChange& change) {
        if (change.kind == DocumentChange::ContentsReplaced || change.kind == DocumentChange::SettingsChanged)
            UpdateScrollRange();
        if (change.kind != DocumentChange::Closing)
            viewport()->update();
    });
    // A picture downloaded for painting shows as soon as it is there.
    connect(&webpictures::Arrivals(), &webpictures::CArrivals::Arrived, viewport(),
            qOverload<>(&QWidget::update));
}

// The listener captures this, so it must be removed before the view is gone; the document must
// still exist here.
CPagePlaceholderView::~CPagePlaceholderView()
{
    m_doc->RemoveChangeListener(m_listener);
    m_doc->RemoveView(this);
}

// Without an application object the rulers are shown. The last report repeats the one from
// UpdateScrollRange, which came before ShowRulers.
void CPagePlaceholderView::OnInitialUpdate()
{
    UpdateScrollRange();
    if (m_frame)
        m_frame->ShowRulers(AfxGetVeltranoApp() ? AfxGetVeltranoApp()->Settings().m_bRulers : TRUE);
    ReportToRulers(0);
}

QPoint CPagePlaceholderView::ScrollPosition() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void CPagePlaceholderView::SetPageSize(CSize size)
{
    // The document gets the size first, because UpdateScrollRange reads it back from there.
    m_doc->SetPageSize(size);
    UpdateScrollRange();
    viewport()->update();
}

void CPagePlaceholderView::OnObjectsChanged()
{
    UpdateScrollRange();
    viewport()->update();
}

void CPagePlaceholderView::Repaint() { viewport()->update(); }

CRect CPagePlaceholderView::PageToClient(const CRect& page) const
{
    const QPoint scroll = ScrollPosition();
    CRect client = page;
    // With the view scrolled 30 to the right, a left edge at 100 on the page lands at 70 in the
    // window.
    client.OffsetRect(-scroll.x(), -scroll.y());
    return client;
}

void CPagePlaceholderView::UpdateScrollRange()
{
    const CSize page = m_doc->GetPageSize();
    const QSize area = viewport()->size();
    // A page 800 wide in a viewport of 600 scrolls from 0 to 200; in one of 1000 the difference is
    // negative and max() turns it into 0, so there is no scrolling.
    horizontalScrollBar()->setRange(0, std::max(0, static_cast<int>(page.cx) - area.width()));
    verticalScrollBar()->setRange(0, std::max(0, static_cast<int>(page.cy) - area.height()));
    horizontalScrollBar()->setPageStep(area.width());
    verticalScrollBar()->setPageStep(area.height());
    // A smaller range can pull the scroll position back, so the rulers are told again.
    ReportToRulers(0);
}

void CPagePlaceholderView::ReportToRulers(int kind, int mouseX, int mouseY)
{
    if (!m_frame)
        return;
    const QPoint scroll = ScrollPosition();
    const CSize page = m_doc->GetPageSize();
    m_frame->UpdateRulers(kind, scroll.x(), scroll.y(), mouseX, mouseY, page.cx, page.cy, 1.0f, m_doc);
}

void CPagePlaceholderView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const QPoint scroll = ScrollPosition();
    const CSize page = m_doc->GetPageSize();
    // Gray covers everything first, so it remains visible wherever the page does not reach.
    painter.fillRect(viewport()->rect(), QColor(0x80, 0x80, 0x80));
    const QRect pageRect(-scroll.x(), -scroll.y(), page.cx, page.cy);
    const COLORREF back = m_doc->GetPageBackColor();
    painter.fillRect(pageRect, QColor(GetRValue(back), GetGValue(back), GetBValue(back)));
    DrawOptions options;
    options.activeView = true;
    options.outlines = AfxGetVeltranoApp() && AfxGetVeltranoApp()->Settings().m_bObjectOutlines;
    m_doc->DrawObjects(&painter, this, options);
}

void CPagePlaceholderView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The range depends on the viewport's size, which has just changed.
    UpdateScrollRange();
}

void CPagePlaceholderView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint scroll = ScrollPosition();
    // Adding the scroll offset turns a viewport position into a page position: 50 with a scroll of
    // 200 gives 250.
    const QPoint p = event->position().toPoint() + scroll;
    ReportToRulers(3, p.x(), p.y());
}

void CPagePlaceholderView::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint() + ScrollPosition();
    // Kept in page coordinates, so later scrolling does not make it wrong.
    m_lastPoint = CPoint(p.x(), p.y());
    ReportToRulers(3, p.x(), p.y());
}

void CPagePlaceholderView::scrollContentsBy(int dx, int dy)
{
    viewport()->update();
    // Horizontal movement reports 2 and vertical 1; if both change in one call, 2 is sent.
    ReportToRulers(dx != 0 ? 2 : 1);
}
