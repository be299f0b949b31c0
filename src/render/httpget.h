#pragma once
// A small HTTP(S) GET into a private temporary folder. Every download is
// bounded: a size limit, a total time limit, a few redirects, and only the
// http and https schemes (also after a redirect). The file is written under
// a bare, cleaned name, so no part of an address can choose where it lands.
#include <functional>

#include "platform/cstring.h"

namespace httpget {

struct Limits
{
    long long maxBytes = 20LL * 1024 * 1024;
    long totalTimeoutMs = 15000;
    long connectTimeoutMs = 5000;
    int maxRedirects = 3;
    // Once its content has begun, a transfer that brings fewer bytes a
    // second than this over half the total time (at least a second) ends
    // as too slow: a server that trickles frees its download before the
    // total time has passed. Silence before the answer is bounded by the
    // total time alone.
    long minBytesPerSecond = 1024;
};

struct Result
{
    bool ok = false;
    long status = 0;       // last HTTP status seen, 0 when none
    CString path;          // the file written, when ok
    CString error;         // why it failed, when not ok
    bool tooSlow = false;  // ended by a time limit or by its speed: the server was silent or crawled
};

// The name to save under: the text after the last '/' (backslashes count as
// slashes) without query or fragment, cleaned; empty when there is none.
CString FileNameFromUrl(const CString& url);

// Reduces a name to letters, digits, '.', '-' and '_' (others become '_'),
// without leading dots and at most 120 characters; empty when nothing is left.
CString CleanFileName(const CString& name);

// True for an address starting with "http://" or "https://" (any case).
bool IsHttpAddress(const CString& url);

// The private folder downloads go to: made on first use, readable by this
// user only, removed when the process ends. Empty when it cannot be made.
CString DownloadFolder();

// The limits Download uses when given none; tests shorten them.
Limits DefaultLimits();
void SetDefaultLimits(const Limits& limits);

// Asked about every 50 ms while a download waits on the network; false
// stops it at once (the result then says it was stopped).
using KeepGoing = std::function<bool()>;

// Downloads `url` into DownloadFolder() under CleanFileName(fileName). A
// file of that name is replaced only when the download succeeds. The
// network layer must have been loaded (net::curlapi::Load) before a second
// thread downloads: its one-time set-up is not safe beside another thread.
Result Download(const CString& url, const CString& fileName, const Limits& limits,
                const KeepGoing& keepGoing = {});
Result Download(const CString& url, const CString& fileName);

} // namespace httpget
