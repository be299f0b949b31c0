/*
 * Gathers the links of a document's objects, tests one link at a time and writes an edited link
 * back. CollectLinks and ApplyEdit both work through the ObjectLinkList found for an object, so
 * the object a row points to must still exist when its edit is applied. ContextFor takes from the
 * document what the checks need; CheckLink then sorts a link by its form and passes it to CheckWeb
 * or CheckFile without touching the document.
 */
#include "output/linkcheck.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "model/veltranodoc.h"
#include "model/webbase.h"
#include "net/httpclient.h"
#include "platform/cp1252.h"
#include "platform/paths.h"

namespace linkcheck {

std::vector<PageLink> CollectLinks(CVeltranoDoc* doc)
{
    std::vector<PageLink> rows;
    if (!doc)
        return rows;
    for (const auto& obj : doc->GetObjects())
        if (const ObjectLinkList* list = FindObjectLinkList(obj.get()))
            list->collect(obj.get(), rows);
    return rows;
}

Context ContextFor(const CVeltranoDoc* doc)
{
    Context context;
    if (!doc)
        return context;
    // A page without a path leaves pageFolder empty, and CheckFile then answers each relative link
    // with kNotFound.
    if (!doc->GetPathName().IsEmpty())
        context.pageFolder = fromQString(QFileInfo(paths::ToDiskPath(doc->GetPathName())).absolutePath());
    for (const auto& obj : doc->GetObjects()) {
        const CString name = obj->GetAnchorName();
        // Unnamed objects are left out, so the bare link "#", whose name is empty, matches no
        // bookmark gathered here.
        if (!name.IsEmpty())
            context.bookmarks.push_back(name);
    }
    return context;
}

namespace {

bool HasPrefixNoCase(const CString& text, const char* prefix)
{
    return text.Left(static_cast<int>(std::char_traits<char>::length(prefix))).CompareNoCase(prefix) == 0;
}

CString CheckWeb(const CString& link, const Context& context, net::HttpClient& client)
{
    client.setTimeoutSeconds(context.timeoutSeconds);
    // Only the status matters: a large answer is cut short, its status kept.
    client.setMaxBytes(64 * 1024);
    const net::HttpResponse r = client.get(link.str());
    if (r.status == net::HttpStatus::CertificateError)
        return kBadCertificate;
    // A 200 whose body passes the 64 KB limit comes back as TooLarge and still validates; a 404
    // fails whatever its size.
    const bool success = r.httpCode >= 200 && r.httpCode <= 299;
    if (success && (r.status == net::HttpStatus::Ok || r.status == net::HttpStatus::TooLarge))
        return kValidated;
    return kNotFound;
}

CString CheckFile(const CString& link, const Context& context)
{
    QString path;
    if (HasPrefixNoCase(link, "file:")) {
        path = QUrl(toQString(link)).toLocalFile();
    } else {
        // A page-relative address: its query and fragment are no part of the file.
        CString bare = link;
        // The cut comes before percent decoding, so an encoded "#" stays in the file name:
        // "a%23b.html#top" becomes "a%23b.html", then "a#b.html".
        const int cut = bare.FindOneOf("?#");
        if (cut >= 0)
            bare = bare.Left(cut);
        bare.Replace('\\', '/');
        path = QUrl::fromPercentEncoding(paths::ToDiskPath(bare).toUtf8());
        if (QFileInfo(path).isRelative()) {
            if (context.pageFolder.IsEmpty())
                return kNotFound;
            path = QDir(paths::ToDiskPath(context.pageFolder)).filePath(path);
        }
    }
    // isFile is false for a folder, so a link to a directory counts as not found.
    return !path.isEmpty() && QFileInfo(path).isFile() ? kValidated : kNotFound;
}

} // namespace

CString CheckLink(const CString& link, const Context& context, net::HttpClient& client)
{
    if (link.IsEmpty())
        return kNotFound;
    if (link[0] == '#') {
        const CString name = link.Mid(1);
        for (const CString& bookmark : context.bookmarks)
            if (bookmark == name)
                return kValidated;
        return kNotFound;
    }
    if (HasPrefixNoCase(link, "http://") || HasPrefixNoCase(link, "https://"))
        return CheckWeb(link, context, client);
    // Any other scheme (mailto:, ftp:, javascript: ...) cannot be checked here.
    const int colon = link.Find(':');
    const int slash = link.FindOneOf("/\\");
    // A colon at index 1 is a drive letter, as in "C:\a.htm", and one behind a slash belongs to a
    // path, as in "a/b:c"; both go on to CheckFile. "mailto:x" has its colon at 6 and no slash, so
    // it ends here.
    if (colon > 1 && (slash < 0 || colon < slash) && !HasPrefixNoCase(link, "file:"))
        return kNotFound;
    return CheckFile(link, context);
}

bool ApplyEdit(CVeltranoDoc* doc, const PageLink& row)
{
    const ObjectLinkList* list = FindObjectLinkList(row.object);
    if (!list || !list->replace || !list->replace(row.object, row))
        return false;
    if (doc) {
        doc->SetModifiedFlag(TRUE);
        doc->TakeSnapshot();
    }
    return true;
}

} // namespace linkcheck
