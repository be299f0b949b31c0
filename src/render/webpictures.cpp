#include "render/webpictures.h"

#include <QMetaObject>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "render/httpget.h"

namespace webpictures {

namespace {

// Downloads at once: a page of many dead addresses still leaves room for
// the live ones, and a slow server holds at most this many workers.
constexpr int kMaxWorkers = 4;

struct Entry
{
    State state = State::Fetching;
    CString local;
};

struct Fetcher
{
    std::mutex lock;
    std::map<std::string, Entry> entries;
    std::deque<std::string> queue;
    int workers = 0;
    unsigned serial = 0;   // makes each address's file name its own
    CArrivals* arrivals = nullptr;
};

// Made once and never destroyed: a worker still downloading when the
// program ends must not find it gone.
Fetcher& TheFetcher()
{
    static Fetcher* fetcher = new Fetcher;
    return *fetcher;
}

void Work()
{
    Fetcher& f = TheFetcher();
    for (;;) {
        std::string address;
        unsigned serial = 0;
        {
            std::lock_guard<std::mutex> guard(f.lock);
            if (f.queue.empty()) {
                --f.workers;
                return;
            }
            address = f.queue.front();
            f.queue.pop_front();
            serial = ++f.serial;
        }
        // Two addresses ending in the same name get files of their own.
        const CString url(address);
        const CString name = CString::Formatted("%u-", serial) + httpget::FileNameFromUrl(url);
        const httpget::Result got = httpget::Download(url, name);
        CArrivals* arrivals = nullptr;
        {
            std::lock_guard<std::mutex> guard(f.lock);
            Entry& entry = f.entries[address];
            entry.state = got.ok ? State::Ready : State::Failed;
            entry.local = got.ok ? got.path : CString();
            arrivals = f.arrivals;
        }
        if (arrivals)
            QMetaObject::invokeMethod(arrivals, &CArrivals::Arrived, Qt::QueuedConnection);
    }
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
    std::lock_guard<std::mutex> guard(f.lock);
    const std::string key = address.str();
    if (auto it = f.entries.find(key); it != f.entries.end()) {
        if (it->second.state == State::Ready && local)
            *local = it->second.local;
        return it->second.state;
    }
    if (httpget::FileNameFromUrl(address).IsEmpty() || !httpget::IsHttpAddress(address)) {
        f.entries[key].state = State::Failed;   // nothing a download could give
        return State::Failed;
    }
    f.entries[key].state = State::Fetching;
    f.queue.push_back(key);
    if (f.workers < kMaxWorkers) {
        ++f.workers;
        std::thread(Work).detach();
    }
    return State::Fetching;
}

bool Known(const CString& address, State* state, CString* local)
{
    Fetcher& f = TheFetcher();
    std::lock_guard<std::mutex> guard(f.lock);
    const auto it = f.entries.find(address.str());
    if (it == f.entries.end())
        return false;
    if (state)
        *state = it->second.state;
    if (local && it->second.state == State::Ready)
        *local = it->second.local;
    return true;
}

void RememberFailure(const CString& address)
{
    Fetcher& f = TheFetcher();
    std::lock_guard<std::mutex> guard(f.lock);
    // A download already under way for painting has the last word.
    const auto it = f.entries.find(address.str());
    if (it == f.entries.end())
        f.entries.emplace(address.str(), Entry{State::Failed, CString()});
    else if (it->second.state != State::Fetching)
        it->second = Entry{State::Failed, CString()};
}

bool IsFetching(const CString& address)
{
    Fetcher& f = TheFetcher();
    std::lock_guard<std::mutex> guard(f.lock);
    const auto it = f.entries.find(address.str());
    return it != f.entries.end() && it->second.state == State::Fetching;
}

} // namespace webpictures
