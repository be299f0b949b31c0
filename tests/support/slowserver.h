#pragma once
// A server on 127.0.0.1 that answers every GET, whatever its path, with the
// same file, each after a pause: a slow server that keeps answering, for the
// tests and benchmarks of what waits on many downloads. It answers many
// requests at once and prints "GET path" for each request it finishes.
#include <QString>

#include "scriptserver.h"

namespace slow {

inline const char* kScript = R"PY(
import os, sys, threading, time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
path, pause = sys.argv[1], int(sys.argv[2]) / 1000.0
with open(path, "rb") as f:
    data = f.read()
lock = threading.Lock()
class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass
    def do_GET(self):
        time.sleep(pause)
        self.send_response(200)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)
        with lock:
            sys.stdout.write("GET " + self.path + "\n")
            sys.stdout.flush()
class Server(ThreadingHTTPServer):
    daemon_threads = True
    request_queue_size = 64
server = Server(("127.0.0.1", 0), Handler)
serve(server, server.server_address[1])
)PY";

class SlowServer : public ScriptServer
{
public:
    SlowServer() : ScriptServer(kScript, "slowserver") {}

    // Answers every request with the file after pauseMs; false with the
    // reason when python3 cannot run it here.
    bool Start(const QString& file, int pauseMs, QString* why)
    {
        return ScriptServer::Start({file, QString::number(pauseMs)}, why);
    }

    QString Url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(Port()).arg(path); }
};

} // namespace slow
