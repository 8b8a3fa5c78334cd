#!/usr/bin/env python3
"""docs/reference.md: every name of the command index has an entry (a section or a row
of the list of all commands), and every example plays headless to its end without a
script error, with nothing that tavcheck calls an error, in a copy of the starter game
(whose pictures and sounds the examples use). An example that begins with *define is a
whole script; any other goes after *start."""
import os
import re
import shutil
import subprocess
import sys
import tempfile

build, source = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
reference = open(os.path.join(source, "docs/reference.md"), encoding="utf-8").read()
failures = []

index = open(os.path.join(source, "src/engine/command_index.cpp"), encoding="utf-8").read()
names = sorted(set(re.findall(r'^\s+"([a-z_0-9]+)",', index, re.M)))
documented = set(re.findall(r"^\| `([a-z_0-9]+)` \|", reference, re.M))
documented |= set(re.findall(r"^### ([a-z_0-9]+)", reference, re.M))
missing = [n for n in names if n not in documented]
if missing:
    failures.append("commands without an entry: " + ", ".join(missing))

examples = re.findall(r"^```tavorin\n(.*?)^```", reference, re.M | re.S)
if len(examples) < 10:
    failures.append("only %d examples found" % len(examples))
with tempfile.TemporaryDirectory() as scratch:
    starter = os.path.join(scratch, "starter")
    subprocess.run([os.path.join(build, "tavscript"), "new", starter], check=True,
                   stdout=subprocess.DEVNULL)
    for number, example in enumerate(examples, 1):
        game = os.path.join(scratch, "example%d" % number)
        shutil.copytree(starter, game)
        script = example if example.startswith("*define") else \
            "*define\ngame\n*start\n" + example + "end\n"
        with open(os.path.join(game, "0.txt"), "w", encoding="utf-8-sig") as f:
            f.write(script)
        first_line = example.split("\n")[0]
        check = subprocess.run([os.path.join(build, "tavcheck"), game], capture_output=True,
                               text=True)
        if check.returncode != 0:
            failures.append("example %d (%s): tavcheck: %s" % (number, first_line,
                                                              check.stdout.strip()))
        trace = os.path.join(game, "trace.jsonl")
        run = subprocess.run([os.path.join(build, "tavorin"), "--headless", "--auto",
                              "--max-ms", "120000", "--trace", trace, game],
                             capture_output=True, text=True, timeout=60)
        errors = [l for l in open(trace, encoding="utf-8") if '"ev":"error"' in l]
        if run.returncode != 0 or errors:
            failures.append("example %d (%s): exit %d %s%s" % (
                number, first_line, run.returncode, "".join(errors), run.stderr.strip()))
for failure in failures:
    print("FAIL:", failure)
if failures:
    sys.exit(1)
print("%d commands documented, %d examples play" % (len(names), len(examples)))
