#pragma once
// A server on 127.0.0.1 that answers every GET at once with its headers (a
// picture of `size` bytes) and then sends one byte every `everyMs`: a server
// that keeps sending, yet far too slowly for a picture ever to arrive within
// a time limit. It prints "GET path" when a request comes and "CLOSED path"
// when the client has gone away.
#include <QString>

#include "scriptserver.h"

namespace trickle {

inline const char* kScript = R"PY(
import sys, threading, time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
size, every = int(sys.argv[1]), int(sys.argv[2]) / 1000.0
lock = threading.Lock()
def say(text):
    with lock:
        sys.stdout.write(text + "\n")
        sys.stdout.flush()
class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass
    def do_GET(self):
        say("GET " + self.path)
        self.send_response(200)
        self.send_header("Content-Type", "image/png")
        self.send_header("Content-Length", str(size))
        self.end_headers()
        try:
            for _ in range(size):
                self.wfile.write(b"\x89")
                self.wfile.flush()
                time.sleep(every)
        except OSError:
            pass
        say("CLOSED " + self.path)
class Server(ThreadingHTTPServer):
    daemon_threads = True
    request_queue_size = 128
server = Server(("127.0.0.1", 0), Handler)
serve(server, server.server_address[1])
)PY";

class TrickleServer : public ScriptServer
{
public:
    TrickleServer() : ScriptServer(kScript, "trickleserver") {}

    // False with the reason when python3 cannot run it here.
    bool Start(int size, int everyMs, QString* why)
    {
        return ScriptServer::Start({QString::number(size), QString::number(everyMs)}, why);
    }

    QString Url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(Port()).arg(path); }

    // How many requests have come so far.
    int Requests()
    {
        Poll();
        return Output().count("GET ");
    }
};

} // namespace trickle
