#pragma once
// Drives the preview tab's browser engine: showing the preview, waiting for
// loads and asking the shown page through its scripts.
#include <QString>
#include <QUrl>
#include <functional>

class QMenu;
class QWebEngineView;
class TfrmHlavni;

namespace editortest {

// Switches to the preview tab and waits until the engine has loaded it.
bool ShowPreview(TfrmHlavni* form);
// The value of script in the page view shows, as text.
QString Dom(QWebEngineView* view, const QString& script);
QString Dom(TfrmHlavni* form, const QString& script);
// Runs start and waits until view has loaded what it started.
bool Loaded(QWebEngineView* view, const std::function<void()>& start);
// Loads url in view and waits for it.
bool Load(QWebEngineView* view, const QUrl& url);
// Clicks the element of the page of view that selector finds, with the
// mouse, as a user does (holding modifiers); false when there is no such
// element.
bool ClickAt(QWebEngineView* view, const QString& selector, Qt::KeyboardModifiers modifiers = {});
// Right-clicks the page of view near the start of the element that selector
// finds and returns the context menu it opens (null when none opened).
QMenu* ContextMenuAt(QWebEngineView* view, const QString& selector);
// Writes a one-colour picture of the given size, its folders made.
bool SavePicture(const QString& path, int width, int height);

} // namespace editortest
