#pragma once
// How the edited text reaches the browser engine unchanged, at the address
// of the edited file in its folder, so relative addresses, the page's own
// <base>, links to places in the page and style sheets that select such
// links behave as they do for the saved file, with no copy of the text
// rewritten for the preview.
//
// The engine is handed the page's bytes in memory at the file's own
// "file://" address: the page's scripts then see what the saved file gets
// from "file://" (its location, its origin, fetch() of the files beside
// it), and the engine reads every other file itself, as it reads it for
// the saved file. Nothing is written into the page's folder. The engine
// takes a page that way only up to a size (its limit on an address, which
// the bytes travel in); a page beyond it is served through the preview's
// own address scheme at the same path, where fetch() of the page's files
// is not available.
#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

#include <optional>

class QWebEnginePage;

namespace previewscheme {

// The scheme's name, as in "karnpreview://<editor>/home/u/page.html".
extern const char kScheme[];
// Makes the scheme known to the browser engine; must run before the
// application object is made. Later calls do nothing.
void Register();

// The file address of a preview address, as the saved page gives it
// (other addresses are returned as they are).
QUrl FileUrl(const QUrl& url);

// The content type the engine is told for a file of mimeType whose bytes
// begin with start: the one the engine would find for the same bytes from
// a local file.
// whole tells whether start is all of the bytes.
QByteArray ContentType(const QByteArray& mimeType, const QByteArray& start, bool whole = true);

// A page's bytes as the engine takes them in memory: data and its type as
// QWebEnginePage::setContent wants them.
struct PageInMemory
{
    QByteArray data;
    QString mimeType;
};
// The page html as a page in memory, in the shorter of its two forms; none
// when it is beyond what the engine takes in memory.
std::optional<PageInMemory> InMemory(const QByteArray& html);

// Serves one editor's preview: its text at the address of the page, and
// every other local file the page names from disk, read-only and as the
// engine asks for it, at an address of the same origin, as the engine
// treats the saved page's files alike. A folder is handed to the engine's
// own listing of it. Requests for another editor's address are refused;
// the scheme is local, so no page from the web can ask for a file at all.
// It also keeps the page shown in memory, for every page of the editor's
// preview that asks for the page's file again.
class Server : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT
public:
    // host names this editor in its addresses (letters, digits and '-').
    Server(const QString& host, QObject* parent);

    // Shows the page at pagePath (an absolute path) from now on and returns
    // its scheme address; the engine's request for it waits until Deliver
    // hands over the page's bytes.
    QUrl Begin(const QString& pagePath);
    // Which Begin the bytes made since then belong to.
    int Generation() const { return m_generation; }
    // The bytes of the page that Begin of generation started, with their
    // content type (ContentType), their form in memory (InMemory) and
    // whether the page's file holds exactly these bytes; bytes of an
    // earlier page are dropped.
    void Deliver(int generation, const QByteArray& html, const QByteArray& contentType,
                 std::optional<PageInMemory> memory, bool onDisk = false);
    // Whether the bytes of the page that Begin of generation started are
    // here (and not those of a later one).
    bool Delivered(int generation) const { return generation == m_generation && m_ready; }
    // Shows the page in page at address, the page's file address with any
    // query and fragment: in memory when it fits, else from its file when
    // the file holds the page as shown, else through the scheme.
    void Show(QWebEnginePage* page, const QUrl& address) const;
    // Whether address (with any query and fragment) is the file address of
    // the page shown in memory, so that the engine asking for that file
    // must get the page as shown, not the saved file.
    bool ShowsInMemory(const QUrl& address) const;
    // The scheme's address of the file at fileAddress, where the engine gets
    // the page as the preview shows it (its source, saving it).
    QUrl SchemeUrl(const QUrl& fileAddress) const;
    void requestStarted(QWebEngineUrlRequestJob* job) override;

private:
    // Whether address (with any query and fragment) is the page's file.
    bool IsPage(const QUrl& address) const;
    // The address of the file at path (absolute) as the page refers to it.
    QUrl UrlOf(const QString& path) const;

    QString m_host;
    QUrl m_pageUrl;
    QString m_pagePath;
    QByteArray m_html;
    QByteArray m_contentType;
    std::optional<PageInMemory> m_memory;
    bool m_onDisk = false;
    bool m_ready = false;
    int m_generation = 0;
    // Requests for the page that came before its bytes.
    QList<QPointer<QWebEngineUrlRequestJob>> m_waiting;
};

} // namespace previewscheme
