# Writes huge.jpg: a grey baseline JPEG of 16384 x 5461 in a few hundred bytes. Its coded
# data ends after a few blocks; the decoder fills the rest of the picture with grey.
import struct


def segment(marker, body):
    return struct.pack(">BBH", 0xFF, marker, len(body) + 2) + body


width, height = 16384, 5461
quantisation = segment(0xDB, b"\x00" + b"\x01" * 64)
frame = segment(0xC0, struct.pack(">BHHB", 8, height, width, 1) + b"\x01\x11\x00")
# One code of one bit in each table: DC difference 0, and the end of the block.
dc_table = segment(0xC4, b"\x00" + b"\x01" + b"\x00" * 15 + b"\x00")
ac_table = segment(0xC4, b"\x10" + b"\x01" + b"\x00" * 15 + b"\x00")
scan = segment(0xDA, b"\x01\x01\x00\x00\x3f\x00")
with open("huge.jpg", "wb") as f:
    f.write(b"\xff\xd8" + quantisation + frame + dc_table + ac_table + scan + b"\x00" * 16 + b"\xff\xd9")
