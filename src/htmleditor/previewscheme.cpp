#include "previewscheme.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStringDecoder>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

#include <algorithm>
#include <utility>

#include "textfile.h"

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
    url.setPath(QDir::cleanPath(path), QUrl::DecodedMode);
    return url;
}

QUrl Server::Begin(const QString& pagePath)
{
    const QFileInfo page(pagePath);
    m_pagePath = QDir::cleanPath(page.absoluteFilePath());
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

void Reply(QWebEngineUrlRequestJob* job, const QByteArray& type, const QByteArray& bytes)
{
    // The buffer shares the bytes, nothing is copied.
    auto* body = new QBuffer(job);
    body->setData(bytes);
    body->open(QIODevice::ReadOnly);
    job->reply(type, body);
}

bool IsAscii(const QByteArray& bytes)
{
    return std::all_of(bytes.cbegin(), bytes.cend(), [](char b) { return uchar(b) < 0x80; });
}

} // namespace

QByteArray ContentType(const QByteArray& mimeType, const QByteArray& bytes)
{
    // The engine takes the charset of a text that names none from its bytes
    // alike for every address, except that it finds UTF-8 only in a local
    // file's: for such a text the preview names it.
    if (mimeType != "text/html" && mimeType != "text/plain")
        return mimeType;
    if (bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") ||
        IsAscii(bytes) || (mimeType == "text/html" && TextFile::DeclaresCharset(QLatin1StringView(bytes))))
        return mimeType;
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString decoded = utf8.decode(bytes);
    return utf8.hasError() ? mimeType : mimeType + ";charset=utf-8";
}

void Server::Deliver(int generation, const QByteArray& html, const QByteArray& contentType)
{
    if (generation != m_generation)
        return;
    m_html = html;
    m_contentType = contentType;
    m_ready = true;
    const auto waiting = std::exchange(m_waiting, {});
    for (const QPointer<QWebEngineUrlRequestJob>& job : waiting) {
        if (job)
            Reply(job, m_contentType, m_html);
    }
}

void Server::requestStarted(QWebEngineUrlRequestJob* job)
{
    const QUrl url = job->requestUrl();
    if (url.host() != m_host || m_pageUrl.isEmpty()) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    const QString path = QDir::cleanPath(url.path(QUrl::FullyDecoded));
    if (path == m_pagePath) {
        // The text as it was when the preview was shown.
        if (m_ready)
            Reply(job, m_contentType, m_html);
        else
            m_waiting.append(job);
        return;
    }
    // Every other local path the page names is served the same way,
    // whichever folder it lies in: one origin for all of them, as the
    // engine treats the saved page's files. Only what the path names is
    // read, and nothing is ever written.
    const QFileInfo file(path);
    if (file.isDir()) {
        // A folder: the engine's own listing of it.
        job->redirect(FileUrl(url));
        return;
    }
    // Regular files only: a device or a pipe would never end.
    if (!path.startsWith(QLatin1Char('/')) || !file.isFile()) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    auto* body = new QFile(path, job);
    if (!body->open(QIODevice::ReadOnly)) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    static const QMimeDatabase types;
    const QByteArray type = types.mimeTypeForFile(path, QMimeDatabase::MatchExtension).name().toLatin1();
    if (type == "text/html" || type == "text/plain") {
        // A text page is read whole: its charset is told from its bytes.
        const QByteArray bytes = body->readAll();
        delete body;
        Reply(job, ContentType(type, bytes), bytes);
        return;
    }
    job->reply(type, body);
}

QUrl FileUrl(const QUrl& url)
{
    if (url.scheme() != QLatin1String(kScheme))
        return url;
    QUrl file = QUrl::fromLocalFile(QDir::cleanPath(url.path(QUrl::FullyDecoded)));
    if (url.path().endsWith(QLatin1Char('/')) && !file.path().endsWith(QLatin1Char('/')))
        file.setPath(file.path() + QLatin1Char('/'));
    file.setQuery(url.query(QUrl::FullyEncoded), QUrl::StrictMode);
    file.setFragment(url.fragment(QUrl::FullyEncoded), QUrl::StrictMode);
    return file;
}

} // namespace previewscheme
