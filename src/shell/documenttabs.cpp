#include "shell/documenttabs.h"

#include <QAction>
#include <QChildEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTabBar>
#include <QTimer>
#include <QToolTip>

QString ShortName(const QString& name, const QFontMetrics& metrics, int chars)
{
    return metrics.elidedText(name, Qt::ElideMiddle, metrics.averageCharWidth() * chars);
}

namespace {

constexpr const char* kFullName = "fullName";

class NameTips : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        auto* menu = static_cast<QMenu*>(watched);
        const auto* help = static_cast<QHelpEvent*>(event);
        QAction* action = menu->actionAt(help->pos());
        const QString name = action ? action->property(kFullName).toString() : QString();
        if (name.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), name, menu, menu->actionGeometry(action));
        return true;
    }
};

} // namespace

void SetMenuName(QAction* item, const QString& prefix, const QString& name, const QFontMetrics& metrics)
{
    QString text = ShortName(name, metrics, kMenuNameChars);
    item->setText(prefix + text.replace(QLatin1Char('&'), QStringLiteral("&&")));
    item->setStatusTip(name);
    item->setProperty(kFullName, name);
}

void ShowNameTips(QMenu* menu) { menu->installEventFilter(new NameTips(menu)); }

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
        // Each tab as wide as its (shortened) name, not stretched over the bar.
        bar->setExpanding(false);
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

void CDocumentTabs::UpdateTabText(QMdiSubWindow* window)
{
    // Tabs follow the order the pages were added in, also after a tab moved.
    QTabBar* bar = TabBar();
    const int index = subWindowList(QMdiArea::CreationOrder).indexOf(window);
    if (!bar || index < 0 || index >= bar->count())
        return;
    QString name = window->windowTitle();
    name.remove(QStringLiteral("[*]"));
    const QString mark = window->isWindowModified() ? QStringLiteral("*") : QString();
    // A '&' in a file name is shown, not taken as the tab's shortcut mark.
    QString text = ShortName(name, bar->fontMetrics(), kTabNameChars);
    bar->setTabText(index, text.replace(QLatin1Char('&'), QStringLiteral("&&")) + mark);
    bar->setTabToolTip(index, name.trimmed());
}

bool CDocumentTabs::eventFilter(QObject* watched, QEvent* event)
{
    if (auto* window = qobject_cast<QMdiSubWindow*>(watched)) {
        // The area writes the whole title into the tab first; it is
        // shortened once the tab exists and whenever the title changes.
        const bool handled = QMdiArea::eventFilter(watched, event);
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::WindowTitleChange:
        case QEvent::ModifiedChange:
            UpdateTabText(window);
            break;
        default:
            break;
        }
        return handled;
    }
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
