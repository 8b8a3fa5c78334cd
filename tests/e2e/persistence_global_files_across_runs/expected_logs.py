# The two name logs as they must be after both runs, built from the rules of the log
# files: the count as "%d\n", then each name upper-cased with '\' for '/', every byte
# XORed with 0xDD, between double quotes, in the order the names were first logged.
def log(names):
    out = b"%d\n" % len(names)
    for n in names:
        out += b'"' + bytes(c ^ 0xDD for c in n.upper().replace(b"/", b"\\")) + b'"'
    return out

# The lookback arrows and the click cursors are loaded at every start, then the picture.
files = [b"uoncur.bmp", b"uoffcur.bmp", b"doncur.bmp", b"doffcur.bmp",
         b"cursor0.bmp", b"cursor1.bmp", b"sub/pic.bmp"]
open("expected_flog.dat", "wb").write(log(files))
open("expected_llog.dat", "wb").write(log([b"start", b"scenea"]))
