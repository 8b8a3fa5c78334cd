#!/usr/bin/env python3
"""Start-up time and peak memory of a game, headless and in the desktop backend.

    bench/startup.py [BUILD_DIR] [GAME_DIR]     defaults: build, examples/demo

Headless: the wall time of a whole run that ends at the game's first wait for the player
(the events list is empty, so the run ends there, after the first presented frame).
Desktop (under xvfb-run when there is no display): the time from launch to the trace's
first "present" event, the first frame the window shows; the window is then closed.
Peak memory is the largest resident set of the tavorin process. Each figure is the median
of several runs.
"""
import json
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

RUNS = 7


def private_env(scratch):
    env = dict(os.environ)
    for var in ("XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "TMPDIR"):
        path = os.path.join(scratch, var)
        os.makedirs(path, mode=0o700, exist_ok=True)
        env[var] = path
    return env


def headless_run(tavorin, game, scratch):
    events = os.path.join(scratch, "events")
    open(events, "w").close()
    start = time.perf_counter()
    proc = subprocess.run([tavorin, "--headless", "--events", events, game],
                          env=private_env(scratch), stdout=subprocess.DEVNULL)
    elapsed = (time.perf_counter() - start) * 1000
    rss = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024.0
    return elapsed, rss, proc.returncode


def desktop_run(tavorin, game, scratch):
    trace = os.path.join(scratch, "trace.jsonl")
    start = time.perf_counter()
    proc = subprocess.Popen([tavorin, "--trace", trace, game], env=private_env(scratch),
                            stdout=subprocess.DEVNULL)
    first_frame = None
    while time.perf_counter() - start < 20 and first_frame is None:
        time.sleep(0.005)
        if os.path.exists(trace):
            with open(trace) as f:
                for line in f:
                    if '"ev":"present"' in line:
                        first_frame = (time.perf_counter() - start) * 1000
                        break
    time.sleep(0.3)
    with open(f"/proc/{proc.pid}/status") as f:
        rss = next(int(l.split()[1]) for l in f if l.startswith("VmHWM")) / 1024.0
    proc.kill()
    proc.wait()
    return first_frame, rss


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    game = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else "examples/demo")
    tavorin = os.path.abspath(os.path.join(build, "tavorin"))
    times, peaks = [], []
    for _ in range(RUNS):
        with tempfile.TemporaryDirectory() as scratch:
            # ru_maxrss of the children is a running maximum: measure each run in a child.
            out = subprocess.run([sys.executable, __file__, "--one-headless", tavorin, game, scratch],
                                 capture_output=True, text=True).stdout.split()
            times.append(float(out[0]))
            peaks.append(float(out[1]))
    print(f"headless: start-up to first wait and exit {statistics.median(times):.1f} ms, "
          f"peak memory {statistics.median(peaks):.1f} MB")
    if not os.environ.get("DISPLAY") and not shutil.which("xvfb-run"):
        print("desktop: skipped (no display and no xvfb-run)")
        return
    if not os.environ.get("DISPLAY"):
        os.execvp("xvfb-run", ["xvfb-run", "-a", sys.executable, __file__, "--desktop", tavorin, game])
    desktop(tavorin, game)


def desktop(tavorin, game):
    frames, peaks = [], []
    for _ in range(RUNS):
        with tempfile.TemporaryDirectory() as scratch:
            frame, rss = desktop_run(tavorin, game, scratch)
            if frame is not None:
                frames.append(frame)
            peaks.append(rss)
    shown = f"{statistics.median(frames):.1f} ms" if frames else "no present event seen"
    print(f"desktop: start-up to first presented frame {shown}, "
          f"peak memory {statistics.median(peaks):.1f} MB")


if __name__ == "__main__":
    if len(sys.argv) > 1 and sys.argv[1] == "--one-headless":
        elapsed, rss, _ = headless_run(*sys.argv[2:5])
        print(elapsed, rss)
    elif len(sys.argv) > 1 and sys.argv[1] == "--desktop":
        desktop(sys.argv[2], sys.argv[3])
    else:
        main()
