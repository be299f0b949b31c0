#pragma once
// The importer's picture fetcher: http and https addresses are downloaded,
// each into a private temporary folder of its own under the cleaned name it
// is given, so that nothing the remote side names decides where a file
// lands; local files and file:// addresses are read where they are, unless
// the page came from the web (SetLocalFiles(false)).
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "import/htmlimporter.h"

namespace net {
class HttpClient;
}

namespace htmlimport {

class TemporaryPictureFetcher : public PictureFetcher
{
public:
    explicit TemporaryPictureFetcher(int timeoutSeconds = 30);
    ~TemporaryPictureFetcher() override;

    CString Fetch(const CString& address, const CString& bareName) override;
    // Runs while a download waits; its false cancels the download.
    void SetIdleCallback(std::function<bool()> idle);
    // Whether local paths and file:// addresses are read at all; a page
    // from the web may not name the user's own files.
    void SetLocalFiles(bool allowed) { m_localFiles = allowed; }

private:
    QTemporaryDir m_folder;
    std::unique_ptr<net::HttpClient> m_client;
    int m_count = 0;
    bool m_localFiles = true;
};

} // namespace htmlimport
