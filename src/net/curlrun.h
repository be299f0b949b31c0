#pragma once
// The wait loop both clients share: one easy handle driven through a multi
// handle (whose connection cache keeps the connection between steps), with
// the caller's idle callback between short waits.
#include "net/curlapi.h"

#include <functional>

namespace net::detail {

// Runs the prepared transfer to its end. idle is called about every 50 ms
// while waiting; when it returns false and cancellable is set, the transfer
// stops with CURLE_ABORTED_BY_CALLBACK.
CURLcode RunTransfer(CURLM* multi, CURL* easy, const std::function<bool()>& idle, bool cancellable);

} // namespace net::detail
