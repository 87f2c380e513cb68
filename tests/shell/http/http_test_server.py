#!/usr/bin/python3
"""A loopback HTTP server for the download tests.

Serves the files of one folder on 127.0.0.1 at a free port, which it prints
as the first line of standard output. It ends when standard input closes or
after a time limit, whichever comes first.

Leading path segments of the form "~name=value" change how the rest of the
path is answered:
  ~status=N      answer with status N and a short body
  ~delay=MS      wait before the answer
  ~stall=MS      send the headers, then wait before the body
  ~drip=B:MS     send the body B bytes at a time, MS milliseconds apart
  ~cut=N         announce the whole length, send N bytes, close
  ~holdafter=N   once N files were asked for, later ones wait 30 s before
                 the body, so a run cannot finish before a test stops it
Special paths:
  /__bytes/N     N bytes of a fixed pattern
  /__redirect/T  a 302 to the percent-decoded target T
  /__stats       lines "max N", "total N", then "count<TAB>N<TAB>path" each
  /__reset       clears the counters
  /__queries     every request's raw path with its query since the last
                 reset, one a line
"""
import os
import socket
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

ROOT = sys.argv[1] if len(sys.argv) > 1 else "."
LIMIT_S = float(sys.argv[2]) if len(sys.argv) > 2 else 120.0

lock = threading.Lock()
stats = {"active": 0, "max": 0, "total": 0, "count": {}, "raw": []}


def pattern(n):
    block = bytes(range(256))
    return (block * (n // 256 + 1))[:n]


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    # Headers and body leave in separate writes: with Nagle's algorithm on,
    # a short last segment waits for the peer's delayed ACK (about 40 ms a
    # request), and clients under test would be timed against those waits.
    disable_nagle_algorithm = True

    def log_message(self, *args):
        pass

    def send_body(self, body, opts, status=200):
        delay = int(opts.get("delay", 0))
        if delay:
            time.sleep(min(delay, 30000) / 1000.0)
        self.send_response(status)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if "stall" in opts:
            time.sleep(min(int(opts["stall"]), 30000) / 1000.0)
        if "cut" in opts:
            self.wfile.write(body[: int(opts["cut"])])
            self.wfile.flush()
            self.close_connection = True
            try:
                self.connection.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            return
        if "drip" in opts:
            size, pause = (int(x) for x in opts["drip"].split(":"))
            for i in range(0, len(body), max(size, 1)):
                self.wfile.write(body[i : i + size])
                self.wfile.flush()
                time.sleep(min(pause, 5000) / 1000.0)
            return
        self.wfile.write(body)

    def send_file(self, path, opts):
        if set(opts) - {"delay"}:
            with open(path, "rb") as f:
                self.send_body(f.read(), opts)
            return
        delay = int(opts.get("delay", 0))
        if delay:
            time.sleep(min(delay, 30000) / 1000.0)
        size = os.path.getsize(path)
        self.send_response(200)
        self.send_header("Content-Length", str(size))
        self.end_headers()
        with open(path, "rb") as f:
            if size:
                self.connection.sendfile(f)

    def do_GET(self):
        with lock:
            stats["active"] += 1
            stats["max"] = max(stats["max"], stats["active"])
        try:
            self.answer()
        except (BrokenPipeError, ConnectionResetError):
            self.close_connection = True
        finally:
            with lock:
                stats["active"] -= 1

    def answer(self):
        raw = self.path.split("?", 1)[0]
        parts = raw.lstrip("/").split("/")
        opts = {}
        while parts and parts[0].startswith("~") and "=" in parts[0]:
            name, value = parts.pop(0)[1:].split("=", 1)
            opts[name] = urllib.parse.unquote(value)
        name = urllib.parse.unquote("/".join(parts))
        if name == "__stats":
            with lock:
                lines = ["max %d" % stats["max"], "total %d" % stats["total"]]
                lines += ["count\t%d\t%s" % (n, p) for p, n in sorted(stats["count"].items())]
            body = ("\n".join(lines) + "\n").encode()
            self.send_body(body, {})
            return
        if name == "__queries":
            with lock:
                body = "".join(raw + "\n" for raw in stats["raw"]).encode()
            self.send_body(body, {})
            return
        if name == "__reset":
            with lock:
                stats["max"] = 0
                stats["total"] = 0
                stats["count"] = {}
                stats["raw"] = []
            self.send_body(b"ok", {})
            return
        with lock:
            stats["total"] += 1
            stats["count"][name] = stats["count"].get(name, 0) + 1
            stats["raw"].append(self.path)
            held = "holdafter" in opts and stats["total"] > int(opts["holdafter"])
        if held:
            opts["stall"] = "30000"
        if "status" in opts:
            self.send_body(b"not here", opts, int(opts["status"]))
            return
        if name.startswith("__bytes/"):
            self.send_body(pattern(int(name[8:])), opts)
            return
        if name.startswith("__redirect/"):
            self.send_response(302)
            self.send_header("Location", name[len("__redirect/") :])
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        path = os.path.join(ROOT, name)
        real = os.path.realpath(path)
        if not real.startswith(os.path.realpath(ROOT) + os.sep) or not os.path.isfile(real):
            self.send_body(b"not found", opts, 404)
            return
        self.send_file(real, opts)


def main():
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.request_queue_size = 64
    print(server.server_address[1], flush=True)

    def watch_stdin():
        try:
            sys.stdin.buffer.read()
        finally:
            os._exit(0)

    threading.Thread(target=watch_stdin, daemon=True).start()
    threading.Timer(LIMIT_S, lambda: os._exit(0)).start()
    server.serve_forever()


if __name__ == "__main__":
    main()
