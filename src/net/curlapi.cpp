/*
 * Publishes one shared function table, which Load sets and Table reads without a lock. Table
 * dereferences the pointer unchecked, so Load must have succeeded first.
 */
#include "net/curlapi.h"

#include <atomic>
#include <mutex>

#include "platform/loadablemodule.h"

namespace net::curlapi {

namespace {
std::atomic<const Functions*> g_table{nullptr};
std::mutex g_loadLock;
} // namespace

bool Load(std::string* error)
{
    if (g_table.load(std::memory_order_acquire))
        return true;
    std::lock_guard<std::mutex> guard(g_loadLock);
    // Another thread may have finished loading while this one waited for the lock.
    if (g_table.load(std::memory_order_relaxed))
        return true;
    QString why;
    const auto entry = reinterpret_cast<Entry>(modules::Resolve(kModule, kSymbol, &why));
    const Functions* table = entry ? entry() : nullptr;
    if (!table) {
        if (error)
            *error = "The network functions cannot be used: " +
                     (why.isEmpty() ? std::string("the module gave no functions.") : why.toStdString());
        return false;
    }
    table->global_init(CURL_GLOBAL_DEFAULT);
    // Stored only after global_init, so a thread that sees the pointer also sees libcurl
    // initialised.
    g_table.store(table, std::memory_order_release);
    return true;
}

const Functions& Table() { return *g_table.load(std::memory_order_acquire); }

} // namespace net::curlapi
