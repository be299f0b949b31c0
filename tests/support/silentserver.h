#pragma once
// A server on 127.0.0.1 that accepts connections and never answers, for the
// tests of what waits on the network. HTTP by default: it reads each request
// and says nothing. In FTP mode it plays an FTP server that answers the
// commands before the one it is told to go silent at (its first argument:
// "greeting", "USER", "EPSV", "STOR" ...), and then says nothing more; a
// silent STOR is told to go ahead, but nothing reads its data connection.
// Modes separated by commas apply to the first, second ... connection, the
// last one to every later connection.
//
// It prints "OPEN n" when a connection is accepted and "CLOSED n" when the
// other end closes it (n: connections open now), and "SILENT" each time it
// goes silent. It stops when our end of its stdin closes.
#include <QByteArray>
#include <QString>

#include <algorithm>

#include "scriptserver.h"

namespace silent {

inline const char* kScript = R"PY(
import os, socket, sys, threading
modes = sys.argv[1].split(",")
lock = threading.Lock()
open_now = 0
accepted = 0
kept = []
def say(text):
    sys.stdout.write(text + "\n")
    sys.stdout.flush()
def wait_for_close(conn):
    try:
        while conn.recv(4096):
            pass
    except OSError:
        pass
def ftp(conn, mode):
    f = conn.makefile("rb")
    def send(text):
        conn.sendall((text + "\r\n").encode())
    if mode == "greeting":
        return
    send("220 ready")
    data = None
    for raw in f:
        cmd = raw.decode("latin-1").strip().split(" ")[0].upper()
        if cmd == mode:
            if cmd == "STOR":
                send("150 go ahead")
            return
        if cmd == "USER": send("331 password please")
        elif cmd == "PASS": send("230 logged in")
        elif cmd == "PWD": send('257 "/" is the current folder')
        elif cmd == "TYPE": send("200 type set")
        elif cmd in ("CWD", "MKD"): send("250 ok")
        elif cmd == "EPSV":
            data = socket.socket()
            data.bind(("127.0.0.1", 0))
            data.listen(1)
            kept.append(data)   # open while the control connection lasts
            send("229 Entering Extended Passive Mode (|||%d|)" % data.getsockname()[1])
        elif cmd == "QUIT":
            send("221 bye")
            return
        else: send("502 not here")
def serve(conn):
    global open_now, accepted
    with lock:
        open_now += 1
        mode = modes[min(accepted, len(modes) - 1)]
        accepted += 1
        say("OPEN %d" % open_now)
    if mode != "http":
        ftp(conn, mode)
    say("SILENT")
    wait_for_close(conn)
    with lock:
        open_now -= 1
        say("CLOSED %d" % open_now)
    conn.close()
server = socket.socket()
server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
server.bind(("127.0.0.1", 0))
server.listen(64)
stop_when_stdin_closes()
say(str(server.getsockname()[1]))
while True:
    conn, _ = server.accept()
    threading.Thread(target=serve, args=(conn,), daemon=True).start()
)PY";

class SilentServer : public ScriptServer
{
public:
    SilentServer() : ScriptServer(kScript, "silentserver") {}

    // mode: "http", or the FTP command to go silent at, or several of them
    // separated by commas, one per connection. False with the
    // reason when python3 cannot run it here.
    bool Start(const QString& mode, QString* why) { return ScriptServer::Start({mode}, why); }

    QString Url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(Port()).arg(path); }

    // Waits up to timeoutMs for the server to print `line` at least `times` times.
    bool WaitFor(const QByteArray& line, int times, int timeoutMs)
    {
        for (int waited = 0; Count(line) < times && waited < timeoutMs; waited += 50)
            Process().waitForReadyRead(50);
        return Count(line) >= times;
    }

    // The most connections that were open at one time.
    int MostOpen()
    {
        Poll();
        int most = 0;
        for (const QByteArray& l : Output().split('\n'))
            if (l.startsWith("OPEN "))
                most = std::max(most, l.mid(5).trimmed().toInt());
        return most;
    }
};

} // namespace silent
