#!/usr/bin/env python3
"""Serves the built page on this machine only.

  serve.py DIR [--port N] [--quiet]

Binds 127.0.0.1 (port 8000 by default; 0 takes a free one). Files go out
with their types (application/wasm streams into the compiler), gzipped when
the browser accepts it (the page, script, program and asset pack shrink by
half or more), and are never cached, so a rebuilt page is what a reload
shows. Prints one line with the address, then serves until stopped.
"""
import argparse
import functools
import gzip
import http.server
import os
import sys

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
         ".data": "application/octet-stream", ".png": "image/png", ".json": "application/json"}
COMPRESSED = {".html", ".js", ".wasm", ".data", ".json"}


class Handler(http.server.SimpleHTTPRequestHandler):
    quiet = False
    cache = {}

    def log_message(self, fmt, *args):
        if not self.quiet:
            super().log_message(fmt, *args)

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1], "application/octet-stream")

    def send_head(self):
        path = self.translate_path(self.path.split("?", 1)[0])
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404, "not found")
            return None
        with open(path, "rb") as f:
            body = f.read()
        ext = os.path.splitext(path)[1]
        gzipped = ext in COMPRESSED and "gzip" in self.headers.get("Accept-Encoding", "")
        if gzipped:
            key = (path, os.path.getmtime(path))
            if key not in self.cache:
                self.cache[key] = gzip.compress(body, 6)
            body = self.cache[key]
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        if gzipped:
            self.send_header("Content-Encoding", "gzip")
        self.end_headers()
        import io
        return io.BytesIO(body)


def serve(folder, port, quiet=False, ready=None):
    Handler.quiet = quiet
    handler = functools.partial(Handler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    if ready:
        ready(server)
    return server


def main():
    parser = argparse.ArgumentParser(description="Serve the built page on 127.0.0.1.")
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=8000)
    parser.add_argument("--quiet", action="store_true")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.folder, "index.html")):
        sys.exit("serve.py: no page in %s (build it with scripts/web.sh)" % args.folder)
    server = serve(args.folder, args.port, args.quiet)
    print("Slidora in your browser: http://127.0.0.1:%d/  (options: ?seed=N&lang=ja|en&size=WxH; Ctrl-C stops)"
          % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
