#include "net/ftpsession.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "net/curlrun.h"
#include "net/ftpreply.h"

namespace net {

using detail::IsSafeCommandArgument;
using detail::StatusFromCurl;

namespace {

// How long the program's end waits for partly sent files still being
// removed before it stops the removals.
constexpr std::chrono::milliseconds kRemovalsAtExit(2000);
// Longest name a server's file system takes, in bytes.
constexpr std::size_t kMaxRemoteName = 255;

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

// Removals of files that cancelled uploads left partly sent. Each runs on a
// connection of its own after the upload has answered the cancel, so a slow
// or silent server never holds the caller up; it ends when the file is
// gone, when the server refuses, or when the server has been silent for the
// session's time-out. A server that turns the connection away for having
// too many (the cancelled one may still be closing) is asked again, within
// that time-out. Made once and never destroyed: a removal stopped at
// exit must not find it gone.
struct Removals {
    struct Job {
        std::string key;  // the temporary file: user and address
        std::thread thread;
        bool done = false;
    };
    std::mutex lock;
    std::condition_variable settled;
    std::list<Job> jobs;  // a list: each thread keeps a pointer to its own job
    std::atomic<bool> abort{false};
    bool hooked = false;
};

Removals& TheRemovals()
{
    static Removals* removals = new Removals;
    return *removals;
}

// Joins the threads that have finished. Called with the lock held.
void ReapRemovals(Removals& r)
{
    for (auto it = r.jobs.begin(); it != r.jobs.end();) {
        if (!it->done) {
            ++it;
            continue;
        }
        it->thread.join();  // it has left its work: this returns at once
        it = r.jobs.erase(it);
    }
}

bool WaitForRemovals(std::chrono::milliseconds limit)
{
    Removals& r = TheRemovals();
    std::unique_lock<std::mutex> lock(r.lock);
    r.settled.wait_for(lock, limit, [&] {
        return std::all_of(r.jobs.begin(), r.jobs.end(), [](const Removals::Job& job) { return job.done; });
    });
    ReapRemovals(r);
    return r.jobs.empty();
}

// At the program's end a server that still answers gets a short while to
// finish; then every removal is stopped between two polls.
void StopRemovals()
{
    if (WaitForRemovals(kRemovalsAtExit))
        return;
    TheRemovals().abort.store(true);
    WaitForRemovals(kRemovalsAtExit);
}

void StopRemovalsAtExit() { StopRemovals(); }

bool RemovalPending(const std::string& key)
{
    Removals& r = TheRemovals();
    std::lock_guard<std::mutex> guard(r.lock);
    return std::any_of(r.jobs.begin(), r.jobs.end(),
                       [&](const Removals::Job& job) { return !job.done && job.key == key; });
}

// True when the server turned the connection away because it holds too
// many already (vsftpd's max_per_ip, and the like), which a connection
// still closing on its side can cause: worth asking again shortly.
bool RefusedForTooManyConnections(const std::string& reply)
{
    if (reply.compare(0, 3, "421") == 0)
        return true;   // the service is not available now: it closes the connection
    std::string lower = reply;
    for (char& ch : lower)
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
    return lower.find("too many") != std::string::npos;
}

size_t CollectReply(char* data, size_t size, size_t count, void* user)
{
    static_cast<detail::ReplyCollector*>(user)->addLine(data, size * count);
    return size * count;
}

// Sends "DELE file" in folderUrl on the prepared handle, which it owns from
// now on, on a thread of its own. While the server refuses the connection
// for having too many, it asks again, until `bound` has passed.
void StartRemoval(CURL* easy, CURLM* multi, const std::string& folderUrl, const std::string& file, std::string key,
                  std::chrono::milliseconds bound)
{
    Removals& r = TheRemovals();
    std::lock_guard<std::mutex> guard(r.lock);
    ReapRemovals(r);
    if (!r.hooked) {
        r.hooked = true;
        // Registered after the network layer's set-up, so this runs before
        // libcurl's own clean-up at exit: no removal is inside it then.
        std::atexit(&StopRemovalsAtExit);
        if (QCoreApplication* app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, [] { StopRemovals(); });
    }
    Removals::Job& job = r.jobs.emplace_back();
    job.key = std::move(key);
    job.thread = std::thread([easy, multi, folderUrl, file, bound, self = &job] {
        using Clock = std::chrono::steady_clock;
        constexpr std::chrono::milliseconds kAgain(250);
        Removals& all = TheRemovals();
        const auto keepGoing = [&all] { return !all.abort.load(); };
        {
            const Clock::time_point giveUp = Clock::now() + bound;
            detail::ReplyCollector reply;
            CommandList dele({"DELE " + file});
            curlapi::easy_setopt(easy, CURLOPT_URL, folderUrl.c_str());
            curlapi::easy_setopt(easy, CURLOPT_NOBODY, 1L);
            curlapi::easy_setopt(easy, CURLOPT_HEADERFUNCTION, &CollectReply);
            curlapi::easy_setopt(easy, CURLOPT_HEADERDATA, &reply);
            curlapi::easy_setopt(easy, CURLOPT_POSTQUOTE, dele.list);
            for (;;) {
                reply.clear();
                const CURLcode code = detail::RunTransfer(multi, easy, keepGoing, true);
                if (code == CURLE_OK || code == CURLE_ABORTED_BY_CALLBACK || !RefusedForTooManyConnections(reply.last()))
                    break;
                // A short pause, heard by the stop at exit, then a new connection.
                const Clock::time_point again = Clock::now() + kAgain;
                if (again >= giveUp)
                    break;
                while (Clock::now() < again && keepGoing())
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                if (!keepGoing())
                    break;
            }
            curlapi::multi_cleanup(multi);
            curlapi::easy_cleanup(easy);
        }
        std::lock_guard<std::mutex> done(all.lock);
        self->done = true;
        all.settled.notify_all();
    });
}

} // namespace

std::string FtpSession::temporaryName(const std::string& name, const std::function<bool(const std::string&)>& taken)
{
    const auto isFree = [&taken](const std::string& candidate) { return !taken || !taken(candidate); };
    const std::size_t suffix = std::strlen(kPartSuffix);
    if (name.size() + suffix <= kMaxRemoteName && isFree(name + kPartSuffix))
        return name + kPartSuffix;
    // Too long to take the suffix, or that name belongs to another file: a
    // hash of the whole name keeps two long names that start alike apart,
    // and the next value is tried while the name is taken.
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (unsigned char ch : name)
        hash = (hash ^ ch) * 16777619u;
    char tag[10];
    std::size_t keep = std::min(name.size(), kMaxRemoteName - suffix - (sizeof tag - 1));
    // Never inside a UTF-8 sequence.
    while (keep > 0 && keep < name.size() && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
        --keep;
    for (;;) {
        std::snprintf(tag, sizeof tag, "~%08x", static_cast<unsigned>(hash));
        std::string candidate = name.substr(0, keep) + tag + kPartSuffix;
        if (isFree(candidate))
            return candidate;
        ++hash;  // the next tag: each differs, so the set of taken names runs out
    }
}

bool FtpSession::waitForRemovals(std::chrono::milliseconds limit) { return WaitForRemovals(limit); }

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
    // The account, kept while connected so that a removal after a cancel
    // can log in on a connection of its own.
    std::string user;
    std::string password;
    bool passive = true;
    long timeout = 1;
    bool connected = false;
    bool busy = false;
    // The files this run publishes or has published (nameKey), which no
    // temporary name may be.
    std::set<std::string> runNames;

    ~Impl() { drop(); }

    // A file's folder (as currentDir spells folders) and bare name, for
    // remoteName relative to the current folder.
    std::pair<std::string, std::string> locate(const std::string& remoteName) const
    {
        const auto slash = remoteName.rfind('/');
        if (slash == std::string::npos)
            return {currentDir, remoteName};
        return {join(currentDir, remoteName.substr(0, slash)), remoteName.substr(slash + 1)};
    }

    // One spelling of a file's place: its folder's parts and its name, in
    // lower case, as a server that ignores case sees them.
    static std::string nameKey(const std::string& dir, const std::string& name)
    {
        std::string key = !dir.empty() && dir.front() == '/' ? "/" : "";
        for (const auto& part : SplitPath(dir))
            key += part + "/";
        key += name;
        for (char& ch : key)
            if (ch >= 'A' && ch <= 'Z')
                ch = static_cast<char>(ch - 'A' + 'a');
        return key;
    }

    void remember(const std::string& remoteName)
    {
        const auto [dir, name] = locate(remoteName);
        if (!name.empty())
            runNames.insert(nameKey(dir, name));
    }

    // The temporary name of file `name` in folder dir: never a file this run
    // publishes or has published there.
    std::string temporaryIn(const std::string& dir, const std::string& name) const
    {
        return temporaryName(name, [&](const std::string& candidate) {
            return runNames.count(nameKey(dir, candidate)) != 0;
        });
    }

    void drop()
    {
        if (multi)
            curlapi::multi_cleanup(multi);
        if (easy)
            curlapi::easy_cleanup(easy);
        multi = nullptr;
        easy = nullptr;
        connected = false;
        std::fill(password.begin(), password.end(), '\0');
        password.clear();
    }

    // The options every handle of this account takes: protocol, account,
    // mode and time-outs. Every time-out bounds a silence: connecting, each
    // wait for a reply, and a transfer that moves no data.
    void configure(CURL* e) const
    {
#if LIBCURL_VERSION_NUM >= 0x075500
        curlapi::easy_setopt(e, CURLOPT_PROTOCOLS_STR, "ftp");
#else
        curlapi::easy_setopt(e, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_FTP));
#endif
        // Credentials go through their own options, never into the URL.
        curlapi::easy_setopt(e, CURLOPT_USERNAME, user.c_str());
        curlapi::easy_setopt(e, CURLOPT_PASSWORD, password.c_str());
        curlapi::easy_setopt(e, CURLOPT_FTPPORT, passive ? nullptr : "-");
        curlapi::easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curlapi::easy_setopt(e, CURLOPT_CONNECTTIMEOUT, timeout);
        curlapi::easy_setopt(e, CURLOPT_SERVER_RESPONSE_TIMEOUT, timeout);
        curlapi::easy_setopt(e, CURLOPT_ACCEPTTIMEOUT_MS, timeout * 1000);
        curlapi::easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curlapi::easy_setopt(e, CURLOPT_LOW_SPEED_TIME, timeout);
        curlapi::easy_setopt(e, CURLOPT_FTP_CREATE_MISSING_DIRS, static_cast<long>(CURLFTP_CREATE_DIR_NONE));
    }

    // Removes the partly sent file `part` of folder dir after a cancel, on a
    // connection of its own, once this call has returned. An upload of the
    // same file waits for it (uploadMayStart).
    void removeLater(const std::string& dir, const std::string& part)
    {
        CURL* e = curlapi::easy_init();
        CURLM* m = curlapi::multi_init();
        if (!e || !m) {
            if (e)
                curlapi::easy_cleanup(e);
            if (m)
                curlapi::multi_cleanup(m);
            return;
        }
        configure(e);
        StartRemoval(e, m, url(dir), part, removalKey(dir, part), std::chrono::seconds(timeout));
    }

    std::string removalKey(const std::string& dir, const std::string& part) const
    {
        return user + "@" + url(dir, part);
    }

    // False when the caller cancelled while a removal of the same temporary
    // file, left by an earlier cancel, was still under way: it would
    // otherwise delete this upload's file.
    bool uploadMayStart(const std::string& dir, const std::string& part) const
    {
        const std::string key = removalKey(dir, part);
        while (RemovalPending(key)) {
            if (idle && !idle())
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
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

    FtpResult result(CURLcode code) const
    {
        FtpResult r;
        r.status = StatusFromCurl(code);
        r.serverReply = reply.last();
        if (code != CURLE_OK)
            r.detail = errorText[0] ? errorText : curlapi::easy_strerror(code);
        return r;
    }

    // Sends commands after entering dir; nothing is transferred.
    CURLcode commands(const std::string& dir, std::initializer_list<std::string> list)
    {
        CommandList cmds(list);
        prepare(url(dir));
        curlapi::easy_setopt(easy, CURLOPT_POSTQUOTE, cmds.list);
        const CURLcode code = run();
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
    d->runNames.clear();

    d->user = user;
    d->password = password;
    d->passive = passive;
    d->timeout = std::max(1, timeoutSeconds);
    CURL* e = d->easy;
    d->configure(e);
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
    FtpResult r = d->result(d->commands(d->currentDir, {"RNFR " + from, "RNTO " + to}));
    if (r.ok())
        d->remember(to);
    return r;
}

void FtpSession::reserveNames(const std::vector<std::string>& remoteNames)
{
    for (const std::string& name : remoteNames)
        d->remember(name);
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
    const auto [dir, name] = d->locate(remoteName);
    if (name.empty())
        return {FtpStatus::Failed, {}, "invalid remote name"};
    // The file's own name is the run's from now on: a later file's
    // temporary name must not land on it.
    d->remember(remoteName);
    const std::string part = d->temporaryIn(dir, name);

    UploadState up;
    up.file.setFileName(localPath);
    if (!up.file.open(QIODevice::ReadOnly))
        return {FtpStatus::LocalFileError, {}, up.file.errorString().toStdString()};
    up.total = static_cast<std::uint64_t>(std::max<qint64>(0, up.file.size()));
    up.progress = &progress;
    BusyGuard guard(d->busy);
    if (!d->uploadMayStart(dir, part))
        return {FtpStatus::Cancelled, {}, "cancelled while an earlier cancel's file was being removed"};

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
    // The temporary file must not stay behind. A cancel stays set and has
    // to be answered at once, and it took the connection with it: the file
    // is removed on a new one after this call has returned, for as long as
    // the server answers. After any other failure the caller's cancel can
    // still end the removal.
    if (code == CURLE_ABORTED_BY_CALLBACK)
        d->removeLater(dir, part);
    else
        d->commands(dir, {"*DELE " + part});
    return r;
}

} // namespace net
