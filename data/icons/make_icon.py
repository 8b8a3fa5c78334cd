#!/usr/bin/env python3
"""Draws Tavorin's icon: a night sky with a crescent moon over a text window.

One list of shapes on a 256-unit square gives both the scalable SVG and the PNGs of
every size (drawn here with 4 x 4 samples a pixel up to 64 px, so edges are smooth at
16 px too, and 2 x 2 above).

usage: make_icon.py ICON_NAME OUT_DIR     writes OUT_DIR/<N>x<N>/apps/ICON_NAME.png
                                          and OUT_DIR/scalable/apps/ICON_NAME.svg
"""
import os
import struct
import sys
import zlib

SIZES = (16, 24, 32, 48, 64, 128, 256)

SKY_TOP, SKY_BOTTOM = (0x2B, 0x2D, 0x6E), (0x7A, 0x3B, 0x8F)
MOON = (0xFF, 0xE9, 0xA8)
STAR = (0xFF, 0xF6, 0xD8)
WINDOW = (0xFF, 0xFF, 0xFF)
WINDOW_ALPHA = 0.9
LINE = (0x3A, 0x3C, 0x7A)
CURSOR = (0xD6, 0x4F, 0x8A)

BACKGROUND = (16, 16, 240, 240, 40)  # left, top, right, bottom, corner radius
MOON_DISC, MOON_CUT = (176, 84, 34), (194, 72, 29)  # centre x, centre y, radius
STARS = ((70, 58, 5), (108, 92, 3.5), (56, 116, 3.5), (134, 46, 3))
TEXT_WINDOW = (36, 146, 220, 220, 14)
TEXT_LINES = ((56, 164, 172, 175), (56, 182, 198, 193), (56, 200, 138, 211))
CLICK_CURSOR = ((178, 196), (200, 196), (189, 212))


def in_rounded_rect(x, y, rect):
    left, top, right, bottom, r = rect
    if not (left <= x < right and top <= y < bottom):
        return False
    cx = min(max(x, left + r), right - r)
    cy = min(max(y, top + r), bottom - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def in_circle(x, y, circle):
    cx, cy, r = circle
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def in_triangle(x, y, points):
    (ax, ay), (bx, by), (cx, cy) = points
    def side(px, py, qx, qy):
        return (qx - px) * (y - py) - (qy - py) * (x - px)
    s1, s2, s3 = side(ax, ay, bx, by), side(bx, by, cx, cy), side(cx, cy, ax, ay)
    return (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0)


def blend(under, over, alpha):
    return tuple(u + (o - u) * alpha for u, o in zip(under, over))


def sample(x, y):
    """The colour and coverage (0 or 1) at one point of the 256-unit square."""
    if not in_rounded_rect(x, y, BACKGROUND):
        return (0, 0, 0), 0.0
    t = (y - BACKGROUND[1]) / (BACKGROUND[3] - BACKGROUND[1])
    colour = blend(SKY_TOP, SKY_BOTTOM, t)
    if any(in_circle(x, y, star) for star in STARS):
        colour = STAR
    if in_circle(x, y, MOON_DISC) and not in_circle(x, y, MOON_CUT):
        colour = MOON
    if in_rounded_rect(x, y, TEXT_WINDOW):
        colour = blend(colour, WINDOW, WINDOW_ALPHA)
        if any(l <= x < r and t_ <= y < b for l, t_, r, b in TEXT_LINES):
            colour = LINE
        if in_triangle(x, y, CLICK_CURSOR):
            colour = CURSOR
    return colour, 1.0


def render(size):
    samples = 4 if size <= 64 else 2
    step = 256.0 / size
    rows = []
    for py in range(size):
        row = bytearray([0])  # PNG filter type: none
        for px in range(size):
            r = g = b = a = 0.0
            for sy in range(samples):
                for sx in range(samples):
                    colour, cover = sample((px + (sx + 0.5) / samples) * step,
                                           (py + (sy + 0.5) / samples) * step)
                    r += colour[0] * cover
                    g += colour[1] * cover
                    b += colour[2] * cover
                    a += cover
            if a:
                row += bytes((round(r / a), round(g / a), round(b / a),
                              round(255 * a / samples ** 2)))
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return rows


def png(size, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def hex_colour(c):
    return "#%02x%02x%02x" % c


def svg():
    l, t, r, b, radius = BACKGROUND
    wl, wt, wr, wb, wradius = TEXT_WINDOW
    parts = [
        '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">',
        '<defs>',
        f'<linearGradient id="sky" x1="0" y1="{t}" x2="0" y2="{b}" gradientUnits="userSpaceOnUse">'
        f'<stop offset="0" stop-color="{hex_colour(SKY_TOP)}"/>'
        f'<stop offset="1" stop-color="{hex_colour(SKY_BOTTOM)}"/></linearGradient>',
        '<mask id="crescent"><rect width="256" height="256" fill="#fff"/>'
        f'<circle cx="{MOON_CUT[0]}" cy="{MOON_CUT[1]}" r="{MOON_CUT[2]}" fill="#000"/></mask>',
        '</defs>',
        f'<rect x="{l}" y="{t}" width="{r - l}" height="{b - t}" rx="{radius}" fill="url(#sky)"/>',
    ]
    for cx, cy, sr in STARS:
        parts.append(f'<circle cx="{cx}" cy="{cy}" r="{sr}" fill="{hex_colour(STAR)}"/>')
    parts.append(f'<circle cx="{MOON_DISC[0]}" cy="{MOON_DISC[1]}" r="{MOON_DISC[2]}" '
                 f'fill="{hex_colour(MOON)}" mask="url(#crescent)"/>')
    parts.append(f'<rect x="{wl}" y="{wt}" width="{wr - wl}" height="{wb - wt}" rx="{wradius}" '
                 f'fill="{hex_colour(WINDOW)}" fill-opacity="{WINDOW_ALPHA}"/>')
    for ll, lt, lr, lb in TEXT_LINES:
        parts.append(f'<rect x="{ll}" y="{lt}" width="{lr - ll}" height="{lb - lt}" '
                     f'fill="{hex_colour(LINE)}"/>')
    points = " ".join(f"{x},{y}" for x, y in CLICK_CURSOR)
    parts.append(f'<polygon points="{points}" fill="{hex_colour(CURSOR)}"/>')
    parts.append('</svg>')
    return "\n".join(parts) + "\n"


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.split("\n\n")[-1].strip())
    name, out_dir = sys.argv[1], sys.argv[2]
    for size in SIZES:
        write(os.path.join(out_dir, f"{size}x{size}", "apps", name + ".png"), png(size, render(size)))
    write(os.path.join(out_dir, "scalable", "apps", name + ".svg"), svg().encode())


if __name__ == "__main__":
    main()
