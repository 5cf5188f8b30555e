#!/usr/bin/env python3
"""Draws Vidorak's pictures and writes them into resources/.

Only the Python 3 standard library is used (struct, zlib, math): the JPEG
encoder, the BMP/ICO writers and the PNG writer are all in this file, so the
output depends on nothing but this script.  No Debian package is needed to
build the pictures; tools/check_pictures.py verifies them and, when
libjpeg-turbo-progs is installed, also decodes the splash with djpeg.

    python3 resources/tools/make_pictures.py [OUTPUT_DIR]

OUTPUT_DIR defaults to the resources/ folder that holds this tools/ folder.

Pictures written:
  splash.jpg         152 x 200 line drawing, baseline JFIF 1.02, YCbCr 4:4:4,
                     with an APP12 "Ducky" and an APP14 "Adobe" segment
  mainicon.ico       one 32 x 32 image, 4 bpp (16 colours), BMP with AND mask
  mainicon.png       the same picture as a 4-bit palette PNG
  abouticon.bmp      the same picture, 4 bpp, every pixel opaque: white where
                     the icon is transparent (the About window's icon)
  glyph_ok.bmp       36 x 18, 4 bpp: normal and greyed check mark
  glyph_cancel.bmp   36 x 18, 4 bpp: normal and greyed X cross
"""

import math
import os
import struct
import sys
import zlib

# ---------------------------------------------------------------------------
# The 16-colour palette, in the order Windows 16-colour bitmaps and icons use.
# ---------------------------------------------------------------------------

VGA16 = [
    (0x00, 0x00, 0x00),  # 0 black
    (0x80, 0x00, 0x00),  # 1 maroon
    (0x00, 0x80, 0x00),  # 2 green
    (0x80, 0x80, 0x00),  # 3 olive
    (0x00, 0x00, 0x80),  # 4 navy
    (0x80, 0x00, 0x80),  # 5 purple
    (0x00, 0x80, 0x80),  # 6 teal
    (0xC0, 0xC0, 0xC0),  # 7 silver
    (0x80, 0x80, 0x80),  # 8 grey
    (0xFF, 0x00, 0x00),  # 9 red
    (0x00, 0xFF, 0x00),  # 10 lime
    (0xFF, 0xFF, 0x00),  # 11 yellow
    (0x00, 0x00, 0xFF),  # 12 blue
    (0xFF, 0x00, 0xFF),  # 13 fuchsia
    (0x00, 0xFF, 0xFF),  # 14 aqua
    (0xFF, 0xFF, 0xFF),  # 15 white
]
BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = range(8)
GREY, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE = range(8, 16)


# ---------------------------------------------------------------------------
# Splash: an anti-aliased line drawing on a grey-level canvas (1.0 = white).
# Shapes are signed distance functions; pixel (x, y) is sampled at its centre.
# ---------------------------------------------------------------------------

SPLASH_W, SPLASH_H = 152, 200
# Bands that must stay pure white: the two text labels are drawn there.
SPLASH_BANDS = [((40, 6), (105, 23)), ((49, 182), (150, 199))]  # inclusive


def clamp01(v):
    return 0.0 if v < 0.0 else 1.0 if v > 1.0 else v


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.pix = [1.0] * (w * h)

    def _paint(self, coverage, bbox, value):
        x0, y0, x1, y1 = bbox
        x0 = max(0, int(math.floor(x0)) - 1)
        y0 = max(0, int(math.floor(y0)) - 1)
        x1 = min(self.w - 1, int(math.ceil(x1)) + 1)
        y1 = min(self.h - 1, int(math.ceil(y1)) + 1)
        for y in range(y0, y1 + 1):
            py = y + 0.5
            row = y * self.w
            for x in range(x0, x1 + 1):
                a = coverage(x + 0.5, py)
                if a > 0.0:
                    i = row + x
                    self.pix[i] = self.pix[i] * (1.0 - a) + value * a

    def stroke(self, shape, width, value=0.0):
        hw = width / 2.0
        sd, bbox = shape
        grow = hw + 1.0
        bbox = (bbox[0] - grow, bbox[1] - grow, bbox[2] + grow, bbox[3] + grow)
        self._paint(lambda x, y: clamp01(hw + 0.5 - abs(sd(x, y))), bbox, value)

    def fill(self, shape, value):
        sd, bbox = shape
        self._paint(lambda x, y: clamp01(0.5 - sd(x, y)), bbox, value)


def circle(cx, cy, r):
    return (lambda x, y: math.hypot(x - cx, y - cy) - r,
            (cx - r, cy - r, cx + r, cy + r))


def segment(ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy

    def sd(x, y):
        t = clamp01(((x - ax) * dx + (y - ay) * dy) / ll)
        return math.hypot(x - ax - t * dx, y - ay - t * dy)
    return sd, (min(ax, bx), min(ay, by), max(ax, bx), max(ay, by))


def arc(cx, cy, r, deg0, deg1):
    """Arc of a circle from deg0 to deg1 (degrees, counter-clockwise on screen)."""
    a0, a1 = math.radians(deg0), math.radians(deg1)
    e0 = (cx + r * math.cos(a0), cy - r * math.sin(a0))
    e1 = (cx + r * math.cos(a1), cy - r * math.sin(a1))
    span = (a1 - a0) % (2 * math.pi)

    def sd(x, y):
        a = math.atan2(-(y - cy), x - cx)
        if (a - a0) % (2 * math.pi) <= span:
            return abs(math.hypot(x - cx, y - cy) - r)
        return min(math.hypot(x - e0[0], y - e0[1]),
                   math.hypot(x - e1[0], y - e1[1]))
    return sd, (cx - r, cy - r, cx + r, cy + r)


class Frame:
    """A rotated coordinate frame: u along the direction, v across it."""

    def __init__(self, ox, oy, deg):
        self.ox, self.oy = ox, oy
        a = math.radians(deg)
        self.c, self.s = math.cos(a), math.sin(a)

    def to_local(self, x, y):
        dx, dy = x - self.ox, y - self.oy
        return dx * self.c + dy * self.s, -dx * self.s + dy * self.c

    def to_screen(self, u, v):
        return self.ox + u * self.c - v * self.s, self.oy + u * self.s + v * self.c

    def box(self, u0, v0, u1, v1, radius=0.0):
        """Rounded rectangle given in local coordinates."""
        cu, cv = (u0 + u1) / 2.0, (v0 + v1) / 2.0
        hu, hv = (u1 - u0) / 2.0 - radius, (v1 - v0) / 2.0 - radius

        def sd(x, y):
            u, v = self.to_local(x, y)
            qu, qv = abs(u - cu) - hu, abs(v - cv) - hv
            outside = math.hypot(max(qu, 0.0), max(qv, 0.0))
            return outside + min(max(qu, qv), 0.0) - radius
        corners = [self.to_screen(u, v) for u in (u0, u1) for v in (v0, v1)]
        xs, ys = [p[0] for p in corners], [p[1] for p in corners]
        return sd, (min(xs), min(ys), max(xs), max(ys))

    def segment(self, u0, v0, u1, v1):
        a, b = self.to_screen(u0, v0), self.to_screen(u1, v1)
        return segment(a[0], a[1], b[0], b[1])


def draw_splash():
    cv = Canvas(SPLASH_W, SPLASH_H)

    # Film strip across the lower part, slightly tilted.
    strip = Frame(76.0, 152.0, -7.0)
    half_len, half_w = 74.0, 13.0
    cv.stroke(strip.box(-half_len, -half_w, half_len, half_w, 1.5), 1.6)
    for k in range(-10, 11):
        u = k * 7.0
        for v in (-9.5, 9.5):
            if abs(u) + 2.5 < half_len - 1.0:
                cv.stroke(strip.box(u - 2.0, v - 1.4, u + 2.0, v + 1.4, 0.8), 1.0)
    for k in range(-2, 2):
        u0 = k * 34.0 + 2.0
        cv.stroke(strip.box(u0, -6.0, u0 + 30.0, 6.0, 1.2), 1.1)
    # A little picture in two of the frames: hills and a sun.
    for k in (-2, 0):
        u0 = k * 34.0 + 2.0
        sd_sun = strip.to_screen(u0 + 22.0, -2.0)
        cv.stroke(circle(sd_sun[0], sd_sun[1], 2.0), 0.9)
        cv.stroke(strip.segment(u0 + 2.0, 4.5, u0 + 9.0, -1.5), 0.9)
        cv.stroke(strip.segment(u0 + 9.0, -1.5, u0 + 14.0, 2.5), 0.9)
        cv.stroke(strip.segment(u0 + 14.0, 2.5, u0 + 17.0, 0.5), 0.9)
        cv.stroke(strip.segment(u0 + 17.0, 0.5, u0 + 27.0, 5.0), 0.9)

    # Film reel at the upper left.
    rx, ry, rr = 58.0, 80.0, 42.0
    cv.fill(circle(rx, ry, rr + 1.0), 1.0)
    cv.stroke(circle(rx, ry, rr), 2.0)
    cv.stroke(circle(rx, ry, rr - 4.0), 1.0)
    for k in range(5):
        a = math.radians(90.0 + 72.0 * k)
        cv.stroke(circle(rx + 22.0 * math.cos(a), ry - 22.0 * math.sin(a), 9.5), 1.5)
    cv.stroke(circle(rx, ry, 6.5), 1.5)
    cv.stroke(circle(rx, ry, 2.2), 1.2)
    # The film leaving the reel on its left side and running down to the strip.
    ox, ix = rx - rr, rx - rr + 9.0
    iy = ry + math.sqrt(rr * rr - (ix - rx) ** 2)

    def strip_top(x):  # y of the strip's upper edge (v = -half_w) at x
        u = (x - strip.ox - half_w * strip.s) / strip.c
        return strip.to_screen(u, -half_w)[1]
    cv.stroke(segment(ox, ry, ox, strip_top(ox)), 1.4)
    cv.stroke(segment(ix, iy, ix, strip_top(ix)), 1.4)
    for y in range(int(iy) + 4, int(strip_top(ix)) - 4, 7):
        cv.stroke(segment(ox + 4.5, y, ox + 4.5, y + 2.5), 1.8)

    # DVD disc overlapping the reel and the strip.
    dx, dy, dr = 110.0, 116.0, 34.0
    cv.fill(circle(dx, dy, dr + 1.5), 1.0)
    cv.stroke(circle(dx, dy, dr), 2.0)
    cv.stroke(circle(dx, dy, dr - 3.5), 0.8)
    cv.stroke(circle(dx, dy, 12.5), 1.2)
    cv.stroke(circle(dx, dy, 9.0), 0.8)
    cv.stroke(circle(dx, dy, 4.8), 1.5)
    for r in (17.5, 21.0, 24.5):
        cv.stroke(arc(dx, dy, r, 105.0, 150.0), 0.9)
        cv.stroke(arc(dx, dy, r, 285.0, 330.0), 0.9)

    grey = [int(round(255.0 * clamp01(v))) for v in cv.pix]
    for (bx0, by0), (bx1, by1) in SPLASH_BANDS:
        for y in range(by0, by1 + 1):
            for x in range(bx0, bx1 + 1):
                assert grey[y * SPLASH_W + x] == 255, ("label band not white", x, y)
    return [(g, g, g) for g in grey]


# ---------------------------------------------------------------------------
# Baseline JPEG encoder: JFIF 1.02, three YCbCr components without chroma
# subsampling, one interleaved scan, the example tables of ITU-T T.81 Annex K.
# ---------------------------------------------------------------------------

JPEG_QUALITY = 90

ZIGZAG = [
    0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 32, 25, 18, 11, 4, 5,
    12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6, 7, 14, 21, 28,
    35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
    58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63,
]

Q_LUMA = [
    16, 11, 10, 16, 24, 40, 51, 61,
    12, 12, 14, 19, 26, 58, 60, 55,
    14, 13, 16, 24, 40, 57, 69, 56,
    14, 17, 22, 29, 51, 87, 80, 62,
    18, 22, 37, 56, 68, 109, 103, 77,
    24, 35, 55, 64, 81, 104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101,
    72, 92, 95, 98, 112, 100, 103, 99,
]
Q_CHROMA = [
    17, 18, 24, 47, 99, 99, 99, 99,
    18, 21, 26, 66, 99, 99, 99, 99,
    24, 26, 56, 99, 99, 99, 99, 99,
    47, 66, 99, 99, 99, 99, 99, 99,
] + [99] * 32

DC_LUMA_BITS = [0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0]
DC_CHROMA_BITS = [0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0]
DC_VALS = list(range(12))
AC_LUMA_BITS = [0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7D]
def _ranges(*spans):
    return bytes(v for lo, hi in spans for v in range(lo, hi + 1))


_REGULAR = [(0x43, 0x4A), (0x53, 0x5A), (0x63, 0x6A), (0x73, 0x7A)]
AC_LUMA_VALS = bytes.fromhex(
    "01020300041105122131410613516107227114328191a1082342b1c11552d1f0"
    "24336272820" "90a161718191a") + _ranges(
    (0x25, 0x2A), (0x34, 0x3A), *_REGULAR, (0x83, 0x8A), (0x92, 0x9A), (0xA2, 0xAA),
    (0xB2, 0xBA), (0xC2, 0xCA), (0xD2, 0xDA), (0xE1, 0xEA), (0xF1, 0xFA))
AC_CHROMA_BITS = [0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77]
AC_CHROMA_VALS = bytes.fromhex(
    "0001020311040521310612415107617113223281081442" "91a1b1c109233352f0"
    "156272d10a162434e125f11718191a") + _ranges(
    (0x26, 0x2A), (0x35, 0x3A), *_REGULAR, (0x82, 0x8A), (0x92, 0x9A), (0xA2, 0xAA),
    (0xB2, 0xBA), (0xC2, 0xCA), (0xD2, 0xDA), (0xE2, 0xEA), (0xF2, 0xFA))


def scaled_qtable(base, quality):
    scale = 5000 // quality if quality < 50 else 200 - 2 * quality
    return [min(255, max(1, (q * scale + 50) // 100)) for q in base]


def huffman_codes(bits, vals):
    """Canonical Huffman codes (T.81 Annex C): symbol -> (code, length)."""
    all_ac = {0x00, 0xF0} | {(r << 4) | s for r in range(16) for s in range(1, 11)}
    assert sum(bits) == len(vals) == len(set(vals))
    assert len(vals) == 12 or set(vals) == all_ac, "incomplete AC table"
    codes, code, k = {}, 0, 0
    for length in range(1, 17):
        for _ in range(bits[length - 1]):
            codes[vals[k]] = (code, length)
            code += 1
            k += 1
        code <<= 1
    return codes


class BitWriter:
    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.n = 0

    def put(self, value, length):
        self.acc = (self.acc << length) | (value & ((1 << length) - 1))
        self.n += length
        while self.n >= 8:
            self.n -= 8
            byte = (self.acc >> self.n) & 0xFF
            self.out.append(byte)
            if byte == 0xFF:
                self.out.append(0x00)  # byte stuffing
        self.acc &= (1 << self.n) - 1

    def flush(self):
        if self.n:
            self.put((1 << (8 - self.n)) - 1, 8 - self.n)  # pad with 1-bits


COS = [[math.cos((2 * x + 1) * u * math.pi / 16.0) for x in range(8)] for u in range(8)]
CU = [math.sqrt(0.5) if u == 0 else 1.0 for u in range(8)]


def fdct(block):
    """8 x 8 forward DCT of a level-shifted block (row-major list of 64)."""
    tmp = [0.0] * 64
    for y in range(8):
        row = block[y * 8:(y + 1) * 8]
        for u in range(8):
            c = COS[u]
            tmp[y * 8 + u] = CU[u] * sum(row[x] * c[x] for x in range(8)) / 2.0
    out = [0.0] * 64
    for u in range(8):
        col = [tmp[y * 8 + u] for y in range(8)]
        for v in range(8):
            c = COS[v]
            out[v * 8 + u] = CU[v] * sum(col[y] * c[y] for y in range(8)) / 2.0
    return out


def magnitude(v):
    size = abs(v).bit_length()
    return size, (v if v >= 0 else v + (1 << size) - 1)


def segment_bytes(marker, payload):
    return struct.pack(">BBH", 0xFF, marker, len(payload) + 2) + payload


def encode_jpeg(rgb, w, h, quality):
    qt = [scaled_qtable(Q_LUMA, quality), scaled_qtable(Q_CHROMA, quality)]
    dc = [huffman_codes(DC_LUMA_BITS, DC_VALS), huffman_codes(DC_CHROMA_BITS, DC_VALS)]
    ac = [huffman_codes(AC_LUMA_BITS, AC_LUMA_VALS), huffman_codes(AC_CHROMA_BITS, AC_CHROMA_VALS)]

    planes = [[0.0] * (w * h) for _ in range(3)]
    for i, (r, g, b) in enumerate(rgb):
        planes[0][i] = 0.299 * r + 0.587 * g + 0.114 * b
        planes[1][i] = -0.168736 * r - 0.331264 * g + 0.5 * b + 128.0
        planes[2][i] = 0.5 * r - 0.418688 * g - 0.081312 * b + 128.0

    bw = BitWriter()
    pred = [0, 0, 0]
    for my in range(0, h, 8):
        for mx in range(0, w, 8):
            for comp in range(3):
                t = 0 if comp == 0 else 1
                plane = planes[comp]
                block = []
                for y in range(8):
                    yy = min(my + y, h - 1)
                    for x in range(8):
                        block.append(plane[yy * w + min(mx + x, w - 1)] - 128.0)
                coef = fdct(block)
                zz = [int(round(coef[ZIGZAG[k]] / qt[t][ZIGZAG[k]])) for k in range(64)]
                diff = zz[0] - pred[comp]
                pred[comp] = zz[0]
                size, bits = magnitude(diff)
                code, length = dc[t][size]
                bw.put(code, length)
                if size:
                    bw.put(bits, size)
                run = 0
                for k in range(1, 64):
                    if zz[k] == 0:
                        run += 1
                        continue
                    while run > 15:
                        bw.put(*ac[t][0xF0])
                        run -= 16
                    size, bits = magnitude(zz[k])
                    bw.put(*ac[t][(run << 4) | size])
                    bw.put(bits, size)
                    run = 0
                if run:
                    bw.put(*ac[t][0x00])
    bw.flush()

    out = bytearray(b"\xFF\xD8")
    # APP0 JFIF 1.02, square pixels (units 0, density 1:1), no thumbnail.
    out += segment_bytes(0xE0, b"JFIF\0" + struct.pack(">BBBHHBB", 1, 2, 0, 1, 1, 0, 0))
    # APP12 "Ducky": one record, tag 1 = save quality; tag 0 ends the list.
    out += segment_bytes(0xEC, b"Ducky" + struct.pack(">HHI", 1, 4, quality) + b"\0\0")
    # APP14 "Adobe": version 100, no flags, transform 1 = YCbCr.
    out += segment_bytes(0xEE, b"Adobe" + struct.pack(">HHHB", 100, 0, 0, 1))
    for t in range(2):
        out += segment_bytes(0xDB, bytes([t]) + bytes(qt[t][ZIGZAG[k]] for k in range(64)))
    sof = struct.pack(">BHHB", 8, h, w, 3)
    for cid in range(3):
        sof += bytes([cid + 1, 0x11, 0 if cid == 0 else 1])
    out += segment_bytes(0xC0, sof)
    for tc, th, bits, vals in ((0, 0, DC_LUMA_BITS, DC_VALS), (1, 0, AC_LUMA_BITS, AC_LUMA_VALS),
                               (0, 1, DC_CHROMA_BITS, DC_VALS), (1, 1, AC_CHROMA_BITS, AC_CHROMA_VALS)):
        out += segment_bytes(0xC4, bytes([(tc << 4) | th]) + bytes(bits) + bytes(vals))
    sos = bytes([3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0])
    out += segment_bytes(0xDA, sos)
    out += bw.out
    out += b"\xFF\xD9"
    return bytes(out)


# ---------------------------------------------------------------------------
# 16-colour pictures: lists of rows of palette indices (None = transparent).
# ---------------------------------------------------------------------------

ICON_SIZE = 32
PNG_TRANSPARENT_INDEX = OLIVE  # not used by the icon; transparent in the PNG


def draw_icon():
    n = ICON_SIZE
    img = [[None] * n for _ in range(n)]
    c = n / 2.0
    for y in range(n):
        for x in range(n):
            dx, dy = x + 0.5 - c, y + 0.5 - c
            r = math.hypot(dx, dy)
            ang = math.degrees(math.atan2(-dy, dx)) % 360.0
            if r >= 15.6:
                continue
            if r >= 14.6:
                col = BLACK if 225.0 <= ang < 360.0 else GREY
            elif r >= 5.6:
                col = SILVER
                for centre in (60.0, 240.0):  # two rainbow sheens
                    d = (ang - centre + 180.0) % 360.0 - 180.0
                    if abs(d) < 26.0:
                        col = (PURPLE if d < -17.0 else AQUA if d < -8.0 else WHITE
                               if d < 8.0 else YELLOW if d < 17.0 else FUCHSIA)
            elif r >= 4.6:
                col = GREY
            elif r >= 2.8:
                col = WHITE
            elif r >= 1.9:
                col = GREY
            else:
                continue  # the centre hole
            img[y][x] = col

    # A film frame over the lower right quarter.
    x0, x1, y0, y1 = 14, 31, 18, 31
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            img[y][x] = BLACK
    for y in (19, 20, 29, 30):
        for x in range(16, 31, 4):
            img[y][x] = img[y][x + 1] = WHITE
    for y in range(22, 28):  # the picture window: sky, sun, hills
        for x in range(16, 30):
            hill = 25.5 - 2.2 * math.sin((x - 15.0) * 0.55)
            if y + 0.5 > hill:
                img[y][x] = GREEN if y >= 26 or (x + y) % 5 else LIME
            elif (x - 26.5) ** 2 + (y - 23.0) ** 2 <= 2.3:
                img[y][x] = YELLOW
            else:
                img[y][x] = BLUE
    for row in img:
        assert PNG_TRANSPARENT_INDEX not in row
    return img


def opaque_on_white(img):
    # The About window draws its icon without a mask on its white client area.
    return [[WHITE if p is None else p for p in row] for row in img]


GLYPH = 18
GLYPH_BACKGROUND = OLIVE


def stroke_glyph(segments, inner, outer, body, edge):
    img = [[GLYPH_BACKGROUND] * GLYPH for _ in range(GLYPH)]
    for y in range(GLYPH):
        for x in range(GLYPH):
            d = min(segment(*s)[0](x + 0.5, y + 0.5) for s in segments)
            if d <= inner:
                img[y][x] = body
            elif d <= outer:
                img[y][x] = edge
    return img


def greyed(img):
    """The disabled look: the shape in grey over a white copy shifted by one pixel."""
    out = [[GLYPH_BACKGROUND] * GLYPH for _ in range(GLYPH)]
    for y in range(GLYPH):
        for x in range(GLYPH):
            if img[y][x] != GLYPH_BACKGROUND and x + 1 < GLYPH and y + 1 < GLYPH:
                out[y + 1][x + 1] = WHITE
    for y in range(GLYPH):
        for x in range(GLYPH):
            if img[y][x] != GLYPH_BACKGROUND:
                out[y][x] = GREY
    return out


def glyph_pair(img):
    dis = greyed(img)
    pair = [img[y] + dis[y] for y in range(GLYPH)]
    assert pair[GLYPH - 1][0] == GLYPH_BACKGROUND
    return pair


def draw_cancel():
    return glyph_pair(stroke_glyph([(4.5, 4.5, 13.5, 13.5), (13.5, 4.5, 4.5, 13.5)],
                                   1.25, 1.95, RED, MAROON))


def draw_ok():
    return glyph_pair(stroke_glyph([(3.5, 9.5, 7.0, 13.0), (7.0, 13.0, 14.5, 4.5)],
                                   1.2, 1.9, LIME, GREEN))


# ---------------------------------------------------------------------------
# Writers for 4-bit BMP, ICO and PNG.
# ---------------------------------------------------------------------------

def pack4(row):
    if len(row) % 2:
        row = row + [0]
    data = bytes((row[i] << 4) | row[i + 1] for i in range(0, len(row), 2))
    return data + b"\0" * (-len(data) % 4)


def palette_bgr0():
    return b"".join(bytes((b, g, r, 0)) for r, g, b in VGA16)


def bitmap_info(w, h_field, image_size):
    return struct.pack("<IiiHHIIiiII", 40, w, h_field, 1, 4, 0, image_size, 0, 0, 16, 0)


def write_bmp4(path, img):
    h, w = len(img), len(img[0])
    pixels = b"".join(pack4(row) for row in reversed(img))
    offset = 14 + 40 + 64
    data = (b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset)
            + bitmap_info(w, h, len(pixels)) + palette_bgr0() + pixels)
    with open(path, "wb") as f:
        f.write(data)


def write_ico4(path, img):
    h, w = len(img), len(img[0])
    xor = b"".join(pack4([0 if p is None else p for p in row]) for row in reversed(img))
    mask = bytearray()
    for row in reversed(img):
        bits = bytearray((w + 7) // 8)
        for x, p in enumerate(row):
            if p is None:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits + b"\0" * (-len(bits) % 4)
    image = bitmap_info(w, 2 * h, len(xor) + len(mask)) + palette_bgr0() + xor + bytes(mask)
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", w, h, 16, 0, 1, 4, len(image), 6 + 16)
    with open(path, "wb") as f:
        f.write(header + entry + image)


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def write_png4(path, img, transparent):
    h, w = len(img), len(img[0])
    raw = b"".join(b"\0" + pack4([transparent if p is None else p for p in row])[:(w + 1) // 2]
                   for row in img)
    trns = bytes([255] * transparent + [0])
    data = (b"\x89PNG\r\n\x1a\n"
            + png_chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 4, 3, 0, 0, 0))
            + png_chunk(b"PLTE", b"".join(bytes(c) for c in VGA16))
            + png_chunk(b"tRNS", trns)
            + png_chunk(b"IDAT", zlib.compress(raw, 9))
            + png_chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(data)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    outdir = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(here)
    with open(os.path.join(outdir, "splash.jpg"), "wb") as f:
        f.write(encode_jpeg(draw_splash(), SPLASH_W, SPLASH_H, JPEG_QUALITY))
    icon = draw_icon()
    write_ico4(os.path.join(outdir, "mainicon.ico"), icon)
    write_png4(os.path.join(outdir, "mainicon.png"), icon, PNG_TRANSPARENT_INDEX)
    write_bmp4(os.path.join(outdir, "abouticon.bmp"), opaque_on_white(icon))
    write_bmp4(os.path.join(outdir, "glyph_cancel.bmp"), draw_cancel())
    write_bmp4(os.path.join(outdir, "glyph_ok.bmp"), draw_ok())


if __name__ == "__main__":
    main()
