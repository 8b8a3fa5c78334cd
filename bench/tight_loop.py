#!/usr/bin/python3
"""The tight loop `for %0=1 to 10000000` / `add` / `next` with the page empty, in the
engine, beside the same loop in Debian's CPython 3 (/usr/bin/python3) and Lua 5.4
(scripts/install-deps installs it); and the engine's loop with snapshots off (`saveoff`):
on an empty page the interpreter notes a snapshot before every statement, which must
cost little (goal: within 1.5x of the loop without them), also in a game that defines a
user command, where every statement goes through the dispatcher.

Usage: bench/tight_loop.py [BUILD_DIR] [ROUNDS]   (default: build, 7)
The programs run in turns, one of each a round; each ratio is the median of the ratios
of the rounds. The engine's time includes its headless start-up.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

LOOP = 10_000_000
SCRIPT = f"*define\ngame\n*start\nfor %0=1 to {LOOP}\nadd %1,1\nnext\nend\n"
WITH_SAVEOFF = SCRIPT.replace("*start\n", "*start\nsaveoff\n")
WITH_USER_COMMAND = SCRIPT.replace("game\n", "defsub nothing\ngame\n") + "*nothing\nreturn\n"
WITH_BOTH = WITH_USER_COMMAND.replace("*start\n", "*start\nsaveoff\n")
PYTHON_LOOP = f"def run():\n    x = 0\n    for i in range(1, {LOOP + 1}):\n        x += 1\n    return x\nrun()\n"
LUA_LOOP = f"local x = 0\nfor i = 1, {LOOP} do x = x + 1 end\n"


def timed(command, env=None):
    start = time.perf_counter()
    subprocess.run(command, env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    tavorin = os.path.join(build, "tavorin")
    with tempfile.TemporaryDirectory() as work:
        games = {}
        for name, text in (("game", SCRIPT), ("saveoff", WITH_SAVEOFF),
                           ("defsub", WITH_USER_COMMAND), ("defsub_saveoff", WITH_BOTH)):
            games[name] = os.path.join(work, name)
            os.mkdir(games[name])
            with open(os.path.join(games[name], "0.txt"), "w") as f:
                f.write(text)
        with open(os.path.join(work, "loop.py"), "w") as f:
            f.write(PYTHON_LOOP)
        with open(os.path.join(work, "loop.lua"), "w") as f:
            f.write(LUA_LOOP)
        env = dict(os.environ, XDG_RUNTIME_DIR=work, XDG_CONFIG_HOME=os.path.join(work, "config"),
                   XDG_DATA_HOME=os.path.join(work, "data"), TMPDIR=work)
        runs = {name: [] for name in list(games) + ["python", "lua"]}
        for _ in range(rounds):
            for name, path in games.items():
                runs[name].append(timed([tavorin, "--headless", path], env))
            runs["python"].append(timed(["/usr/bin/python3", os.path.join(work, "loop.py")]))
            runs["lua"].append(timed(["lua5.4", os.path.join(work, "loop.lua")]))

    def ratio(a, b):
        return statistics.median(x / y for x, y in zip(runs[a], runs[b]))

    def median(name):
        return statistics.median(runs[name])

    print(f"tavorin  {median('game'):7.3f} s (median of {rounds})")
    print(f"python3  {median('python'):7.3f} s   tavorin is {ratio('python', 'game'):.2f}x faster (goal: at least 3x)")
    print(f"lua5.4   {median('lua'):7.3f} s   tavorin takes {ratio('game', 'lua'):.2f}x as long (goal: at most 2x)")
    print(f"tavorin with saveoff  {median('saveoff'):7.3f} s   snapshots on take "
          f"{ratio('game', 'saveoff'):.2f}x as long (goal: within 1.5x)")
    print(f"tavorin with a user command  {median('defsub'):7.3f} s, with saveoff "
          f"{median('defsub_saveoff'):7.3f} s   snapshots on take "
          f"{ratio('defsub', 'defsub_saveoff'):.2f}x as long")


if __name__ == "__main__":
    main()
