#include "shell/documenttabs.h"

#include <QChildEvent>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTimer>

CDocumentTabs::CDocumentTabs(QWidget* parent) : QMdiArea(parent)
{
    setObjectName(QStringLiteral("documentTabs"));
    setViewMode(QMdiArea::TabbedView);
    setDocumentMode(true);
    setTabsClosable(true);
    setTabsMovable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    if (QTabBar* bar = TabBar()) {
        bar->setObjectName(QStringLiteral("documentTabBar"));
        bar->installEventFilter(this);
    }
    // Pages come and go as children of the viewport.
    viewport()->installEventFilter(this);
    connect(this, &QMdiArea::subWindowActivated, this, &CDocumentTabs::OnActivated);
    SyncTabBar();
}

QTabBar* CDocumentTabs::TabBar() const
{
    // The area's own tab bar, made when the tabbed mode was set.
    return findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly);
}

void CDocumentTabs::SetPrintPreview(bool shown)
{
    m_printPreview = shown;
    SyncTabBar();
}

void CDocumentTabs::SyncTabBar()
{
    QTabBar* bar = TabBar();
    if (!bar)
        return;
    const bool show = !subWindowList().isEmpty() && !m_printPreview;
    if (bar->isHidden() == show)
        bar->setVisible(show);
    ApplyViewportMargins();
}

void CDocumentTabs::ApplyViewportMargins()
{
    // The area keeps room above the pages for its tab bar; a hidden bar gives
    // it back. The area sets its own room again when it next lays out its tabs.
    QTabBar* bar = TabBar();
    if (!bar)
        return;
    const int top = bar->isHidden() || subWindowList().isEmpty() ? 0 : bar->sizeHint().height();
    setViewportMargins(0, top, 0, 0);
}

void CDocumentTabs::SetSelectionLocked(bool locked)
{
    m_locked = locked;
    m_current = currentSubWindow();
}

void CDocumentTabs::OnActivated(QMdiSubWindow* window)
{
    SyncTabBar();
    // A null window only means the frame lost the focus.
    if (!window || m_reverting || window == m_current)
        return;
    if (m_locked && m_current && subWindowList().contains(m_current)) {
        m_reverting = true;
        setActiveSubWindow(m_current);
        m_reverting = false;
        return;
    }
    m_current = window;
    emit pageChanged(window);
}

bool CDocumentTabs::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == viewport()) {
        if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved)
            QTimer::singleShot(0, this, &CDocumentTabs::SyncTabBar);
    } else if (m_locked && watched == TabBar()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
            return true;
        default:
            break;
        }
    }
    return QMdiArea::eventFilter(watched, event);
}
