/*
 * Downloads one http or https file into a temporary folder shared by the whole process. Download
 * checks the address and name, opens a QSaveFile and lets libcurl push the content through
 * writeChunk, which counts bytes in a Sink. While the transfer runs, a callback reads the same
 * Sink to judge the speed and also asks the caller whether to go on. The Sink's flags later tell
 * why a transfer was ended, and the file appears under its final name only on success. The default
 * limits and the folder are shared between threads, each behind its own mutex.
 */
#include "render/httpget.h"

#include "net/curlapi.h"
#include "net/curlrun.h"

#include <QDir>
#include <QSaveFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "platform/cp1252.h"

namespace httpget {

namespace {

// Guards g_limits. Download works on a copy, so changing the defaults does not touch a transfer
// already running.
std::mutex g_limitsLock;
Limits g_limits;

struct Sink
{
    QSaveFile* file = nullptr;
    long long written = 0;
    long long maxBytes = 0;
    bool tooLarge = false;
    // The speed of the content, measured from its first byte in windows of
    // a fixed length: a window that brings fewer bytes than its share ends
    // the transfer as crawling.
    std::chrono::steady_clock::time_point windowStart;
    long long windowBytes = 0;
    bool started = false;
    bool crawling = false;
};

// False once the content, after its first byte, came more slowly than
// minBytesPerSecond over a whole window.
bool movesFastEnough(Sink& sink, std::chrono::milliseconds window, long minBytesPerSecond)
{
    if (!sink.started)
        return true;   // silence before the answer is the time limit's to end
    const auto now = std::chrono::steady_clock::now();
    if (now - sink.windowStart < window)
        return true;
    // Both sides are multiplied out to stay in whole numbers. With the default limits the window
    // is 7500 ms and the share 1024 * 7500 / 1000 = 7680 bytes: 7680 passes, 7679 ends the
    // transfer.
    if (sink.windowBytes * 1000 < static_cast<long long>(minBytesPerSecond) * window.count()) {
        sink.crawling = true;
        return false;
    }
    // A window that passed is closed and counting starts again, so a fast beginning cannot make up
    // for a later crawl.
    sink.windowStart = now;
    sink.windowBytes = 0;
    return true;
}

size_t writeChunk(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<Sink*>(user);
    const size_t bytes = size * count;
    if (!sink->started) {
        sink->started = true;
        sink->windowStart = std::chrono::steady_clock::now();
    }
    sink->windowBytes += static_cast<long long>(bytes);
    // Checked before writing, so the file never grows past maxBytes; content of exactly that size
    // is still accepted.
    if (sink->written + static_cast<long long>(bytes) > sink->maxBytes) {
        sink->tooLarge = true;
        return 0; // a short write makes libcurl stop the transfer
    }
    if (sink->file->write(data, static_cast<qint64>(bytes)) != static_cast<qint64>(bytes))
        return 0;
    sink->written += static_cast<long long>(bytes);
    return bytes;
}

// Loopback addresses never go through a proxy, whatever the environment says.
std::string noProxyList()
{
    std::string list = "localhost,127.0.0.1,::1";
    // Setting CURLOPT_NOPROXY makes libcurl ignore these variables, so the user's list has to be
    // added by hand. The first one that is set and not empty wins, the lower-case name before the
    // other.
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
        if (const char* v = std::getenv(name); v && *v)
            return list + "," + v;
    }
    return list;
}

} // namespace

bool IsHttpAddress(const CString& url)
{
    CString lower = url;
    lower.MakeLower();
    return lower.Left(7) == "http://" || lower.Left(8) == "https://";
}

CString CleanFileName(const CString& name)
{
    std::string out;
    for (char ch : name.str()) {
        const bool safe = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                          ch == '.' || ch == '-' || ch == '_';
        out += safe ? ch : '_';
    }
    // A name made of dots alone, such as "..", becomes empty and cannot stand for a parent folder;
    // "..a b.png" becomes "a_b.png".
    const size_t firstNonDot = out.find_first_not_of('.');
    out = firstNonDot == std::string::npos ? std::string() : out.substr(firstNonDot);
    if (out.size() > 120)
        out.erase(0, out.size() - 120); // keep the end, where the extension is
    return CString(out);
}

CString FileNameFromUrl(const CString& url)
{
    CString path = url;
    path.Replace('\\', '/');
    const int cut = path.FindOneOf("?#");
    if (cut >= 0)
        path = path.Left(cut);
    const int slash = path.ReverseFind('/');
    return CleanFileName(slash >= 0 ? path.Mid(slash + 1) : path);
}

CString DownloadFolder()
{
    static std::mutex lock;
    static std::unique_ptr<QTemporaryDir> folder;
    std::lock_guard<std::mutex> guard(lock);
    // Tried once per process: after a failure the pointer is set but the folder invalid, so later
    // calls return an empty path without another attempt.
    if (!folder) {
        // QTemporaryDir makes a fresh folder with owner-only permissions.
        folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/veltrano-download-XXXXXX"));
    }
    return folder->isValid() ? fromQString(folder->path()) : CString();
}

Limits DefaultLimits()
{
    std::lock_guard<std::mutex> guard(g_limitsLock);
    return g_limits;
}

void SetDefaultLimits(const Limits& limits)
{
    std::lock_guard<std::mutex> guard(g_limitsLock);
    g_limits = limits;
}

Result Download(const CString& url, const CString& fileName)
{
    return Download(url, fileName, DefaultLimits());
}

Result Download(const CString& url, const CString& fileName, const Limits& limits, const KeepGoing& keepGoing)
{
    Result result;
    if (!IsHttpAddress(url)) {
        result.error = "Only http and https addresses can be downloaded.";
        return result;
    }
    const CString name = CleanFileName(fileName);
    if (name.IsEmpty()) {
        result.error = "The address names no file.";
        return result;
    }
    const CString folder = DownloadFolder();
    if (folder.IsEmpty()) {
        result.error = "The temporary folder could not be created.";
        return result;
    }
    const CString target = folder + "/" + name;

    std::string unavailable;
    if (!net::curlapi::Load(&unavailable)) {
        result.error = fromQString(QString::fromStdString(unavailable));
        return result;
    }
    // The easy handle is driven through a multi handle of its own, so the
    // wait is cut into short polls and a stop request is heard at once.
    std::unique_ptr<CURL, decltype(&net::curlapi::easy_cleanup)> curl(net::curlapi::easy_init(), &net::curlapi::easy_cleanup);
    std::unique_ptr<CURLM, decltype(&net::curlapi::multi_cleanup)> multi(net::curlapi::multi_init(), &net::curlapi::multi_cleanup);
    if (!curl || !multi) {
        result.error = "The download could not be started.";
        return result;
    }

    // QSaveFile writes to a temporary file beside the target and renames it in commit(), so an
    // older file of this name survives each failure below.
    QSaveFile file(toQString(target));
    if (!file.open(QIODevice::WriteOnly)) {
        result.error = "The downloaded file could not be written.";
        return result;
    }
    Sink sink;
    sink.file = &file;
    sink.maxBytes = limits.maxBytes;
    const std::string noProxy = noProxyList();
    char errorBuffer[CURL_ERROR_SIZE] = {};

    CURL* h = curl.get();
    net::curlapi::easy_setopt(h, CURLOPT_URL, url.c_str());
    net::curlapi::easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    net::curlapi::easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    net::curlapi::easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    // libcurl reads its options as variable arguments, so a number must be passed with the exact
    // type the option expects, here long; an int would be misread on some platforms.
    net::curlapi::easy_setopt(h, CURLOPT_MAXREDIRS, static_cast<long>(limits.maxRedirects));
    net::curlapi::easy_setopt(h, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    net::curlapi::easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    // This can refuse a file whose announced size is too large before its content arrives. The
    // count in writeChunk covers servers that announce no size.
    net::curlapi::easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    net::curlapi::easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // Turns HTTP statuses of 400 and above into errors; otherwise a server's error page would be
    // saved as the file.
    net::curlapi::easy_setopt(h, CURLOPT_FAILONERROR, 1L);
    net::curlapi::easy_setopt(h, CURLOPT_NOPROXY, noProxy.c_str());
    net::curlapi::easy_setopt(h, CURLOPT_USERAGENT, "Veltrano/9");
    net::curlapi::easy_setopt(h, CURLOPT_WRITEFUNCTION, &writeChunk);
    net::curlapi::easy_setopt(h, CURLOPT_WRITEDATA, &sink);
    net::curlapi::easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);

    // Speed, not only time: a server that sends a byte now and then would
    // otherwise hold the download for the whole limit.
    const std::chrono::milliseconds window(std::max(1000L, limits.totalTimeoutMs / 2));
    const auto going = [&] {
        return movesFastEnough(sink, window, limits.minBytesPerSecond) && (!keepGoing || keepGoing());
    };
    const CURLcode code = net::detail::RunTransfer(multi.get(), h, going, true);
    // Read before the result is judged, so a failed download reports its status too.
    net::curlapi::easy_getinfo(h, CURLINFO_RESPONSE_CODE, &result.status);
    if (code != CURLE_OK) {
        file.cancelWriting();
        // The flags are needed beside the code: a transfer cut off for its size ends as a write
        // error, and crawling is tested before the callback abort so that it is not reported as a
        // stop by the caller.
        result.tooSlow = code == CURLE_OPERATION_TIMEDOUT || sink.crawling;
        if (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
            result.error = "The download is larger than allowed.";
        else if (sink.crawling)
            result.error = CString::Formatted("The server sent fewer than %ld bytes a second.", limits.minBytesPerSecond);
        else if (code == CURLE_ABORTED_BY_CALLBACK)
            result.error = "The download was stopped.";
        else
            result.error = CString(errorBuffer[0] ? errorBuffer : net::curlapi::easy_strerror(code));
        return result;
    }
    if (!file.commit()) {
        result.error = "The downloaded file could not be written.";
        return result;
    }
    result.ok = true;
    result.path = target;
    return result;
}

} // namespace httpget
