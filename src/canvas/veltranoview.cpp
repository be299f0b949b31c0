// The view itself: construction, page-to-client mapping, scroll sizes,
// document updates, activation and the growth of the page to its objects.
#include "canvas/veltranoview.h"

#include <QMdiSubWindow>
#include <QScrollBar>
#include <algorithm>
#include <limits>

#include "canvas/canvassettings.h"
#include "canvas/drawtool.h"
#include "canvas/inplaceeditor.h"
#include "canvas/kindhooks.h"
#include "model/utils.h"
#include "model/veltranodoc.h"
#include "render/imageholder.h"
#include "render/webpictures.h"
#include "shell/childframe.h"

namespace {

constexpr int kScreenDpi = 96;
// The margin beyond the page that stays reachable by scrolling.
constexpr int kScrollMargin = 16;

} // namespace

CVeltranoView::CVeltranoView(CVeltranoDoc* doc, CChildFrame* frame, QWidget* parent)
    : QAbstractScrollArea(parent), m_doc(doc), m_frame(frame)
{
    setObjectName(QStringLiteral("pageView"));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAcceptDrops(true);
    setAcceptDrops(true);
    if (m_doc) {
        m_doc->AddView(this);
        m_listener = m_doc->AddChangeListener([this](const DocumentChange& c) { OnDocumentChange(c); });
    }
    if (m_frame) {
        // The view is active while its document window is.
        connect(m_frame, &QMdiSubWindow::windowStateChanged, this,
                [this](Qt::WindowStates, Qt::WindowStates now) { OnActivateView(now & Qt::WindowActive); });
    }
    SetPageSize(m_doc ? m_doc->GetPageSize() : CSize(800, 600));
    // A picture downloaded for painting shows as soon as it is there.
    connect(&webpictures::Arrivals(), &webpictures::CArrivals::Arrived, viewport(),
            qOverload<>(&QWidget::update));
}

CVeltranoView::~CVeltranoView()
{
    m_scrollTimer.stop();
    if (m_doc) {
        m_doc->RemoveChangeListener(m_listener);
        m_doc->RemoveView(this);
    }
}

// ------------------------------------------------------------------ mapping

QPoint CVeltranoView::ScrollPosition() const
{
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

CPoint CVeltranoView::ClientToPage(CPoint client) const
{
    const QPoint s = ScrollPosition();
    return {client.x + s.x(), client.y + s.y()};
}

CRect CVeltranoView::ClientToPageRect(const CRect& client) const
{
    const QPoint s = ScrollPosition();
    CRect r = client;
    r.OffsetRect(s.x(), s.y());
    return r;
}

CRect CVeltranoView::PageToClient(const CRect& page) const
{
    const QPoint s = ScrollPosition();
    CRect r = page;
    r.OffsetRect(-s.x(), -s.y());
    r.NormalizeRect();
    return r;
}

CRect CVeltranoView::VisiblePageRect() const
{
    return ClientToPageRect(CRect(0, 0, viewport()->width(), viewport()->height()));
}

// ------------------------------------------------------------ scroll sizes

CSize CVeltranoView::ScrollSizeFor(CSize page)
{
    // The page plus 50, scaled by dpi/100, is smaller than the page itself
    // once the page passes 1200 pixels at 96 dpi; the extent therefore never
    // falls below the page plus a small margin, so all of it can be reached.
    // In 64 bits: a page size read from a file may be any int.
    auto extent = [](int size) {
        const long long scaled = (static_cast<long long>(size) + 50) * kScreenDpi / 100;
        const long long least = static_cast<long long>(size) + kScrollMargin;
        return static_cast<int>(std::min<long long>(std::max(scaled, least), std::numeric_limits<int>::max()));
    };
    return {extent(page.cx), extent(page.cy)};
}

void CVeltranoView::SetPageSize(CSize size)
{
    if (m_doc && m_doc->GetPageSize() != size)
        m_doc->SetPageSize(size);
    m_pageSize = size;
    m_bScrollSizeSet = true;
    UpdateScrollSize(true);
    if (m_doc)
        m_doc->UpdateAllViews(nullptr, 0, nullptr);
}

CSize CVeltranoView::ContentSize() const
{
    // Objects may lie beyond the page (a locked page size does not grow to
    // them); the scroll range takes them in so each can still be reached.
    CSize size = m_pageSize;
    if (m_doc)
        for (const auto& obj : m_doc->GetObjects()) {
            const CRect r = obj->GetNormalizedRect();
            size.cx = std::max(size.cx, r.right);
            size.cy = std::max(size.cy, r.bottom);
        }
    return size;
}

void CVeltranoView::UpdateScrollSize(bool allowShrink) { SetScrollSize(ScrollSizeFor(ContentSize()), allowShrink); }

void CVeltranoView::SetScrollSize(CSize size, bool allowShrink)
{
    if (!allowShrink)
        size = CSize(std::max(size.cx, m_scrollSize.cx), std::max(size.cy, m_scrollSize.cy));
    if (size == m_scrollSize)
        return;
    m_scrollSize = size;
    UpdateScrollRange();
}

void CVeltranoView::ScheduleScrollSize()
{
    // A command that moves many objects reports each one; the walk over the
    // objects is made once, after the events in hand. A finished edit does
    // not wait for this: its step sets the range at once (OnDocumentChange).
    if (m_bScrollSizePending)
        return;
    m_bScrollSizePending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_bScrollSizePending = false;
            // While a drag runs the range only grows, so the view does not
            // jump under the mouse; the release takes it back to the objects.
            UpdateScrollSize(!m_bCapture);
        },
        Qt::QueuedConnection);
}

void CVeltranoView::GrowScrollSizeTo(const CRect& rect)
{
    SetScrollSize(ScrollSizeFor(CSize(std::max(m_pageSize.cx, rect.right), std::max(m_pageSize.cy, rect.bottom))),
                  false);
}

void CVeltranoView::UpdateScrollRange()
{
    const QSize vp = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, m_scrollSize.cx - vp.width()));
    verticalScrollBar()->setRange(0, std::max(0, m_scrollSize.cy - vp.height()));
    // As the framework's scroll view: a line is a hundredth of the extent.
    horizontalScrollBar()->setSingleStep(std::max(1, m_scrollSize.cx / 100));
    verticalScrollBar()->setSingleStep(std::max(1, m_scrollSize.cy / 100));
    horizontalScrollBar()->setPageStep(std::max(1, vp.width()));
    verticalScrollBar()->setPageStep(std::max(1, vp.height()));
}

void CVeltranoView::ScrollTo(int x, int y)
{
    horizontalScrollBar()->setValue(x);
    verticalScrollBar()->setValue(y);
}

void CVeltranoView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRange();
}

void CVeltranoView::scrollContentsBy(int dx, int dy)
{
    viewport()->update();
    if (dy)
        UpdateRulers(1);
    if (dx)
        UpdateRulers(2);
}

// ----------------------------------------------------------------- updates

void CVeltranoView::OnInitialUpdate()
{
    if (m_doc) {
        m_pageSize = m_doc->GetPageSize();
        m_bScrollSizeSet = true;
        UpdateScrollSize(true);
        UpdateScrollRange();
        if (m_frame)
            m_frame->ShowRulers(CanvasSettings().m_bRulers);
        // The first snapshot is the state undo returns to.
        if (m_doc->GetUndoCount() == 0)
            m_doc->TakeSnapshot();
    }
    InvalidateAll();
    UpdateRulers(3);
}

void CVeltranoView::OnDocumentChange(const DocumentChange& change)
{
    switch (change.kind) {
    case DocumentChange::Updated:
        if (change.hint == 0 || change.hint == 2)
            InvalidateAll();
        break;
    case DocumentChange::ObjectRemoved:
        if (auto* obj = dynamic_cast<CWebBase*>(change.object); obj && IsSelected(obj)) {
            RemoveFromSelection(obj);
            InvalidateAll();
        }
        break;
    case DocumentChange::ContentsReplaced:
        m_selection.clear();
        if (m_doc) {
            m_pageSize = m_doc->GetPageSize();
            UpdateScrollSize(true);
        }
        InvalidateAll();
        break;
    case DocumentChange::ObjectAdded:
        // Only this object is new: the range grows to it without a walk over
        // every object, so adding many stays linear. Removals shrink the
        // range when the edit that removed them is finished.
        if (auto* obj = dynamic_cast<CWebBase*>(change.object))
            GrowScrollSizeTo(obj->GetNormalizedRect());
        break;
    case DocumentChange::EditFinished:
        // Whatever the edit was (an insert whose dialog sized the object,
        // a paste, a sheet's OK, a key, a delete, in this view or another
        // of the page), the range is taken from the objects as they are
        // now, before the command returns. A drag in progress only widens it.
        UpdateScrollSize(!m_bCapture);
        break;
    case DocumentChange::SettingsChanged:
        OnSettingsChanged();
        break;
    case DocumentChange::AboutToSave:
    case DocumentChange::Closing:
        EndTextEditing();
        break;
    default:
        break;
    }
    // Undo and redo may give the page another size: the rulers follow.
    if (m_bScrollSizeSet && (change.kind == DocumentChange::Updated || change.kind == DocumentChange::ContentsReplaced))
        UpdateRulers(3);
}

// The page properties were applied: a new page size takes a new scroll
// range, a new background picture is loaded; the colours simply repaint.
void CVeltranoView::OnSettingsChanged()
{
    if (!m_doc)
        return;
    if (m_doc->GetPageSize() != m_pageSize)
        SetPageSize(m_doc->GetPageSize());
    if (m_doc->GetSettings().m_strBackgroundImage != m_strBackgroundName)
        LoadBackgroundPicture();
    InvalidateAll();
}

// Every change of the selection ends in a redraw, so this is where the
// kinds hear of it.
void CVeltranoView::InvalidateAll()
{
    viewport()->update();
    ReportSelection();
}

void CVeltranoView::ReportSelection()
{
    if (m_selection == m_reportedSelection)
        return;
    m_reportedSelection = m_selection;
    if (KindHooks().selectionChanged)
        KindHooks().selectionChanged(this);
}

void CVeltranoView::Repaint() { viewport()->repaint(); }

void CVeltranoView::UpdateRulers(int hint, int cursorX, int cursorY)
{
    if (!m_frame || !m_doc)
        return;
    const QPoint s = ScrollPosition();
    const CSize page = m_doc->GetPageSize();
    m_frame->UpdateRulers(hint, s.x(), s.y(), cursorX, cursorY, page.cx, page.cy, 1.0f, m_doc);
}

void CVeltranoView::OnActivateView(bool activate)
{
    if (activate == m_bActive)
        return;
    if (activate) {
        m_bActive = true;
        if (!m_selection.empty())
            InvalidateAll();
    } else {
        m_bActive = false;
        EndTextEditing();
        InvalidateAll();
    }
}

// ------------------------------------------------------------ page growth

void CVeltranoView::OnObjectsChanged()
{
    if (!m_doc)
        return;
    if (!CanvasSettings().m_bFixedPageSize)
        GrowPageToObjects();
    ScheduleScrollSize();
    // The Layer Manager reads the flag when it refreshes its list.
    if (m_doc->GetLayersChanged()) {
        m_doc->SetLayersChanged(FALSE);
        if (KindHooks().layersChanged)
            KindHooks().layersChanged(this);
    }
}

void CVeltranoView::GrowPageToObjects()
{
    if (!m_doc)
        return;
    // The page is set once, to the size that holds every object.
    CSize page = m_doc->GetPageSize();
    bool grew = false;
    for (const auto& obj : m_doc->GetObjects()) {
        const CRect& r = obj->GetRect();
        const int right = std::max(r.left, r.right);
        const int bottom = std::max(r.top, r.bottom);
        if (page.cx < right) {
            page.cx = right;
            grew = true;
        }
        if (page.cy < bottom) {
            page.cy = bottom;
            grew = true;
        }
    }
    if (grew)
        SetPageSize(page);
}

// ------------------------------------------------------------ text editing

bool CVeltranoView::IsTextEditing() const { return m_pTextEditor && m_pTextEditor->IsEditing(); }

void CVeltranoView::EndTextEditing()
{
    if (!IsTextEditing())
        return;
    CInPlaceEditor* editor = m_pTextEditor;
    editor->EndEditing();
    if (m_pTextEditor == editor && !editor->IsEditing())
        m_pTextEditor = nullptr;
}

// ----------------------------------------------------- status-bar services

CPoint CVeltranoView::GetSelectionPosition() const
{
    if (CWebBase* obj = FirstSelected())
        return obj->GetNormalizedRect().TopLeft();
    return ClientToPage(CDrawTool::LastClientPoint());
}

CSize CVeltranoView::GetSelectionSize() const
{
    if (CWebBase* obj = FirstSelected())
        return obj->GetNormalizedRect().Size();
    return CSize(-1, -1);
}

COLORREF CVeltranoView::GetFormatTextColor() const
{
    if (m_crTextColor == static_cast<COLORREF>(-1) && m_doc)
        return m_doc->GetSettings().m_crText;
    return m_crTextColor;
}

COLORREF CVeltranoView::GetFormatHighlightColor() const
{
    if (m_crHighlightColor == static_cast<COLORREF>(-1) && m_doc)
        return m_doc->GetPageBackColor();
    return m_crHighlightColor;
}

// -------------------------------------------------------------- background

bool CVeltranoView::LoadBackgroundPicture()
{
    m_background = QImage();
    m_backgroundTile = QImage();
    m_strBackgroundLoaded.Empty();
    if (!m_doc)
        return false;
    const CString& name = m_doc->GetSettings().m_strBackgroundImage;
    m_strBackgroundName = name;
    if (name.IsEmpty())
        return false;
    m_background = LoadPictureFile(name, m_doc->GetPathName());
    m_backgroundTile = RepeatedTile(m_background);
    if (!m_background.isNull())
        m_strBackgroundLoaded = name;
    return !m_background.isNull();
}
