"""Local HTTP server for the download tests: serves files from a folder and a
few special paths, on 127.0.0.1 only. Prints the port on its first line."""
import http.server
import os
import sys
import time

ROOT = sys.argv[1]


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def redirect(self, where):
        self.send_response(302)
        self.send_header("Location", where)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def do_GET(self):
        path = self.path.split("?")[0]
        if path == "/redirect/logo.png":
            return self.redirect("/logo.png")
        if path == "/loop.png":
            return self.redirect("/loop.png")
        if path == "/to-ftp.png":
            return self.redirect("ftp://127.0.0.1:1/logo.png")
        if path == "/slow.png":
            self.send_response(200)
            self.send_header("Content-Type", "image/png")
            self.end_headers()
            self.wfile.write(b"\x89PNG")
            self.wfile.flush()
            time.sleep(30)
            return
        if path.startswith("/late/"):
            # Silent for 2.5 s, then the file at once.
            time.sleep(2.5)
            path = path[len("/late"):]
        if path == "/trickle.png":
            # A length of 1000 bytes, sent one byte a second.
            self.send_response(200)
            self.send_header("Content-Type", "image/png")
            self.send_header("Content-Length", "1000")
            self.end_headers()
            try:
                for _ in range(1000):
                    self.wfile.write(b"\x89")
                    self.wfile.flush()
                    time.sleep(1)
            except (BrokenPipeError, ConnectionResetError):
                pass
            return
        if path == "/endless.png":
            # No length announced: only the running count can stop it.
            self.send_response(200)
            self.end_headers()
            try:
                for _ in range(4096):
                    self.wfile.write(b"\0" * 1024)
            except (BrokenPipeError, ConnectionResetError):
                pass
            return
        name = os.path.basename(path)
        full = os.path.join(ROOT, name)
        if not name or not os.path.isfile(full):
            self.send_error(404)
            return
        with open(full, "rb") as f:
            data = f.read()
        self.send_response(200)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
print(server.server_address[1], flush=True)
server.serve_forever()
