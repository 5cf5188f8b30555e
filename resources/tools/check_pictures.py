#!/usr/bin/env python3
"""Checks the format of Vidorak's pictures and prints a JPEG marker dump.

    python3 resources/tools/check_pictures.py [RESOURCES_DIR]

Only the Python 3 standard library is needed.  When djpeg (Debian package
libjpeg-turbo-progs) is on the PATH, splash.jpg is also decoded to check that
the two label bands came out white; without it that one check is skipped.
Exits with status 1 and lists the problems when any check fails.
"""

import os
import shutil
import struct
import subprocess
import sys
import zlib

VGA16 = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]

problems = []


def check(cond, what):
    if not cond:
        problems.append(what)
    return cond


# ---------------------------------------------------------------------------
# splash.jpg
# ---------------------------------------------------------------------------

MARKER_NAMES = {0xD8: "SOI", 0xD9: "EOI", 0xDA: "SOS", 0xDB: "DQT", 0xC4: "DHT",
                0xDD: "DRI", 0xFE: "COM", 0xCC: "DAC"}
MARKER_NAMES.update({0xC0 + i: "SOF%d" % i for i in range(16) if i not in (4, 8, 12)})
MARKER_NAMES.update({0xE0 + i: "APP%d" % i for i in range(16)})
MARKER_NAMES.update({0xD0 + i: "RST%d" % i for i in range(8)})


def jpeg_segments(data):
    """Yields (offset, marker, payload); the scan data follows the SOS entry."""
    if data[:2] != b"\xFF\xD8":
        raise ValueError("no SOI at the start")
    yield 0, 0xD8, b""
    pos = 2
    while pos < len(data):
        if data[pos] != 0xFF:
            raise ValueError("expected a marker at offset %d" % pos)
        while data[pos + 1] == 0xFF:  # fill bytes
            pos += 1
        marker = data[pos + 1]
        if marker == 0xD9:
            yield pos, marker, b""
            if pos + 2 != len(data):
                yield pos + 2, None, data[pos + 2:]  # trailing garbage
            return
        if 0xD0 <= marker <= 0xD7 or marker == 0x01:
            yield pos, marker, b""
            pos += 2
            continue
        (length,) = struct.unpack(">H", data[pos + 2:pos + 4])
        payload = data[pos + 4:pos + 2 + length]
        yield pos, marker, payload
        pos += 2 + length
        if marker == 0xDA:  # skip entropy-coded data up to the next real marker
            start = pos
            while True:
                nxt = data.index(b"\xFF", pos)
                follower = data[nxt + 1]
                if follower == 0x00 or 0xD0 <= follower <= 0xD7:
                    pos = nxt + 2
                    continue
                yield start, "scan", data[start:nxt]
                pos = nxt
                break
    raise ValueError("no EOI")


def check_splash(path, width, height, bands):
    data = open(path, "rb").read()
    print("%s: %d bytes" % (path, len(data)))
    try:
        segs = list(jpeg_segments(data))
    except (ValueError, IndexError) as e:
        check(False, "splash.jpg: " + str(e))
        return
    names = []
    dqt, dht, sof, sos = {}, {}, [], []
    app0, app12, app14 = [], [], []
    for off, marker, payload in segs:
        if marker is None:
            check(False, "splash.jpg: %d bytes after EOI" % len(payload))
            continue
        if marker == "scan":
            print("  %6d  entropy-coded data, %d bytes" % (off, len(payload)))
            continue
        name = MARKER_NAMES.get(marker, "0x%02X" % marker)
        names.append(name)
        info = ""
        if marker == 0xE0:
            app0.append(payload)
            info = repr(payload[:5])
        elif marker == 0xEC:
            app12.append(payload)
            info = repr(payload[:16])
        elif marker == 0xEE:
            app14.append(payload)
            info = repr(payload[:5])
        elif marker == 0xDB:
            p = 0
            while p < len(payload):
                pq, tq = payload[p] >> 4, payload[p] & 15
                check(tq not in dqt, "splash.jpg: quantisation table %d defined twice" % tq)
                dqt[tq] = pq
                info += "table %d (%d-bit) " % (tq, 16 if pq else 8)
                p += 1 + (128 if pq else 64)
        elif marker == 0xC4:
            p = 0
            while p < len(payload):
                tc, th = payload[p] >> 4, payload[p] & 15
                counts = payload[p + 1:p + 17]
                key = ("DC" if tc == 0 else "AC") + str(th)
                check(key not in dht, "splash.jpg: Huffman table %s defined twice" % key)
                dht[key] = sum(counts)
                info += "%s (%d codes) " % (key, sum(counts))
                p += 17 + sum(counts)
            check(p == len(payload), "splash.jpg: DHT length does not match its tables")
        elif 0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
            sof.append((marker, payload))
            prec, h, w, nf = struct.unpack(">BHHB", payload[:6])
            comps = [tuple(payload[6 + 3 * i:9 + 3 * i]) for i in range(nf)]
            info = "%d-bit %dx%d, components %s" % (prec, w, h, ", ".join(
                "id %d %dx%d q%d" % (c, s >> 4, s & 15, q) for c, s, q in comps))
        elif marker == 0xDA:
            sos.append(payload)
            ns = payload[0]
            info = "%d components %s, Ss %d Se %d Ah/Al %02X" % (
                ns, ", ".join("id %d dc%d ac%d" % (payload[1 + 2 * i], payload[2 + 2 * i] >> 4,
                                                     payload[2 + 2 * i] & 15) for i in range(ns)),
                payload[1 + 2 * ns], payload[2 + 2 * ns], payload[3 + 2 * ns])
        length = "" if marker in (0xD8, 0xD9) else "len %3d  " % (len(payload) + 2)
        print("  %6d  %-5s %s%s" % (off, name, length, info))

    check(names[:2] == ["SOI", "APP0"], "splash.jpg: APP0 does not follow SOI")
    check(names[-1] == "EOI", "splash.jpg: does not end with EOI")
    # APP0: JFIF 1.02, square pixels, no thumbnail, no JFXX extension.
    if check(len(app0) == 1, "splash.jpg: expected exactly one APP0, found %d" % len(app0)):
        p = app0[0]
        if check(len(p) == 14 and p[:5] == b"JFIF\0", "splash.jpg: APP0 is not a bare JFIF header"):
            major, minor, units, xd, yd, tw, th = struct.unpack(">BBBHHBB", p[5:14])
            check((major, minor) == (1, 2), "splash.jpg: JFIF version %d.%02d, not 1.02" % (major, minor))
            check(units in (0, 1, 2) and xd == yd and xd > 0,
                  "splash.jpg: pixels not square (units %d, %d x %d)" % (units, xd, yd))
            check(tw == 0 and th == 0, "splash.jpg: JFIF thumbnail %dx%d" % (tw, th))
    # APP12 and APP14: present, small, no embedded image.
    if check(len(app12) == 1, "splash.jpg: expected one APP12, found %d" % len(app12)):
        check(len(app12[0]) <= 64 and b"\xFF\xD8" not in app12[0],
              "splash.jpg: APP12 carries more than a short record")
    if check(len(app14) == 1, "splash.jpg: expected one APP14, found %d" % len(app14)):
        p = app14[0]
        check(len(p) == 12 and p[:5] == b"Adobe", "splash.jpg: APP14 is not a 12-byte Adobe segment")
        check(len(p) == 12 and p[11] == 1, "splash.jpg: Adobe transform is not 1 (YCbCr)")
    # Frame: baseline, 8-bit, 3 components, all 1x1.
    if check(len(sof) == 1 and sof[0][0] == 0xC0, "splash.jpg: not a single SOF0 frame"):
        prec, h, w, nf = struct.unpack(">BHHB", sof[0][1][:6])
        comps = [tuple(sof[0][1][6 + 3 * i:9 + 3 * i]) for i in range(nf)]
        check(prec == 8, "splash.jpg: %d-bit samples" % prec)
        check((w, h) == (width, height), "splash.jpg: size %dx%d" % (w, h))
        check(nf == 3 and [c[0] for c in comps] == [1, 2, 3],
              "splash.jpg: components are not YCbCr ids 1, 2, 3")
        check(all(c[1] == 0x11 for c in comps), "splash.jpg: chroma is subsampled")
        check(sorted({c[2] for c in comps}) == [0, 1] and sorted(dqt) == [0, 1],
              "splash.jpg: not two quantisation tables 0 and 1 (defined %s)" % sorted(dqt))
        check(all(v == 0 for v in dqt.values()), "splash.jpg: 16-bit quantisation table")
    check(sorted(dht) == ["AC0", "AC1", "DC0", "DC1"],
          "splash.jpg: Huffman tables are %s, not DC0 DC1 AC0 AC1" % sorted(dht))
    if check(len(sos) == 1, "splash.jpg: %d scans, expected one" % len(sos)):
        p = sos[0]
        ns = p[0]
        used = {("DC%d" % (p[2 + 2 * i] >> 4)) for i in range(ns)} | \
               {("AC%d" % (p[2 + 2 * i] & 15)) for i in range(ns)}
        check(ns == 3, "splash.jpg: scan is not interleaved over all three components")
        check(used == set(dht), "splash.jpg: scan uses Huffman tables %s" % sorted(used))
        check(tuple(p[1 + 2 * ns:4 + 2 * ns]) == (0, 63, 0), "splash.jpg: not a sequential scan")

    djpeg = shutil.which("djpeg")
    if not djpeg:
        print("  djpeg not found: label bands not checked")
        return
    ppm = subprocess.run([djpeg, "-pnm", path], check=True, capture_output=True).stdout
    head = ppm.split(maxsplit=4)
    w, h, pix = int(head[1]), int(head[2]), head[4]
    check((w, h) == (width, height), "splash.jpg: djpeg decoded %dx%d" % (w, h))
    for (x0, y0), (x1, y1) in bands:
        darkest = min(min(pix[3 * (y * w + x):3 * (y * w + x) + 3])
                      for y in range(y0, y1 + 1) for x in range(x0, x1 + 1))
        check(darkest >= 248, "splash.jpg: label band %s-%s not white (darkest %d)"
              % ((x0, y0), (x1, y1), darkest))
        print("  band x %d-%d, y %d-%d: darkest sample %d" % (x0, x1, y0, y1, darkest))
    dark = sum(1 for i in range(0, len(pix), 3) if pix[i] < 96)
    check(dark > 1000, "splash.jpg: hardly any drawing (%d dark pixels)" % dark)
    spread = max(max(pix[i:i + 3]) - min(pix[i:i + 3]) for i in range(0, len(pix), 3))
    check(spread <= 8, "splash.jpg: colour cast up to %d in a black and white drawing" % spread)
    print("  decoded by djpeg: %dx%d, %d dark pixels" % (w, h, dark))


# ---------------------------------------------------------------------------
# 4-bit bitmaps: BMP files, the image inside the ICO, the palette PNG
# ---------------------------------------------------------------------------

def read_dib4(what, data, expect_w, expect_h, with_mask):
    """Decodes a BITMAPINFOHEADER DIB (4 bpp); returns rows of (index or None)."""
    size, w, h, planes, bpp, comp, image_size, _, _, used, _ = struct.unpack(
        "<IiiHHIIiiII", data[:40])
    rows_h = h // 2 if with_mask else h
    ok = check(size == 40 and planes == 1 and bpp == 4 and comp == 0,
               "%s: not an uncompressed 4-bpp DIB (size %d, planes %d, bpp %d, comp %d)"
               % (what, size, planes, bpp, comp))
    ok &= check((w, rows_h) == (expect_w, expect_h) and (not with_mask or h == 2 * expect_h),
                "%s: %dx%d pixels" % (what, w, h))
    ok &= check(used in (0, 16), "%s: %d palette entries" % (what, used))
    if not ok:
        return None
    pal = [tuple(data[40 + 4 * i:43 + 4 * i][::-1]) for i in range(16)]
    check(pal == VGA16, "%s: palette is not the 16-colour VGA palette" % what)
    stride = ((w * 4 + 31) // 32) * 4
    mstride = ((w + 31) // 32) * 4
    pixels_at = 40 + 64
    need = stride * rows_h + (mstride * rows_h if with_mask else 0)
    check(len(data) - pixels_at == need, "%s: %d bytes of pixels, expected %d"
          % (what, len(data) - pixels_at, need))
    check(image_size in (0, need), "%s: biSizeImage %d, expected %d" % (what, image_size, need))
    rows = []
    for y in range(rows_h):
        src = data[pixels_at + (rows_h - 1 - y) * stride:]
        rows.append([(src[x // 2] >> (4 if x % 2 == 0 else 0)) & 15 for x in range(w)])
    if with_mask:
        mbase = pixels_at + stride * rows_h
        for y in range(rows_h):
            src = data[mbase + (rows_h - 1 - y) * mstride:]
            for x in range(w):
                if src[x // 8] & (0x80 >> (x % 8)):
                    check(rows[y][x] == 0, "%s: transparent pixel %d,%d has colour %d"
                          % (what, x, y, rows[y][x]))
                    rows[y][x] = None
    return rows


def check_bmp(path, w, h):
    data = open(path, "rb").read()
    if not check(data[:2] == b"BM", "%s: not a BMP" % path):
        return None
    fsize, _, _, offset = struct.unpack("<IHHI", data[2:14])
    check(fsize == len(data), "%s: header says %d bytes, file has %d" % (path, fsize, len(data)))
    check(offset == 14 + 40 + 64, "%s: pixels at %d" % (path, offset))
    return read_dib4(path, data[14:], w, h, False)


def check_ico(path, n):
    data = open(path, "rb").read()
    reserved, kind, count = struct.unpack("<HHH", data[:6])
    if not check((reserved, kind, count) == (0, 1, 1),
                 "%s: not an icon with exactly one image (count %d)" % (path, count)):
        return None
    w, h, colours, res, planes, bpp, size, offset = struct.unpack("<BBBBHHII", data[6:22])
    check((w, h) == (n, n) and colours == 16 and res == 0 and planes in (0, 1) and bpp in (0, 4),
          "%s: directory entry %dx%d, %d colours, %d bpp" % (path, w, h, colours, bpp))
    check(offset == 22 and offset + size == len(data),
          "%s: image at %d, %d bytes, file %d bytes" % (path, offset, size, len(data)))
    return read_dib4(path, data[offset:offset + size], n, n, True)


def check_png(path, n):
    data = open(path, "rb").read()
    if not check(data[:8] == b"\x89PNG\r\n\x1a\n", "%s: not a PNG" % path):
        return None
    pos, chunks = 8, []
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        (crc,) = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        check(zlib.crc32(kind + body) == crc, "%s: bad CRC in %s" % (path, kind))
        chunks.append((kind, body))
        pos += 12 + length
    kinds = [k for k, _ in chunks]
    check(kinds[0] == b"IHDR" and kinds[-1] == b"IEND", "%s: chunk order %s" % (path, kinds))
    w, h, depth, ctype, cm, fm, im = struct.unpack(">IIBBBBB", chunks[0][1])
    if not check((w, h, depth, ctype, im) == (n, n, 4, 3, 0),
                 "%s: %dx%d depth %d colour type %d interlace %d, not a 4-bit palette image"
                 % (path, w, h, depth, ctype, im)):
        return None
    plte = dict(chunks).get(b"PLTE", b"")
    check([tuple(plte[i:i + 3]) for i in range(0, len(plte), 3)] == VGA16,
          "%s: palette is not the 16-colour VGA palette" % path)
    trns = dict(chunks).get(b"tRNS", b"")
    raw = zlib.decompress(b"".join(b for k, b in chunks if k == b"IDAT"))
    stride = (w * 4 + 7) // 8
    check(len(raw) == h * (stride + 1), "%s: %d bytes of image data" % (path, len(raw)))
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 1] if i else 0
            b, c = prev[i], (prev[i - 1] if i else 0)
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        row = [(line[x // 2] >> (4 if x % 2 == 0 else 0)) & 15 for x in range(w)]
        rows.append([None if i < len(trns) and trns[i] == 0 else i for i in row])
    check(all(a in (0, 255) for a in trns), "%s: partly transparent palette entry" % path)
    return rows


def colours(rows, x0, x1):
    return {p for row in rows for p in row[x0:x1]}


def check_glyph(path, must_have):
    rows = check_bmp(path, 36, 18)
    if rows is None:
        return
    bg = rows[17][0]
    normal = [[p != bg for p in row[:18]] for row in rows]
    greyed = [[p != bg for p in row[18:]] for row in rows]
    check(rows[17][18] == bg, "%s: the greyed picture's lower-left pixel is not the background" % path)
    check(all(row[0] == bg and row[17] == bg and row[18] == bg and row[35] == bg for row in rows)
          and rows[0].count(bg) == 36, "%s: pictures touch their borders" % path)
    check(must_have & colours(rows, 0, 18), "%s: normal picture lacks colours %s" % (path, must_have))
    check(colours(rows, 18, 36) <= {bg, 0, 7, 8, 15},
          "%s: greyed picture has colours %s" % (path, colours(rows, 18, 36)))
    covered = sum(map(sum, normal))
    check(20 < covered < 18 * 18 // 2, "%s: %d shape pixels" % (path, covered))
    check(all(greyed[y][x] for y in range(18) for x in range(18) if normal[y][x]),
          "%s: greyed picture does not cover the normal one's shape" % path)
    print("%s: 36x18, 4 bpp, background %d, normal colours %s, greyed colours %s"
          % (path, bg, sorted(colours(rows, 0, 18) - {bg}), sorted(colours(rows, 18, 36) - {bg})))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    res = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(here)
    check_splash(os.path.join(res, "splash.jpg"), 152, 200,
                 [((40, 6), (105, 23)), ((49, 182), (150, 199))])
    ico = check_ico(os.path.join(res, "mainicon.ico"), 32)
    png = check_png(os.path.join(res, "mainicon.png"), 32)
    if ico is not None and png is not None:
        check(ico == png, "mainicon.png is not the same picture as mainicon.ico")
        check(any(p is None for row in ico for p in row) and
              sum(p is not None for row in ico for p in row) > 500,
              "mainicon: implausible transparency")
        print("mainicon.ico / mainicon.png: 32x32, 4 bpp, the same %d opaque pixels, colours %s"
              % (sum(p is not None for row in ico for p in row),
                 sorted({p for row in ico for p in row if p is not None})))
        about = check_bmp(os.path.join(res, "abouticon.bmp"), 32, 32)
        if about is not None:
            check(about == [[15 if p is None else p for p in row] for row in ico],
                  "abouticon.bmp is not mainicon's picture on white")
            print("abouticon.bmp: 32x32, 4 bpp, every pixel opaque, white where mainicon is transparent")
    check_glyph(os.path.join(res, "glyph_cancel.bmp"), {9})
    check_glyph(os.path.join(res, "glyph_ok.bmp"), {2, 10})
    if problems:
        print("\nPROBLEMS:")
        for p in problems:
            print("  " + p)
        sys.exit(1)
    print("\nall pictures OK")


if __name__ == "__main__":
    main()
