# Writes cells.bmp: a 6 x 2 24-bit picture of three 2 x 2 cells, blue, green and red.
import struct

def bmp(w, h, pixel):
    stride = (w * 3 + 3) // 4 * 4
    rows = b''
    for y in range(h - 1, -1, -1):
        row = b''.join(bytes(pixel(x, y)) for x in range(w))
        rows += row + b'\0' * (stride - len(row))
    header = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    return b'BM' + struct.pack('<IHHI', 14 + 40 + len(rows), 0, 0, 54) + header + rows

colours = [(255, 0, 0), (0, 255, 0), (0, 0, 255)]  # blue, green, red as BGR bytes
open('cells.bmp', 'wb').write(bmp(6, 2, lambda x, y: colours[x // 2]))
