#pragma once
// Small Python servers on 127.0.0.1 for tests and benchmarks: a pyftpdlib
// FTP server with one user, and an HTTP server with a few fixed answers.
// Each is started by the test and stopped with it; it also stops when our
// end of its stdin closes, so a crashed test leaves no server behind.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

#include "../support/scriptserver.h"

namespace nettest {

inline const char* kFtpServerScript = R"PY(
import logging, os, sys, threading
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
logging.basicConfig(level=logging.ERROR)
root, user, password = sys.argv[1], sys.argv[2], sys.argv[3]
auth = DummyAuthorizer()
auth.add_user(user, password, root, perm="elradfmwMT")
linger = int(sys.argv[5]) / 1000.0 if len(sys.argv) > 5 else 0
class Handler(FTPHandler):
    def close(self):
        # A session cut off during a transfer still counts against its
        # address for a while, as a server process that takes its time to
        # go does.
        busy = self.data_channel is not None or self._in_dtp_queue is not None
        counted = linger and busy and self.remote_ip in self.server.ip_map
        FTPHandler.close(self)
        if counted:
            ip, ips = self.remote_ip, self.server.ip_map
            ips.append(ip)
            self.ioloop.call_later(linger, lambda: ips.remove(ip))
handler = Handler
handler.authorizer = auth
handler.auth_failed_timeout = 0
server = FTPServer(("127.0.0.1", 0), handler)
if len(sys.argv) > 4:
    server.max_cons_per_ip = int(sys.argv[4])   # a further connection gets 421
serve(server, server.address[1])
)PY";

// Answers: /bytes (10240 bytes, every value), /redirect (to /bytes),
// /ftp-redirect (to an ftp:// URL), /stream (1 MB without a length),
// /slow (after 5 s); POST echoes its content type and body; else 404.
inline const char* kHttpServerScript = R"PY(
import os, sys, threading, time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass
    def answer(self, code, body, headers=()):
        self.send_response(code)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def do_GET(self):
        if self.path == "/bytes":
            self.answer(200, bytes(range(256)) * 40)
        elif self.path == "/redirect":
            self.answer(302, b"", [("Location", "/bytes")])
        elif self.path == "/ftp-redirect":
            self.answer(302, b"", [("Location", "ftp://127.0.0.1/x")])
        elif self.path == "/stream":
            self.send_response(200)
            self.end_headers()
            for _ in range(64):
                self.wfile.write(b"x" * 16384)
        elif self.path == "/slow":
            time.sleep(5)
            self.answer(200, b"late")
        else:
            self.answer(404, b"missing")
    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        self.answer(200, self.headers.get("Content-Type", "").encode() + b"\n" + body)
ThreadingHTTPServer.daemon_threads = True
server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
serve(server, server.server_address[1])
)PY";

class LocalServer {
public:
    // maxPerAddress, when not 0, is how many connections the server takes
    // from one address at once; it turns a further one away with 421, as
    // vsftpd's max_per_ip does. A session cut off during a transfer still
    // counts for lingerMs after it closed, as it does while vsftpd's
    // process for it is going.
    bool startFtp(const QString& root, const QString& user, const QString& password, QString* error,
                  int maxPerAddress = 0, int lingerMs = 0)
    {
        QStringList args{root, user, password};
        if (maxPerAddress > 0)
            args << QString::number(maxPerAddress) << QString::number(lingerMs);
        return start(kFtpServerScript, args, error);
    }
    bool startHttp(QString* error) { return start(kHttpServerScript, {}, error); }

    // Starts the script; false with a reason when it cannot run here.
    bool start(const char* script, const QStringList& args, QString* error)
    {
        const QString python = findPython();
        if (python.isEmpty()) {
            *error = "no python3 with pyftpdlib";
            return false;
        }
        m_server = std::make_unique<ScriptServer>(script, "localserver");
        return m_server->Start(args, error, python);
    }

    int port() const { return m_server ? m_server->Port() : 0; }

    void stop() { m_server.reset(); }

private:
    static QString findPython()
    {
        for (const QString& candidate : {QString("/usr/bin/python3"), QString("python3")}) {
            QProcess probe;
            probe.start(candidate, {"-c", "import pyftpdlib"});
            if (probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit &&
                probe.exitCode() == 0)
                return candidate;
        }
        return {};
    }

    std::unique_ptr<ScriptServer> m_server;
};

} // namespace nettest
