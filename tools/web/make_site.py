#!/usr/bin/python3
"""Puts the browser site together: copies its files into the site folder, writes the
service worker with the site's version (a hash of every other file) and the list of files
it keeps, writes a .gz (gzip -9 -n) and a .br (brotli, best) beside every file, and makes
the zip of the folder, which is the same bytes for the same files (sorted, every entry
dated SOURCE_DATE_EPOCH when it is set, else 1980-01-01, no owner or attributes).

    make_site.py SITE_DIR ZIP SW_TEMPLATE DEST=SOURCE...

DEST is a path inside the site (fonts/sans-regular.woff2), SOURCE the file to copy there.
Whatever else lies in SITE_DIR is removed first, so the folder holds this build alone.
"""

import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys
import time
import zipfile

# The earliest time a zip's MS-DOS date can hold: 1980-01-01 00:00:00.
ZIP_EPOCH = 315532800
SERVICE_WORKER = "sw.js"


def files_under(root):
    found = []
    for folder, _, names in os.walk(root):
        for name in names:
            found.append(os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/"))
    return sorted(found)


def site_version(site, files):
    """A hash of every file's name and bytes, in a fixed order: any change makes another."""
    digest = hashlib.sha256()
    for name in files:
        with open(os.path.join(site, name), "rb") as f:
            data = f.read()
        digest.update(name.encode("utf-8") + b"\0" + str(len(data)).encode() + b"\0" + data)
    return digest.hexdigest()[:16]


def write_service_worker(template, path, version, files):
    with open(template, encoding="utf-8") as f:
        text = f.read()
    for token in ("@STF_SITE_VERSION@", "@STF_SITE_FILES@"):
        if token not in text:
            raise SystemExit("make_site: %s lacks %s" % (template, token))
    listed = ", ".join(json.dumps(name, ensure_ascii=False) for name in files)
    text = text.replace("@STF_SITE_VERSION@", version).replace("@STF_SITE_FILES@", listed)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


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
    if len(sys.argv) < 5:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    site, output_zip, template, pairs = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]

    if os.path.isdir(site):
        shutil.rmtree(site)
    for pair in pairs:
        dest, _, source = pair.partition("=")
        if not dest or not source or dest.startswith("/") or ".." in dest.split("/"):
            raise SystemExit("make_site: not DEST=SOURCE inside the site: " + pair)
        target = os.path.join(site, dest)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copyfile(source, target)

    kept = [name for name in files_under(site) if name != SERVICE_WORKER]
    write_service_worker(template, os.path.join(site, SERVICE_WORKER), site_version(site, kept),
                         kept)
    plain = files_under(site)
    for name in plain:
        precompress(os.path.join(site, name))
    make_zip(site, output_zip, files_under(site))

    width = max(len(name) for name in plain)
    print("make_site: %s: %d files (each also .gz and .br)" % (site, len(plain)))
    for name in plain:
        sizes = [os.path.getsize(os.path.join(site, name + ending)) for ending in ("", ".gz", ".br")]
        print("  %-*s %9d  gz %9d  br %9d" % (width, name, *sizes))
    print("make_site: %s: %d bytes" % (output_zip, os.path.getsize(output_zip)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
