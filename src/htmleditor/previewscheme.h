#pragma once
// The preview's own address scheme: the browser engine asks the editor for
// the page, so the edited text reaches the engine as it is, at an address
// inside the edited file's folder. Relative addresses, the page's own
// <base>, links to places in the page and style sheets that select such
// links then behave as they do for the saved file, with no copy of the text
// rewritten for the preview.
#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

namespace previewscheme {

// The scheme's name, as in "karnpreview://<editor>/home/u/page.html".
extern const char kScheme[];
// Makes the scheme known to the browser engine; must run before the
// application object is made. Later calls do nothing.
void Register();

// Serves one editor's preview: its text at the address of the page, and
// every other local file the page names from disk, read-only, at an
// address of the same origin, as the engine treats the saved page's files
// alike. A folder is handed to the engine's own listing of it. Requests for
// another editor's address are refused; the scheme is local, so no page
// from the web can ask for a file at all.
// The file address of a preview address, as the saved page gives it
// (other addresses are returned as they are).
QUrl FileUrl(const QUrl& url);

// The content type the engine is told for a file of mimeType with bytes:
// the one the engine would find for the same bytes from a local file.
QByteArray ContentType(const QByteArray& mimeType, const QByteArray& bytes);

class Server : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT
public:
    // host names this editor in its addresses (letters, digits and '-').
    Server(const QString& host, QObject* parent);

    // Shows the page at pagePath (an absolute path) from now on and returns
    // its address; the engine's request for it waits until Deliver hands
    // over the page's bytes, so the address may be loaded at once.
    QUrl Begin(const QString& pagePath);
    // Which Begin the bytes made since then belong to.
    int Generation() const { return m_generation; }
    // The bytes of the page that Begin of generation started, with their
    // content type (ContentType); bytes of an earlier page are dropped.
    void Deliver(int generation, const QByteArray& html, const QByteArray& contentType);
    void requestStarted(QWebEngineUrlRequestJob* job) override;

private:
    // The address of the file at path (absolute) as the page refers to it.
    QUrl UrlOf(const QString& path) const;

    QString m_host;
    QUrl m_pageUrl;
    QString m_pagePath;
    QByteArray m_html;
    QByteArray m_contentType;
    bool m_ready = false;
    int m_generation = 0;
    // Requests for the page that came before its bytes.
    QList<QPointer<QWebEngineUrlRequestJob>> m_waiting;
};

} // namespace previewscheme
