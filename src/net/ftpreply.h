#pragma once
// Helpers shared by the FTP session: collecting the server's reply text and
// turning libcurl's result into the session's status.
#include <curl/curl.h>

#include <string>

#include "net/ftpsession.h"

namespace net::detail {

// Collects the lines of the server's replies as libcurl hands them over and
// keeps the last complete reply, line breaks removed. A multi-line reply
// ("230-Welcome" ... "230 Done") is kept whole.
class ReplyCollector {
public:
    void addLine(const char* data, std::size_t length);
    void clear();
    const std::string& last() const { return m_last; }

private:
    std::string m_current;
    std::string m_last;
};

// What a libcurl result means for the step that produced it. libcurl reports
// a refused folder change as CURLE_REMOTE_ACCESS_DENIED, hence FolderMissing.
FtpStatus StatusFromCurl(CURLcode code);

// A name or path sent inside an FTP command must not smuggle in a second
// command, and must not be empty.
bool IsSafeCommandArgument(const std::string& text);

} // namespace net::detail
