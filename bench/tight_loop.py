#!/usr/bin/python3
"""The tight loop `for %0=1 to 10000000` / `add` / `next`, with the page empty (`saveon`
to come with the saves), in the engine, beside the same loop in Debian's CPython 3 (/usr/bin/python3)
and Lua 5.4 (scripts/install-deps installs it).

Usage: bench/tight_loop.py [BUILD_DIR] [ROUNDS]   (default: build, 7)
The programs run in turns, engine, python3, Lua, engine, …; each ratio is the median of
the ratios of the rounds. The engine's time includes its headless start-up, a few
milliseconds.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

LOOP = 10_000_000
SCRIPT = f"*define\ngame\n*start\nfor %0=1 to {LOOP}\nadd %1,1\nnext\nend\n"
PYTHON_LOOP = f"def run():\n    x = 0\n    for i in range(1, {LOOP + 1}):\n        x += 1\n    return x\nrun()\n"
LUA_LOOP = f"local x = 0\nfor i = 1, {LOOP} do x = x + 1 end\n"


def timed(command, env=None):
    start = time.perf_counter()
    subprocess.run(command, env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    with tempfile.TemporaryDirectory() as work:
        game = os.path.join(work, "game")
        os.mkdir(game)
        with open(os.path.join(game, "0.txt"), "w") as f:
            f.write(SCRIPT)
        with open(os.path.join(work, "loop.py"), "w") as f:
            f.write(PYTHON_LOOP)
        with open(os.path.join(work, "loop.lua"), "w") as f:
            f.write(LUA_LOOP)
        env = dict(os.environ, XDG_RUNTIME_DIR=work, XDG_CONFIG_HOME=os.path.join(work, "config"),
                   XDG_DATA_HOME=os.path.join(work, "data"), TMPDIR=work)
        engine, python, lua = [], [], []
        for _ in range(rounds):
            engine.append(timed([os.path.join(build, "tavorin"), "--headless", game], env))
            python.append(timed(["/usr/bin/python3", os.path.join(work, "loop.py")]))
            lua.append(timed(["lua5.4", os.path.join(work, "loop.lua")]))
    faster = statistics.median(p / e for p, e in zip(python, engine))
    slower = statistics.median(e / l for e, l in zip(engine, lua))
    print(f"tavorin  {statistics.median(engine):7.3f} s (median of {rounds})")
    print(f"python3  {statistics.median(python):7.3f} s   tavorin is {faster:.2f}x faster (goal: at least 3x)")
    print(f"lua5.4   {statistics.median(lua):7.3f} s   tavorin takes {slower:.2f}x as long (goal: at most 2x)")


if __name__ == "__main__":
    main()
