#!/usr/bin/env python3
"""Checks the files the art generator writes: names, sizes, formats and the exact pixel
values the game relies on (frame rings, transparent field, opaque letter pictures, animation
timing, icon and cursor headers). Prints the measured figures; exits 1 on any fault.

    check_art.py <art-directory> [<contact-sheet.png>]
"""
import os
import struct
import sys
import zlib

faults = []


def fault(message):
    faults.append(message)
    print("FAULT:", message)


def read_png(data):
    """Decodes an 8-bit RGBA or RGB PNG into (width, height, channels, rows of bytes)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos = 8
    idat = b""
    header = None
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        raise ValueError("unsupported PNG layout depth=%d colour=%d" % (depth, colour))
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows = []
    previous = bytearray(stride)
    pos = 0
    for _ in range(height):
        kind = raw[pos]
        line = bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[i] = (line[i] + pred) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def pixel(rows, x, y):
    return tuple(rows[y][4 * x:4 * x + 4])


def check_picture(path, number):
    width, height, channels, rows = read_png(open(path, "rb").read())
    if (width, height, channels) != (300, 300, 4):
        fault("%s: %dx%d with %d channels, want 300x300 RGBA" % (path, width, height, channels))
        return None
    inner_alpha = 148 if number <= 10 else 192
    ring_faults = 0
    transparent_not_white = 0
    partial = 0
    transparent = 0
    not_opaque = 0
    for y in range(300):
        for x in range(300):
            r, g, b, a = pixel(rows, x, y)
            ring = min(x, y, 299 - x, 299 - y)
            if ring == 0:
                ring_faults += (r, g, b, a) != (0x21, 0x21, 0x21, 221)
            elif ring == 1:
                ring_faults += (r == g == b and a == inner_alpha) is False
            else:
                if a == 0:
                    transparent += 1
                    transparent_not_white += (r, g, b) != (255, 255, 255)
                elif a < 255:
                    partial += 1
                if a != 255:
                    not_opaque += 1
    if ring_faults:
        fault("%s: %d frame pixels off" % (path, ring_faults))
    if transparent_not_white:
        fault("%s: %d transparent pixels are not FF FF FF 00" % (path, transparent_not_white))
    if number == 0 and transparent != 296 * 296:
        fault("picture 0: field not fully transparent white")
    if 1 <= number <= 10 and (partial < 1000 or transparent < 1000):
        fault("%s: no soft shadow (%d partial, %d transparent)" % (path, partial, transparent))
    if number >= 11 and not_opaque:
        fault("%s: %d field pixels are not opaque" % (path, not_opaque))
    if number >= 11:
        # Between the frame and the cut line the field is exactly near-white; the sticker's
        # middle row starts white just inside the cut line.
        off_field = sum(pixel(rows, x, y) != (252, 254, 252, 255)
                        for y in range(2, 298) for x in range(2, 298)
                        if min(x, y, 299 - x, 299 - y) <= 11)
        if off_field:
            fault("%s: %d pixels outside the cut line are not near-white" % (path, off_field))
        if pixel(rows, 20, 150) != (255, 255, 255, 255):
            fault("%s: the sticker inside the cut line is not white" % path)
    if 1 <= number <= 10 and not pixel(rows, 282, 150)[3] > pixel(rows, 10, 150)[3]:
        fault("%s: the plate's shadow does not fall to the lower right" % path)
    return transparent, partial


def check_gif(path):
    data = open(path, "rb").read()
    if data[:6] != b"GIF89a":
        fault("fingerprint: not GIF89a")
    width, height, flags = struct.unpack("<HHB", data[6:11])
    pos = 13
    if flags & 0x80:
        pos += 3 * (2 << (flags & 7))
    frames, delays, loop, sizes = 0, set(), None, set()
    while pos < len(data):
        block = data[pos]
        if block == 0x3B:
            break
        if block == 0x21:
            label = data[pos + 1]
            pos += 2
            chunks = []
            while data[pos]:
                chunks.append(data[pos + 1:pos + 1 + data[pos]])
                pos += 1 + data[pos]
            pos += 1
            if label == 0xF9:
                delays.add(struct.unpack("<H", chunks[0][1:3])[0])
            elif label == 0xFF and chunks[0] == b"NETSCAPE2.0":
                loop = struct.unpack("<H", chunks[1][1:3])[0]
        elif block == 0x2C:
            left, top, w, h, iflags = struct.unpack("<HHHHB", data[pos + 1:pos + 10])
            sizes.add((left, top, w, h))
            pos += 10
            if iflags & 0x80:
                pos += 3 * (2 << (iflags & 7))
            pos += 1  # LZW minimum code size
            while data[pos]:
                pos += 1 + data[pos]
            pos += 1
            frames += 1
        else:
            fault("fingerprint: unexpected block %#x" % block)
            break
    print("fingerprint.gif: %dx%d, %d frames, delays %s cs, loop count %s, frames %s, %d bytes"
          % (width, height, frames, sorted(delays), loop, sorted(sizes), len(data)))
    if (width, height, frames, delays, loop) != (400, 400, 37, {4}, 0):
        fault("fingerprint: wrong size, frame count, delay or loop")
    if sizes != {(0, 0, 400, 400)}:
        fault("fingerprint: frames are not full size")
    if len(data) >= 1_000_000:
        fault("fingerprint: file too large")


def check_ico(path):
    data = open(path, "rb").read()
    reserved, kind, count = struct.unpack("<HHH", data[:6])
    w, h, colours, _, planes, bits, size, offset = struct.unpack("<BBBBHHII", data[6:22])
    png = data[offset:offset + size]
    width, height, channels, rows = read_png(png)
    corner = pixel(rows, 0, 0)
    centre = pixel(rows, 64, 70)
    print("window-icon.ico: type %d, %d image, entry %dx%d %d-bit, PNG %dx%d RGBA=%s, %d bytes,"
          " corner alpha %d, centre alpha %d"
          % (kind, count, w, h, bits, width, height, channels == 4, len(data), corner[3],
             centre[3]))
    if (reserved, kind, count, w, h, bits, planes) != (0, 1, 1, 128, 140, 32, 1):
        fault("icon: wrong header or entry")
    if (width, height, channels) != (128, 140, 4) or offset + size != len(data):
        fault("icon: wrong PNG image")
    if corner[3] != 0 or centre[3] != 255:
        fault("icon: not a disc on a transparent ground")


def check_cur(path):
    data = open(path, "rb").read()
    reserved, kind, count = struct.unpack("<HHH", data[:6])
    w, h, colours, _, hot_x, hot_y, size, offset = struct.unpack("<BBBBHHII", data[6:22])
    header = struct.unpack("<IiiHHIIiiII", data[offset:offset + 40])
    colour = data[offset + 40:offset + 40 + 4096]
    mask = data[offset + 40 + 4096:offset + size]
    mismatched = 0
    for y in range(32):
        stored = 31 - y
        for x in range(32):
            alpha = colour[4 * (32 * stored + x) + 3]
            bit = (mask[4 * stored + x // 8] >> (7 - x % 8)) & 1
            mismatched += bit != (alpha == 0)
    tip = colour[4 * (32 * 31 + 6):4 * (32 * 31 + 6) + 4]
    print("hand.cur: type %d, entry %dx%d, hot spot (%d, %d), DIB %dx%d %d-bit, %d bytes,"
          " pixel (6,0) BGRA %s" % (kind, w, h, hot_x, hot_y, header[1], header[2], header[4],
                                    len(data), tuple(tip)))
    if (reserved, kind, count, w, h, hot_x, hot_y) != (0, 2, 1, 32, 32, 6, 0):
        fault("cursor: wrong header or hot spot")
    if header[:5] != (40, 32, 64, 1, 32) or len(mask) != 128 or offset + size != len(data):
        fault("cursor: wrong bitmap layout")
    if mismatched:
        fault("cursor: AND mask disagrees with alpha at %d pixels" % mismatched)
    if tip[3] < 200:
        fault("cursor: the hot spot is not on the fingertip")


def main():
    art = sys.argv[1]
    totals = []
    for k in range(37):
        path = os.path.join(art, "picture-%02d.png" % k)
        result = check_picture(path, k)
        totals.append((k, os.path.getsize(path), result))
    for k, size, result in totals:
        if result:
            print("picture-%02d.png: %6d bytes, %5d transparent, %5d partly transparent field "
                  "pixels" % (k, size, result[0], result[1]))
    check_ico(os.path.join(art, "window-icon.ico"))
    check_gif(os.path.join(art, "fingerprint.gif"))
    logo = os.path.join(art, "logo.png")
    width, height, channels, rows = read_png(open(logo, "rb").read())
    print("logo.png: %dx%d, %d channels, %d bytes, corner alpha %d, centre alpha %d"
          % (width, height, channels, os.path.getsize(logo), pixel(rows, 0, 0)[3],
             pixel(rows, 512, 507)[3]))
    if (width, height, channels) != (1024, 1015, 4) or os.path.getsize(logo) > 1_500_000:
        fault("logo: wrong size, format or too large")
    check_cur(os.path.join(art, "hand.cur"))
    if len(sys.argv) > 2:
        size = os.path.getsize(sys.argv[2])
        print("contact sheet: %d bytes" % size)
        if size > 2_000_000:
            fault("contact sheet too large")
    print("%d faults" % len(faults))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
