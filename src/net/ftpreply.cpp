#include "net/ftpreply.h"

#include <cctype>

namespace net::detail {

namespace {

// "ddd " ends a reply; "ddd-" opens a multi-line one that ends with "ddd ".
bool StartsWithCode(const std::string& line)
{
    if (line.size() < 3)
        return false;
    for (int i = 0; i < 3; ++i)
        if (!std::isdigit(static_cast<unsigned char>(line[i])))
            return false;
    return true;
}

bool EndsReply(const std::string& line)
{
    return StartsWithCode(line) && (line.size() == 3 || line[3] == ' ');
}

} // namespace

void ReplyCollector::addLine(const char* data, std::size_t length)
{
    std::string line;
    line.reserve(length);
    for (std::size_t i = 0; i < length; ++i)
        if (data[i] != '\r' && data[i] != '\n')
            line += data[i];
    // Text without a reply code belongs only inside a multi-line reply; libcurl
    // also passes header lines of its own making, which are no reply.
    if (m_current.empty() && !StartsWithCode(line))
        return;
    m_current += line;
    if (EndsReply(line)) {
        m_last = std::move(m_current);
        m_current.clear();
    }
}

void ReplyCollector::clear()
{
    m_current.clear();
    m_last.clear();
}

FtpStatus StatusFromCurl(CURLcode code)
{
    switch (code) {
    case CURLE_OK:
        return FtpStatus::Ok;
    case CURLE_COULDNT_RESOLVE_HOST:
        return FtpStatus::HostNotFound;
    case CURLE_COULDNT_CONNECT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
        return FtpStatus::CannotConnect;
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_FTP_ACCEPT_TIMEOUT:
        return FtpStatus::Timeout;
    case CURLE_LOGIN_DENIED:
        return FtpStatus::LoginFailed;
    case CURLE_REMOTE_ACCESS_DENIED:  // libcurl's result for a refused CWD
        return FtpStatus::FolderMissing;
    case CURLE_UPLOAD_FAILED:
    case CURLE_QUOTE_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_REMOTE_DISK_FULL:
        return FtpStatus::WriteFailed;
    case CURLE_READ_ERROR:
        return FtpStatus::LocalFileError;
    case CURLE_ABORTED_BY_CALLBACK:
        return FtpStatus::Cancelled;
    default:
        return FtpStatus::Failed;
    }
}

bool IsSafeCommandArgument(const std::string& text)
{
    if (text.empty())
        return false;
    for (char ch : text)
        if (ch == '\r' || ch == '\n' || ch == '\0')
            return false;
    return true;
}

} // namespace net::detail
