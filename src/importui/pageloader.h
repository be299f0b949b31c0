#pragma once
// Loads a page into an offscreen browser engine view of a fixed size, with
// the page's own scripts and plug-ins off and no request leaving for any
// address but the page's own, and returns what the element walker reads of
// the laid-out page as JSON.
#include <QByteArray>
#include <QObject>
#include <QUrl>
#include <functional>
#include <memory>

#include "platform/cstring.h"

class QEventLoop;
class QWebEngineProfile;
class QWebEngineView;

namespace htmlimport {

class OriginInterceptor;

// The address to load for a source of the import dialog: a local path
// (with '\' read as '/') or a web address; invalid when empty.
QUrl SourceUrl(const CString& source, bool remote);

// Whether the browser engine's helper program is where the engine looks for
// it (the path the environment names, else Qt's folder of helper programs
// or the program's own folder). Without it, starting the engine ends the
// whole program.
bool EngineHelperFound();

// Whether the source can be loaded at all: a local file exists; a web
// address answers (at its own port) without a transport error. idle runs
// while it waits; its false cancels the request.
bool IsReachable(const QUrl& url, int timeoutSeconds, const std::function<bool()>& idle = {});

class PageLoader : public QObject
{
    Q_OBJECT
public:
    explicit PageLoader(int width = 1000, int height = 700, QObject* parent = nullptr);
    ~PageLoader() override;

    // Loads the page and runs the walker; false on a failed load, a time-out
    // or Abort(). Window messages are processed while it waits. A page whose
    // document is read but whose pictures are still loading at the time-out
    // is walked as it stands.
    bool Load(const QUrl& url, QByteArray& json, int timeoutSeconds = 60);
    // Loads the page only: what the engine alone takes.
    bool LoadOnly(const QUrl& url, int timeoutSeconds = 60);
    void Abort();
    bool Aborted() const { return m_aborted; }

    // The walker script that Load runs.
    static QString WalkerScript();

private:
    bool Wait(int timeoutSeconds);

    std::unique_ptr<QWebEngineProfile> m_profile;
    std::unique_ptr<OriginInterceptor> m_interceptor;
    std::unique_ptr<QWebEngineView> m_view;
    QEventLoop* m_loop = nullptr;
    bool m_aborted = false;
    int m_run = 0;
    bool m_answered = false;
    QByteArray m_json;
};

} // namespace htmlimport
