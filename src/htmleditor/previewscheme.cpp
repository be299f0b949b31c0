#include "previewscheme.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStringDecoder>
#include <QWebEnginePage>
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
    m_memory.reset();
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

// The start of a longer text without a character cut at its end, so what
// is left is valid UTF-8 exactly when the whole text may be.
QByteArrayView WithoutCutCharacter(QByteArrayView start)
{
    // The last lead byte within the last four, and the length it announces.
    for (qsizetype back = 1; back <= std::min<qsizetype>(4, start.size()); ++back) {
        const uchar b = uchar(start[start.size() - back]);
        if ((b & 0xC0) == 0x80)
            continue;
        const qsizetype length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        return length > back ? start.first(start.size() - back) : start;
    }
    return start;
}

} // namespace

QByteArray ContentType(const QByteArray& mimeType, const QByteArray& start, bool whole)
{
    // The engine takes the charset of a text that names none from its bytes
    // alike for every address, except that it finds UTF-8 only in a local
    // file's: for such a text the preview names it. Of a long file only its
    // start is looked at, as the engine looks at the start of what it gets.
    if (mimeType != "text/html" && mimeType != "text/plain")
        return mimeType;
    if (start.startsWith("\xEF\xBB\xBF") || start.startsWith("\xFF\xFE") || start.startsWith("\xFE\xFF") ||
        IsAscii(start) || (mimeType == "text/html" && TextFile::DeclaresCharset(QLatin1StringView(start))))
        return mimeType;
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString decoded = utf8.decode(whole ? QByteArrayView(start) : WithoutCutCharacter(start));
    return utf8.hasError() ? mimeType : mimeType + ";charset=utf-8";
}

std::optional<PageInMemory> InMemory(const QByteArray& html)
{
    // The page travels to the engine in a "data:" address, which it takes
    // up to 2 MiB characters long (kept a little below here). The engine
    // percent-encodes the data: every byte but a letter, a digit and "-._~"
    // takes three characters. In Base64 three bytes take four, of which
    // "+", "/" and "=" take three again.
    constexpr qsizetype kLongestAddress = 2 * 1024 * 1024 - 1024;
    const auto encodedLength = [](const QByteArray& bytes) {
        qsizetype length = bytes.size();
        for (const char c : bytes) {
            const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                              c == '-' || c == '.' || c == '_' || c == '~';
            if (!kept)
                length += 2;
        }
        return length;
    };
    const QString plainType = QStringLiteral("text/html");
    if (QByteArrayLiteral("data:").size() + plainType.size() + 1 + encodedLength(html) <= kLongestAddress)
        return PageInMemory{html, plainType};
    // Base64 is never shorter than four characters for three bytes.
    if (html.size() / 3 * 4 > kLongestAddress)
        return std::nullopt;
    const QString base64Type = QStringLiteral("text/html;base64");
    QByteArray base64 = html.toBase64();
    if (QByteArrayLiteral("data:").size() + base64Type.size() + 1 + encodedLength(base64) <= kLongestAddress)
        return PageInMemory{std::move(base64), base64Type};
    return std::nullopt;
}

void Server::Deliver(int generation, const QByteArray& html, const QByteArray& contentType,
                     std::optional<PageInMemory> memory, bool onDisk)
{
    if (generation != m_generation)
        return;
    m_html = html;
    m_contentType = contentType;
    m_memory = std::move(memory);
    m_onDisk = onDisk;
    m_ready = true;
    const auto waiting = std::exchange(m_waiting, {});
    for (const QPointer<QWebEngineUrlRequestJob>& job : waiting) {
        if (job)
            Reply(job, m_contentType, m_html);
    }
}

bool Server::ShowsInMemory(const QUrl& address) const
{
    return m_ready && m_memory && IsPage(address);
}

bool Server::IsPage(const QUrl& address) const
{
    return address.isLocalFile() && QDir::cleanPath(address.toLocalFile()) == m_pagePath;
}

QUrl Server::SchemeUrl(const QUrl& fileAddress) const
{
    QUrl url = UrlOf(fileAddress.toLocalFile());
    url.setQuery(fileAddress.query(QUrl::FullyEncoded), QUrl::StrictMode);
    url.setFragment(fileAddress.fragment(QUrl::FullyEncoded), QUrl::StrictMode);
    return url;
}

void Server::Show(QWebEnginePage* page, const QUrl& address) const
{
    if (ShowsInMemory(address))
        page->setContent(m_memory->data, m_memory->mimeType, address);
    else if (m_ready && m_onDisk && IsPage(address))
        // Too large for memory, but the file holds the page as shown: the
        // engine opens the file itself, and its scripts get what they get
        // from the saved file.
        page->load(address);
    else
        page->load(SchemeUrl(address));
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
    // The engine reads the file as it goes, on a thread of its own, so a
    // file of any size neither holds up the window nor is kept whole in
    // memory. Only the start of a text is read here, for its charset.
    constexpr qint64 kTextStart = 64 * 1024;
    const bool text = type == "text/html" || type == "text/plain";
    job->reply(text ? ContentType(type, body->peek(kTextStart), body->size() <= kTextStart) : type, body);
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
