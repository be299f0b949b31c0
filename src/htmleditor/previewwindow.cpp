#include "previewwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QVBoxLayout>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineUrlSchemeHandler>
#include <utility>

#include "editoricons.h"
#include "messages.h"
#include "previewscheme.h"

namespace previewwindow {

namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// Puts address on the clipboard as the engine's own copy does: as text,
// as an address and as a link with its text.
void CopyAddress(const QUrl& address, const QString& linkText)
{
    const QString text = address.toString(QUrl::FullyEncoded);
    auto* data = new QMimeData;
    data->setText(text);
    data->setUrls({address});
    if (!linkText.isEmpty())
        data->setHtml(QStringLiteral("<a href=\"%1\">%2</a>").arg(text.toHtmlEscaped(), linkText.toHtmlEscaped()));
    QApplication::clipboard()->setMimeData(data);
}

// Asks where a file of the given name goes, starting in folder; empty when
// the user cancels.
QString AskWhere(QWidget* parent, const QString& title, const QString& folder, const QString& name)
{
    QFileDialog dialog(parent, title);
    dialog.setObjectName(QStringLiteral("DownloadDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDirectory(folder);
    dialog.selectFile(name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QWidget* WindowOf(QWebEnginePage* page, QWidget* fallback)
{
    QWebEngineView* view = page ? QWebEngineView::forPage(page) : nullptr;
    return view ? view->window() : fallback;
}

// A page without a title of its own is called by its address: a preview
// address is shown as the saved file's.
QString ShownTitle(const QString& title)
{
    const QString viewSource = QStringLiteral("view-source:");
    const bool source = title.startsWith(viewSource);
    const QUrl address(source ? title.mid(viewSource.size()) : title);
    if (address.scheme() != QLatin1String(previewscheme::kScheme))
        return title;
    return (source ? viewSource : QString()) + previewscheme::FileUrl(address).toString(QUrl::PrettyDecoded);
}

// The editor's preview server, which every page of the preview reaches
// through its profile.
previewscheme::Server* ServerOf(const QWebEnginePage* page)
{
    const QWebEngineUrlSchemeHandler* handler = page->profile()->urlSchemeHandler(previewscheme::kScheme);
    return qobject_cast<previewscheme::Server*>(const_cast<QWebEngineUrlSchemeHandler*>(handler));
}

} // namespace

PreviewPage::PreviewPage(QWebEngineProfile* profile, QWidget* owner, std::function<QString()> startFolder,
                         QObject* parent)
    : QWebEnginePage(profile, parent), m_owner(owner), m_startFolder(std::move(startFolder))
{
}

QWebEnginePage* PreviewPage::createWindow(WebWindowType type)
{
    Q_UNUSED(type);
    // Links for a new tab open in a window too: the preview has no tabs.
    if (!m_owner)
        return nullptr;
    auto* window = new PreviewWindow(profile(), m_owner, m_startFolder);
    // Over the editor, a little down and right, as a new browser window.
    window->move(m_owner->pos() + QPoint(32, 32));
    window->show();
    return window->View()->page();
}

bool PreviewPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    // The page shown in memory has no file of its own: a link, a form, a
    // script or a reload that asks for its file address again gets the page
    // as shown, not the saved file. An address given to the view (typed,
    // view-source) and the history's entries go as they are.
    previewscheme::Server* server = ServerOf(this);
    if (isMainFrame && server && type != NavigationTypeTyped && type != NavigationTypeBackForward &&
        server->ShowsInMemory(url)) {
        QMetaObject::invokeMethod(
            this,
            [this, url] {
                if (previewscheme::Server* shown = ServerOf(this))
                    shown->Show(this, url);
            },
            Qt::QueuedConnection);
        return false;
    }
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

void PreviewPage::triggerAction(WebAction action, bool checked)
{
    // The preview's own addresses open nowhere else: a copied address is
    // the saved file's.
    const QWebEngineView* view = QWebEngineView::forPage(this);
    const QWebEngineContextMenuRequest* request = view ? view->lastContextMenuRequest() : nullptr;
    if (request) {
        const bool link = action == CopyLinkToClipboard;
        const QUrl address = link ? request->linkUrl() : request->mediaUrl();
        if ((link || action == CopyImageUrlToClipboard || action == CopyMediaUrlToClipboard) &&
            address.scheme() == QLatin1String(previewscheme::kScheme)) {
            CopyAddress(previewscheme::FileUrl(address), link ? request->linkText() : QString());
            return;
        }
    }
    if (action == SavePage) {
        SavePageAs();
        return;
    }
    previewscheme::Server* server = ServerOf(this);
    if (action == ViewSource && server && server->ShowsInMemory(url())) {
        // The engine would show the source of the saved file: the window
        // gets the page as shown, from the preview's server.
        if (QWebEnginePage* window = createWindow(WebBrowserWindow))
            window->load(QUrl(QStringLiteral("view-source:") +
                              server->SchemeUrl(url().adjusted(QUrl::RemoveFragment)).toString(QUrl::FullyEncoded)));
        return;
    }
    QWebEnginePage::triggerAction(action, checked);
}

void PreviewPage::SavePageAs()
{
    // The page is saved as it came, byte for byte, like a link to it: the
    // engine's own way of saving a page would first make the desktop's
    // download folder.
    QUrl page = url().adjusted(QUrl::RemoveFragment);
    if (page.scheme() == QLatin1String("view-source"))
        page = QUrl(page.path(QUrl::FullyEncoded));
    // The page shown in memory is saved as shown, from the preview's server.
    if (const previewscheme::Server* server = ServerOf(this); server && server->ShowsInMemory(page))
        page = server->SchemeUrl(page);
    QString name = QFileInfo(page.path()).fileName();
    if (name.isEmpty())
        name = QStringLiteral("index.html");
    const QString folder = m_owner && m_startFolder ? m_startFolder() : QDir::homePath();
    const QString path = AskWhere(WindowOf(this, m_owner), Text("Uložit stránku"), folder, name);
    if (path.isEmpty())
        return;
    m_chosen = {page, path};
    download(page, QFileInfo(path).fileName());
}

QString PreviewPage::TakeChosenPath(const QUrl& address)
{
    if (m_chosen.first != address)
        return QString();
    return std::exchange(m_chosen, {}).second;
}

void PreviewView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    // The preview has no tabs; "new window" opens the link.
    menu->removeAction(page()->action(QWebEnginePage::OpenLinkInNewTab));
    menu->popup(event->globalPos());
}

PreviewWindow::PreviewWindow(QWebEngineProfile* profile, QWidget* owner, std::function<QString()> startFolder)
    : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("PreviewWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(editoricons::AppIcon());
    resize(owner ? owner->size() : QSize(728, 602));
    m_view = new PreviewView(this);
    auto* page = new PreviewPage(profile, owner, std::move(startFolder), m_view);
    m_view->setPage(page);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    connect(page, &QWebEnginePage::titleChanged, this, [this](const QString& title) {
        setWindowTitle(title.isEmpty() ? Text("Náhled") : ShownTitle(title));
    });
    connect(page, &QWebEnginePage::windowCloseRequested, this, &QWidget::close);
    setWindowTitle(Text("Náhled"));
}

void AskWhereDownloadsGo(QWebEngineProfile* profile, QWidget* owner, std::function<QString()> startFolder)
{
    QObject::connect(profile, &QWebEngineProfile::downloadRequested, owner,
                     [owner, startFolder](QWebEngineDownloadRequest* download) {
        QWidget* parent = WindowOf(download->page(), owner);
        auto* page = qobject_cast<PreviewPage*>(download->page());
        // A page the user already chose a place for (Save page) goes there.
        QString path = page ? page->TakeChosenPath(download->url()) : QString();
        if (path.isEmpty())
            path = AskWhere(parent, QString(), startFolder(), download->downloadFileName());
        if (path.isEmpty()) {
            download->cancel();
            return;
        }
        const QFileInfo target(path);
        download->setDownloadDirectory(target.absolutePath());
        download->setDownloadFileName(target.fileName());
        const QPointer<QWidget> tell(parent);
        QObject::connect(download, &QWebEngineDownloadRequest::isFinishedChanged, owner, [download, tell, path] {
            if (download->isFinished() && download->state() == QWebEngineDownloadRequest::DownloadInterrupted)
                messages::Error(tell, Text("Soubor \"%1\" nelze uložit.\n%2")
                                          .arg(QDir::toNativeSeparators(path), download->interruptReasonString()));
        });
        download->accept();
    });
}

} // namespace previewwindow
