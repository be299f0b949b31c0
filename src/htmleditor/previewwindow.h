#pragma once
// The preview's pages and the windows they open. A page of the preview
// opens a link in a window of its own (a link the user opens in a new
// window, a link with target="_blank", the page's source); the window shows
// it through the same editor's engine profile, so the preview's addresses
// work there too. Saving the page, a link or a picture asks where and writes
// there (a page as it came, byte for byte). Addresses copied from the
// preview are those of the saved files.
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
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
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

// Asks where each download of profile (a saved page, link, picture or
// medium) goes, in a dialog over owner that starts in startFolder(); tells
// the user when a download fails.
void AskWhereDownloadsGo(QWebEngineProfile* profile, QWidget* owner, std::function<QString()> startFolder);

} // namespace previewwindow
