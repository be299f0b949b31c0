#include "previewwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QSpacerItem>
#include <QMenu>
#include <QMimeData>
#include <QMimeDatabase>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlSchemeHandler>
#include <utility>

#include "editoricons.h"
#include "messages.h"
#include "previewcopy.h"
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

// The text with every address of the preview's own given as the saved file's;
// in HTML, the addresses stand in attributes, their '&' written "&amp;".
QString WithFileAddresses(const QString& text, bool html)
{
    static const QRegularExpression address(QStringLiteral("%1://[^\\s\"'<>]*").arg(QLatin1String(previewscheme::kScheme)),
                                            QRegularExpression::CaseInsensitiveOption);
    QString result;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& match : address.globalMatch(text)) {
        QString found = match.captured();
        if (html)
            found.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        QString file = previewscheme::FileUrl(QUrl(found)).toString(QUrl::FullyEncoded);
        if (html)
            file.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
        result += QStringView(text).mid(done, match.capturedStart() - done);
        result += file;
        done = match.capturedEnd();
    }
    if (done == 0)
        return text;
    result += QStringView(text).mid(done);
    return result;
}

// The clipboard's (or the selection's) data with the preview's addresses
// given as the saved files'; null when it holds none.
QMimeData* WithFileAddresses(const QMimeData* data)
{
    if (!data || data->property(kOwnText).toBool())
        return nullptr;
    const QString scheme = QLatin1String(previewscheme::kScheme) + QStringLiteral("://");
    bool named = false;
    for (const QUrl& url : data->urls())
        named = named || url.scheme() == QLatin1String(previewscheme::kScheme);
    named = named || data->text().contains(scheme, Qt::CaseInsensitive) ||
            data->html().contains(scheme, Qt::CaseInsensitive);
    if (!named)
        return nullptr;
    auto* copy = new QMimeData;
    for (const QString& format : data->formats())
        copy->setData(format, data->data(format));
    if (data->hasText())
        copy->setText(WithFileAddresses(data->text(), false));
    if (data->hasHtml())
        copy->setHtml(WithFileAddresses(data->html(), true));
    if (data->hasUrls()) {
        QList<QUrl> urls;
        for (const QUrl& url : data->urls())
            urls << previewscheme::FileUrl(url);
        copy->setUrls(urls);
    }
    if (data->hasImage())
        copy->setImageData(data->imageData());
    return copy;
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

// The saved file's address of a page the preview shows, its source too.
QUrl SavedAddressOf(QUrl page)
{
    if (page.scheme() == QLatin1String("view-source"))
        page = QUrl(page.path(QUrl::FullyEncoded));
    return previewscheme::FileUrl(page);
}

// The file patterns of the types a page's file field accepts: extensions
// (".png") and content types ("image/png", "image/*").
QStringList PatternsOf(const QStringList& accepted)
{
    static const QMimeDatabase types;
    QStringList patterns;
    for (const QString& type : accepted) {
        if (type.startsWith(QLatin1Char('.'))) {
            patterns << QLatin1Char('*') + type;
        } else if (type.endsWith(QLatin1String("/*"))) {
            const QString group = type.chopped(1);
            for (const QMimeType& known : types.allMimeTypes()) {
                if (known.name().startsWith(group))
                    patterns << known.globPatterns();
            }
        } else {
            patterns << types.mimeTypeForName(type).globPatterns();
        }
    }
    patterns.removeDuplicates();
    return patterns;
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
    // A script opens a window only in answer to the user's click (the
    // engine's pop-up blocker); links and the menu's items open theirs.
    settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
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

QString PreviewPage::PageFolder() const
{
    const QUrl saved = SavedAddressOf(url());
    const QString path = saved.isLocalFile() ? saved.toLocalFile() : QString();
    if (!path.isEmpty() && !previewcopy::IsPreviewFile(path)) {
        const QFileInfo page(path);
        const QString folder = page.isDir() ? page.absoluteFilePath() : page.absolutePath();
        if (QFileInfo(folder).isDir())
            return folder;
    }
    return m_owner && m_startFolder ? m_startFolder() : QDir::homePath();
}

QString PreviewPage::DialogTitle() const
{
    const QUrl saved = SavedAddressOf(url());
    QString name;
    if (saved.isLocalFile() && previewcopy::IsPreviewFile(saved.toLocalFile()))
        name = Text("Nový dokument");
    else
        name = saved.fileName(QUrl::FullyDecoded);
    if (name.isEmpty())
        name = saved.isLocalFile() ? QDir::toNativeSeparators(saved.toLocalFile()) : saved.toString(QUrl::PrettyDecoded);
    return Text("Stránka %1 říká").arg(name);
}

void PreviewPage::javaScriptAlert(const QUrl& securityOrigin, const QString& message)
{
    Q_UNUSED(securityOrigin);
    messages::Ask(WindowOf(this, m_owner), DialogTitle(), QMessageBox::Information, message, QMessageBox::Ok,
                  QMessageBox::Ok, Qt::PlainText);
}

bool PreviewPage::javaScriptConfirm(const QUrl& securityOrigin, const QString& message)
{
    Q_UNUSED(securityOrigin);
    return messages::Ask(WindowOf(this, m_owner), DialogTitle(), QMessageBox::Question, message,
                         QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, Qt::PlainText) == QMessageBox::Ok;
}

bool PreviewPage::javaScriptPrompt(const QUrl& securityOrigin, const QString& message, const QString& defaultValue,
                                   QString* result)
{
    Q_UNUSED(securityOrigin);
    QInputDialog dialog(WindowOf(this, m_owner));
    dialog.setObjectName(QStringLiteral("PagePrompt"));
    const QString title = DialogTitle();
    dialog.setWindowTitle(title);
    dialog.setLabelText(message);
    // The page's words, shown as they are.
    for (QLabel* label : dialog.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    dialog.setTextValue(defaultValue);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(Text("Storno"));
    // Wide enough for the whole title (the dialog's layout decides its
    // smallest width).
    if (QLayout* layout = dialog.layout())
        layout->addItem(new QSpacerItem(messages::WidthForTitle(dialog, title), 0, QSizePolicy::Minimum,
                                        QSizePolicy::Fixed));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (result)
        *result = dialog.textValue();
    return true;
}

QStringList PreviewPage::chooseFiles(FileSelectionMode mode, const QStringList& oldFiles,
                                     const QStringList& acceptedMimeTypes)
{
    // As a browser does for a file it shows: the chooser starts in the
    // page's folder, not in the program's working folder.
    QFileDialog dialog(WindowOf(this, m_owner));
    dialog.setObjectName(QStringLiteral("PageFileDialog"));
    dialog.setDirectory(PageFolder());
    switch (mode) {
    case FileSelectOpenMultiple:
        dialog.setWindowTitle(Text("Vybrat soubory"));
        dialog.setFileMode(QFileDialog::ExistingFiles);
        break;
    case FileSelectUploadFolder:
        dialog.setWindowTitle(Text("Vybrat složku"));
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        break;
    case FileSelectSave:
        dialog.setWindowTitle(Text("Uložit soubor"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        if (!oldFiles.isEmpty())
            dialog.selectFile(QFileInfo(oldFiles.constFirst()).fileName());
        break;
    default:
        dialog.setWindowTitle(Text("Vybrat soubor"));
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    }
    const QStringList patterns = PatternsOf(acceptedMimeTypes);
    if (!patterns.isEmpty() && mode != FileSelectUploadFolder) {
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        dialog.setNameFilters({Text("Povolené soubory (%1)").arg(patterns.join(QLatin1Char(' '))),
                               Text("Všechny soubory (*)")});
    }
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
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
    PrepareForView(this);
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
    // The size a script asked for in window.open (or later with resizeTo)
    // is the size of the page's view, which fills the window.
    connect(page, &QWebEnginePage::geometryChangeRequested, this, [this](const QRect& geometry) {
        if (geometry.width() > 0 && geometry.height() > 0)
            resize(geometry.size());
    });
    setWindowTitle(Text("Náhled"));
}

void PrepareForView(QWidget* window)
{
    const QString platform = QGuiApplication::platformName();
    const QOpenGLContext* shared = QOpenGLContext::globalShareContext();
    if ((platform != QLatin1String("xcb") && !platform.startsWith(QLatin1String("wayland"))) || !shared ||
        !shared->isValid())
        return;
    // A widget of OpenGL, never shown, asks for that surface.
    auto* surface = new QOpenGLWidget(window);
    surface->setObjectName(QStringLiteral("ViewSurface"));
    surface->hide();
}

void KeepPreviewAddressesOffTheClipboard()
{
    static bool watching = false;
    if (std::exchange(watching, true))
        return;
    QClipboard* clipboard = QApplication::clipboard();
    const auto clean = [clipboard](QClipboard::Mode mode) {
        // Another program's data is not the preview's (nor worth fetching
        // from it). The offscreen platform keeps one clipboard of the
        // program's own, which it never calls owned.
        const bool owned = mode == QClipboard::Clipboard   ? clipboard->ownsClipboard()
                           : mode == QClipboard::Selection ? clipboard->ownsSelection()
                                                           : clipboard->ownsFindBuffer();
        if (!owned && QGuiApplication::platformName() != QLatin1String("offscreen"))
            return;
        // Setting the cleaned data changes the clipboard once more, then
        // with nothing left to clean.
        if (QMimeData* cleaned = WithFileAddresses(clipboard->mimeData(mode)))
            clipboard->setMimeData(cleaned, mode);
    };
    QObject::connect(clipboard, &QClipboard::changed, clipboard, clean);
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
