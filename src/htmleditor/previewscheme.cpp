#include "previewscheme.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

#include <utility>

namespace previewscheme {

const char kScheme[] = "karnpreview";

void Register()
{
    if (!QWebEngineUrlScheme::schemeByName(kScheme).name().isEmpty())
        return;
    QWebEngineUrlScheme scheme(kScheme);
    // A host names the editor, so two editors' pages never share an origin;
    // the path is the file's own path.
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // As for a file: a secure context, reachable only from local pages, and
    // allowed to show the local files a saved page may name by file address.
    // "View page source" shows the text the user wrote.
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalScheme |
                    QWebEngineUrlScheme::LocalAccessAllowed | QWebEngineUrlScheme::ViewSourceAllowed);
    QWebEngineUrlScheme::registerScheme(scheme);
}

Server::Server(const QString& host, QObject* parent) : QWebEngineUrlSchemeHandler(parent), m_host(host.toLower()) {}

QUrl Server::UrlOf(const QString& path) const
{
    QUrl url;
    url.setScheme(QString::fromLatin1(kScheme));
    url.setHost(m_host);
    url.setPath(QDir::cleanPath(path));
    return url;
}

QUrl Server::Begin(const QString& pagePath)
{
    const QFileInfo page(pagePath);
    m_pagePath = QDir::cleanPath(page.absoluteFilePath());
    const QString folder = QFileInfo(page.absolutePath()).canonicalFilePath();
    m_folder = folder.isEmpty() ? QString() : (folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
    m_html.clear();
    m_ready = false;
    ++m_generation;
    // Requests for the page before this one go unanswered otherwise.
    for (const QPointer<QWebEngineUrlRequestJob>& job : std::exchange(m_waiting, {})) {
        if (job)
            job->fail(QWebEngineUrlRequestJob::RequestAborted);
    }
    m_pageUrl = UrlOf(m_pagePath);
    return m_pageUrl;
}

namespace {

void Reply(QWebEngineUrlRequestJob* job, const QByteArray& html)
{
    // The buffer shares the bytes, nothing is copied.
    auto* body = new QBuffer(job);
    body->setData(html);
    body->open(QIODevice::ReadOnly);
    job->reply(QByteArrayLiteral("text/html"), body);
}

} // namespace

void Server::Deliver(int generation, const QByteArray& html)
{
    if (generation != m_generation)
        return;
    m_html = html;
    m_ready = true;
    const auto waiting = std::exchange(m_waiting, {});
    for (const QPointer<QWebEngineUrlRequestJob>& job : waiting) {
        if (job)
            Reply(job, m_html);
    }
}

void Server::requestStarted(QWebEngineUrlRequestJob* job)
{
    const QUrl url = job->requestUrl();
    if (url.host() != m_host || m_pageUrl.isEmpty()) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    const QString path = QDir::cleanPath(url.path());
    if (path == m_pagePath) {
        // The text as it was when the preview was shown.
        if (m_ready)
            Reply(job, m_html);
        else
            m_waiting.append(job);
        return;
    }
    const QFileInfo file(path);
    const QString real = file.canonicalFilePath();
    if (real.isEmpty()) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    if (m_folder.isEmpty() || !real.startsWith(m_folder)) {
        // Not this folder's: the engine's file handling decides, as it does
        // for the saved page.
        job->redirect(QUrl::fromLocalFile(path));
        return;
    }
    if (!QFileInfo(real).isFile()) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    auto* body = new QFile(real, job);
    if (!body->open(QIODevice::ReadOnly)) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    static const QMimeDatabase types;
    job->reply(types.mimeTypeForFile(real, QMimeDatabase::MatchExtension).name().toLatin1(), body);
}

} // namespace previewscheme
