#!/usr/bin/env python3
"""Whole-process timing of two commands in turn (A B A B ...), after a
warm-up of each: the user + system CPU time, the wall time and the peak
memory of every run from the kernel's accounting of the finished process,
and the ratio A/B pair by pair, so that a comparison holds while the shared
machine's speed drifts. Prints the medians (and the spread) and ends with a
line `ratio NAME wall X cpu Y` that scripts/bench.sh collects.

Usage: paired.py NAME RUNS -- A ARGS... --vs B ARGS...
"""

import os
import statistics
import subprocess
import sys
import time


def run_once(argv):
    start = time.perf_counter()
    with open(os.devnull, "wb") as sink:
        proc = subprocess.Popen(argv, stdout=sink, stderr=sink)
        _, status, usage = os.wait4(proc.pid, 0)
    wall = time.perf_counter() - start
    proc.returncode = os.waitstatus_to_exitcode(status)
    if proc.returncode != 0:
        sys.exit(f"{argv[0]} exited with {proc.returncode}: {' '.join(argv)}")
    return {"cpu": usage.ru_utime + usage.ru_stime, "wall": wall, "peak": usage.ru_maxrss / 1024.0}


def spread(values, unit):
    return (f"median {statistics.median(values):.4f}{unit} "
            f"(min {min(values):.4f}, max {max(values):.4f})")


def main():
    args = sys.argv[1:]
    if len(args) < 5 or args[2] != "--" or "--vs" not in args:
        sys.exit(__doc__)
    name, runs = args[0], int(args[1])
    split = args.index("--vs")
    a, b = args[3:split], args[split + 1:]
    run_once(a)
    run_once(b)
    pairs = [(run_once(a), run_once(b)) for _ in range(runs)]
    print(f"{name}: {runs} pairs")
    for label, argv, side in (("A", a, 0), ("B", b, 1)):
        print(f"  {label}: {' '.join(argv)}")
        for key, unit in (("wall", " s"), ("cpu", " s"), ("peak", " MiB")):
            print(f"     {key:4} {spread([p[side][key] for p in pairs], unit)}")
    wall = [p[0]["wall"] / p[1]["wall"] for p in pairs]
    cpu = [p[0]["cpu"] / max(p[1]["cpu"], 1e-6) for p in pairs]
    print(f"  A/B wall {spread(wall, '')}; cpu {spread(cpu, '')}")
    med = lambda side, key: statistics.median(p[side][key] for p in pairs)
    print(f"ratio {name} wall {statistics.median(wall):.3f} cpu {statistics.median(cpu):.3f} "
          f"wallA {med(0, 'wall'):.4f} wallB {med(1, 'wall'):.4f} "
          f"peakA {med(0, 'peak'):.1f} peakB {med(1, 'peak'):.1f}")


if __name__ == "__main__":
    main()
