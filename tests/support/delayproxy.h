#pragma once
// A TCP proxy on 127.0.0.1 in front of a local FTP server that delays every
// byte by a fixed time in each direction, as a distant server's link does.
// Passive-mode replies ("227 ... (h1,h2,h3,h4,p1,p2)" and
// "229 ... (|||port|)") are rewritten to a port of the proxy that relays,
// with the same delay, to the server's data port; active mode is not
// relayed. Data is queued, not throttled: only the latency changes.
#include <QString>
#include <QStringList>

#include "scriptserver.h"

namespace delayproxy {

inline const char* kScript = R"PY(
import asyncio, os, re, sys, threading
upstream_port, delay = int(sys.argv[1]), float(sys.argv[2]) / 1000.0
EPSV = re.compile(rb"^(229 [^(]*\(\|\|\|)(\d+)(\|\).*)$", re.S)
PASV = re.compile(rb"^(227 [^(]*\()(\d+),(\d+),(\d+),(\d+),(\d+),(\d+)(\).*)$", re.S)

async def pipe(reader, writer, rewrite=None):
    loop = asyncio.get_running_loop()
    queue = asyncio.Queue()
    async def take():
        pending = b""
        while True:
            try:
                data = await reader.read(65536)
            except (ConnectionError, OSError):
                data = b""
            if data and rewrite:
                pending += data
                lines = pending.split(b"\n")
                pending = lines.pop()
                data = b"".join([await rewrite(line + b"\n") for line in lines])
            await queue.put((loop.time() + delay, data))
            if not data:
                return
    async def give():
        while True:
            due, data = await queue.get()
            wait = due - loop.time()
            if wait > 0:
                await asyncio.sleep(wait)
            try:
                if not data:
                    writer.close()
                    return
                writer.write(data)
                await writer.drain()
            except (ConnectionError, OSError):
                return
    await asyncio.gather(take(), give())

async def relay(client_reader, client_writer, port, control):
    try:
        server_reader, server_writer = await asyncio.open_connection("127.0.0.1", port)
    except OSError:
        client_writer.close()
        return
    async def rewrite(line):
        m = EPSV.match(line)
        if m:
            return m.group(1) + str(await data_port(int(m.group(2)))).encode() + m.group(3)
        m = PASV.match(line)
        if m:
            p = await data_port(int(m.group(6)) * 256 + int(m.group(7)))
            return m.group(1) + b"127,0,0,1,%d,%d" % (p // 256, p % 256) + m.group(8)
        return line
    await asyncio.gather(pipe(client_reader, server_writer),
                         pipe(server_reader, client_writer, rewrite if control else None))

async def data_port(port):
    server = await asyncio.start_server(lambda r, w: relay(r, w, port, False), "127.0.0.1", 0)
    return server.sockets[0].getsockname()[1]

async def main():
    server = await asyncio.start_server(lambda r, w: relay(r, w, upstream_port, True), "127.0.0.1", 0)
    print(server.sockets[0].getsockname()[1], flush=True)
    await server.serve_forever()

stop_when_stdin_closes()
asyncio.run(main())
)PY";

class DelayProxy : public ScriptServer
{
public:
    DelayProxy() : ScriptServer(kScript, "delayproxy") {}
    // Starts the proxy in front of the server on upstreamPort; false with the
    // reason when it cannot run here.
    bool Start(int upstreamPort, int delayMs, QString* why)
    {
        return ScriptServer::Start({QString::number(upstreamPort), QString::number(delayMs)}, why);
    }
};

} // namespace delayproxy
