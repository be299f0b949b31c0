#include "net/ftpsession.h"

#include <QFile>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>
#include <vector>

#include "net/curlrun.h"
#include "net/ftpreply.h"

namespace net {

using detail::IsSafeCommandArgument;
using detail::StatusFromCurl;

namespace {

// How long removing a partly sent file may take after a cancel.
constexpr std::chrono::milliseconds kCleanUpAfterCancel(500);

std::vector<std::string> SplitPath(const std::string& path)
{
    std::vector<std::string> parts;
    std::string part;
    for (char ch : path) {
        if (ch == '/') {
            if (!part.empty())
                parts.push_back(std::move(part));
            part.clear();
        } else {
            part += ch;
        }
    }
    if (!part.empty())
        parts.push_back(std::move(part));
    return parts;
}

// Owns a curl_slist for the duration of one transfer.
struct CommandList {
    curl_slist* list = nullptr;
    CommandList(std::initializer_list<std::string> commands)
    {
        for (const auto& c : commands)
            list = curlapi::slist_append(list, c.c_str());
    }
    ~CommandList() { curlapi::slist_free_all(list); }
};

struct UploadState {
    QFile file;
    std::uint64_t sent = 0;
    std::uint64_t total = 0;
    const FtpSession::Progress* progress = nullptr;
    bool readFailed = false;
};

} // namespace

const char* ToString(FtpStatus status)
{
    switch (status) {
    case FtpStatus::Ok: return "Ok";
    case FtpStatus::CannotConnect: return "CannotConnect";
    case FtpStatus::HostNotFound: return "HostNotFound";
    case FtpStatus::Timeout: return "Timeout";
    case FtpStatus::LoginFailed: return "LoginFailed";
    case FtpStatus::FolderMissing: return "FolderMissing";
    case FtpStatus::AlreadyExists: return "AlreadyExists";
    case FtpStatus::WriteFailed: return "WriteFailed";
    case FtpStatus::LocalFileError: return "LocalFileError";
    case FtpStatus::Cancelled: return "Cancelled";
    case FtpStatus::NotConnected: return "NotConnected";
    case FtpStatus::Busy: return "Busy";
    case FtpStatus::Failed: return "Failed";
    }
    return "?";
}

int FtpResult::internetErrorCode() const
{
    switch (status) {
    case FtpStatus::Ok:
    case FtpStatus::Cancelled: return 0;
    case FtpStatus::CannotConnect: return 12029;
    case FtpStatus::HostNotFound: return 12007;
    case FtpStatus::Timeout: return 12002;
    case FtpStatus::LoginFailed: return 12014;
    default: return 12003;
    }
}

struct FtpSession::Impl {
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};
    detail::ReplyCollector reply;
    Idle idle;
    std::string baseUrl;  // "ftp://host:port/", no credentials
    std::string currentDir;
    bool connected = false;
    bool busy = false;

    ~Impl() { drop(); }

    void drop()
    {
        if (multi)
            curlapi::multi_cleanup(multi);
        if (easy)
            curlapi::easy_cleanup(easy);
        multi = nullptr;
        easy = nullptr;
        connected = false;
    }

    static size_t onReply(char* data, size_t size, size_t count, void* user)
    {
        static_cast<Impl*>(user)->reply.addLine(data, size * count);
        return size * count;
    }

    static size_t onRead(char* buffer, size_t size, size_t count, void* user)
    {
        auto* up = static_cast<UploadState*>(user);
        // At most one piece per call, so the caller hears from us between pieces.
        const qint64 want = static_cast<qint64>(std::min(size * count, kPieceSize));
        const qint64 got = up->file.read(buffer, want);
        if (got < 0) {
            up->readFailed = true;
            return CURL_READFUNC_ABORT;
        }
        up->sent += static_cast<std::uint64_t>(got);
        if (*up->progress && !(*up->progress)(up->sent, up->total))
            return CURL_READFUNC_ABORT;
        return static_cast<size_t>(got);
    }

    // URL of the folder dir, or of a file in it when file is given; dir is
    // relative to the login folder unless it starts with '/'.
    std::string url(const std::string& dir, const std::string& file = {}) const
    {
        std::string u = baseUrl;
        if (!dir.empty() && dir.front() == '/')
            u += "%2F";  // libcurl's way of saying the path is absolute
        for (const auto& part : SplitPath(dir)) {
            char* escaped = curlapi::easy_escape(easy, part.data(), static_cast<int>(part.size()));
            u += escaped;
            u += '/';
            curlapi::free(escaped);
        }
        if (!file.empty()) {
            char* escaped = curlapi::easy_escape(easy, file.data(), static_cast<int>(file.size()));
            u += escaped;
            curlapi::free(escaped);
        }
        return u;
    }

    static std::string join(const std::string& dir, const std::string& sub)
    {
        if (sub.empty())
            return dir;
        if (sub.front() == '/' || dir.empty())
            return sub;
        return dir + "/" + sub;
    }

    // Sets the options that differ between steps back to a neutral state.
    void prepare(const std::string& target)
    {
        curlapi::easy_setopt(easy, CURLOPT_URL, target.c_str());
        curlapi::easy_setopt(easy, CURLOPT_NOBODY, 1L);
        curlapi::easy_setopt(easy, CURLOPT_UPLOAD, 0L);
        curlapi::easy_setopt(easy, CURLOPT_POSTQUOTE, nullptr);
        curlapi::easy_setopt(easy, CURLOPT_READFUNCTION, nullptr);
        curlapi::easy_setopt(easy, CURLOPT_READDATA, nullptr);
        curlapi::easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(-1));
        errorText[0] = '\0';
        reply.clear();
    }

    CURLcode run(bool cancellable = true) { return detail::RunTransfer(multi, easy, idle, cancellable); }

    // A step that must end within `limit` whatever the caller's callback
    // says (which is still called, to keep a window painted).
    CURLcode runWithin(std::chrono::milliseconds limit)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        return detail::RunTransfer(multi, easy, [this, end] {
            if (idle)
                idle();
            return std::chrono::steady_clock::now() < end;
        }, true);
    }

    FtpResult result(CURLcode code) const
    {
        FtpResult r;
        r.status = StatusFromCurl(code);
        r.serverReply = reply.last();
        if (code != CURLE_OK)
            r.detail = errorText[0] ? errorText : curlapi::easy_strerror(code);
        return r;
    }

    // Sends commands after entering dir; nothing is transferred. A limit
    // (when given) bounds the step in place of the caller's cancel.
    CURLcode commands(const std::string& dir, std::initializer_list<std::string> list,
                      std::optional<std::chrono::milliseconds> limit = std::nullopt)
    {
        CommandList cmds(list);
        prepare(url(dir));
        curlapi::easy_setopt(easy, CURLOPT_POSTQUOTE, cmds.list);
        const CURLcode code = limit ? runWithin(*limit) : run();
        curlapi::easy_setopt(easy, CURLOPT_POSTQUOTE, nullptr);
        return code;
    }

    std::optional<FtpResult> refuse(const std::initializer_list<std::string>& names) const
    {
        if (busy)
            return FtpResult{FtpStatus::Busy, {}, "called from inside a callback"};
        if (!connected)
            return FtpResult{FtpStatus::NotConnected, {}, "not connected"};
        for (const auto& n : names)
            if (!IsSafeCommandArgument(n))
                return FtpResult{FtpStatus::Failed, {}, "invalid remote name"};
        return std::nullopt;
    }
};

// Marks the session busy for one step so callbacks cannot re-enter it.
struct BusyGuard {
    bool& flag;
    explicit BusyGuard(bool& f) : flag(f) { flag = true; }
    ~BusyGuard() { flag = false; }
};

FtpSession::FtpSession() : d(std::make_unique<Impl>()) {}
FtpSession::~FtpSession() = default;

void FtpSession::setIdleCallback(Idle idle) { d->idle = std::move(idle); }
bool FtpSession::isConnected() const { return d->connected; }
const std::string& FtpSession::currentDirectory() const { return d->currentDir; }
void FtpSession::close()
{
    if (!d->busy)
        d->drop();
}

FtpResult FtpSession::connect(const std::string& host, int port, const std::string& user,
                              const std::string& password, bool passive, int timeoutSeconds)
{
    if (d->busy)
        return {FtpStatus::Busy, {}, "called from inside a callback"};
    d->drop();
    const bool hostOk = !host.empty() && host.find_first_of("/@?#\\ \t\r\n[]") == std::string::npos;
    if (!hostOk || port <= 0 || port > 65535)
        return {FtpStatus::HostNotFound, {}, "invalid server name or port"};
    BusyGuard guard(d->busy);

    std::string unavailable;
    if (!curlapi::Load(&unavailable))
        return {FtpStatus::Failed, {}, unavailable};
    d->easy = curlapi::easy_init();
    d->multi = curlapi::multi_init();
    if (!d->easy || !d->multi) {
        d->drop();
        return {FtpStatus::Failed, {}, "libcurl could not start"};
    }
    // A bare IPv6 address needs brackets inside a URL.
    const std::string urlHost = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    d->baseUrl = "ftp://" + urlHost + ":" + std::to_string(port) + "/";
    d->currentDir.clear();

    CURL* e = d->easy;
    const long timeout = std::max(1, timeoutSeconds);
#if LIBCURL_VERSION_NUM >= 0x075500
    curlapi::easy_setopt(e, CURLOPT_PROTOCOLS_STR, "ftp");
#else
    curlapi::easy_setopt(e, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_FTP));
#endif
    // Credentials go through their own options, never into the URL; libcurl
    // keeps its own copy until the handle is freed, so we keep none.
    curlapi::easy_setopt(e, CURLOPT_USERNAME, user.c_str());
    curlapi::easy_setopt(e, CURLOPT_PASSWORD, password.c_str());
    curlapi::easy_setopt(e, CURLOPT_FTPPORT, passive ? nullptr : "-");
    curlapi::easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curlapi::easy_setopt(e, CURLOPT_CONNECTTIMEOUT, timeout);
    curlapi::easy_setopt(e, CURLOPT_SERVER_RESPONSE_TIMEOUT, timeout);
    curlapi::easy_setopt(e, CURLOPT_ACCEPTTIMEOUT_MS, timeout * 1000);
    // A transfer that moves no data for the whole time-out is given up.
    curlapi::easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curlapi::easy_setopt(e, CURLOPT_LOW_SPEED_TIME, timeout);
    curlapi::easy_setopt(e, CURLOPT_FTP_CREATE_MISSING_DIRS, static_cast<long>(CURLFTP_CREATE_DIR_NONE));
#if LIBCURL_VERSION_NUM >= 0x073E00
    // The smallest buffer libcurl accepts; the read callback keeps pieces at 4096.
    curlapi::easy_setopt(e, CURLOPT_UPLOAD_BUFFERSIZE, 16384L);
#endif
    curlapi::easy_setopt(e, CURLOPT_HEADERFUNCTION, &Impl::onReply);
    curlapi::easy_setopt(e, CURLOPT_HEADERDATA, d.get());
    curlapi::easy_setopt(e, CURLOPT_ERRORBUFFER, d->errorText);

    d->prepare(d->baseUrl);
    FtpResult r = d->result(d->run());
    if (r.ok())
        d->connected = true;
    else
        d->drop();
    return r;
}

FtpResult FtpSession::changeDirectory(const std::string& folder)
{
    if (auto refused = d->refuse({}))
        return *refused;
    if (folder.empty())
        return {};
    if (!IsSafeCommandArgument(folder))
        return {FtpStatus::Failed, {}, "invalid remote name"};
    BusyGuard guard(d->busy);
    const std::string target = Impl::join(d->currentDir, folder);
    d->prepare(d->url(target));
    FtpResult r = d->result(d->run());
    if (r.ok())
        d->currentDir = target;
    return r;
}

FtpResult FtpSession::makeDirectory(const std::string& name)
{
    if (auto refused = d->refuse({name}))
        return *refused;
    BusyGuard guard(d->busy);
    FtpResult r = d->result(d->commands(d->currentDir, {"MKD " + name}));
    if (r.status != FtpStatus::WriteFailed)
        return r;
    // Servers word "exists" differently, so look whether the folder is there.
    d->prepare(d->url(Impl::join(d->currentDir, name)));
    if (d->run() == CURLE_OK)
        r.status = FtpStatus::AlreadyExists;
    return r;
}

FtpResult FtpSession::rename(const std::string& from, const std::string& to)
{
    if (auto refused = d->refuse({from, to}))
        return *refused;
    BusyGuard guard(d->busy);
    return d->result(d->commands(d->currentDir, {"RNFR " + from, "RNTO " + to}));
}

FtpResult FtpSession::deleteFile(const std::string& name)
{
    if (auto refused = d->refuse({name}))
        return *refused;
    BusyGuard guard(d->busy);
    return d->result(d->commands(d->currentDir, {"DELE " + name}));
}

FtpResult FtpSession::upload(const QString& localPath, const std::string& remoteName,
                             const Progress& progress)
{
    if (auto refused = d->refuse({remoteName}))
        return *refused;
    const auto slash = remoteName.rfind('/');
    const std::string dir = Impl::join(d->currentDir, slash == std::string::npos ? "" : remoteName.substr(0, slash));
    const std::string name = slash == std::string::npos ? remoteName : remoteName.substr(slash + 1);
    if (name.empty())
        return {FtpStatus::Failed, {}, "invalid remote name"};
    const std::string part = name + kPartSuffix;

    UploadState up;
    up.file.setFileName(localPath);
    if (!up.file.open(QIODevice::ReadOnly))
        return {FtpStatus::LocalFileError, {}, up.file.errorString().toStdString()};
    up.total = static_cast<std::uint64_t>(std::max<qint64>(0, up.file.size()));
    up.progress = &progress;
    BusyGuard guard(d->busy);

    // Store under the temporary name, then rename within the same step.
    CommandList rename({"RNFR " + part, "RNTO " + name});
    d->prepare(d->url(dir, part));
    curlapi::easy_setopt(d->easy, CURLOPT_NOBODY, 0L);
    curlapi::easy_setopt(d->easy, CURLOPT_UPLOAD, 1L);
    curlapi::easy_setopt(d->easy, CURLOPT_READFUNCTION, &Impl::onRead);
    curlapi::easy_setopt(d->easy, CURLOPT_READDATA, &up);
    curlapi::easy_setopt(d->easy, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(up.total));
    curlapi::easy_setopt(d->easy, CURLOPT_POSTQUOTE, rename.list);
    const CURLcode code = d->run();
    curlapi::easy_setopt(d->easy, CURLOPT_READDATA, nullptr);
    curlapi::easy_setopt(d->easy, CURLOPT_POSTQUOTE, nullptr);
    up.file.close();

    FtpResult r = d->result(code);
    if (up.readFailed) {
        r.status = FtpStatus::LocalFileError;
        r.detail = up.file.errorString().toStdString();
    }
    if (r.ok())
        return r;
    if (code == CURLE_QUOTE_ERROR) {
        // Some servers refuse to rename onto an existing file: remove it first.
        FtpResult retry = d->result(d->commands(dir, {"*DELE " + name, "RNFR " + part, "RNTO " + name}));
        if (retry.ok())
            return retry;
        r.serverReply = retry.serverReply;
    }
    // Best effort: the temporary file must not stay behind. After a cancel,
    // which stays set, the clean-up gets a short time of its own, so a
    // server that has stopped answering cannot hold the cancel up; after any
    // other failure the caller's cancel can still end it.
    if (code == CURLE_ABORTED_BY_CALLBACK)
        d->commands(dir, {"*DELE " + part}, kCleanUpAfterCancel);
    else
        d->commands(dir, {"*DELE " + part});
    return r;
}

} // namespace net
