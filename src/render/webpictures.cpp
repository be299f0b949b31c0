#include "render/webpictures.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "net/curlapi.h"
#include "render/httpget.h"

namespace webpictures {

namespace {

// Downloads at once: a page's pictures are fetched side by side, so a page
// of dead addresses costs one time limit, not one per picture; a slow
// server holds at most this many workers.
constexpr int kMaxWorkers = 8;

struct Entry
{
    State state = State::Fetching;
    CString local;
    CString error;
};

struct Worker
{
    std::thread thread;
    bool done = false;                 // the thread has left its loop and can be joined
    std::string address;               // the download running now, if any
    std::atomic<bool> dropped{false};  // the page that asked for it gave it up: stop it
};

using Clock = std::chrono::steady_clock;

struct Fetcher
{
    std::mutex lock;
    std::condition_variable work;      // workers: a queued address, or stop
    std::condition_variable settled;   // waiters: a download ended, or a worker did
    std::map<std::string, Entry> entries;
    std::deque<std::string> queue;
    std::list<Worker> workers;         // a list: each worker keeps a pointer to its own
    int alive = 0;
    int waiting = 0;                   // workers idle, waiting for an address
    bool stopping = false;
    std::atomic<bool> abort{false};    // read by running transfers between polls
    // When a download last ended with the server's answer: its picture, or
    // a refusal such as "not found".
    Clock::time_point lastAnswer;
    bool hooked = false;               // the exit hooks are installed
    std::set<std::string> names;       // the file names given out, in lower case
    unsigned serial = 0;               // numbers a name already given out
    CArrivals* arrivals = nullptr;
};

// Made once and never destroyed: a worker left over by a shutdown that ran
// out of time must not find it gone.
Fetcher& TheFetcher()
{
    static Fetcher* fetcher = new Fetcher;
    return *fetcher;
}

void Work(Worker* self)
{
    Fetcher& f = TheFetcher();
    std::unique_lock<std::mutex> lock(f.lock);
    for (;;) {
        ++f.waiting;
        f.work.wait(lock, [&] { return f.stopping || !f.queue.empty(); });
        --f.waiting;
        if (f.stopping)
            break;
        const std::string address = f.queue.front();
        f.queue.pop_front();
        // A file keeps the address's own name; a second address ending in
        // the same name gets a number in front, so it has a file of its own.
        const CString url(address);
        const CString bare = httpget::FileNameFromUrl(url);
        CString name = bare;
        for (;;) {
            CString lower = name;
            lower.MakeLower();
            if (f.names.insert(lower.str()).second)
                break;
            name = CString::Formatted("%u-", ++f.serial) + bare;
        }
        self->address = address;
        lock.unlock();

        const auto keepGoing = [&f, self] {
            return !f.abort.load(std::memory_order_relaxed) && !self->dropped.load(std::memory_order_relaxed);
        };
        const httpget::Result got = httpget::Download(url, name, httpget::DefaultLimits(), keepGoing);

        lock.lock();
        // A picture that came, or a server that answered with a refusal, is
        // progress. Bytes alone are not: a server that trickles them sends
        // no picture within the limit, and it is as good as silent.
        if (got.ok || (!got.tooSlow && keepGoing()))
            f.lastAnswer = Clock::now();
        self->address.clear();
        // A download its page gave up keeps the reason given then, unless
        // the picture came after all.
        if (got.ok || !self->dropped) {
            Entry& entry = f.entries[address];
            entry.state = got.ok ? State::Ready : State::Failed;
            entry.local = got.ok ? got.path : CString();
            entry.error = got.ok ? CString() : got.error;
        }
        self->dropped = false;
        f.settled.notify_all();
        if (f.arrivals && !f.stopping)
            QMetaObject::invokeMethod(f.arrivals, &CArrivals::Arrived, Qt::QueuedConnection);
    }
    --f.alive;
    self->done = true;
    f.settled.notify_all();
}

void ShutdownAtExit() { Shutdown(); }

// Called with the lock held, on the thread that asked, after the network
// layer was set up there.
void StartWorkerIfNeeded(Fetcher& f)
{
    // An idle worker takes one queued address; a woken one may not have
    // taken its own yet, so idle workers are counted against the queue.
    if (static_cast<int>(f.queue.size()) <= f.waiting || f.alive >= kMaxWorkers)
        return;
    if (!f.hooked) {
        f.hooked = true;
        // Registered after the network layer's set-up, so this runs before
        // the TLS library's own clean-up at exit: no worker is inside it then.
        std::atexit(&ShutdownAtExit);
        if (QCoreApplication* app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, [] { Shutdown(); });
    }
    ++f.alive;
    Worker& worker = f.workers.emplace_back();
    worker.thread = std::thread(Work, &worker);
}

// The state of an address already asked for, and its file when it is
// ready; nothing for a new address. Called with the lock held.
std::optional<State> KnownState(Fetcher& f, const std::string& key, CString* local)
{
    const auto it = f.entries.find(key);
    if (it == f.entries.end())
        return std::nullopt;
    if (it->second.state == State::Ready && local)
        *local = it->second.local;
    return it->second.state;
}

// Ends what a page still waits for when no picture has come for a limit: a queued
// address is never started, a running transfer is stopped at its next
// poll; each counts as failed, so the page's objects do not wait for it
// again. Called with the lock held.
void GiveUp(Fetcher& f, const std::vector<CString>& asked, std::chrono::milliseconds silence)
{
    const long long seconds = (silence.count() + 999) / 1000;
    const CString reason = CString::Formatted("No picture came from the web for %lld seconds.", seconds);
    std::set<std::string> given;
    for (const CString& address : asked) {
        Entry& entry = f.entries[address.str()];
        if (entry.state != State::Fetching)
            continue;
        entry = Entry{State::Failed, CString(), reason};
        given.insert(address.str());
    }
    if (given.empty())
        return;
    // One pass over the queue and the workers, however many were given up.
    f.queue.erase(std::remove_if(f.queue.begin(), f.queue.end(),
                                 [&given](const std::string& key) { return given.count(key) != 0; }),
                  f.queue.end());
    for (Worker& worker : f.workers)
        if (given.count(worker.address))
            worker.dropped = true;
    f.settled.notify_all();
    if (f.arrivals && !f.stopping)
        QMetaObject::invokeMethod(f.arrivals, &CArrivals::Arrived, Qt::QueuedConnection);
}

} // namespace

CArrivals& Arrivals()
{
    Fetcher& f = TheFetcher();
    std::lock_guard<std::mutex> guard(f.lock);
    if (!f.arrivals)
        f.arrivals = new CArrivals;   // lives on the thread that asked first
    return *f.arrivals;
}

State Request(const CString& address, CString* local)
{
    Arrivals();
    Fetcher& f = TheFetcher();
    const std::string key = address.str();
    {
        std::lock_guard<std::mutex> guard(f.lock);
        if (const std::optional<State> known = KnownState(f, key, local))
            return *known;
        if (httpget::FileNameFromUrl(address).IsEmpty() || !httpget::IsHttpAddress(address)) {
            f.entries[key] = Entry{State::Failed, CString(), "The address names no picture file."};
            return State::Failed;   // nothing a download could give
        }
    }
    // The network layer's one-time set-up runs here, never on a worker.
    std::string unavailable;
    const bool loaded = net::curlapi::Load(&unavailable);
    std::lock_guard<std::mutex> guard(f.lock);
    // Another thread may have asked for it while the lock was let go.
    if (const std::optional<State> known = KnownState(f, key, local))
        return *known;
    if (!loaded || f.stopping) {
        f.entries[key] = Entry{State::Failed, CString(), loaded ? CString("The download was stopped.") : CString(unavailable)};
        return State::Failed;
    }
    f.entries[key] = Entry{};
    f.queue.push_back(key);
    StartWorkerIfNeeded(f);
    f.work.notify_one();
    return State::Fetching;
}

State Fetch(const CString& address, CString* local)
{
    const State asked = Request(address, local);
    if (asked != State::Fetching)
        return asked;
    Fetcher& f = TheFetcher();
    std::unique_lock<std::mutex> lock(f.lock);
    const Entry* entry = &f.entries[address.str()];
    f.settled.wait(lock, [&] { return entry->state != State::Fetching; });
    if (entry->state == State::Ready && local)
        *local = entry->local;
    return entry->state;
}

std::vector<Missing> FetchAll(const std::vector<CString>& addresses, std::chrono::milliseconds silence)
{
    const Clock::time_point start = Clock::now();
    std::vector<CString> asked;
    std::set<std::string> seen;
    for (const CString& address : addresses)
        if (seen.insert(address.str()).second) {
            Request(address, nullptr);
            asked.push_back(address);
        }
    Fetcher& f = TheFetcher();
    std::unique_lock<std::mutex> lock(f.lock);
    const auto allEnded = [&] {
        for (const CString& address : asked)
            if (f.entries[address.str()].state == State::Fetching)
                return false;
        return true;
    };
    // The wait is bounded by the time without an answer, not by the page's
    // size: while pictures keep coming, a page of many may take longer than
    // the limit, but nothing waits longer than a limit on servers that say
    // nothing or trickle bytes too slowly for any picture to come.
    for (;;) {
        if (allEnded())
            break;
        const Clock::time_point giveUp = std::max(start, f.lastAnswer) + silence;
        if (Clock::now() >= giveUp) {
            GiveUp(f, asked, silence);
            break;
        }
        f.settled.wait_until(lock, giveUp);
    }
    std::vector<Missing> missing;
    for (const CString& address : asked) {
        const Entry& entry = f.entries[address.str()];
        if (entry.state == State::Failed)
            missing.push_back({address, entry.error});
    }
    return missing;
}

bool IsFetching(const CString& address)
{
    Fetcher& f = TheFetcher();
    std::lock_guard<std::mutex> guard(f.lock);
    const auto it = f.entries.find(address.str());
    return it != f.entries.end() && it->second.state == State::Fetching;
}

bool Shutdown(std::chrono::milliseconds bound)
{
    Fetcher& f = TheFetcher();
    std::unique_lock<std::mutex> lock(f.lock);
    if (f.workers.empty())
        return true;
    f.stopping = true;
    f.abort.store(true);
    // What was queued is never started; it counts as failed.
    for (const std::string& address : f.queue)
        f.entries[address] = Entry{State::Failed, CString(), "The download was stopped."};
    f.queue.clear();
    f.work.notify_all();
    f.settled.notify_all();
    f.settled.wait_for(lock, bound, [&] { return f.alive == 0; });
    for (auto it = f.workers.begin(); it != f.workers.end();) {
        if (!it->done) {
            ++it;
            continue;
        }
        it->thread.join();   // it has left its loop: this returns at once
        it = f.workers.erase(it);
    }
    // A worker that outlived the bound keeps the fetcher stopped, so it
    // never picks up new work; the fetcher is never destroyed under it.
    const bool allEnded = f.workers.empty();
    if (allEnded) {
        f.stopping = false;
        f.abort.store(false);
    }
    return allEnded;
}

int WorkerCount()
{
    Fetcher& f = TheFetcher();
    std::lock_guard<std::mutex> guard(f.lock);
    return f.alive;
}

} // namespace webpictures
