/*
 * Assembles the main window, keeps its caption, menus and panes in step with the active page, and
 * saves and restores the bar layout. Create must run before pages are added, since it builds the
 * tab area that AddPageFrame uses. Activation, page changes and executed commands lead to the same
 * refreshes, with OnIdle repeating the cheap ones on a timer. ActivePageFrame is the one place
 * that decides which page is active; the caption, the command routing and the keyboard rules build
 * on it. An application-wide event filter handles keys and print previews that reach other widgets
 * first.
 */
#include "shell/mainframe.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QTimer>

#include "model/veltranodoc.h"
#include "platform/cp1252.h"
#include "platform/profile.h"
#include "shell/appsettings.h"
#include "shell/childframe.h"
#include "shell/commandrouter.h"
#include "shell/customizedlg.h"
#include "shell/documenttabs.h"
#include "shell/pageviewapi.h"
#include "shell/veltranoapp.h"

namespace {

constexpr const char* kBarStateSection = "Bar State";
// Keeps states that change without a signal at most about a quarter of a second behind while the
// event loop is free.
constexpr int kIdleInterval = 250;   // ms between idle passes

// A local static is built on first use, so an extension can be registered during static
// initialization of another source file.
std::vector<FrameExtension>& Extensions()
{
    static std::vector<FrameExtension> extensions;
    return extensions;
}

} // namespace

// Create reads the list once, so an extension added later does not reach a frame that is already
// built.
void AddFrameExtension(FrameExtension extension) { Extensions().push_back(std::move(extension)); }

CMainFrame::CMainFrame(CVeltranoApp* app, QWidget* parent) : QMainWindow(parent), m_app(app)
{
    setObjectName(QStringLiteral("mainFrame"));
    setWindowTitle(QStringLiteral("Veltrano"));
    // Closing only hides the window; whoever made the frame still deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(1024, 768);
    m_router = new CCommandRouter(this);
    // The router asks again through this function instead of holding a view, so it gets no stale
    // pointer after a page switch, and null when there is no page.
    m_router->SetActiveTargetProvider([this]() -> CCommandTarget* { return GetActivePageView(); });
}

CMainFrame::~CMainFrame()
{
    // Taken off first: events still arrive during the teardown below, and eventFilter reads m_mdi
    // and the menu bar.
    qApp->removeEventFilter(this);
    // Closing the window deactivates the active page; the frame and the bars
    // listening to the tabs are half gone by then and hear nothing of it.
    if (m_mdi)
        m_mdi->blockSignals(true);
    // The form reports its end to the frame; it goes while the frame is whole.
    delete m_customize.data();
}

bool CMainFrame::Create()
{
    CreateCommands();
    RegisterHandlers();
    CreateMenus();
    if (!CreateToolBars())
        return false;
    CreateLinksBar();
    CreateStatusBar();
    CreateLayerManagerBar();
    DockBars();

    // Has to come before LoadBarState, which hides buttons: the record is of the full set that
    // ResetBarButtons brings back.
    RecordDefaultButtons();

    m_mdi = new CDocumentTabs(this);
    setCentralWidget(m_mdi);
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &CMainFrame::OnSubWindowActivated);

    // Alt+minus would open a page's window menu; it is swallowed everywhere.
    // The same filter keeps keys from the menu bar during text editing and
    // sees print previews come and go.
    qApp->installEventFilter(this);

    // Only a layout this version saved fits the bars built here.
    if (m_app && m_app->GetPreviousVersionId() == kCurrentVersionId)
        LoadBarState();

    // Extensions run in the order they were registered and find the menus, bars, tabs and router
    // in place.
    for (const FrameExtension& extension : Extensions())
        extension(*this);

    m_idleTimer = new QTimer(this);
    m_idleTimer->setInterval(kIdleInterval);
    connect(m_idleTimer, &QTimer::timeout, this, &CMainFrame::OnIdle);
    m_idleTimer->start();
    // The zero timer puts the pass off until control is back in the event loop, so it sees the
    // state the command left behind.
    connect(m_router, &CCommandRouter::commandExecuted, this, [this] { QTimer::singleShot(0, this, &CMainFrame::OnIdle); });
    UpdateDocumentMenus();
    OnIdle();
    return true;
}

void CMainFrame::ActivateFrame(bool maximize)
{
    // Filled by LoadBarState and used once; a later call follows maximize again.
    if (!m_pendingGeometry.isEmpty()) {
        // The placement saved with the layout carries its own show state.
        restoreGeometry(m_pendingGeometry);
        m_pendingGeometry.clear();
        show();
    } else if (maximize) {
        showMaximized();
    } else {
        show();
    }
    activateWindow();
    raise();
}

void CMainFrame::AddPageFrame(CChildFrame* frame)
{
    m_mdi->addSubWindow(frame);
    // The signal comes while the page is still closing. The refresh waits for the next turn of the
    // loop, and is dropped if the frame is destroyed before then.
    connect(frame, &CChildFrame::frameClosing, this, [this] { QTimer::singleShot(0, this, [this] {
        UpdateDocumentMenus();
        UpdateCaption();
        OnIdle();
    }); });
    // Save As gives the page a new title.
    connect(frame, &QWidget::windowTitleChanged, this, [this] { UpdateCaption(); });
    connect(frame, &CChildFrame::modifiedChanged, this, [this] { UpdateCaption(); });
    frame->showMaximized();
    m_mdi->setActiveSubWindow(frame);
    // The view gets its first update after its window is shown and active. Activation has already
    // refreshed the menus by then, so they are refreshed again below with the view set up.
    if (CPageViewApi* view = frame->GetView())
        view->OnInitialUpdate();
    UpdateDocumentMenus();
    OnIdle();
}

void CMainFrame::ActivatePageFrame(CChildFrame* frame) { m_mdi->setActiveSubWindow(frame); }

// A page without a title gives "Veltrano - Untitled[*]"; with no page or no document the result is
// plain "Veltrano", without the placeholder.
QString CMainFrame::CaptionText() const
{
    const QString program = QStringLiteral("Veltrano");
    CChildFrame* frame = ActivePageFrame();
    if (!frame || !frame->GetDocument())
        return program;
    QString title = displayText(frame->GetDocument()->GetTitle());
    if (title.isEmpty())
        title = QStringLiteral("Untitled");
    // The placeholder turns into '*' while the page has unsaved changes.
    return program + QStringLiteral(" - ") + title + QStringLiteral("[*]");
}

void CMainFrame::UpdateCaption()
{
    const QString caption = CaptionText();
    if (windowTitle() != caption)
        setWindowTitle(caption);
    // Set after the title so that the placeholder is there to be marked; without a page the flag
    // is cleared.
    CChildFrame* frame = ActivePageFrame();
    setWindowModified(frame && frame->isWindowModified());
}

QMdiArea* CMainFrame::MdiArea() const { return m_mdi; }

// The result is a separate list, so closeEvent can close pages while walking it. Windows that are
// not page frames are left out.
std::vector<CChildFrame*> CMainFrame::PageFrames() const
{
    std::vector<CChildFrame*> frames;
    if (!m_mdi)
        return frames;
    for (QMdiSubWindow* window : m_mdi->subWindowList())
        if (auto* frame = qobject_cast<CChildFrame*>(window))
            frames.push_back(frame);
    return frames;
}

CChildFrame* CMainFrame::ActivePageFrame() const
{
    if (!m_mdi)
        return nullptr;
    QMdiSubWindow* window = m_mdi->activeSubWindow();
    // Qt reports no active subwindow while another window, such as a dialog, has the activation.
    // The current one is used then, so commands and the caption keep their page.
    if (!window && !m_mdi->subWindowList().isEmpty())
        window = m_mdi->currentSubWindow();
    return qobject_cast<CChildFrame*>(window);
}

CPageViewApi* CMainFrame::GetActivePageView() const
{
    CChildFrame* frame = ActivePageFrame();
    return frame ? frame->GetView() : nullptr;
}

void CMainFrame::RepaintPageWindows()
{
    if (!ActivePageFrame())
        return;
    for (CChildFrame* frame : PageFrames()) {
        if (CPageViewApi* view = frame->GetView())
            view->Repaint();
        frame->update();
    }
}

// The panes form a ring: the page's canvas first, then the visible docks that hold something able
// to take the focus. With focus outside them all, the first pane is chosen.
void CMainFrame::FocusNextPane(bool backwards)
{
    // A pane takes the focus through its first child that accepts it.
    auto focusTarget = [](QWidget* pane) -> QWidget* {
        if (pane->focusPolicy() != Qt::NoFocus)
            return pane;
        for (QWidget* child : pane->findChildren<QWidget*>())
            if (child->focusPolicy() != Qt::NoFocus && child->isVisibleTo(pane) && child->isEnabled())
                return child;
        return nullptr;
    };
    std::vector<QWidget*> panes;
    if (CPageViewApi* view = GetActivePageView())
        panes.push_back(view->Widget());
    for (QDockWidget* dock : findChildren<QDockWidget*>())
        if (dock->isVisible() && dock->widget() && focusTarget(dock->widget()))
            panes.push_back(dock->widget());
    if (panes.empty())
        return;
    const QWidget* focus = QApplication::focusWidget();
    int current = -1;
    for (size_t i = 0; i < panes.size(); ++i)
        if (focus && (focus == panes[i] || panes[i]->isAncestorOf(focus)))
            current = static_cast<int>(i);
    const int n = static_cast<int>(panes.size());
    // Going back adds n - 1 instead of subtracting 1, as % would give a negative index. With three
    // panes, back from 0 is (0 + 2) % 3 = 2, and forward from 2 is 0.
    const int next = current < 0 ? 0 : (current + (backwards ? n - 1 : 1)) % n;
    // The canvas was listed without this test, so a target can still be missing here; the focus
    // then stays put.
    if (QWidget* target = focusTarget(panes[static_cast<size_t>(next)]))
        target->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

QToolBar* CMainFrame::ToolBar(int barId) const
{
    // find leaves the map alone, where operator[] would add a null entry for an unknown id.
    const auto it = m_bars.find(barId);
    return it == m_bars.end() ? nullptr : it->second;
}

// The argument is ignored, as it is null when no window becomes active; the calls below look up
// the page themselves.
void CMainFrame::OnSubWindowActivated(QMdiSubWindow*)
{
    UpdateDocumentMenus();
    UpdateCaption();
    OnIdle();
}

// Runs several times a second and after commands, so anything added here must be quick and must
// not open a dialog.
void CMainFrame::OnIdle()
{
    m_router->UpdateAll();
    UpdateStatusPanes();
    UpdateFormatBar();
}

void CMainFrame::SaveBarState()
{
    ProfileStore& store = AppProfile();
    // The layout is binary, so base64 turns it into text the profile can hold. The version id is
    // stored inside it, and restoreState refuses data saved under another id.
    store.WriteProfileString(kBarStateSection, "State", CString(saveState(kCurrentVersionId).toBase64().toStdString()));
    store.WriteProfileString(kBarStateSection, "Placement", CString(saveGeometry().toBase64().toStdString()));
    store.WriteProfileString(kBarStateSection, "Buttons", CString(SaveButtonState().toStdString()));
}

bool CMainFrame::LoadBarState()
{
    ProfileStore& store = AppProfile();
    const QByteArray state = QByteArray::fromBase64(QByteArray(store.GetProfileString(kBarStateSection, "State", "").c_str()));
    const QByteArray placement =
        QByteArray::fromBase64(QByteArray(store.GetProfileString(kBarStateSection, "Placement", "").c_str()));
    // Without a saved layout the buttons and the placement are ignored too.
    if (state.isEmpty())
        return false;
    // The buttons are set first, so the bars have their final content when restoreState lays them
    // out.
    RestoreButtonState(QString::fromStdString(store.GetProfileString(kBarStateSection, "Buttons", "").c_str()));
    const bool restored = restoreState(state, kCurrentVersionId);
    // Only kept here; ActivateFrame applies it when the window is shown, even if restoreState has
    // failed.
    m_pendingGeometry = placement;
    return restored;
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // Each page asks to save; one refusal keeps the program running.
    for (CChildFrame* frame : PageFrames()) {
        if (m_app && !m_app->SaveModified(frame)) {
            event->ignore();
            return;
        }
    }
    // Closing starts only after the last page has agreed. If the third of three pages refuses, the
    // first two are still open. The flag stops each page from asking a second time.
    for (CChildFrame* frame : PageFrames()) {
        frame->SetSkipSavePrompt(true);
        frame->close();
    }
    if (m_customize)
        m_customize->close();
    // A second close event must not overwrite the layout already written.
    if (!m_stateSaved) {
        SaveBarState();
        m_stateSaved = true;
    }
    m_idleTimer->stop();
    event->accept();
}

bool CMainFrame::IsMenuBarKeyboardBlocked() const
{
    const CPageViewApi* view = GetActivePageView();
    return view && view->IsTextEditing();
}

// Installed on the application, so it sees the events of other objects too and tests the type
// before anything else. Returning true ends the event there.
bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & Qt::AltModifier) && key->key() == Qt::Key_Minus)
            return true;
        if (IsMenuBarKeyboardBlocked()) {
            if (watched == menuBar())
                return true;
            // The menu bar arms its keyboard mode on this override of a lone
            // Alt; taken here, the key still reaches the text as a key press.
            if (type == QEvent::ShortcutOverride && (key->key() == Qt::Key_Alt || key->key() == Qt::Key_Meta)) {
                key->accept();
                return true;
            }
        }
    } else if (type == QEvent::Shortcut) {
        // The menu bar's mnemonics (Alt+letter) arrive as shortcuts of the bar itself.
        if (watched == menuBar() && IsMenuBarKeyboardBlocked())
            return true;
    } else if ((type == QEvent::Show || type == QEvent::Hide) && m_mdi) {
        // A page's print preview is a dialog owned by its view.
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(watched)) {
            // Climbs the parents to make sure the preview belongs to this frame; one owned
            // elsewhere leaves the tabs as they are.
            QWidget* owner = preview->parentWidget();
            while (owner && owner != this)
                owner = owner->parentWidget();
            if (owner)
                m_mdi->SetPrintPreview(type == QEvent::Show);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
