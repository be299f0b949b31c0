/*
 * Turns a picture address into the path of a local file, with an empty string for every failure.
 * Web pictures are downloaded into numbered folders below m_folder, while local ones are returned
 * at their own path and only when m_localFiles is set.
 */
#include "import/picturefetch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "net/httpclient.h"
#include "platform/cp1252.h"
#include "platform/paths.h"

namespace htmlimport {

TemporaryPictureFetcher::TemporaryPictureFetcher(int timeoutSeconds) : m_client(std::make_unique<net::HttpClient>())
{
    m_client->setTimeoutSeconds(timeoutSeconds);
}

// Defined where HttpClient is a complete type, which the unique_ptr needs to delete it.
TemporaryPictureFetcher::~TemporaryPictureFetcher() = default;

void TemporaryPictureFetcher::SetIdleCallback(std::function<bool()> idle) { m_client->setIdleCallback(std::move(idle)); }

CString TemporaryPictureFetcher::Fetch(const CString& address, const CString& bareName)
{
    // An empty name ends the fetch for local pictures too, although their path does not use it.
    const CString name = paths::BareFileName(bareName);
    if (!m_folder.isValid() || name.IsEmpty())
        return CString();
    const QUrl url(toQString(address));
    const QString scheme = url.scheme().toLower();
    if (scheme == "http" || scheme == "https") {
        // One folder per picture: two pictures of one name from different
        // folders of the site do not meet here.
        const QString folder = m_folder.path() + QStringLiteral("/%1").arg(++m_count);
        if (!QDir().mkpath(folder))
            return CString();
        const QString target = folder + '/' + toQString(name);
        const net::HttpResponse reply = m_client->get(url.toEncoded().toStdString());
        if (!reply.ok())
            return CString();
        QFile out(target);
        // A short write or failed flush counts as failure, so the path of a truncated picture is
        // not returned.
        if (!out.open(QIODevice::WriteOnly) || out.write(reply.body) != reply.body.size() || !out.flush())
            return CString();
        return paths::FromDiskPath(target);
    }
    if (!m_localFiles)
        return CString();
    // A local picture is read where it is; only its bytes are copied on.
    QString local;
    if (scheme == "file")
        local = url.toLocalFile();
    else if (paths::IsAbsolute(address) && !paths::IsWebAddress(address))
        local = paths::ToDiskPath(address);
    const QFileInfo info(local);
    // Other schemes, such as data:, leave local empty and end here, as do folders and missing
    // files.
    if (local.isEmpty() || !info.isFile())
        return CString();
    return paths::FromDiskPath(info.absoluteFilePath());
}

} // namespace htmlimport
