// The module veltrano_curl (libveltrano_curl.so): libcurl's functions in
// one table for the network layer (net/curlapi.h), which loads the module on
// the first network step. Linking libcurl here and nowhere else keeps it,
// and the TLS libraries it brings, out of the program's start.
#include <QtGlobal>
#include <type_traits>

#include "net/curlapi.h"

extern "C" Q_DECL_EXPORT const net::curlapi::Functions* veltrano_curl_functions()
{
    static const net::curlapi::Functions table{
        &curl_global_init,
        &curl_easy_init,
        &curl_easy_cleanup,
        &curl_easy_setopt,
        &curl_easy_getinfo,
        &curl_easy_perform,
        &curl_easy_reset,
        &curl_easy_strerror,
        &curl_easy_escape,
        &curl_free,
        &curl_multi_init,
        &curl_multi_cleanup,
        &curl_multi_add_handle,
        &curl_multi_remove_handle,
        &curl_multi_perform,
        &curl_multi_info_read,
        &curl_multi_poll,
        &curl_slist_append,
        &curl_slist_free_all,
    };
    return &table;
}

static_assert(std::is_same_v<decltype(&veltrano_curl_functions), net::curlapi::Entry>);
