#pragma once
// Gathers the links of a page's objects and checks whether each one leads
// somewhere: a web address answers with a 2xx status (its port used, https
// certificates verified), a local file exists beside the page, a bookmark
// ("#name") is on the page.
#include <functional>
#include <vector>

#include "model/objectlinks.h"
#include "platform/cstring.h"

class CVeltranoDoc;

namespace net {
class HttpClient;
}

namespace linkcheck {

inline constexpr const char* kNotVerified = "Not Verified";
inline constexpr const char* kVerifying = "Verifying...";
inline constexpr const char* kValidated = "Validated URL";
inline constexpr const char* kNotFound = "URL not found";
inline constexpr const char* kBadCertificate = "Certificate not trusted";

// Every link of the page's objects, object by object in document order.
std::vector<PageLink> CollectLinks(CVeltranoDoc* doc);

struct Context
{
    CString pageFolder;            // where relative file links are looked for
    std::vector<CString> bookmarks;
    int timeoutSeconds = 15;
};

// The folder of the saved page and its bookmark names.
Context ContextFor(const CVeltranoDoc* doc);

// One of the status texts above (never kNotVerified or kVerifying).
CString CheckLink(const CString& link, const Context& context, net::HttpClient& client);

// Writes a row's changed link and target into its object, marks the page
// modified and takes one undo step; false when the place is gone.
bool ApplyEdit(CVeltranoDoc* doc, const PageLink& row);

} // namespace linkcheck
