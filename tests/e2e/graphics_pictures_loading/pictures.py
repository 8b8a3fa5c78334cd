# Writes the pictures of this case:
#   pictures.py bmp NAME W H RRGGBB [MASK]   a 24-bit BMP of one colour (with MASK: colour
#                                            half beside a mask half, for alpha pictures)
#   pictures.py png NAME W H RRGGBB ALPHA    an RGBA PNG of one colour and alpha
#   pictures.py plugin                       copies the build's pngpict.so here
import os
import shutil
import struct
import sys
import zlib


def write_bmp(name, width, height, colour_at):
    stride = (width * 3 + 3) // 4 * 4
    rows = b""
    for _ in range(height):
        row = b"".join(struct.pack("BBB", c & 0xFF, (c >> 8) & 0xFF, c >> 16) for c in map(colour_at, range(width)))
        rows += row + b"\0" * (stride - 3 * width)
    header = b"BM" + struct.pack("<IHHI", 54 + len(rows), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, 0, 0, 0, 0, 0)
    with open(name, "wb") as f:
        f.write(header + info + rows)


def write_png(name, width, height, colour, alpha):
    pixel = struct.pack("BBBB", colour >> 16, (colour >> 8) & 0xFF, colour & 0xFF, alpha)
    raw = b"".join(b"\0" + pixel * width for _ in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(name, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def copy_plugin():
    # The game copy lives inside the build tree; the plug-in is built there too.
    here = os.path.abspath(".")
    while here != "/":
        candidate = os.path.join(here, "plugins", "pngpict", "pngpict.so")
        if os.path.exists(candidate):
            shutil.copy(candidate, "pngpict.so")
            return
        here = os.path.dirname(here)
    sys.exit("pngpict.so not found above " + os.path.abspath("."))


kind = sys.argv[1]
if kind == "plugin":
    copy_plugin()
elif kind == "png":
    write_png(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5], 16), int(sys.argv[6]))
else:
    name, width, height, colour = sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5], 16)
    if len(sys.argv) > 6:
        mask = int(sys.argv[6]) * 0x010101
        write_bmp(name, 2 * width, height, lambda x: colour if x < width else mask)
    else:
        write_bmp(name, width, height, lambda x: colour)
