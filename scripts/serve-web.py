#!/usr/bin/env python3
"""Serves a browser build folder the way a web host should: each file with its type, the brotli or
gzip copy the build wrote (FILE.br, FILE.gz) to a browser that accepts it, with Content-Encoding,
and cache rules by name. The page and the service worker are checked on every visit (a new build
shows at once); a versioned address (?v=...) or a hashed name (index.0123abcd.wasm) is kept for a
year; the rest are kept but checked again before use (a 304 when unchanged).
  scripts/serve-web.py FOLDER [PORT] [ADDRESS]     (default 8080 on 127.0.0.1)
"""
import email.utils
import http.server
import os
import re
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".png": "image/png",
}
HASHED = re.compile(r"\.[0-9a-f]{8,}\.[a-z]+$")


def cache_rule(name, query):
    if name.endswith(".html") or name.endswith("sw.js") or name.endswith(".webmanifest"):
        return "no-cache"
    if HASHED.search(name) or "v=" in query:
        return "public, max-age=31536000, immutable"
    return "no-cache"


def encodings(header):
    """The encodings the browser accepts (q=0 refuses one)."""
    taken = set()
    for part in (header or "").split(","):
        bits = [b.strip() for b in part.split(";")]
        if bits[0] and not any(b.replace(" ", "") in ("q=0", "q=0.0", "q=0.00", "q=0.000") for b in bits[1:]):
            taken.add(bits[0].lower())
    return taken


class Handler(http.server.BaseHTTPRequestHandler):
    folder = "."

    def do_HEAD(self):
        self.reply(send_body=False)

    def do_GET(self):
        self.reply(send_body=True)

    def reply(self, send_body):
        address = urllib.parse.urlsplit(self.path)
        name = urllib.parse.unquote(address.path).lstrip("/") or "index.html"
        root = os.path.realpath(self.folder)
        path = os.path.realpath(os.path.join(root, name))
        if not path.startswith(root + os.sep) or not os.path.isfile(path):
            self.send_error(404)
            return
        kind = TYPES.get(os.path.splitext(path)[1], "application/octet-stream")
        taken = encodings(self.headers.get("Accept-Encoding"))
        body_path, encoding = path, None
        for suffix, coding in ((".br", "br"), (".gz", "gzip")):
            if coding in taken and os.path.isfile(path + suffix):
                body_path, encoding = path + suffix, coding
                break
        info = os.stat(body_path)
        modified = email.utils.formatdate(int(info.st_mtime), usegmt=True)
        tag = '"%x-%x%s"' % (int(info.st_mtime), info.st_size, "-" + encoding if encoding else "")
        self.send_response(304 if self.headers.get("If-None-Match") == tag else 200)
        self.send_header("Content-Type", kind)
        self.send_header("Cache-Control", cache_rule(name, address.query))
        self.send_header("ETag", tag)
        self.send_header("Last-Modified", modified)
        self.send_header("Vary", "Accept-Encoding")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        if self.headers.get("If-None-Match") == tag:
            self.end_headers()
            return
        self.send_header("Content-Length", str(info.st_size))
        self.end_headers()
        if send_body:
            with open(body_path, "rb") as f:
                self.wfile.write(f.read())


def main():
    if not 2 <= len(sys.argv) <= 4:
        sys.exit(__doc__.strip())
    Handler.folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    address = sys.argv[3] if len(sys.argv) > 3 else "127.0.0.1"
    server = http.server.ThreadingHTTPServer((address, port), Handler)
    print("serve-web: open http://%s:%d/index.html" % (address, port), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
