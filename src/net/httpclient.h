#pragma once
// Small HTTP(S) requests with a size limit and a time limit: a GET that
// returns the body, and a POST of form fields. Like FtpSession, it calls an
// idle callback while it waits so a window stays painted.
#include <QByteArray>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace net {

enum class HttpStatus {
    Ok,             // a 2xx answer, body complete
    CannotConnect,
    HostNotFound,
    Timeout,        // the whole request took longer than the time limit
    TooLarge,       // the body passed the size limit; nothing is returned
    HttpError,      // the server answered with a status of 400 or more
    Cancelled,
    CertificateError,  // the peer's TLS certificate could not be verified
    Failed,         // bad URL, refused scheme, too many redirects, TLS ...
};

const char* ToString(HttpStatus status);

struct HttpResponse {
    HttpStatus status = HttpStatus::Failed;
    long httpCode = 0;      // the server's status code, 0 when none came
    QByteArray body;        // empty unless status is Ok or HttpError
    std::string detail;     // libcurl's description of a failure

    bool ok() const { return status == HttpStatus::Ok; }
};

class HttpClient {
public:
    using Idle = std::function<bool()>;
    using Fields = std::vector<std::pair<std::string, std::string>>;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void setTimeoutSeconds(int seconds);   // whole request; default 60
    void setMaxBytes(qint64 bytes);        // body limit; default 16 MB
    void setUserAgent(const std::string& agent);
    void setIdleCallback(Idle idle);

    // Only http:// and https:// URLs, also after a redirect (at most 5).
    HttpResponse get(const std::string& url);
    // Sends the fields as application/x-www-form-urlencoded.
    HttpResponse postForm(const std::string& url, const Fields& fields);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace net
