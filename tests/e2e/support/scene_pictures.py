# Writes the test pictures as 24-bit BMP files:
#   pictures.py solid NAME W H RRGGBB           a picture of one colour
#   pictures.py alpha NAME W H RRGGBB MASK      colour half W × H beside a mask half of MASK
import struct
import sys


def write_bmp(name, width, height, colour_at):
    stride = (width * 3 + 3) // 4 * 4
    rows = b""
    for y in range(height - 1, -1, -1):
        row = b"".join(struct.pack("BBB", c & 0xFF, (c >> 8) & 0xFF, c >> 16) for c in (colour_at(x) for x in range(width)))
        rows += row + b"\0" * (stride - 3 * width)
    header = b"BM" + struct.pack("<IHHI", 54 + len(rows), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, 0, 0, 0, 0, 0)
    with open(name, "wb") as f:
        f.write(header + info + rows)


kind, name, width, height, colour = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5], 16)
if kind == "solid":
    write_bmp(name, width, height, lambda x: colour)
else:
    mask = int(sys.argv[6]) * 0x010101
    write_bmp(name, 2 * width, height, lambda x: colour if x < width else mask)
