#!/usr/bin/env python3
"""Writes the portable zip of the Windows program: the given files at its top level, in the
given order, each dated SOURCE_DATE_EPOCH and marked as made on Windows with no attributes,
so that the same files make the same bytes whoever builds them, wherever and whenever.
A text file (.txt, UTF-8) goes in with Windows' line ends and a byte order mark, as
Notepad on every Windows reads it.

    make_zip.py OUTPUT.zip FILE...
"""

import os
import sys
import time
import zipfile

# The earliest time a zip's MS-DOS date can hold: 1980-01-01 00:00:00.
ZIP_EPOCH = 315532800


def main() -> int:
    if len(sys.argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    output, files = sys.argv[1], sys.argv[2:]
    epoch = os.environ.get("SOURCE_DATE_EPOCH", "")
    if not epoch.isdigit():
        print("make_zip: SOURCE_DATE_EPOCH must be set to the time of the source", file=sys.stderr)
        return 2
    # A zip's dates carry no time zone; UTC is the one that does not depend on the builder.
    date_time = time.gmtime(max(int(epoch), ZIP_EPOCH))[:6]

    partial = output + ".partial"
    with zipfile.ZipFile(partial, "w") as archive:
        for path in files:
            info = zipfile.ZipInfo(os.path.basename(path), date_time)
            info.create_system = 0  # MS-DOS and Windows
            info.external_attr = 0
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as f:
                data = f.read()
            if path.endswith(".txt"):
                text = data.decode("utf-8").lstrip("\ufeff").replace("\r\n", "\n")
                data = "\ufeff".encode("utf-8") + text.replace("\n", "\r\n").encode("utf-8")
            archive.writestr(info, data, compresslevel=9)
    os.replace(partial, output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
