#pragma once
// Pictures given by web address, fetched for painting without holding up the
// thread that paints. The first paint that asks for an address starts its
// download on a worker thread and draws without it; when the download ends,
// Arrivals() says so on the thread it belongs to (the window's), and the
// views repaint. What each address gave is remembered while the program runs:
// a finished picture is not fetched again, and neither is a failed one.
#include <QObject>

#include "platform/cstring.h"

namespace webpictures {

enum class State
{
    Fetching,   // a download has started or is queued
    Ready,      // downloaded: the local copy is known
    Failed,     // the download failed; not tried again
};

// Never waits. For an address not asked for before, queues its download
// and answers Fetching. Ready gives the downloaded file in *local.
State Request(const CString& address, CString* local);

// What is known of the address without asking for it: false when nothing.
// Ready gives the downloaded file in *local.
bool Known(const CString& address, State* state, CString* local);

// Remembers that the address could not be downloaded (by a download made
// elsewhere), so painting does not try it again.
void RememberFailure(const CString& address);

// True while the address's download is queued or running.
bool IsFetching(const CString& address);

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
