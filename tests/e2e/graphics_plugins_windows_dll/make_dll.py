# A file that starts as a Windows DLL does: no shared library of this system.
open("windows.dll", "wb").write(b"MZ\x90\x00" + bytes(300))
