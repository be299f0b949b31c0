/*
 * Drives one transfer to its end on the calling thread, alternating between libcurl's work, the
 * idle callback and a short wait.
 */
#include "net/curlrun.h"

#include <chrono>

namespace net::detail {

namespace {
constexpr int kPollMs = 50;
}

CURLcode RunTransfer(CURLM* multi, CURL* easy, const std::function<bool()>& idle, bool cancellable)
{
    using Clock = std::chrono::steady_clock;
    curlapi::multi_add_handle(multi, easy);
    CURLcode result = CURLE_OK;
    auto lastIdle = Clock::now();
    for (;;) {
        int running = 0;
        if (curlapi::multi_perform(multi, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        bool done = false;
        int left = 0;
        // The transfer's own outcome arrives as a message here; multi_perform's return value
        // reports only trouble with the multi handle.
        while (CURLMsg* msg = curlapi::multi_info_read(multi, &left)) {
            if (msg->msg == CURLMSG_DONE) {
                result = msg->data.result;
                done = true;
            }
        }
        if (done)
            break;
        // Throttled: a fast transfer wakes the loop far more often than a
        // window needs repainting.
        if (idle && Clock::now() - lastIdle >= std::chrono::milliseconds(kPollMs)) {
            lastIdle = Clock::now();
            // Without cancellable, idle still runs but its answer is ignored.
            if (!idle() && cancellable) {
                result = CURLE_ABORTED_BY_CALLBACK;
                break;
            }
        }
        // Returns early on socket activity, otherwise after 50 ms.
        curlapi::multi_poll(multi, nullptr, 0, kPollMs, nullptr);
    }
    // Each way out of the loop passes here, leaving the easy handle free for its next use or
    // clean-up.
    curlapi::multi_remove_handle(multi, easy);
    return result;
}

} // namespace net::detail
