#pragma once
// The preview's pages and the windows they open. A page of the preview
// opens a link in a window of its own (a link the user opens in a new
// window, a link with target="_blank", the page's source); the window shows
// it through the same editor's engine profile, so the preview's addresses
// work there too. A script opens a window only in answer to the user's
// click, as a browser's pop-up blocker lets it, and at the size it asks
// for. Saving the page, a link or a picture asks where and writes there (a
// page as it came, byte for byte). Addresses copied from the preview are
// those of the saved files. The page's script dialogs are the editor's own,
// in Czech, called by the page's file name; its file chooser starts in the
// page's folder.
#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>
#include <functional>
#include <utility>

class QWebEngineDownloadRequest;
class QWebEngineProfile;

namespace previewwindow {

// Every page the preview shows, in its tab or in a window of its own.
class PreviewPage : public QWebEnginePage
{
    Q_OBJECT
public:
    // owner is the editor's main window: new windows belong to it; the
    // dialogs that ask where a file goes start in startFolder().
    PreviewPage(QWebEngineProfile* profile, QWidget* owner, std::function<QString()> startFolder, QObject* parent);

    void triggerAction(WebAction action, bool checked = false) override;
    // The place the user chose for address with Save page, once; empty
    // for any other download.
    QString TakeChosenPath(const QUrl& address);

protected:
    QWebEnginePage* createWindow(WebWindowType type) override;
    void javaScriptAlert(const QUrl& securityOrigin, const QString& message) override;
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& message) override;
    bool javaScriptPrompt(const QUrl& securityOrigin, const QString& message, const QString& defaultValue,
                          QString* result) override;
    QStringList chooseFiles(FileSelectionMode mode, const QStringList& oldFiles,
                            const QStringList& acceptedMimeTypes) override;
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    // The title of the page's script dialogs: the page's file name.
    QString DialogTitle() const;
    // The folder the page's file lies in; the dialogs' start folder for a
    // text never saved.
    QString PageFolder() const;

    // Asks where the page goes and saves it there as it came.
    void SavePageAs();

    QPointer<QWidget> m_owner;
    std::function<QString()> m_startFolder;
    std::pair<QUrl, QString> m_chosen;
};

// A view that offers only the context menu items that work here.
class PreviewView : public QWebEngineView
{
    Q_OBJECT
public:
    using QWebEngineView::QWebEngineView;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
};

// A window showing one page opened from the preview; it goes when closed.
class PreviewWindow : public QWidget
{
    Q_OBJECT
public:
    PreviewWindow(QWebEngineProfile* profile, QWidget* owner, std::function<QString()> startFolder);

    QWebEngineView* View() const { return m_view; }

private:
    PreviewView* m_view = nullptr;
};

// The engine's copies from the preview's pages (a selection, a picture)
// name the pages' files by the saved files' addresses, as every copy of an
// address does: addresses of the preview's own in what the clipboard (or
// the selection) gets are changed to those of the saved files. Clipboard
// data that carries the property kOwnText (the editor's own text) is left
// as it is. Watches the program's clipboard from the first call on.
void KeepPreviewAddressesOffTheClipboard();
inline constexpr char kOwnText[] = "karnhtmlcodeOwnText";

// Gives window, before it is first shown, the surface that the engine's
// view draws on, where widgets are drawn through OpenGL (an X or Wayland
// desktop with a working OpenGL). A window made without it would be made
// anew when a view joins it: another native window (a flicker), frozen
// while it is made. Elsewhere (the offscreen platform) it does nothing.
void PrepareForView(QWidget* window);

// Asks where each download of profile (a saved page, link, picture or
// medium) goes, in a dialog over owner that starts in startFolder(); tells
// the user when a download fails.
void AskWhereDownloadsGo(QWebEngineProfile* profile, QWidget* owner, std::function<QString()> startFolder);

} // namespace previewwindow
