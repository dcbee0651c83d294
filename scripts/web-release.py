#!/usr/bin/env python3
"""Finishes the browser build in a build folder (the build runs it after linking the page): copies
the page's manifest and home-screen icons beside it, writes the service worker with the build's
name (a hash of the files it keeps) and the list of those files, and writes a brotli (.br) and a
gzip (.gz) copy of every file that compresses, for a server to send to browsers that take them.
  scripts/web-release.py BUILD_FOLDER PAGE        (PAGE: index, for index.html, index.js, ...)
"""
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

WEB = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web")
ICONS = ["icons/icon-192.png", "icons/icon-512.png"]


def write_atomically(path, data):
    part = path + ".part"
    with open(part, "wb") as f:
        f.write(data)
    os.replace(part, path)


def compress(path):
    """path.br and path.gz, each only where it is smaller than the file itself (else removed)."""
    with open(path, "rb") as f:
        raw = f.read()
    brotli = subprocess.run(["brotli", "-c", "-q", "11", path], check=True, stdout=subprocess.PIPE).stdout
    zipped = gzip.compress(raw, compresslevel=9, mtime=0)
    for suffix, data in ((".br", brotli), (".gz", zipped)):
        if len(data) < len(raw):
            write_atomically(path + suffix, data)
        elif os.path.exists(path + suffix):
            os.remove(path + suffix)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip())
    out, page = sys.argv[1], sys.argv[2]
    if shutil.which("brotli") is None:
        sys.exit("web-release: brotli is not installed (scripts/install-deps.sh web installs it)")
    os.makedirs(os.path.join(out, "icons"), exist_ok=True)
    shutil.copyfile(os.path.join(WEB, "manifest.webmanifest"), os.path.join(out, "manifest.webmanifest"))
    for icon in ICONS:
        shutil.copyfile(os.path.join(WEB, icon), os.path.join(out, icon))

    kept = [page + ".html", page + ".js", page + ".wasm", page + ".data", "manifest.webmanifest"] + ICONS
    digest = hashlib.sha256()
    for name in kept:
        with open(os.path.join(out, name), "rb") as f:
            digest.update(name.encode() + b"\0" + f.read())
    build = digest.hexdigest()[:16]
    with open(os.path.join(WEB, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    worker = worker.replace("'@BUILD@'", json.dumps(build)).replace("@FILES@", json.dumps(["./"] + kept))
    write_atomically(os.path.join(out, "sw.js"), worker.encode("utf-8"))

    for name in kept + ["sw.js"]:
        if not name.endswith(".png"):
            compress(os.path.join(out, name))
    print("web-release: build %s in %s: %s" % (build, out, ", ".join(
        "%s %d B (br %d B)" % (n, os.path.getsize(os.path.join(out, n)),
                               os.path.getsize(os.path.join(out, n + ".br")) if os.path.exists(os.path.join(out, n + ".br")) else 0)
        for n in kept[:4])))


if __name__ == "__main__":
    main()
