#pragma once
// Pictures given by web address, fetched on worker threads so that the
// thread that paints, or that applies a sheet, never waits for the network.
// The first request for an address starts its download and answers at
// once; when the download ends, Arrivals() says so on the thread it belongs
// to (the window's), and the views repaint. What each address gave is
// remembered while the program runs: a finished picture is not fetched
// again, and neither is a failed one. Every download of a web picture goes
// through here, so one address costs one connection.
#include <QObject>

#include <chrono>
#include <vector>

#include "platform/cstring.h"

namespace webpictures {

enum class State
{
    Fetching,   // a download has started or is queued
    Ready,      // downloaded: the local copy is known
    Failed,     // the download failed; not tried again
};

// Never waits for the network. For an address not asked for before, queues
// its download and answers Fetching. Ready gives the downloaded file in
// *local. The network layer is loaded and set up here, on the asking
// thread, before any worker starts.
State Request(const CString& address, CString* local);

// Request, then waits until the address's download has ended (each download
// is bounded by its own time limit). Ready gives the downloaded file.
State Fetch(const CString& address, CString* local);

// True while the address's download is queued or running.
bool IsFetching(const CString& address);

struct Missing
{
    CString address;
    CString reason;   // why it did not arrive
};

// Requests every address at once and waits, for all of them together, until
// each has ended or no download has ended with the server's answer (its
// picture, or a refusal) for `silence`; what is still queued or running then
// is given up and fails. A server that keeps answering is waited for however
// many pictures it has to send; one that trickles bytes too slowly for a
// picture to come within the limit costs `silence`, as a silent one does.
// Gives the addresses that did not arrive, in the order given, each once.
std::vector<Missing> FetchAll(const std::vector<CString>& addresses, std::chrono::milliseconds silence);

// Stops the downloads (a running transfer ends within a poll of 50 ms, a
// queued one is not started) and waits up to `bound` for the workers to
// end, joining them. True when none is left. Runs by itself when the
// application is about to quit and at exit; later requests start afresh.
bool Shutdown(std::chrono::milliseconds bound = std::chrono::seconds(2));

// The worker threads alive now.
int WorkerCount();

// Emits Arrived() on the thread that first asked for a picture, once per
// finished download (failed ones included).
class CArrivals : public QObject
{
    Q_OBJECT
signals:
    void Arrived();
};
CArrivals& Arrivals();

} // namespace webpictures
