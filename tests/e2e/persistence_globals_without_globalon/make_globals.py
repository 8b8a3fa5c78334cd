# The global variables of an earlier version of the game, cut short after the string of
# variable 200 and one byte of the number of 201: 201 and the rest read as 0 and empty.
import struct
data = struct.pack("<i", 41) + "前回".encode("cp932") + b"\0" + b"\x07"
open("gloval.sav", "wb").write(data)
open("gloval_before.sav", "wb").write(data)
