# Writes a solid 24-bit BMP: bmp.py NAME WIDTH HEIGHT RRGGBB
import struct, sys
name, w, h, rgb = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), bytes.fromhex(sys.argv[4])
stride = (w * 3 + 3) // 4 * 4
row = bytes([rgb[2], rgb[1], rgb[0]]) * w + b"\0" * (stride - w * 3)
pixels = row * h
header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 0, 0, 0, 0)
open(name, "wb").write(header + info + pixels)
