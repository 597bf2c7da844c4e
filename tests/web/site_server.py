"""A static server for the site folder on 127.0.0.1, as a school's web server would serve it.

Each file goes out with its type (application/wasm for the module, which streaming
compilation requires) and, where the request accepts it and the precompressed copy lies
beside the file, as that copy (`name.br`, else `name.gz`) with Content-Encoding set.
Responses carry an ETag and `Cache-Control: no-cache`, so a second visit revalidates
what the browser's cache holds. Every request is logged with the bytes of its body.
`cut` makes the server drop every connection unanswered: the network is gone.

What a flaky network or a captive portal does to one file, `break_file` does: the file
missing (404), cut short halfway by a dropped connection, replaced by a portal's 200 HTML
page, answered only after SLOW_SECONDS, or never answered (the connection hangs until the
file is mended), from its first request or after a number of good answers; `mend` ends it.
`publish` switches the folder served to another release while the server runs."""
import http.server
import os
import socket
import sys
import threading
import time
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".css": "text/css; charset=utf-8",
    ".woff2": "font/woff2",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".ico": "image/x-icon",
    ".txt": "text/plain; charset=utf-8",
    ".zip": "application/zip",
}


def accepted_encodings(header):
    """The codings an Accept-Encoding header allows (q=0 excluded)."""
    allowed = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        q = 1.0
        for p in params.split(";"):
            key, _, value = p.strip().partition("=")
            if key == "q":
                try:
                    q = float(value)
                except ValueError:
                    q = 0.0
        if name and q > 0:
            allowed.add(name.strip().lower())
    return allowed


def site_path(address):
    """The path in the site a request's address names (the folder's own: index.html)."""
    path = urllib.parse.unquote(urllib.parse.urlsplit(address).path)
    return (path + "index.html" if path.endswith("/") else path).lstrip("/")


# What a captive portal answers in place of any file: a page of its own, status 200.
PORTAL_PAGE = (b"<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Wi-Fi</title></head>"
               b"<body><h1>Sign in to the school network</h1></body></html>\n")
FAULTS = ("missing", "cut", "portal", "slow", "hang")
SLOW_SECONDS = 1.5


class SiteServer:
    def __init__(self, root, port=0):
        self.root = os.path.realpath(root)
        self.log = []  # dicts: path, status, encoding, bytes
        self.cut = False
        self._faults = {}  # path in the site -> [fault, good answers left]
        self._mended = threading.Event()  # lets hanging requests go
        self._lock = threading.Lock()
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"
            # Headers and body go out as two writes: with Nagle's algorithm the body would
            # wait for the client's delayed acknowledgement of the headers (40 ms), which no
            # production server makes a browser wait.
            disable_nagle_algorithm = True

            def log_message(self, *args):
                pass

            def do_HEAD(self):
                self._serve(body=False)

            def do_GET(self):
                self._serve(body=True)

            def _serve(self, body):
                if server.cut:
                    with server._lock:
                        server.log.append({"path": self.path, "status": None, "encoding": None,
                                           "bytes": 0, "cut": True})
                    self.close_connection = True
                    self.connection.close()
                    return
                path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
                if path.endswith("/"):
                    path += "index.html"
                root = server.root
                file = os.path.realpath(os.path.join(root, path.lstrip("/")))
                fault = server._fault(path.lstrip("/"))
                if fault == "hang":
                    with server._lock:
                        server.log.append({"path": self.path, "status": None, "encoding": None,
                                           "bytes": 0, "cut": False, "fault": fault})
                    server._mended.wait(120)
                    self.close_connection = True
                    self.connection.close()
                    return
                if fault == "slow":
                    time.sleep(SLOW_SECONDS)
                if fault == "portal":
                    self._answer(200, PORTAL_PAGE, "text/html; charset=utf-8", None, body,
                                 fault=fault)
                    return
                if fault == "missing" or not file.startswith(root + os.sep) or \
                        not os.path.isfile(file):
                    self._answer(404, b"not found\n", "text/plain; charset=utf-8", None, body,
                                 fault=fault)
                    return
                kind = TYPES.get(os.path.splitext(file)[1].lower(), "application/octet-stream")
                accepted = accepted_encodings(self.headers.get("Accept-Encoding"))
                sent, encoding = file, None
                for coding, ending in (("br", ".br"), ("gzip", ".gz")):
                    if coding in accepted and os.path.isfile(file + ending):
                        sent, encoding = file + ending, coding
                        break
                stat = os.stat(sent)
                tag = f'"{stat.st_size:x}-{stat.st_mtime_ns:x}-{encoding or "identity"}"'
                if not fault and tag in [t.strip() for t in
                                         self.headers.get("If-None-Match", "").split(",")]:
                    self._answer(304, b"", kind, encoding, body, tag)
                    return
                with open(sent, "rb") as f:
                    data = f.read()
                self._answer(200, data, kind, encoding, body, tag, fault=fault)

            def _answer(self, status, data, kind, encoding, body, tag=None, fault=None):
                self.send_response(status)
                self.send_header("Content-Type", kind)
                if encoding:
                    self.send_header("Content-Encoding", encoding)
                self.send_header("Vary", "Accept-Encoding")
                self.send_header("Cache-Control", "no-cache")
                if tag:
                    self.send_header("ETag", tag)
                self.send_header("Content-Length", str(len(data) if status != 304 else 0))
                self.end_headers()
                sent = len(data) if body and status != 304 else 0
                if fault == "cut":
                    # Half the body, then the connection drops, the length promised unmet.
                    sent //= 2
                if sent:
                    self.wfile.write(data[:sent])
                with server._lock:
                    server.log.append({"path": self.path, "status": status, "encoding": encoding,
                                       "bytes": sent, "cut": False, "fault": fault})
                if fault == "cut":
                    self.wfile.flush()
                    self.close_connection = True
                    self.connection.shutdown(socket.SHUT_RDWR)

        class Server(http.server.ThreadingHTTPServer):
            daemon_threads = True
            allow_reuse_address = True

            def handle_error(self, request, client_address):
                # A browser that cancels a request (a navigation away, a worker stopped)
                # closes its connection mid-answer: not the server's fault.
                if not isinstance(sys.exc_info()[1], ConnectionError):
                    super().handle_error(request, client_address)

        self.httpd = Server(("127.0.0.1", port), Handler)
        self.port = self.httpd.server_address[1]
        self.url = f"http://127.0.0.1:{self.port}/"
        self._thread = None

    def __enter__(self):
        self._thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self._thread.start()
        return self

    def __exit__(self, *exc):
        self._mended.set()
        self.httpd.shutdown()
        self.httpd.server_close()
        self._thread.join(5)

    def publish(self, root):
        """Serves the folder `root` from now on: a new release put on the server."""
        with self._lock:
            self.root = os.path.realpath(root)

    def break_file(self, path, fault, after=0):
        """Answers requests for `path` (as the site names it, e.g. fonts/x.woff2) with
        `fault` (one of FAULTS) once `after` good answers have gone out."""
        assert fault in FAULTS, fault
        with self._lock:
            self._faults[path] = [fault, after]

    def mend(self):
        with self._lock:
            self._faults.clear()
            self._mended.set()
            self._mended = threading.Event()

    def _fault(self, path):
        with self._lock:
            state = self._faults.get(path)
            if not state:
                return None
            if state[1] > 0:
                state[1] -= 1
                return None
            return state[0]

    def faults_served(self, path=None):
        """How many answers went out broken (for `path`, or for any file)."""
        with self._lock:
            return sum(1 for r in self.log if r.get("fault") and
                       (path is None or site_path(r["path"]) == path))

    def requests(self):
        with self._lock:
            return list(self.log)

    def clear_log(self):
        with self._lock:
            self.log.clear()
