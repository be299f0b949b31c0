/*
 * Performs HTTP GET and form POST requests through libcurl and turns each outcome into a status,
 * response code, body and error text. Both kinds of request end in Impl::perform, which sets every
 * option afresh, runs the transfer and collects the body in a Sink on its own stack. The setters
 * only store values, which take effect at the next request. The libcurl handles and the error
 * buffer are shared by all requests of one client, so a client can carry only one request at a
 * time.
 */
#include "net/httpclient.h"

#include <curl/curl.h>

#include "net/curlrun.h"

namespace net {

namespace {

struct Sink {
    QByteArray body;
    qint64 limit = 0;
    bool tooLarge = false;
};

// The test comes before the append, so the body never grows past the limit: with a limit of 100
// and 90 bytes held, a piece of 10 is kept and a piece of 11 ends the transfer. This also covers
// replies that declare no length and compressed ones, whose size counts here after unpacking.
size_t OnBody(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    if (sink->body.size() + static_cast<qint64>(n) > sink->limit) {
        sink->tooLarge = true;
        return 0;  // libcurl stops with CURLE_WRITE_ERROR
    }
    sink->body.append(data, static_cast<qsizetype>(n));
    return n;
}

HttpStatus StatusFromCurl(CURLcode code)
{
    switch (code) {
    case CURLE_OK: return HttpStatus::Ok;
    case CURLE_COULDNT_RESOLVE_HOST: return HttpStatus::HostNotFound;
    case CURLE_COULDNT_CONNECT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING: return HttpStatus::CannotConnect;
    case CURLE_OPERATION_TIMEDOUT: return HttpStatus::Timeout;
    case CURLE_FILESIZE_EXCEEDED: return HttpStatus::TooLarge;
    case CURLE_ABORTED_BY_CALLBACK: return HttpStatus::Cancelled;
    case CURLE_PEER_FAILED_VERIFICATION: return HttpStatus::CertificateError;
    default: return HttpStatus::Failed;
    }
}

} // namespace

const char* ToString(HttpStatus status)
{
    switch (status) {
    case HttpStatus::Ok: return "Ok";
    case HttpStatus::CannotConnect: return "CannotConnect";
    case HttpStatus::HostNotFound: return "HostNotFound";
    case HttpStatus::Timeout: return "Timeout";
    case HttpStatus::TooLarge: return "TooLarge";
    case HttpStatus::HttpError: return "HttpError";
    case HttpStatus::Cancelled: return "Cancelled";
    case HttpStatus::CertificateError: return "CertificateError";
    case HttpStatus::Failed: return "Failed";
    }
    return "?";
}

// The handles stay null until a request needs them, so a client that is never used does not load
// libcurl.
struct HttpClient::Impl {
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};
    long timeoutSeconds = 60;
    qint64 maxBytes = 16 * 1024 * 1024;
    std::string userAgent = "Veltrano";
    Idle idle;

    ~Impl()
    {
        if (multi)
            curlapi::multi_cleanup(multi);
        if (easy)
            curlapi::easy_cleanup(easy);
    }

    // Loads libcurl and makes the handles on the first request. False, with
    // *error saying why, when libcurl cannot be used.
    bool start(std::string* error)
    {
        if (easy && multi)
            return true;
        if (!curlapi::Load(error))
            return false;
        // A handle made by an earlier attempt that failed halfway is kept, so trying again creates
        // only the missing one.
        if (!easy)
            easy = curlapi::easy_init();
        if (!multi)
            multi = curlapi::multi_init();
        if (!easy || !multi) {
            *error = "libcurl could not start";
            return false;
        }
        return true;
    }

    HttpResponse perform(const std::string& url, const std::string* postBody)
    {
        std::string why;
        if (!start(&why))
            return {HttpStatus::Failed, 0, {}, why};
        if (!easy || !multi)
            return {HttpStatus::Failed, 0, {}, "libcurl could not start"};
        Sink sink;
        sink.limit = maxBytes;
        // Clears what the previous request set, so a GET after a POST does not send the old form
        // again and the pointer to the previous, now dead, Sink is dropped. Any option needed must
        // therefore be set below this line.
        curlapi::easy_reset(easy);
#if LIBCURL_VERSION_NUM >= 0x075500
        // The limit applies to the first address and to redirects alike, so a redirect to an ftp
        // or file address fails.
        curlapi::easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curlapi::easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
        curlapi::easy_setopt(easy, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
        curlapi::easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
        curlapi::easy_setopt(easy, CURLOPT_URL, url.c_str());
        curlapi::easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curlapi::easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curlapi::easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        // Bounds the whole request, redirects and body included, not just silence: at 60 seconds a
        // slow download is cut off even while data still arrives.
        curlapi::easy_setopt(easy, CURLOPT_TIMEOUT, timeoutSeconds);
        curlapi::easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, timeoutSeconds);
        // A declared length over the limit is refused before any body arrives.
        curlapi::easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
        curlapi::easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curlapi::easy_setopt(easy, CURLOPT_USERAGENT, userAgent.c_str());
        curlapi::easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
        curlapi::easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
        curlapi::easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
        if (postBody)
            curlapi::easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, postBody->c_str());
        // libcurl may fail without writing a message, and text left from an earlier request would
        // then be reported as this one's.
        errorText[0] = '\0';

        const CURLcode code = detail::RunTransfer(multi, easy, idle, true);
        HttpResponse r;
        curlapi::easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.httpCode);
        // The flag must win over the code, because a stop by OnBody arrives as a write error,
        // which would map to Failed.
        r.status = sink.tooLarge ? HttpStatus::TooLarge : StatusFromCurl(code);
        // To libcurl a 404 is a completed transfer, so the response code decides here.
        if (r.status == HttpStatus::Ok && r.httpCode >= 400)
            r.status = HttpStatus::HttpError;
        // An error page is handed over too, but a partial body is not. httpCode may still read 200
        // after a cancel or time-out, so callers must go by status.
        if (r.status == HttpStatus::Ok || r.status == HttpStatus::HttpError)
            r.body = std::move(sink.body);
        if (code != CURLE_OK)
            r.detail = errorText[0] ? errorText : curlapi::easy_strerror(code);
        return r;
    }
};

HttpClient::HttpClient() : d(std::make_unique<Impl>()) {}

HttpClient::~HttpClient() = default;

// At least 1, because libcurl takes a total time-out of 0 as no time-out at all.
void HttpClient::setTimeoutSeconds(int seconds) { d->timeoutSeconds = std::max(1, seconds); }
// With 0 libcurl's own size check is off, but OnBody still refuses the first byte, so only empty
// replies succeed.
void HttpClient::setMaxBytes(qint64 bytes) { d->maxBytes = std::max<qint64>(0, bytes); }
void HttpClient::setUserAgent(const std::string& agent) { d->userAgent = agent; }
void HttpClient::setIdleCallback(Idle idle) { d->idle = std::move(idle); }

HttpResponse HttpClient::get(const std::string& url) { return d->perform(url, nullptr); }

HttpResponse HttpClient::postForm(const std::string& url, const Fields& fields)
{
    std::string why;
    // Escaping needs the easy handle before perform runs; the second start there then returns at
    // once.
    if (!d->start(&why))
        return {HttpStatus::Failed, 0, {}, why};
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty())
            body += '&';
        // Escaping keeps '&' and '=' inside a value from being read as separators: a field q with
        // value "a&b" becomes q=a%26b. It also turns zero bytes into %00, so perform can pass the
        // body as a C string.
        char* n = curlapi::easy_escape(d->easy, name.data(), static_cast<int>(name.size()));
        char* v = curlapi::easy_escape(d->easy, value.data(), static_cast<int>(value.size()));
        body += n ? n : "";
        body += '=';
        body += v ? v : "";
        curlapi::free(n);
        curlapi::free(v);
    }
    return d->perform(url, &body);
}

} // namespace net
