#!/usr/bin/python3
"""Puts the browser site together.

    make_site.py SITE_DIR ZIP DEST=SOURCE...
    make_site.py SITE_DIR ZIP @LIST

DEST is a file's name in the site as the sources call it (its logical name:
fonts/sans-regular.woff2), SOURCE the file it is made from; @LIST names a file that holds
one DEST=SOURCE a line. Whatever else lies in SITE_DIR is removed first, so the folder
holds this build alone.

Every file the page loads is written under a name that carries the first 10 hex digits of
its SHA-256 (shantufang.1a2b3c4d5e.wasm), so a name always means the same bytes and a
browser may keep it for as long as it likes. Only the addresses the world knows keep their
names: index.html, sw.js, the manifest and its icons, the notices. The references are
rewritten to the new names: the href and src attributes of the HTML pages and the url(...)
of the style sheets. A file's name depends on the names it refers to, so they are made in
that order: the files that refer to nothing, the style sheets (the fonts), the notices, the
loader boot.js, index.html, the service worker.

The release list, {"version": ..., "files": {logical name: {path, size, sha256}}}, is
written where the token @STF_RELEASE@ stands: into boot.js without boot.js itself,
index.html and sw.js (what the loader fetches), into sw.js with every file but sw.js (what
the service worker keeps). The version, a hash of every source and of this program, is
known before any file is written, so site.js carries it too (@STF_VERSION@): a page can say
which release it runs.

Then a .gz (gzip -9 -n) and a .br (brotli, best) beside every file, and the zip of the
folder, which is the same bytes for the same files (sorted, every entry dated
SOURCE_DATE_EPOCH when it is set, else 1980-01-01, no owner or attributes).
"""

import gzip
import hashlib
import json
import os
import posixpath
import re
import shutil
import subprocess
import sys
import time
import zipfile

# The earliest time a zip's MS-DOS date can hold: 1980-01-01 00:00:00.
ZIP_EPOCH = 315532800
SERVICE_WORKER = "sw.js"
PAGE = "index.html"
LOADER = "boot.js"
REGISTRAR = "site.js"
RELEASE_TOKEN = "@STF_RELEASE@"
VERSION_TOKEN = "@STF_VERSION@"
HASH_DIGITS = 10
# Addresses other sites, the browser or the visitor know: they keep their names.
FIXED = {PAGE, SERVICE_WORKER, "manifest.webmanifest", "notices.html", "notices.css"}
FIXED_FOLDERS = ("icons/",)

_ATTRIBUTE = re.compile(r"""(\s(?:href|src)=)(["'])([^"']*)\2""", re.IGNORECASE)
_URL = re.compile(r"""url\(\s*(["']?)([^"')\s]+)\1\s*\)""")


def keeps_name(name):
    return name in FIXED or name.startswith(FIXED_FOLDERS)


def sha256(data):
    return hashlib.sha256(data).hexdigest()


def hashed_name(name, data):
    """stem.<first 10 hex of the SHA-256>.ext, in the file's own folder."""
    folder, base = posixpath.split(name)
    stem, dot, ext = base.rpartition(".")
    if not dot:
        stem, ext = base, ""
    digest = sha256(data)[:HASH_DIGITS]
    return posixpath.join(folder, f"{stem}.{digest}" + (f".{ext}" if ext else ""))


def entry(path, data):
    """A file's line in the release list."""
    return {"path": path, "size": len(data), "sha256": sha256(data)}


def release_version(sources):
    """A hash of every source's name and bytes and of this program, in a fixed order: any
    change to what the site is made of, or to how, makes another."""
    digest = hashlib.sha256()
    with open(os.path.abspath(__file__), "rb") as f:
        digest.update(f.read())
    for name in sorted(sources):
        data = sources[name]
        digest.update(b"\0" + name.encode("utf-8") + b"\0" + str(len(data)).encode() + b"\0")
        digest.update(data)
    return digest.hexdigest()[:16]


def release_json(version, files, leave_out=()):
    listed = {name: files[name] for name in sorted(files) if name not in leave_out}
    return json.dumps({"version": version, "files": listed}, ensure_ascii=False,
                      separators=(",", ":"))


def fill(name, text, token, value):
    if token not in text:
        raise SystemExit(f"make_site: {name} lacks {token}")
    return text.replace(token, value)


def rewrite_references(name, text, paths):
    """The page's or style sheet's references to files of the site, by their names in the
    site. A reference is relative to the file's folder; a query or fragment stays."""
    folder = posixpath.dirname(name)

    def renamed(reference):
        address, rest = re.match(r"([^?#]*)(.*)", reference, re.DOTALL).groups()
        if not address or re.match(r"^[a-z][a-z0-9+.-]*:|^/", address, re.IGNORECASE):
            return reference
        target = posixpath.normpath(posixpath.join(folder, address))
        if target not in paths:
            return reference
        return posixpath.relpath(paths[target], folder or ".") + rest

    if name.endswith(".css"):
        return _URL.sub(lambda m: f"url({m.group(1)}{renamed(m.group(2))}{m.group(1)})", text)
    return _ATTRIBUTE.sub(lambda m: f"{m.group(1)}{m.group(2)}{renamed(m.group(3))}{m.group(2)}",
                          text)


def build_site(sources):
    """The site's files from their sources ({logical name: bytes}): returns ({path in the
    site: bytes}, the release list as a dict). Makes no file."""
    if SERVICE_WORKER not in sources or PAGE not in sources:
        raise SystemExit(f"make_site: the site needs {PAGE} and {SERVICE_WORKER}")
    version = release_version(sources)
    site = {}  # path -> bytes
    paths = {}  # logical name -> path
    listed = {}  # logical name -> entry

    def put(name, data):
        path = name if keeps_name(name) else hashed_name(name, data)
        site[path] = data
        paths[name] = path
        listed[name] = entry(path, data)

    def text(name):
        return sources[name].decode("utf-8")

    late = {PAGE, SERVICE_WORKER, LOADER}
    sheets = sorted(n for n in sources if n.endswith(".css"))
    pages = sorted(n for n in sources if n.endswith(".html") and n not in late)
    for name in sorted(set(sources) - late - set(sheets) - set(pages)):
        data = sources[name]
        if name == REGISTRAR:
            data = fill(name, text(name), VERSION_TOKEN, version).encode("utf-8")
        put(name, data)
    for name in sheets + pages:
        put(name, rewrite_references(name, text(name), paths).encode("utf-8"))
    if LOADER in sources:
        # The loader's list: what it fetches, which is neither itself nor the page nor the
        # worker.
        put(LOADER, fill(LOADER, text(LOADER), RELEASE_TOKEN,
                         release_json(version, listed)).encode("utf-8"))
    put(PAGE, rewrite_references(PAGE, text(PAGE), paths).encode("utf-8"))
    worker = fill(SERVICE_WORKER, text(SERVICE_WORKER), RELEASE_TOKEN,
                  release_json(version, listed)).encode("utf-8")
    site[SERVICE_WORKER] = worker
    return site, {"version": version, "files": dict(sorted(listed.items()))}


def read_release(worker_text, template_text):
    """The release list a built sw.js holds: its text where the template has the token."""
    before, token, after = template_text.partition(RELEASE_TOKEN)
    if not token or not worker_text.startswith(before) or not worker_text.endswith(after):
        raise ValueError("the service worker is not made from this template")
    return json.loads(worker_text[len(before):len(worker_text) - len(after)])


def read_pairs(arguments):
    """DEST=SOURCE pairs from the command line, an @LIST standing for the lines of a file."""
    pairs = []
    for argument in arguments:
        if argument.startswith("@"):
            with open(argument[1:], encoding="utf-8") as f:
                pairs += [line.strip() for line in f if line.strip()]
        else:
            pairs.append(argument)
    return pairs


def read_sources(pairs):
    """{logical name: bytes} from DEST=SOURCE pairs."""
    sources = {}
    for pair in pairs:
        dest, _, source = pair.partition("=")
        if not dest or not source or dest.startswith("/") or ".." in dest.split("/"):
            raise SystemExit("make_site: not DEST=SOURCE inside the site: " + pair)
        if dest in sources:
            raise SystemExit("make_site: two sources for " + dest)
        with open(source, "rb") as f:
            sources[dest] = f.read()
    return sources


def write_site(root, files):
    """Writes the files (path -> bytes) into an empty folder `root`."""
    if os.path.isdir(root):
        shutil.rmtree(root)
    for path, data in files.items():
        target = os.path.join(root, path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as f:
            f.write(data)


def files_under(root):
    found = []
    for folder, _, names in os.walk(root):
        for name in names:
            found.append(os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/"))
    return sorted(found)


def precompress(path):
    with open(path, "rb") as f:
        data = f.read()
    # gzip -9 -n: no name, no time in the header, so the same file makes the same bytes.
    with open(path + ".gz", "wb") as f:
        f.write(gzip.compress(data, compresslevel=9, mtime=0))
    subprocess.run(["brotli", "--best", "--force", "--output=" + path + ".br", path], check=True)


def make_zip(site, output, files):
    epoch = os.environ.get("SOURCE_DATE_EPOCH", "")
    seconds = max(int(epoch), ZIP_EPOCH) if epoch.isdigit() else ZIP_EPOCH
    # A zip's dates carry no time zone; UTC is the one that does not depend on the builder.
    date_time = time.gmtime(seconds)[:6]
    partial = output + ".partial"
    with zipfile.ZipFile(partial, "w") as archive:
        for name in files:
            info = zipfile.ZipInfo(name, date_time)
            info.create_system = 3  # Unix
            info.external_attr = 0o100644 << 16  # a plain file, readable by all
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(os.path.join(site, name), "rb") as f:
                archive.writestr(info, f.read(), compresslevel=9)
    os.replace(partial, output)


def main():
    if len(sys.argv) < 4:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    site, output_zip = sys.argv[1], sys.argv[2]
    files, release = build_site(read_sources(read_pairs(sys.argv[3:])))
    write_site(site, files)
    plain = files_under(site)
    for name in plain:
        precompress(os.path.join(site, name))
    make_zip(site, output_zip, files_under(site))

    width = max(len(name) for name in plain)
    print("make_site: %s: release %s, %d files (each also .gz and .br)"
          % (site, release["version"], len(plain)))
    for name in plain:
        sizes = [os.path.getsize(os.path.join(site, name + ending)) for ending in ("", ".gz", ".br")]
        print("  %-*s %9d  gz %9d  br %9d" % (width, name, *sizes))
    print("make_site: %s: %d bytes" % (output_zip, os.path.getsize(output_zip)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
