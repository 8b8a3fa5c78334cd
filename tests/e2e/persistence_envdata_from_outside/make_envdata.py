# A settings file whose save folder lies outside the game folder.
import struct
ints = lambda *v: b"".join(struct.pack("<i", x) for x in v)
data = ints(0, 1, 1, 0) + b"face\0" + ints(1) + b"\0" + ints(0, 0, 0, 1, 0)
open("envdata", "wb").write(data + b"/tmp/tavorin-outside\0" + ints(0))
