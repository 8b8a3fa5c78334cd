#!/usr/bin/env python3
"""Each game of tavcheck_faults.table, made in a scratch folder, gets from tavcheck
exactly the report and the exit status the table gives; --json says the same."""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile

build, table = os.path.abspath(sys.argv[1]), sys.argv[2]


def games():
    game = None
    for line in open(table, encoding="utf-8").read().split("\n"):
        if line.startswith("== "):
            if game:
                yield game
            game = {"name": line[3:].strip(), "expect": [], "options": [], "script": None}
        elif game is None or (game["script"] is None and line.startswith("#")):
            continue
        elif game["script"] is not None:
            game["script"].append(line)
        elif line == "---":
            game["script"] = []
        elif line.startswith("expect: "):
            game["expect"].append(line[len("expect: "):])
        elif line.strip():
            game["options"].append(line.split())
    if game:
        yield game


def tool(name, *args, cwd):
    subprocess.run([os.path.join(build, name), *args], cwd=cwd, check=True,
                   stdout=subprocess.DEVNULL)


def make(game, folder):
    text = "\n".join(game["script"]).rstrip("\n") + "\n"
    options = {o[0]: o[1:] for o in game["options"]}
    data = text.encode("utf-8") if "utf8" in options else text.encode("cp932")
    with open(os.path.join(folder, "0.txt"), "wb") as f:
        f.write(data)
    for kind, args in options.items():
        if kind == "picture":
            os.makedirs(os.path.dirname(os.path.join(folder, args[0])), exist_ok=True)
            tool("tavpicture", "solid", args[0], "8", "8", "ff0000", cwd=folder)
        elif kind == "plugin":
            shutil.copy(os.path.join(build, "plugins", args[0], args[0] + ".so"),
                        os.path.join(folder, args[1]))
        elif kind == "file":
            with open(os.path.join(folder, args[0]), "wb") as f:
                f.write(b"MZ\x90\x00")
        elif kind == "simple":
            # The simple archive the engine reads itself for tavunarc.dll entries:
            # count and data start, then name, offset and size, all big-endian.
            names = [n.encode() for n in args[1:]]
            data = b"\x00" * 8
            records = b"".join(n + b"\0" + struct.pack(">II", 8 * i, 8) for i, n in enumerate(names))
            header = struct.pack(">HI", len(names), 6 + len(records))
            with open(os.path.join(folder, args[0]), "wb") as f:
                f.write(header + records + data * len(names))
        elif kind == "folder":
            os.makedirs(os.path.join(folder, args[0]))
        elif kind == "archive":
            where = os.path.join(folder, *options.get("archivefolder", []))
            os.makedirs(where, exist_ok=True)
            packed = os.path.join(folder, "packed")
            os.mkdir(packed)
            for name in args:
                tool("tavpicture", "solid", name, "8", "8", "00ff00", cwd=packed)
            tool("tavarc", "create", *["--" + m for m in options.get("archivemode", [])],
                 "--no-progress", "-C", packed,
                 os.path.join(where, "arc.tav"), *args, cwd=folder)
            subprocess.run(["rm", "-rf", packed], check=True)
        elif kind == "encode":
            tool("tavscript", "encode", cwd=folder)


failures = 0
for game in games():
    with tempfile.TemporaryDirectory() as folder:
        make(game, folder)
        checker = os.path.join(build, "tavcheck")
        run = subprocess.run([checker, folder], capture_output=True)
        report = run.stdout.decode("utf-8").splitlines()
        options = {o[0]: o[1:] for o in game["options"]}
        has_error = any(": error: " in line for line in game["expect"])
        status = int(options["status"][0]) if "status" in options else int(has_error)
        problems = []
        if report != game["expect"]:
            problems.append("report %r, expected %r" % (report, game["expect"]))
        if run.returncode != status:
            problems.append("exit status %d, expected %d" % (run.returncode, status))
        listed = json.loads(subprocess.run([checker, "--json", folder], capture_output=True,
                                           check=False).stdout)
        as_lines = ["%s%s: %s: %s" % (f["file"], ":%d" % f["line"] if f["line"] else "",
                                      f["severity"], f["message"]) for f in listed]
        if as_lines != report:
            problems.append("--json says %r" % as_lines)
        if problems:
            failures += 1
            print("FAIL %s: %s" % (game["name"], "; ".join(problems)))
if failures:
    sys.exit(1)
print("every faulty game reports its fault")
