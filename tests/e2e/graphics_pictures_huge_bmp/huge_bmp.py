# Writes huge.bmp: the two headers alone (54 bytes), claiming compressed rows of a
# 24-bit picture of 16384 x 5461, which would need 256 MiB.
import struct

width, height = 16384, 5461
file_header = b"BM" + struct.pack("<IHHI", 54, 0, 0, 54)
info_header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 1, 0, 0, 0, 0, 0)
with open("huge.bmp", "wb") as f:
    f.write(file_header + info_header)
