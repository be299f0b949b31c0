#pragma once
// libcurl, reached through the module veltrano_curl (libveltrano_curl.so),
// which the first network step loads: a program that never publishes,
// downloads, checks links or asks for keywords never maps libcurl and the
// TLS libraries behind it. The module hands over a table of libcurl's own
// functions; the wrappers below call through it, under libcurl's names
// without the "curl_" prefix.
#include <curl/curl.h>

#include <string>

namespace net::curlapi {

struct Functions
{
    CURLcode (*global_init)(long flags);
    CURL* (*easy_init)();
    void (*easy_cleanup)(CURL* handle);
    CURLcode (*easy_setopt)(CURL* handle, CURLoption option, ...);
    CURLcode (*easy_getinfo)(CURL* handle, CURLINFO info, ...);
    CURLcode (*easy_perform)(CURL* handle);
    void (*easy_reset)(CURL* handle);
    const char* (*easy_strerror)(CURLcode code);
    char* (*easy_escape)(CURL* handle, const char* text, int length);
    void (*free)(void* pointer);
    CURLM* (*multi_init)();
    CURLMcode (*multi_cleanup)(CURLM* multi);
    CURLMcode (*multi_add_handle)(CURLM* multi, CURL* handle);
    CURLMcode (*multi_remove_handle)(CURLM* multi, CURL* handle);
    CURLMcode (*multi_perform)(CURLM* multi, int* running);
    CURLMsg* (*multi_info_read)(CURLM* multi, int* left);
    CURLMcode (*multi_poll)(CURLM* multi, curl_waitfd extra[], unsigned int count, int timeoutMs, int* ready);
    curl_slist* (*slist_append)(curl_slist* list, const char* text);
    void (*slist_free_all)(curl_slist* list);
};

inline constexpr const char* kModule = "veltrano_curl";
inline constexpr const char* kSymbol = "veltrano_curl_functions";
using Entry = const Functions* (*)();

// Loads the module (once) and initialises libcurl (once). False when the
// module cannot be loaded, with *error (when given) saying which file is
// missing or why it did not load; the next call tries again. Every entry
// point of the network layer calls it before any function below.
bool Load(std::string* error = nullptr);

// The table; only after Load returned true.
const Functions& Table();

inline CURL* easy_init() { return Table().easy_init(); }
inline void easy_cleanup(CURL* handle) { Table().easy_cleanup(handle); }
// One value per call, passed on with its own type, as libcurl reads it.
template <typename T>
CURLcode easy_setopt(CURL* handle, CURLoption option, T value)
{
    return Table().easy_setopt(handle, option, value);
}
template <typename T>
CURLcode easy_getinfo(CURL* handle, CURLINFO info, T* value)
{
    return Table().easy_getinfo(handle, info, value);
}
inline CURLcode easy_perform(CURL* handle) { return Table().easy_perform(handle); }
inline void easy_reset(CURL* handle) { Table().easy_reset(handle); }
inline const char* easy_strerror(CURLcode code) { return Table().easy_strerror(code); }
inline char* easy_escape(CURL* handle, const char* text, int length) { return Table().easy_escape(handle, text, length); }
inline void free(void* pointer) { Table().free(pointer); }
inline CURLM* multi_init() { return Table().multi_init(); }
inline CURLMcode multi_cleanup(CURLM* multi) { return Table().multi_cleanup(multi); }
inline CURLMcode multi_add_handle(CURLM* multi, CURL* handle) { return Table().multi_add_handle(multi, handle); }
inline CURLMcode multi_remove_handle(CURLM* multi, CURL* handle) { return Table().multi_remove_handle(multi, handle); }
inline CURLMcode multi_perform(CURLM* multi, int* running) { return Table().multi_perform(multi, running); }
inline CURLMsg* multi_info_read(CURLM* multi, int* left) { return Table().multi_info_read(multi, left); }
inline CURLMcode multi_poll(CURLM* multi, curl_waitfd extra[], unsigned int count, int timeoutMs, int* ready)
{
    return Table().multi_poll(multi, extra, count, timeoutMs, ready);
}
inline curl_slist* slist_append(curl_slist* list, const char* text) { return Table().slist_append(list, text); }
inline void slist_free_all(curl_slist* list) { Table().slist_free_all(list); }

} // namespace net::curlapi
