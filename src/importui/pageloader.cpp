/*
 * Finds out whether a source can be loaded, loads it in a hidden browser view and runs a script
 * there that reads the page. The engine answers through callbacks, and PageLoader makes plain
 * blocking calls of them: it starts an operation, then Wait runs a nested event loop until a
 * callback, Abort or the time-out ends it. One loop pointer serves every wait, so only one may run
 * at a time. Load builds on LoadOnly, which also tells the request filter the page's origin before
 * loading.
 */
#include "importui/pageloader.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <memory>

#include "importui/walkerscript.h"
#include "net/httpclient.h"
#include "platform/cp1252.h"

namespace htmlimport {

// Lets through requests for the page's own origin (a local page: local
// files only) and inline data; every other request is blocked.
class OriginInterceptor : public QWebEngineUrlRequestInterceptor
{
public:
    void SetOrigin(const QUrl& url) { m_origin = url; }

    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        const QUrl url = info.requestUrl();
        const QString scheme = url.scheme().toLower();
        if (scheme == "data" || scheme == "blob" || scheme == "about")
            return;
        const QString origin = m_origin.scheme().toLower();
        bool allowed;
        if (origin == "file")
            allowed = scheme == "file";
        else
            allowed = scheme == origin && url.host().compare(m_origin.host(), Qt::CaseInsensitive) == 0 &&
                      url.port(DefaultPort(scheme)) == m_origin.port(DefaultPort(origin));
        if (!allowed)
            info.block(true);
    }

private:
    static int DefaultPort(const QString& scheme) { return scheme == "https" ? 443 : 80; }

    QUrl m_origin;
};

QUrl SourceUrl(const CString& source, bool remote)
{
    CString s = source;
    s.Replace('\\', '/');
    s.Trim();
    if (s.IsEmpty())
        return QUrl();
    const QString text = toQString(s);
    // Text with "://" is taken as an address even when the local choice is set. Otherwise a
    // relative path is resolved against the current folder.
    if (remote || text.contains(QStringLiteral("://")))
        return QUrl::fromUserInput(text);
    return QUrl::fromLocalFile(QFileInfo(text).absoluteFilePath());
}

bool IsReachable(const QUrl& url, int timeoutSeconds, const std::function<bool()>& idle)
{
    if (!url.isValid())
        return false;
    // Answered without waiting, which is why the dialog can pass a time-out of 0 for a local file.
    // A folder is refused.
    if (url.isLocalFile()) {
        const QFileInfo info(url.toLocalFile());
        return info.exists() && info.isFile();
    }
    const QString scheme = url.scheme().toLower();
    if (scheme != "http" && scheme != "https")
        return false;
    net::HttpClient client;
    client.setTimeoutSeconds(timeoutSeconds);
    if (idle)
        client.setIdleCallback(idle);
    // Any answer will do, whatever its status; only a failed transport counts.
    const net::HttpResponse reply = client.get(url.toEncoded().toStdString());
    return reply.ok() || reply.status == net::HttpStatus::HttpError;
}

bool EngineHelperFound()
{
    const QString named = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
    // A path set in the environment decides alone; the other folders are not tried when it fails.
    if (!named.isEmpty())
        return QFileInfo(named).isExecutable();
    const QString own = QCoreApplication::applicationDirPath();
    for (const QString& folder : {QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath), own, own + "/bin"}) {
        if (QFileInfo(folder + QStringLiteral("/QtWebEngineProcess")).isExecutable())
            return true;
    }
    return false;
}

PageLoader::PageLoader(int width, int height, QObject* parent)
    : QObject(parent), m_profile(std::make_unique<QWebEngineProfile>()),
      m_interceptor(std::make_unique<OriginInterceptor>())
{
    // A profile without a name keeps nothing on disk.
    m_profile->setUrlRequestInterceptor(m_interceptor.get());
    m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    m_view = std::make_unique<QWebEngineView>();
    // The view is the page's parent, so resetting the view in the destructor deletes the page too.
    auto* page = new QWebEnginePage(m_profile.get(), m_view.get());
    QWebEngineSettings* s = page->settings();
    // This switches off scripts in the page's own world; those the loader runs in ApplicationWorld
    // still work.
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::AutoLoadImages, true);
    m_view->setPage(page);
    // Must be set before show(), or the window would appear on screen.
    m_view->setAttribute(Qt::WA_DontShowOnScreen);
    m_view->resize(width, height);
    m_view->show();
}

PageLoader::~PageLoader()
{
    // The page goes before the profile it was made with, and the profile
    // lets go of the interceptor before that goes.
    m_view.reset();
    // Members are destroyed in reverse order of declaration, so the interceptor goes before the
    // profile that points to it.
    m_profile->setUrlRequestInterceptor(nullptr);
}

QString PageLoader::WalkerScript()
{
    return QString::fromUtf8(kWalkerScript);
}

void PageLoader::Abort()
{
    // The flag stays set until the next LoadOnly clears it, so a caller must check Aborted()
    // before starting a load, as RunImport does. quit() ends the loop with code 0, which is why
    // Wait tests the flag too.
    m_aborted = true;
    if (m_loop)
        m_loop->quit();
}

bool PageLoader::Wait(int timeoutSeconds)
{
    QEventLoop loop;
    m_loop = &loop;
    // Code 1 marks the time-out. The loop is the timer's context, so a timer left over from a
    // finished wait is dropped with it.
    QTimer::singleShot(timeoutSeconds * 1000, &loop, [&loop] { loop.exit(1); });
    const int code = loop.exec();
    m_loop = nullptr;
    return code == 0 && !m_aborted;
}

bool PageLoader::LoadOnly(const QUrl& url, int timeoutSeconds)
{
    if (!url.isValid())
        return false;
    m_aborted = false;
    m_interceptor->SetOrigin(url);
    bool ok = false;
    const auto connection = connect(m_view->page(), &QWebEnginePage::loadFinished, this, [this, &ok](bool done) {
        ok = done;
        if (m_loop)
            m_loop->quit();
    });
    const qint64 started = QDateTime::currentMSecsSinceEpoch();
    m_view->load(url);
    bool finished = Wait(timeoutSeconds);
    // The handler writes to the local ok, so it must be gone before this method returns; the
    // signal that Stop may cause is then not heard either.
    disconnect(connection);
    if (!finished && !m_aborted) {
        // Still loading at the time-out: mostly a picture whose server does
        // not answer. The load stops; a document of this load that was read
        // in full is taken as it stands, its missing pictures at the sizes
        // it gives them.
        m_view->page()->triggerAction(QWebEnginePage::Stop);
        auto state = std::make_shared<QStringList>();
        auto waiting = std::make_shared<bool>(true);   // a late answer ends no later wait
        m_view->page()->runJavaScript(
            QStringLiteral("[document.readyState, String(performance.timeOrigin), document.URL]"),
            QWebEngineScript::ApplicationWorld, [this, state, waiting](const QVariant& v) {
                *state = v.toStringList();
                if (*waiting && m_loop)
                    m_loop->quit();
            });
        const bool answered = Wait(5);
        *waiting = false;
        // The view may still hold an earlier document, so the answer must come from one that has
        // been parsed, began no more than 20 ms before this load and has the requested address,
        // fragments aside. The size is tested first because an answer that is no list leaves state
        // empty.
        if (answered && state->size() == 3 && state->at(0) != QLatin1String("loading") &&
            state->at(1).toDouble() >= static_cast<double>(started - 20) &&
            QUrl(state->at(2)).adjusted(QUrl::RemoveFragment) == url.adjusted(QUrl::RemoveFragment)) {
            finished = true;
            ok = true;
        }
    }
    return finished && ok;
}

bool PageLoader::Load(const QUrl& url, QByteArray& json, int timeoutSeconds)
{
    json.clear();
    if (!LoadOnly(url, timeoutSeconds))
        return false;
    // The answer lands in members: a late one after a time-out finds them.
    const int run = ++m_run;
    m_json.clear();
    m_answered = false;
    m_view->page()->runJavaScript(WalkerScript(), QWebEngineScript::ApplicationWorld, [this, run](const QVariant& v) {
        // An answer to an earlier run must neither fill m_json nor end the present wait.
        if (run != m_run)
            return;
        m_json = v.toString().toUtf8();
        m_answered = true;
        if (m_loop)
            m_loop->quit();
    });
    // The walker gets the full time-out again, so Load can take about twice timeoutSeconds, plus
    // the five seconds of the check in LoadOnly.
    if (!Wait(timeoutSeconds) || !m_answered)
        return false;
    json = m_json;
    return !json.isEmpty();
}

} // namespace htmlimport
