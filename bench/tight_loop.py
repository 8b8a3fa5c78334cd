#!/usr/bin/env python3
"""The tight loop `for %0=1 to 10000000` / `add` / `next` in the engine, beside the same
loop in CPython 3 and Lua 5.4 (installed with apt-get when missing); and the engine's loop
with snapshots off (`saveoff`): on an empty page the interpreter notes a snapshot before
every statement, which must cost little (goal: within 1.5x of the loop without them),
also in a game that defines a user command, where every statement goes through the
dispatcher.

Usage: bench/tight_loop.py [BUILD_DIR]   (default: build)
Each program runs three times; the best time counts. The engine's time includes its
start-up in headless mode, which is a few milliseconds.
"""
import os
import shutil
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


def best_of_three(command, env=None):
    best = None
    for _ in range(3):
        start = time.perf_counter()
        subprocess.run(command, env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)
    return best


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
    if not shutil.which("lua5.4"):
        subprocess.run(["apt-get", "install", "-y", "lua5.4"], check=True, stdout=subprocess.DEVNULL)
    with tempfile.TemporaryDirectory() as work:
        games = {}
        for name, text in (("game", SCRIPT), ("saveoff", WITH_SAVEOFF),
                           ("defsub", WITH_USER_COMMAND), ("defsub_saveoff", WITH_BOTH)):
            games[name] = os.path.join(work, name)
            os.mkdir(games[name])
            with open(os.path.join(games[name], "0.txt"), "w") as f:
                f.write(text)
        game = games["game"]
        with open(os.path.join(work, "loop.py"), "w") as f:
            f.write(PYTHON_LOOP)
        with open(os.path.join(work, "loop.lua"), "w") as f:
            f.write(LUA_LOOP)
        env = dict(os.environ, XDG_RUNTIME_DIR=work, XDG_CONFIG_HOME=os.path.join(work, "config"),
                   XDG_DATA_HOME=os.path.join(work, "data"), TMPDIR=work)
        engine = best_of_three([os.path.join(build, "tavorin"), "--headless", game], env)
        variants = {name: best_of_three([os.path.join(build, "tavorin"), "--headless", path], env)
                    for name, path in games.items() if name != "game"}
        python = best_of_three([sys.executable, os.path.join(work, "loop.py")])
        lua = best_of_three(["lua5.4", os.path.join(work, "loop.lua")])
    print(f"tavorin  {engine:7.3f} s")
    print(f"python3  {python:7.3f} s   tavorin is {python / engine:.1f}x faster (goal: at least 2x)")
    print(f"lua5.4   {lua:7.3f} s   tavorin takes {engine / lua:.1f}x as long (goal: within 5x)")
    print(f"tavorin with saveoff  {variants['saveoff']:7.3f} s   snapshots on take "
          f"{engine / variants['saveoff']:.2f}x as long (goal: within 1.5x)")
    print(f"tavorin with a user command  {variants['defsub']:7.3f} s, with saveoff "
          f"{variants['defsub_saveoff']:7.3f} s   snapshots on take "
          f"{variants['defsub'] / variants['defsub_saveoff']:.2f}x as long")


if __name__ == "__main__":
    main()
