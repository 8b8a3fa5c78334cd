# Writes an RGBA PNG of one colour and alpha: png.py NAME W H RRGGBB ALPHA
import struct
import sys
import zlib


def write_png(name, width, height, colour, alpha):
    pixel = struct.pack("BBBB", colour >> 16, (colour >> 8) & 0xFF, colour & 0xFF, alpha)
    raw = b"".join(b"\0" + pixel * width for _ in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(name, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


write_png(sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4], 16), int(sys.argv[5]))
