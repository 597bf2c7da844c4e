#!/usr/bin/python3
"""Cuts the page's fonts to exactly the characters the program and the page can show, as
WOFF2, with Debian's fonttools.

    subset_fonts.py --out-dir DIR --chars CHARS.txt
                    [--texts FILE]... [--html FILE]...
                    --font OUTPUT.woff2=FONTFILE[#INDEX][@FAMILY]...
                    [--latin-font OUTPUT.woff2=FONTFILE[#INDEX][@FAMILY]]...

The characters are every character of the text files (UTF-8; line ends do not count),
every character of the HTML files' visible text, and printable ASCII, always. Each --font
is cut to them, each --latin-font (a face for Latin text only) to printable ASCII. A cut
keeps the face's copyright and licence names, and must hold every character it is cut to
(one the face lacks would be drawn from whatever face the device has, which is what
shipping the fonts avoids): a missing character is an error naming it. INDEX picks a
face from a collection; FAMILY, when given, is checked against the face's family name,
so that a renumbered collection cannot slip in another script's face.

CHARS.txt receives the characters, sorted, for whoever wants to see them.
"""

import argparse
import html.parser
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

PRINTABLE_ASCII = {chr(c) for c in range(0x20, 0x7F)}


class VisibleText(html.parser.HTMLParser):
    """The text a reader of the page sees: text nodes, and the title, outside scripts and
    styles."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.skipping = 0
        self.text = []

    def handle_starttag(self, tag, attrs):
        if tag in ("script", "style"):
            self.skipping += 1

    def handle_endtag(self, tag):
        if tag in ("script", "style") and self.skipping:
            self.skipping -= 1

    def handle_data(self, data):
        if not self.skipping:
            self.text.append(data)


def characters(text_files, html_files):
    chars = set(PRINTABLE_ASCII)
    for path in text_files:
        with open(path, encoding="utf-8") as f:
            chars.update(f.read())
    for path in html_files:
        parser = VisibleText()
        with open(path, encoding="utf-8") as f:
            parser.feed(f.read())
        parser.close()
        chars.update("".join(parser.text))
    # Line ends, tabs and other controls are layout, never drawn.
    return sorted(c for c in chars if c.isprintable())


def parse_font(font_arg):
    output, _, source = font_arg.partition("=")
    if not output or not source:
        raise SystemExit("subset_fonts: not OUTPUT=FONTFILE[#INDEX][@FAMILY]: " + font_arg)
    source, _, family = source.partition("@")
    path, _, index = source.partition("#")
    return output, path, int(index) if index else -1, family


def cut(output, path, index, family, chars):
    # The cut keeps the face's own date, so that the same face makes the same bytes.
    font = TTFont(path, fontNumber=index, recalcTimestamp=False) if index >= 0 \
        else TTFont(path, recalcTimestamp=False)
    name = font["name"].getDebugName(1)
    if family and name != family:
        raise SystemExit(
            "subset_fonts: %s#%d is %r, not %r" % (path, index, name, family))
    cmap = font.getBestCmap()
    missing = [c for c in chars if ord(c) not in cmap]
    if missing:
        raise SystemExit("subset_fonts: %s has no glyph for %s" % (
            path, " ".join("U+%04X %s" % (ord(c), c) for c in missing)))
    options = subset.Options()
    options.flavor = "woff2"
    # The copyright, the names, the version, and the licence and its address.
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]
    # FontForge's own timestamps: nothing reads them, and they would date the cut.
    options.drop_tables += ["FFTM"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in chars])
    subsetter.subset(font)
    font.flavor = "woff2"
    partial = output + ".partial"
    font.save(partial, reorderTables=True)
    os.replace(partial, output)
    return len(font.getGlyphOrder())


def main():
    parser = argparse.ArgumentParser(usage=__doc__)
    parser.add_argument("--out-dir", required=True)
    parser.add_argument("--chars", required=True)
    parser.add_argument("--texts", action="append", default=[])
    parser.add_argument("--html", action="append", default=[])
    parser.add_argument("--font", action="append", default=[], required=True)
    parser.add_argument("--latin-font", action="append", default=[])
    args = parser.parse_args()

    chars = characters(args.texts, args.html)
    latin = sorted(PRINTABLE_ASCII)
    os.makedirs(args.out_dir, exist_ok=True)
    for font_arg, wanted in [(s, chars) for s in args.font] + [(s, latin) for s in args.latin_font]:
        output, path, index, family = parse_font(font_arg)
        glyphs = cut(os.path.join(args.out_dir, output), path, index, family, wanted)
        print("subset_fonts: %s: %d characters, %d glyphs, %d bytes" % (
            output, len(wanted), glyphs, os.path.getsize(os.path.join(args.out_dir, output))))
    with open(args.chars, "w", encoding="utf-8") as f:
        f.write("".join(chars) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
